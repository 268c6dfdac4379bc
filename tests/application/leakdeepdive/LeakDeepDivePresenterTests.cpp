/*
 * Checks the texts, figures and step states that the leak pages show for hand-built data, without
 * a database or a view. Small builders make a snapshot, a workflow state and a session. The tests
 * then shape a leak's progress or its pattern and compare what the presenters return, mostly as
 * whole models or exact strings. The resolution rules run on a real service over a catalogue held
 * in memory, and one test feeds their result through the snapshot into the plan. Tests on session
 * clocks change the process's time zone through a guard object, which must be alive before any
 * date is formatted.
 */
#include "LeakDeepDiveTestSupport.h"
#include "application/dashboard/DashboardProgressPresenter.h"
#include "application/leakanalysis/LeakCatalogTestSupport.h"
#include "application/leakdeepdive/LeakDeepDiveCopy.h"
#include "application/leakdeepdive/LeakDeepDivePresenters.h"
#include "application/leakdeepdive/LeakProgressSummaryPresenter.h"
#include "application/leakdeepdive/LeakDeepDiveService.h"
#include "application/sessionreview/HandListRowPresentation.h"
#include "application/sessionreview/SessionReviewPresenter.h"

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>

namespace oxa {
namespace {

using testing::civilNoon;
using testing::today;
using testing::deepDiveLeak;
using testing::deepDiveSpec;
using testing::progressCheck;
using testing::progressEpisode;

// Builds the base snapshot for the presenter tests: a limp rate of 40% against a ceiling of 30%,
// no sessions, no trend and no hand to review. The initializer is positional, so a new field in
// the snapshot must be slotted into this list in order. A test that needs another reading day
// overwrites builtAt afterwards, since this one sets today.
LeakDeepDiveSnapshot deepDiveSnapshotOf(Leak leak) {
    LeakDeepDiveSnapshot snapshot{std::move(leak), {}, {}, {}, std::nullopt, {}, 0, {}, std::nullopt, std::nullopt,
                                  false, std::nullopt, false, today};
    snapshot.pattern.metric.currentLabel = "Limp rate";
    // The number and its text are set apart from each other. A test can therefore change one alone
    // and see which of them a presenter reads.
    snapshot.pattern.metric.currentValue = 40;
    snapshot.pattern.metric.currentValueText = "40.0%";
    snapshot.pattern.metric.targetValueText = "30.0%";
    snapshot.pattern.metric.targetKind = LeakTargetKind::ceiling;
    snapshot.pattern.metric.targetMaxValue = 30;
    snapshot.pattern.metric.comparisonText = "Above the target.";
    snapshot.pattern.metric.comparisonTone = LeakMetricComparisonTone::warning;
    return snapshot;
}

// The status defaults to new, which the hero's first pill shows as "New" when the leak has no
// judged progress. Tests of the buttons vary the action and, for "Drill again", the status too.
LeakWorkflowState deepDiveWorkflow(LeakPrimaryAction action, LeakDisplayStatus status = LeakDisplayStatus::new_) {
    return LeakWorkflowState{status, action, true, "Next step.", std::nullopt};
}

// The presenter's name, "Cold Calling", differs from the leak id "limp" used in the snapshots. A
// headline that reads "cold calling" therefore shows that the name came from the presenter and not
// from the leak.
LeakDeepDiveHeroPresenter heroPresenterOf(LeakWorkflowState state = deepDiveWorkflow(LeakPrimaryAction::review)) {
    return LeakDeepDiveHeroPresenter{"Cold Calling", "Preflop", std::nullopt, std::move(state), true};
}

// The default argument is evaluated anew at each call, so two sessions made without hands given
// never share a hand id. Pass an empty list for a session that has nothing to open.
LeakSessionOccurrence deepDiveOccurrence(Date start, std::vector<Uuid> hands = {Uuid::random()}) {
    LeakSessionOccurrence session;
    session.id = Uuid::random();
    session.startDate = start;
    session.title = "PokerStars $0.5/$1";
    session.handIds = std::move(hands);
    return session;
}

TEST(LeakDeepDiveService, RankedChipsCountTieAndHighlight) {
    // BTN and SB both occur four times and CO twice. SB comes first in the input, yet BTN is
    // expected first, because equal counts are ordered by label. Both leaders carry the highlight,
    // so a tie does not pick a single winner.
    const auto chips = LeakDeepDiveService::rankedChips({"SB", "BTN", "CO", "BTN", "SB", "BTN", "SB", "CO", "SB", "BTN"});
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[0], (LeakChipStat{"BTN", "BTN", 4, true}));
    EXPECT_EQ(chips[1], (LeakChipStat{"SB", "SB", 4, true}));
    EXPECT_EQ(chips[2], (LeakChipStat{"CO", "CO", 2, false}));
    // Every label occurs once here, so the order rests on the label alone, and labels that begin
    // with a digit precede those that begin with a letter.
    const auto pots = LeakDeepDiveService::rankedChips({"SRP", "Limp", "4 Bet", "3 Bet"});
    std::vector<std::string> order;
    for (const auto& chip : pots) order.push_back(chip.label);
    EXPECT_EQ(order, (std::vector<std::string>{"3 Bet", "4 Bet", "Limp", "SRP"}));
    EXPECT_TRUE(LeakDeepDiveService::rankedChips({}).empty());
}

// Makes a service whose catalogue knows one leak, "limp", with a target from 0 to 30 and the given
// training mode. The other dependencies are null, so the service suits only calls that get by with
// the catalogue, such as resolutionProgress. A test that needs stored hands or sessions can't use
// it.
LeakDeepDiveService resolutionService(const std::string& trainingMode) {
    testing::MemoryLeakResources resources;
    Json limp = testing::leakJson("limp");
    limp["trainingMode"] = trainingMode;
    limp["threshold"] = testing::thresholdJson(0, 30, 20);
    resources.files["leaks.v1.json"] = testing::catalogueText({limp});
    const LeakCatalogService catalog(LeakSpecRegistry::load(resources, testing::validRulebook(), ""), LeakCopyRegistry{});
    return LeakDeepDiveService{nullptr, nullptr, nullptr, catalog, LeakEvidenceService{nullptr},
                               PlayerFocusPlanService{catalog.leakPrioritizer(), catalog},
                               PlayerFocusPlanContextBuilder(nullptr, nullptr), nullptr, {}, {}, nullptr};
}

// Pins the order in which the rules win over one another as well as each text. The training mode
// is looked at before the lifecycle, and a verdict counts before the plain drill tally. Reordering
// the checks in the service shows up here as a wrong stage.
TEST(LeakDeepDiveService, ResolutionProgressRules) {
    const LeakDeepDiveService trained = resolutionService("policy_backed");
    const LeakDeepDiveService reviewOnly = resolutionService("review_only");
    const Date march4 = civilNoon(2026, 3, 4);
    // Each row shapes a new leak and names the service to ask. The expected model holds the stage,
    // the goal, the text of the next check and the number of hands or spots still missing, which
    // is empty where nothing is being counted down.
    struct Row {
        const char* reason;
        const LeakDeepDiveService* service;
        std::function<void(Leak&)> shape;
        LeakResolutionProgressModel expected;
    };
    const std::string retestGoal = "Goal: let new hands check this spot before changing your plan.";
    // Drilled just now: the retest needs `target` spots from here on.
    const auto drilledAwaitingRetest = [](Leak& leak, int64_t target) {
        leak.drillsCompleted = 1;
        leak.fixState = LeakFixState::awaitingRetest;
        // The retest counts from the sample at the time of the drill. Start and current sample are
        // equal here, so nothing has been gathered yet and the whole target is still missing: with
        // a target of 40, the text asks for 40.
        leak.retestStartSampleSize = leak.sampleSize;
        leak.retestTargetAdditionalSample = target;
    };
    // The first row sets the leak to resolved and still expects stage 0, since a leak that can
    // only be reviewed never reaches the maintenance goal. The second row, same leak but with
    // training, gets stage 3.
    const Row rows[] = {
        {"review only, even resolved", &reviewOnly, [](Leak& leak) { leak.status = LeakLifecycle::resolved; },
         {0, "Goal: review the evidence for this leak. Drills are not available for this leak yet.",
          "Next check: review the evidence", std::nullopt}},
        {"resolved", &trained, [](Leak& leak) { leak.status = LeakLifecycle::resolved; },
         {3, "Goal: maintain resolved state.", "Next check: periodic monitoring", std::nullopt}},
        {"too early after a drill, one more hand", &trained,
         [&](Leak& leak) {
             leak.drillsCompleted = 1;
             // One missing hand must give the singular "hand". The completed drill matters as
             // well: the same verdict without a drill is ignored, as a later row shows.
             leak.progress = LeakProgress{{progressEpisode(march4, 38, {progressCheck(LeakProgressVerdict::tooEarly, 37, 1)})}};
         },
         {2, "Goal: let new hands check this spot.", "Next check after 1 more new hand", 1}},
        // Drilled 26 hands after the leak was found: its check judges it after 14 more, the retest
        // after 40 counted from the drill, and the step names both.
        {"too early after a drill awaiting its retest", &trained,
         [&](Leak& leak) {
             drilledAwaitingRetest(leak, 40);
             leak.progress = LeakProgress{{progressEpisode(march4, 38, {progressCheck(LeakProgressVerdict::tooEarly, 37, 14)})}};
         },
         {2, "Goal: let new hands check this spot.",
          "Next check after 14 more new hands. The retest after your drill needs 40 more new hands.", 14}},
        {"too early after a drill whose retest needs as many", &trained,
         [&](Leak& leak) {
             drilledAwaitingRetest(leak, 40);
             // The check and the retest both need 40 hands, so the step names the number once. The
             // row before has 14 against 40 and must name both.
             leak.progress = LeakProgress{{progressEpisode(march4, 38, {progressCheck(LeakProgressVerdict::tooEarly, 37, 40)})}};
         },
         {2, "Goal: let new hands check this spot.", "Next check after 40 more new hands", 40}},
        {"improving while awaiting its retest", &trained,
         [&](Leak& leak) {
             drilledAwaitingRetest(leak, 40);
             // The share comes from the distance to the target: the rate went from 38 to 37 with a
             // ceiling of 30, so 1 of 8 points is closed, which is 12.5% and is written as 13%.
             // The sentence on the retest is added to this text and doesn't replace it.
             leak.progress = LeakProgress{{progressEpisode(march4, 38, {progressCheck(LeakProgressVerdict::improving, 37)})}};
         },
         {2, "Goal: let new hands confirm it is inside the target.",
          "Gap closed 13% since Mar 4. OXAPoker checks again after every import. The retest after your drill needs 40 "
          "more new hands.",
          std::nullopt}},
        {"too early without drills falls through", &trained,
         [&](Leak& leak) {
             // Three hands are missing, but no drill has been done, so waiting for hands is not
             // yet the step to take. The leak keeps stage 0 and its request for a first drill, and
             // no count is returned.
             leak.progress = LeakProgress{{progressEpisode(march4, 38, {progressCheck(LeakProgressVerdict::tooEarly, 37, 3)})}};
         },
         {0, "Goal: review the evidence and complete one focused drill.",
          "Next check: practice this spot, then check it with new hands", std::nullopt}},
        {"improving", &trained,
         [&](Leak& leak) {
             leak.progress = LeakProgress{{progressEpisode(march4, 38, {progressCheck(LeakProgressVerdict::improving, 37)})}};
         },
         {2, "Goal: let new hands confirm it is inside the target.",
          "Gap closed 13% since Mar 4. OXAPoker checks again after every import.", std::nullopt}},
        {"holding", &trained,
         [&](Leak& leak) {
             // An unchanged rate sends the player to the drill step, stage 1, even though this
             // leak has no completed drill.
             leak.progress = LeakProgress{{progressEpisode(march4, 38, {progressCheck(LeakProgressVerdict::holding, 37)})}};
         },
         {1, "Goal: drill this spot again, then let new hands check it.",
          "Next check: practice this spot, then check it with new hands", std::nullopt}},
        {"fixed", &trained,
         [&](Leak& leak) {
             leak.progress = LeakProgress{
                 {progressEpisode(civilNoon(2026, 2, 1), 38, {progressCheck(LeakProgressVerdict::fixed, 20)}, march4)}};
         },
         {4, "Goal: keep it inside the target.", "Inside the target since Mar 4. OXAPoker keeps checking it on new hands.",
          std::nullopt}},
        {"retest: 40 more from 100, 130 now", &trained,
         [](Leak& leak) {
             leak.fixState = LeakFixState::awaitingRetest;
             leak.retestStartSampleSize = 100;
             leak.retestTargetAdditionalSample = 40;
             // The goal lies at 100 + 40 = 140 spots, so with 130 gathered 10 are missing.
             leak.sampleSize = 130;
         },
         {2, retestGoal, "Next check after 10 more matching spots", 10}},
        {"retest: 150 now", &trained,
         [](Leak& leak) {
             leak.fixState = LeakFixState::awaitingRetest;
             leak.retestStartSampleSize = 100;
             leak.retestTargetAdditionalSample = 40;
             // Now 150 spots are past the goal of 140. The rest is held at 0 and doesn't turn into
             // -10, and the text changes from a count to "Ready to check".
             leak.sampleSize = 150;
         },
         {2, retestGoal, "Ready to check on the next scan", 0}},
        {"retest without a recorded start", &trained,
         [](Leak& leak) {
             leak.fixState = LeakFixState::awaitingRetest;
             // Without a start there is nothing to subtract from. The full target of 40 is
             // reported, however many hands the leak already has.
             leak.retestTargetAdditionalSample = 40;
         },
         {2, retestGoal, "Next check after 40 more matching spots", 40}},
        {"awareness after one drill", &trained, [](Leak& leak) { leak.drillsCompleted = 1; },
         {1, "Goal: reinforce the adjustment with another focused drill if this leak persists.",
          "Next check: practice this spot, then check it with new hands", std::nullopt}},
    };
    for (const Row& row : rows) {
        // Each row starts from a fresh leak, because the shapes set only the fields they need and
        // would otherwise inherit those of the row before.
        Leak leak = deepDiveLeak("limp");
        row.shape(leak);
        EXPECT_EQ(row.service->resolutionProgress(leak, today), row.expected) << row.reason;
    }
    // An id the catalogue doesn't hold must still yield a model, at stage 0, so that a leak stored
    // under an unknown id can be shown.
    Leak unknown = deepDiveLeak("not.in.the.catalogue");
    EXPECT_EQ(trained.resolutionProgress(unknown, today).stageIndex, 0);
}

TEST(LeakDeepDivePatternSnapshot, ChipsOfTheFirstDimensionWithTheId) {
    LeakPatternSnapshot pattern;
    // Two dimensions share one id. The lookup returns the chips of the first and does not merge
    // the two, and an id that is absent gives an empty list.
    pattern.dimensions = {{"position", "Position", {{"BTN", "BTN", 1, true}}},
                          {"position", "Position", {{"SB", "SB", 1, true}}}};
    EXPECT_EQ(pattern.chips("position").front().label, "BTN");
    EXPECT_TRUE(pattern.chips("spr").empty());
}

TEST(DeepDivePersonalizationFrame, FramesOnlyAnAlignedFailureMode) {
    FailureModeContext context;
    // Alignment is the condition for any frame at all. The title and the profile only decide which
    // parts of the frame are filled: the title gives the sentence, in lower case inside it, and
    // the profile gives the style label.
    context.isProfileAligned = true;
    context.dimensionTitle = "Aggression";
    PlayerProfileContext profile;
    profile.styleLabel = "Loose passive";
    auto frame = DeepDivePersonalizationFrames::make("Cold Calling", profile, context);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->styleLabel, "Loose passive");
    EXPECT_EQ(frame->framingSentence, "Cold Calling fits your aggression profile.");

    // Without a title and a profile the frame still exists and carries the id of the failure mode.
    // Callers therefore have to check the sentence and the label on their own, even when they hold
    // a frame.
    context.dimensionTitle.reset();
    frame = DeepDivePersonalizationFrames::make("Cold Calling", std::nullopt, context);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->styleLabel);
    EXPECT_FALSE(frame->framingSentence);
    EXPECT_EQ(frame->failureModeID, context.id);

    // A complete profile can't make up for a failure mode that isn't aligned, nor for one that is
    // missing.
    context.isProfileAligned = false;
    EXPECT_FALSE(DeepDivePersonalizationFrames::make("Cold Calling", profile, context));
    EXPECT_FALSE(DeepDivePersonalizationFrames::make("Cold Calling", profile, std::nullopt));
}

TEST(LeakDeepDiveHeroPresenter, WithoutSummaryTheStatusPillHeadlineAndBodyFallBack) {
    LeakDeepDiveSnapshot snapshot = deepDiveSnapshotOf(deepDiveLeak("limp"));
    // With no judged progress, the body takes the first bullet only. Once the bullets are cleared
    // below, it falls back to the metric's comparison text, so the hero has a body in both cases.
    snapshot.context.explanationBullets = {"You limp too often.", "Second."};
    const auto model = heroPresenterOf().present(snapshot);
    ASSERT_EQ(model.pills.size(), 3u);
    EXPECT_EQ(model.pills[0], (LeakDeepDiveHeroPillModel{"status", "New", UXAccentTone::warning}));
    EXPECT_EQ(model.pills[1], (LeakDeepDiveHeroPillModel{"category", "Preflop", UXAccentTone::neutral}));
    EXPECT_EQ(model.pills[2].text, "200 hands, 10 events");
    ASSERT_EQ(model.headlineSegments.size(), 3u);
    EXPECT_EQ(model.headlineSegments[0].text, "You're showing ");
    // The leak's name is put in lower case inside the sentence and stands in a segment of its own,
    // which is what lets it carry the warning tone apart from the words around it.
    EXPECT_EQ(model.headlineSegments[1].text, "cold calling");
    EXPECT_EQ(model.headlineSegments[1].tone, UXAccentTone::warning);
    EXPECT_EQ(model.body, "You limp too often.");
    EXPECT_FALSE(model.progress);
    EXPECT_EQ(model.nextStepText, "Next step.");

    snapshot.context.explanationBullets.clear();
    EXPECT_EQ(heroPresenterOf().present(snapshot).body, "Above the target.");
}

TEST(LeakDeepDiveHeroPresenter, VerdictsShapeThePillsHeadlineAndBody) {
    // The baseline is the rate when the leak was found, and the second figure is the one the
    // verdict was given on. The headline is listed segment by segment, so a change in where the
    // sentence is split fails the test even if the whole text stays the same.
    struct Row {
        const char* reason;
        LeakProgressVerdict verdict;
        double baseline, now;
        std::vector<std::string> headline;
        std::string pill, body;
        UXAccentTone tone;
    };
    // The words "up", "down" and "the same" follow the figures as they are written, with one
    // decimal, and not the raw numbers. So 45.88 to 45.94 reads as the same, since both show
    // 45.9%, while 45.94 to 45.84 reads as down, since 45.9% becomes 45.8%. The verdict is
    // "holding" in both.
    const Row rows[] = {
        {"improving", LeakProgressVerdict::improving, 38, 37, {"You're closing the ", "cold calling", "."}, "Improving",
         "Limp rate: 37.0% in your recent hands, down from 38.0% when OXAPoker found it on Mar 4. The target is 30% or less.",
         UXAccentTone::positive},
        {"getting worse", LeakProgressVerdict::gettingWorse, 38, 40, {"Cold calling", " is slipping."}, "Getting worse",
         "Limp rate: 40.0% in your recent hands, up from 38.0% when OXAPoker found it on Mar 4. The target is 30% or less.",
         UXAccentTone::negative},
        {"fixed", LeakProgressVerdict::fixed, 38, 20, {"You fixed ", "cold calling", "."}, "Fixed",
         "Limp rate: 20.0% in your recent hands, down from 38.0% when OXAPoker found it on Mar 4. The target is 30% or less.",
         UXAccentTone::positive},
        {"holding, the same value", LeakProgressVerdict::holding, 38, 38, {"You're showing ", "cold calling", "."},
         "Holding",
         "Limp rate: 38.0% in your recent hands, the same as 38.0% when OXAPoker found it on Mar 4. The target is 30% or less.",
         UXAccentTone::neutral},
        // Both figures are written 45.9%: no move is named where none can be seen.
        {"holding, a move too small to show", LeakProgressVerdict::holding, 45.88, 45.94,
         {"You're showing ", "cold calling", "."}, "Holding",
         "Limp rate: 45.9% in your recent hands, the same as 45.9% when OXAPoker found it on Mar 4. The target is 30% or less.",
         UXAccentTone::neutral},
        {"holding, down by a tenth", LeakProgressVerdict::holding, 45.94, 45.84, {"You're showing ", "cold calling", "."},
         "Holding",
         "Limp rate: 45.8% in your recent hands, down from 45.9% when OXAPoker found it on Mar 4. The target is 30% or less.",
         UXAccentTone::neutral},
        {"too early reads as no summary", LeakProgressVerdict::tooEarly, 38, 37, {"You're showing ", "cold calling", "."},
         "Too early", "Above the target.", UXAccentTone::information},
    };
    for (const Row& row : rows) {
        Leak leak = deepDiveLeak("limp");
        // The trailing 0 and 12 are the hands still missing and the new hands judged; the 12
        // appears as "+12 new" in the third pill. The snapshot's own metric stays at 40.0%, so a
        // body that says 37.0% must have read the check.
        leak.progress = LeakProgress{{progressEpisode(civilNoon(2026, 3, 4), row.baseline,
                                                      {progressCheck(row.verdict, row.now, 0, 12)})}};
        const auto model = heroPresenterOf().present(deepDiveSnapshotOf(leak));
        std::vector<std::string> headline;
        for (const auto& segment : model.headlineSegments) headline.push_back(segment.text);
        EXPECT_EQ(headline, row.headline) << row.reason;
        EXPECT_EQ(model.pills[0].text, row.pill) << row.reason;
        EXPECT_EQ(model.pills[0].tone, row.tone) << row.reason;
        EXPECT_EQ(model.pills[2].text, "200 hands, 10 events · +12 new") << row.reason;
        EXPECT_EQ(model.body, row.body) << row.reason;
        // The progress block is expected for the too early verdict as well. That verdict holds
        // back only the headline and the summary in the body, not the figures below them.
        EXPECT_TRUE(model.progress) << row.reason;
    }
}

TEST(LeakDeepDiveHeroPresenter, NewSpotsAreCountedWithGroupedThousands) {
    Leak leak = deepDiveLeak("limp");
    leak.progress = LeakProgress{{progressEpisode(civilNoon(2026, 3, 4), 38,
                                                  {progressCheck(LeakProgressVerdict::holding, 38, 0, 1523)})}};
    const auto model = heroPresenterOf().present(deepDiveSnapshotOf(leak));
    EXPECT_EQ(model.pills[2].text, "200 hands, 10 events · +1,523 new");
    // The summary writes the same count with its unit, "+1,523 new hands", while the pill leaves
    // the unit out because the hand total stands in front of it. Both must group the thousands
    // alike.
    const auto summary = LeakProgressSummaryPresenter::summary(leak, 40, today);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->newSampleText, "+1,523 new hands");
}

TEST(LeakDeepDiveHeroPresenter, ComparisonClampsAndDisappearsWhenNotFinite) {
    LeakDeepDiveSnapshot snapshot = deepDiveSnapshotOf(deepDiveLeak("limp"));
    // Only the number changes to 140, while the text stays "40.0%". The bar is clamped to its full
    // length, 1, and the label still shows the prepared text. The target's bar is 30 of 100, so
    // 0.3.
    snapshot.pattern.metric.currentValue = 140;
    auto comparison = heroPresenterOf().comparison(snapshot);
    ASSERT_TRUE(comparison);
    EXPECT_EQ(comparison->rows[0], (LeakDeepDiveComparisonRowModel{"you", "You", "40.0%", 1, UXAccentTone::warning,
                                                                   "outside target"}));
    EXPECT_EQ(comparison->rows[1], (LeakDeepDiveComparisonRowModel{"target", "Target", "30.0%", 0.3,
                                                                   UXAccentTone::positive, "ideal"}));
    // Values below zero are held at 0. A value that isn't a number has no sensible bar, and
    // clamping would not mend it, so the whole comparison is dropped.
    snapshot.pattern.metric.currentValue = -5;
    EXPECT_EQ(heroPresenterOf().comparison(snapshot)->rows[0].progress, 0);
    snapshot.pattern.metric.currentValue = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(heroPresenterOf().comparison(snapshot));
    // NaN is unequal to itself, so a row that holds one never equals its own copy. Code that
    // compares models to detect a change would see one each time, which is a further reason to
    // keep such values out of the rows.
    const LeakDeepDiveComparisonRowModel nan{"you", "You", "", std::nan(""), UXAccentTone::neutral, ""};
    EXPECT_FALSE(nan == nan);
}

TEST(LeakDeepDiveHeroPresenter, Buttons) {
    // This snapshot has no session and no hand to review. The review action then has nothing to
    // open and yields no button, neither as the first nor as the second.
    LeakDeepDiveSnapshot snapshot = deepDiveSnapshotOf(deepDiveLeak("limp"));
    EXPECT_FALSE(heroPresenterOf(deepDiveWorkflow(LeakPrimaryAction::review)).primaryAction(snapshot));
    EXPECT_FALSE(heroPresenterOf(deepDiveWorkflow(LeakPrimaryAction::review)).secondaryAction(snapshot));
    const auto await = heroPresenterOf(deepDiveWorkflow(LeakPrimaryAction::awaitRetest)).primaryAction(snapshot);
    ASSERT_TRUE(await);
    // Waiting for the retest does give a button, but its last field is false, where the buttons
    // that lead somewhere have true. It tells the state and can't be pressed.
    EXPECT_EQ(*await, (LeakDeepDiveActionModel{"primary-await", "Awaiting retest", LeakDeepDiveActionKind::awaitRetest(),
                                               PresentationIcon::clock, false}));
    // From here on there is a hand to open. The review button appears, and next to a drill it
    // moves to second place. The title "Drill again" depends on the display status and not on the
    // number of drills, which is the same in both snapshots.
    snapshot.latestReviewHandId = Uuid::random();
    const auto drill =
        heroPresenterOf(deepDiveWorkflow(LeakPrimaryAction::train, LeakDisplayStatus::awaitingRetest)).primaryAction(snapshot);
    EXPECT_EQ(drill->title, "Drill again");
    EXPECT_EQ(heroPresenterOf(deepDiveWorkflow(LeakPrimaryAction::train)).primaryAction(snapshot)->title, "Start drill");
    EXPECT_EQ(heroPresenterOf(deepDiveWorkflow(LeakPrimaryAction::review)).primaryAction(snapshot)->id, "primary-review");
    const auto second = heroPresenterOf(deepDiveWorkflow(LeakPrimaryAction::train)).secondaryAction(snapshot);
    EXPECT_EQ(*second, (LeakDeepDiveActionModel{"secondary-review", "Review latest spot",
                                                LeakDeepDiveActionKind::reviewLatest(), PresentationIcon::circlePlay, true}));
}

TEST(LeakDeepDiveEvidencePresenter, RowsNewestFirstThenByIdText) {
    LeakDeepDiveSnapshot snapshot = deepDiveSnapshotOf(deepDiveLeak("limp"));
    EXPECT_TRUE(LeakDeepDiveEvidencePresenter{}.present(snapshot).sessionRows.empty());
    EXPECT_EQ(LeakDeepDiveEvidencePresenter{}.present(snapshot).emptyMessage,
              "No sessions tagged with this leak yet. Keep importing hands to build the evidence trail.");
    LeakSessionOccurrence march3 = deepDiveOccurrence(civilNoon(2026, 3, 3));
    // The newest session has no hands. It must still be listed first, as evidence by its date, but
    // without an action, since there is nothing to replay.
    LeakSessionOccurrence march5 = deepDiveOccurrence(civilNoon(2026, 3, 5), {});
    LeakSessionOccurrence tieA = deepDiveOccurrence(civilNoon(2026, 3, 4)), tieB = deepDiveOccurrence(civilNoon(2026, 3, 4));
    // Two sessions share a time, so the id decides: the one ending in 1 comes before the one
    // ending in A. The list below holds them the other way round, so merely keeping the input
    // order would fail.
    tieA.id = *Uuid::parse("00000000-0000-4000-8000-00000000000A");
    tieB.id = *Uuid::parse("00000000-0000-4000-8000-000000000001");
    snapshot.sessions = {march3, tieA, march5, tieB};
    snapshot.latestReviewHandId = Uuid::random();
    const auto model = LeakDeepDiveEvidencePresenter{}.present(snapshot);
    ASSERT_EQ(model.sessionRows.size(), 4u);
    EXPECT_EQ(model.sessionRows[0].id, march5.id);
    EXPECT_FALSE(model.sessionRows[0].action);
    EXPECT_EQ(model.sessionRows[1].id, tieB.id);
    EXPECT_EQ(model.sessionRows[2].id, tieA.id);
    EXPECT_EQ(*model.sessionRows[3].action,
              (LeakDeepDiveActionModel{"session-" + march3.id.string(), "Review session",
                                       LeakDeepDiveActionKind::reviewSession(march3.id), PresentationIcon::folderOpen, true}));
    // The card's own button depends on the latest hand to review, set above, and not on whether a
    // row has hands.
    EXPECT_EQ(model.primaryAction->id, "evidence-replay");
    EXPECT_EQ(model.primaryAction->title, "Open latest replay");
    EXPECT_EQ(model.title, "Where this showed up");
}

// The computer's time zone as the TZ variable sets it, for the length of a test.
class ComputerZone {
public:
    explicit ComputerZone(const char* zone) {
        // The old value is copied into a string at once, because the pointer from getenv may no
        // longer hold it after setenv changes the environment.
        if (const char* saved = std::getenv("TZ")) saved_ = saved;
        use(zone);
    }
    // Puts back what was found. A variable that was not set must be removed and not set to an
    // empty text, since the two can mean different zones to the C library. After the removal the
    // libraries still have to be told, which use() does in the other branch.
    ~ComputerZone() {
        if (saved_) use(saved_->c_str());
        else {
            unsetenv("TZ");
            adopt();
        }
    }
    // A copy would restore the old zone a second time, when it is destroyed, and could do so in
    // the middle of a test that still relies on the new one.
    ComputerZone(const ComputerZone&) = delete;
    ComputerZone& operator=(const ComputerZone&) = delete;

private:
    static void use(const char* zone) {
        setenv("TZ", zone, 1);
        adopt();
    }
    // Both libraries keep the zone they read earlier, so changing the variable alone isn't enough.
    // tzset makes the C library read it again, and ICU gets a newly detected zone as its default.
    // adoptDefault takes ownership of that object, so it must not be deleted here. This has to run
    // after the variable is changed.
    static void adopt() {
        tzset();
        icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
    }
    // Empty when TZ was not set at all, which is different from a TZ that was set to an empty
    // text.
    std::optional<std::string> saved_;
};

// A session whose hands a site wrote in another zone than the computer's, so that its day is not
// the same in both: its own time stamp (the deep dive's session row, the session review's date
// tile, the hand rows) reads as its file wrote it, while the chart's session date and the drill
// marker after it, dates of the leak, read in the device's zone like every other date of it.
TEST(LeakDeepDivePresenters, ASessionsTimeStampKeepsItsHandsClockTheLeaksDatesTheDevicesZone) {
    struct Case {
        const char* reason;
        const char* computerZone;
        std::optional<int> offset;
        std::optional<std::string> label;
        CivilDateTime start;   // in UTC
        const char* deviceDay; // the session's end and the drill after it, in the computer's zone
        const char* shortDate; // the session's start in the hands' clock
        const char* time;
    };
    // In the first row the hand was played at 04:40 UTC. That is 5:40 on January 10 in the file's
    // CET, but 23:40 on January 9 in New York, so the row tells the two clocks apart by the day.
    // In the third row there is no offset, so 23:30 is read as it stands, January 9, while Berlin
    // is already at 00:30 on January 10.
    const Case cases[] = {
        {"a New York computer, a file in CET", "America/New_York", 3600, "CET", {2023, 1, 10, 4, 40, 0, 0}, "Jan 9",
         "Jan 10, 2023", "5:40"},
        {"a Tokyo computer, a file in ET", "Asia/Tokyo", -18000, "ET", {2023, 1, 10, 2, 0, 0, 0}, "Jan 10", "Jan 9, 2023",
         "9:00"},
        {"a Berlin computer, a file that names no zone: its wall clock", "Europe/Berlin", std::nullopt, std::nullopt,
         {2023, 1, 9, 23, 30, 0, 0}, "Jan 10", "Jan 9, 2023", "11:30"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.reason);
        // Must come before anything is formatted in this round. It is destroyed at the end of the
        // round, so each case starts from the zone the process had at first.
        const ComputerZone zone(row.computerZone);
        const Date start = dateFromCivil(row.start);
        // The end and the drill lie 10 and 15 minutes after the start, close enough to stay on the
        // same day in the computer's zone. In New York they fall at 23:50 and 23:55 on January 9,
        // so one expected day serves both the tick and the marker.
        const Date end = Date{start.secondsSinceReferenceDate + 10 * 60};
        const Date drilled = Date{start.secondsSinceReferenceDate + 15 * 60};

        ParsedHand hand;
        hand.id = Uuid::random();
        hand.site = "PokerStars";
        hand.heroPosition = Position::btn;
        hand.timestamp = start;
        hand.sourceTimeZoneOffsetSeconds = row.offset;
        hand.sourceTimeZoneAbbreviation = row.label;

        Leak leak = deepDiveLeak("limp");
        leak.progress = LeakProgress{{progressEpisode(Date{start.secondsSinceReferenceDate - 86400}, 40,
                                                      {progressCheck(LeakProgressVerdict::holding, 38)})}};
        LeakDeepDiveSnapshot snapshot = deepDiveSnapshotOf(leak);
        snapshot.builtAt = drilled; // the same year: the chart's days carry no year
        LeakSessionOccurrence session = deepDiveOccurrence(start, {hand.id});
        // The session takes its clock from the hand, and this is what lets its row show the time
        // in the file's zone. The start date itself is just a moment and names no zone.
        session.sourceClock = hand.sourceTimeReference();
        snapshot.sessions = {session};
        snapshot.trend = LeakTrend{"limp", LeakSampleKind::hands, {0, 30}, 20,
                                   {LeakTrendPeriod{start, end, 40, 40, 15, 37.5, false}}, {{drilled, 0}}};

        // Cuts off the site and the seat so that only the date is left. The length is counted in
        // bytes, as substr counts, which matters because each bullet takes more than one byte in
        // UTF-8.
        const std::string handRowDate = HandListRowPresentation(hand, std::nullopt, false).metadata.substr(
            std::string("PokerStars \u2022 BTN \u2022 ").size());
        // rfind with position 0 looks only at the very start, so this asks whether the text begins
        // with the short date.
        EXPECT_EQ(handRowDate.rfind(row.shortDate, 0), 0u) << handRowDate;
        EXPECT_NE(handRowDate.find(row.time), std::string::npos) << handRowDate;
        // With a label the text must end in a space and that label. Without one, value_or gives an
        // empty text, so the check becomes that the row doesn't end in a stray space.
        EXPECT_EQ(row.label.has_value(), handRowDate.ends_with(" " + row.label.value_or(""))) << handRowDate;

        const auto evidence = LeakDeepDiveEvidencePresenter{}.present(snapshot);
        ASSERT_EQ(evidence.sessionRows.size(), 1u);
        // The evidence row and the session review are compared with the hand row itself and not
        // with a text written out here. The three places must agree, whatever exact format they
        // share.
        EXPECT_EQ(evidence.sessionRows[0].subtitle, handRowDate);
        EXPECT_EQ(SessionReviewPresenter::metrics(session)[0].value, handRowDate);

        const auto progress = heroPresenterOf().present(snapshot).progress;
        ASSERT_TRUE(progress && progress->chart);
        const LeakProgressChartModel& chart = *progress->chart;
        ASSERT_EQ(chart.xTicks.size(), 1u);
        EXPECT_EQ(chart.xTicks[0].label, row.deviceDay);
        ASSERT_EQ(chart.markers.size(), 1u);
        EXPECT_EQ(chart.markers[0].label, std::string("Drill · ") + row.deviceDay);
    }
}

// A leak found on a hand a site stamped 23:30 on January 7 in its own zone (ET), which is January 8
// on the player's computer (Berlin): the dashboard's card and the deep dive's summary, chart and
// plan all name January 8.
TEST(LeakDatesOneClock, TheCardAndTheDeepDiveNameTheSameDay) {
    const ComputerZone zone("Europe/Berlin");
    const Date found = dateFromCivil(CivilDateTime{2023, 1, 8, 4, 30, 0, 0}); // 23:30 ET on Jan 7
    const Date judged = dateFromCivil(CivilDateTime{2023, 2, 3, 12, 0, 0, 0});

    Leak leak = deepDiveLeak("limp");
    // The rate fell from 40 to 35 with a ceiling of 30, so 5 of 10 points are closed. That is the
    // 50% which each text below repeats.
    LeakProgressCheck check = progressCheck(LeakProgressVerdict::improving, 35, 0, 80);
    check.throughHandAt = judged;
    leak.progress = LeakProgress{{progressEpisode(found, 40, {check})}};

    // A service that allows training is needed here, because one limited to review would give its
    // fixed text in place of the gap and the date.
    const LeakDeepDiveService service = resolutionService("policy_backed");
    ParsedHand hand;
    hand.id = Uuid::random();
    hand.timestamp = found;
    hand.sourceTimeZoneOffsetSeconds = -18000;
    hand.sourceTimeZoneAbbreviation = "ET";
    // Read in the same year, the day has no year; read years later, every text gives it.
    const std::vector<std::pair<Date, std::string>> readings{
        {dateFromCivil(CivilDateTime{2023, 2, 4, 12, 0, 0, 0}), "Jan 8"}, {today, "Jan 8, 2023"}};
    for (const auto& [readOn, day] : readings) {
        SCOPED_TRACE(day);
        const DashboardProgressModel card = DashboardProgressPresenter{service.leakCatalog}.present(
            [&] {
                // The dashboard is given only what its progress card needs: the mark that there is
                // data, and this leak at the head of the focus plan.
                DashboardSnapshot snapshot;
                snapshot.hasAnyData = true;
                snapshot.focusPlan.prioritizedLeaks.emplace_back(leak, 1);
                return snapshot;
            }(),
            readOn);
        EXPECT_EQ(card.body, "Gap closed 50% since " + day +
                                 ", judged on 80 new hands. Keep going until it is inside the target.");

        LeakDeepDiveSnapshot snapshot = deepDiveSnapshotOf(leak);
        snapshot.builtAt = readOn;
        // The session starts an hour before the hand on which the leak was found. That is 04:30 on
        // January 8 in Berlin, so the session's day there is January 8 too, though its own clock,
        // ET, says January 7.
        LeakSessionOccurrence session = deepDiveOccurrence(Date{found.secondsSinceReferenceDate - 3600}, {hand.id});
        session.sourceClock = hand.sourceTimeReference();
        snapshot.sessions = {session};
        snapshot.trend = LeakTrend{"limp", LeakSampleKind::hands, {0, 30}, 20,
                                   {LeakTrendPeriod{session.startDate, found, 40, 40, 16, 40, false},
                                    LeakTrendPeriod{judged, judged, 80, 80, 28, 35, false}},
                                   {}};
        // The resolution is worked out for the same reading day as the snapshot. If the two
        // differed, the plan could write the year while the hero leaves it out.
        snapshot.resolution = service.resolutionProgress(leak, readOn);

        const LeakDeepDiveHeroModel hero = heroPresenterOf().present(snapshot);
        EXPECT_EQ(hero.body, "Limp rate: 35.0% in your recent hands, down from 40.0% when OXAPoker found it on " + day +
                                 ". The target is 30% or less.");
        ASSERT_TRUE(hero.progress && hero.progress->chart);
        EXPECT_EQ(hero.progress->thenNow.note, "The gap closed 50% since " + day +
                                                   ", judged on 80 new hands. OXAPoker checks again after every import.");
        EXPECT_EQ(hero.progress->chart->xTicks.front().label, day);
        EXPECT_EQ(snapshot.resolution.checkpointText,
                  "Gap closed 50% since " + day + ". OXAPoker checks again after every import.");
        const auto plan = LeakDeepDivePlanPresenter{deepDiveWorkflow(LeakPrimaryAction::awaitRetest), true, true,
                                                    std::nullopt, {}}
                              .present(snapshot);
        // The plan shows the resolution's text in its current step only. The step is searched for
        // by state, because its place depends on the stage and on whether there is a lesson, and
        // here there is none.
        const auto current = std::find_if(plan.steps.begin(), plan.steps.end(), [](const LeakDeepDivePlanStepModel& step) {
            return step.state == LeakDeepDivePlanStepState::active;
        });
        ASSERT_NE(current, plan.steps.end());
        EXPECT_EQ(current->description, "Gap closed 50% since " + day + ". OXAPoker checks again after every import.");
    }
}

// A leak found at 96.2 % on the sessions of January 2023, judged at 93.5 % on one session of
// August 2025: the chart's callouts name the headline's figures (96.2 % → 93.5 %), not a
// session's own value (94.0 % on the day it was found), and its dates, running across years,
// carry them.
TEST(LeakDeepDiveChart, ReadsTheHeadlinesFiguresAcrossAYear) {
    Leak leak = deepDiveLeak("limp", LeakLifecycle::new_, LeakFixState::awareness, LeakSampleKind::opportunities);
    // The target of 0 to 60 is passed to the check itself. The snapshot's metric keeps its ceiling
    // of 30, so the closing sentence, "60% or less", shows that the hero does not take the target
    // from that metric. From 96.2 to 93.5 closes 2.7 of 36.2 points, which is written as 7%.
    LeakProgressCheck check = progressCheck(LeakProgressVerdict::improving, 93.5, 0, 93, {0, 60});
    // Replaces the measurement made by the helper with the rate, the sample and the events behind
    // it: 87 of 93 is 93.5%.
    check.measurement = {93.5, 93, 87};
    check.throughHandAt = civilNoon(2025, 8, 2);
    LeakProgressEpisode episode = progressEpisode(civilNoon(2023, 1, 10), 96.2, {check});
    episode.baseline = {96.2, 2159, 2077};
    leak.progress = LeakProgress{{episode}};
    LeakDeepDiveSnapshot snapshot = deepDiveSnapshotOf(leak);
    snapshot.pattern.metric.currentLabel = "Fold to aggression";
    const Date jan2 = civilNoon(2023, 1, 2), jan5 = civilNoon(2023, 1, 5), jan10 = civilNoon(2023, 1, 10),
               aug2 = civilNoon(2025, 8, 2);
    snapshot.trend = LeakTrend{"limp", LeakSampleKind::opportunities, {0, 60}, 20,
                               {LeakTrendPeriod{jan2, jan2, 800, 700, 675, 96.4, false},
                                LeakTrendPeriod{jan5, jan5, 800, 700, 678, 96.9, false},
                                LeakTrendPeriod{jan10, jan10, 800, 759, 713, 94.0, false},
                                LeakTrendPeriod{aug2, aug2, 1000, 93, 87, 93.5, false}},
                               {}};

    const auto progress = heroPresenterOf().present(snapshot).progress;
    ASSERT_TRUE(progress && progress->chart);
    EXPECT_EQ(progress->thenNow.thenText, "96.2%");
    EXPECT_EQ(progress->thenNow.nowText, "93.5%");
    EXPECT_EQ(progress->thenNow.note, "The gap closed 7% since Jan 10, 2023, judged on 93 new spots. OXAPoker checks "
                                      "again after every import.");
    const LeakProgressChartModel& chart = *progress->chart;
    // The figures stand at their own values at their dates, not on the sessions' dots (94.0 % on
    // Jan 10, 93.5 % on the one session of August).
    EXPECT_TRUE(chart.labels.empty());
    // The chart's width is the time from the first session to the last, so a place on it is the
    // time since January 2 divided by this span. January 10 lies 8 days in and August 2, 2025 lies
    // at 1.
    const double span = aug2.secondsSinceReferenceDate - jan2.secondsSinceReferenceDate;
    ASSERT_EQ(chart.figures.size(), 2u);
    EXPECT_EQ(chart.figures[0].text, "96.2% first found");
    EXPECT_DOUBLE_EQ(chart.figures[0].x, 8 * 86400 / span);
    EXPECT_DOUBLE_EQ(chart.figures[0].y, 0.962);
    EXPECT_EQ(chart.figures[1].text, "93.5% now · Aug 2, 2025");
    EXPECT_DOUBLE_EQ(chart.figures[1].x, 1);
    EXPECT_DOUBLE_EQ(chart.figures[1].y, 0.935);
    std::vector<std::string> dates;
    for (const auto& tick : chart.xTicks) dates.push_back(tick.label);
    EXPECT_EQ(dates, (std::vector<std::string>{"Jan 2, 2023", "Jan 5, 2023", "Jan 10, 2023", "Aug 2, 2025"}));
    // By time: the sessions of January sit together at the left, as far apart as their days.
    EXPECT_DOUBLE_EQ(chart.points[1].x, 3 * 86400 / span);
    EXPECT_DOUBLE_EQ(chart.points[3].x, 1);
    // January 10 is the moment the leak was found, and a session at that very moment does not
    // count as after it. Only the August session is marked as new.
    EXPECT_FALSE(chart.points[2].isSinceStart);
    EXPECT_TRUE(chart.points[3].isSinceStart);

    // The leak counts opportunities, so the sentence says "spots" where a leak counted in hands
    // says "hands".
    const auto hero = heroPresenterOf().present(snapshot);
    EXPECT_EQ(hero.body, "Fold to aggression: 93.5% in your recent spots, down from 96.2% when OXAPoker found it on "
                         "Jan 10, 2023. The target is 60% or less.");
}

// The steps follow the stage, but the lesson and the drill are done only once the player did
// them: a verdict can move a leak to its retest before any lesson or drill. A step behind the
// current one that the player has not done is skipped, never upcoming.
TEST(LeakDeepDivePlan, AStepIsDoneOnlyOnceItWasDone) {
    // The drill count and the lesson flag default to done, so rows that name neither test the
    // stage alone. Rows about skipped steps set both.
    struct Row {
        const char* reason;
        std::optional<std::string> lesson;
        bool closedLoop;
        int64_t stage;
        std::vector<std::string> titles;
        std::vector<LeakDeepDivePlanStepState> states;
        int64_t drills = 1;
        bool lessonCompleted = true;
    };
    using S = LeakDeepDivePlanStepState;
    // With a lesson, the stage is the index of the current step. Without one, the list is a step
    // shorter and the index is one less, but never below 0: stages 0 and 1 both point at the first
    // step and stage 3 at the third. A stage beyond the list, such as 9, leaves no step current.
    // Where the closed loop is off, the first step asks for a review and not for a drill.
    const Row rows[] = {
        {"lesson at stage 0", "limp", true, 0,
         {"Learn the spot", "Drill the spot", "Retest with new hands", "Retire the leak"},
         {S::active, S::queued, S::queued, S::queued}, 0, false},
        {"no lesson at stage 1", std::nullopt, false, 1, {"Review the evidence", "Retest with new hands", "Retire the leak"},
         {S::active, S::queued, S::queued}},
        {"no lesson at stage 0", std::nullopt, true, 0, {"Drill the spot", "Retest with new hands", "Retire the leak"},
         {S::active, S::queued, S::queued}},
        {"no lesson at stage 3", std::nullopt, true, 3, {"Drill the spot", "Retest with new hands", "Retire the leak"},
         {S::done, S::done, S::active}},
        {"stage past the last step", std::nullopt, true, 9, {"Drill the spot", "Retest with new hands", "Retire the leak"},
         {S::done, S::done, S::done}},
        // An improving verdict reaches the retest (stage 2) with neither taken.
        {"retest before any lesson or drill", "limp", true, 2,
         {"Learn the spot", "Drill the spot", "Retest with new hands", "Retire the leak"},
         {S::skipped, S::skipped, S::active, S::queued}, 0, false},
        {"retest after the lesson, before a drill", "limp", true, 2,
         {"Learn the spot", "Drill the spot", "Retest with new hands", "Retire the leak"},
         {S::done, S::skipped, S::active, S::queued}, 0, true},
        {"retest after a drill, the lesson not taken", "limp", true, 2,
         {"Learn the spot", "Drill the spot", "Retest with new hands", "Retire the leak"},
         {S::skipped, S::done, S::active, S::queued}, 1, false},
        // A worse or unchanged verdict asks for the drill (stage 1) as the lesson's step alone would not.
        {"drill again before the lesson", "limp", true, 1,
         {"Learn the spot", "Drill the spot", "Retest with new hands", "Retire the leak"},
         {S::skipped, S::active, S::queued, S::queued}, 0, false},
        {"a completed lesson at stage 0 hands on to the drill", "limp", true, 0,
         {"Learn the spot", "Drill the spot", "Retest with new hands", "Retire the leak"},
         {S::done, S::active, S::queued, S::queued}, 0, true},
        {"no lesson, fixed without a drill", std::nullopt, true, 4,
         {"Drill the spot", "Retest with new hands", "Retire the leak"}, {S::skipped, S::done, S::done}, 0, false},
    };
    for (const Row& row : rows) {
        Leak leak = deepDiveLeak("limp");
        // The tally is what makes the drill step done and not skipped once the stage has moved
        // past it. The stage by itself never proves that a drill took place.
        leak.drillsCompleted = row.drills;
        LeakDeepDiveSnapshot snapshot = deepDiveSnapshotOf(std::move(leak));
        snapshot.mappedLessonCompleted = row.lessonCompleted;
        snapshot.resolution = {row.stage, "Goal: x.", "Checkpoint now.", std::nullopt};
        const auto model =
            LeakDeepDivePlanPresenter{deepDiveWorkflow(LeakPrimaryAction::awaitRetest), true, row.closedLoop, row.lesson, {}}
                .present(snapshot);
        std::vector<std::string> titles;
        std::vector<S> states;
        for (const auto& step : model.steps) {
            titles.push_back(step.title);
            states.push_back(step.state);
            // The id counts from 0 and the number shown counts from 1. Both follow the list that
            // is displayed, so without a lesson the drill is step 1.
            EXPECT_EQ(step.number, step.id + 1);
            // Compares two truths at once: the current step has the checkpoint text, and no other
            // step does. Where the plan is complete, no step has it.
            EXPECT_EQ(step.description == "Checkpoint now.", step.state == S::active) << row.reason;
        }
        EXPECT_EQ(titles, row.titles) << row.reason;
        EXPECT_EQ(states, row.states) << row.reason;
        // Waiting for a retest gives the plan no main button. The link to the lesson depends only
        // on whether a lesson exists, and stays even when it has been completed.
        EXPECT_FALSE(model.primaryAction) << row.reason;
        EXPECT_EQ(model.learnAction.has_value(), row.lesson.has_value()) << row.reason;
    }
    LeakDeepDiveSnapshot snapshot = deepDiveSnapshotOf(deepDiveLeak("limp"));
    // Neither a lesson nor the closed loop is available here. The note then says so and points to
    // the flagged hands, so that the plan still gives the player something to do.
    const auto noLesson = LeakDeepDivePlanPresenter{deepDiveWorkflow(LeakPrimaryAction::review), true, false, {}, {}}.present(snapshot);
    EXPECT_EQ(noLesson.note, "No lesson or drill covers this spot yet. Review the flagged hands, then check the pattern "
                             "with new ones.");
    EXPECT_FALSE(noLesson.primaryAction);
    EXPECT_EQ(LeakDeepDiveCopy::stepStateLabel(S::active), "Current");
    EXPECT_EQ(LeakDeepDiveCopy::stepStateLabel(S::skipped), "Skipped");
}

TEST(LeakDeepDivePatternsPresenter, RowsTextsAndNotes) {
    // 1 of 8 is 12.5%, which is rounded up to 13%. With a total of 0 there is no share to compute,
    // so the bare count is shown.
    EXPECT_EQ(LeakDeepDivePatternsPresenter::frequencyText(1, 8), "13%");
    EXPECT_EQ(LeakDeepDivePatternsPresenter::frequencyText(1, 3), "33%");
    EXPECT_EQ(LeakDeepDivePatternsPresenter::frequencyText(2, 0), "2");
    EXPECT_EQ(LeakDeepDivePatternsPresenter::note("pot_type", "SRP"), "Shows up most in single-raised pots.");
    EXPECT_EQ(LeakDeepDivePatternsPresenter::note("pot_type", "3 Bet"), "Shows up most in 3-bet pots.");
    EXPECT_EQ(LeakDeepDivePatternsPresenter::note("other", "x"), "Appears most in this group.");

    LeakDeepDiveSnapshot snapshot = deepDiveSnapshotOf(deepDiveLeak("limp"));
    const HelpTooltipContent positions{"Seats", std::nullopt};
    // Three cases in one list. No position is highlighted, so the first chip stands for the row, 6
    // of 10 or 60%. The pot type has a count of 0 and gives no row. For SPR the highlighted chip
    // wins although it is second and rarer, 2 of 7 or 29%.
    snapshot.pattern.dimensions = {
        {"position", "Position", {{"BTN", "BTN", 6, false}, {"CO", "CO", 3, false}, {"SB", "SB", 1, false}}},
        {"pot_type", "Pot Type", {{"SRP", "SRP", 0, false}}},
        {"spr", "SPR", {{"low SPR", "low SPR", 5, false}, {"high SPR", "high SPR", 2, true}}},
    };
    // Only the middle of the three help texts is given. It must reach the position row and leave
    // the SPR row without help.
    const auto model = LeakDeepDivePatternsPresenter{std::nullopt, positions, std::nullopt}.present(snapshot);
    ASSERT_EQ(model.rows.size(), 2u);
    EXPECT_EQ(model.rows[0], (LeakDeepDivePatternRowModel{"position", "60%", "Position: BTN",
                                                          "More common in BTN than other seats.", positions}));
    EXPECT_EQ(model.rows[1].when, "SPR: high SPR");
    EXPECT_EQ(model.rows[1].frequencyText, "29%");
    EXPECT_FALSE(model.rows[1].helpContent);
}

TEST(LeakDeepDivePresenter, HeaderOrdinalAndCardHelp) {
    Leak leak = deepDiveLeak("limp");
    Leak other = deepDiveLeak("fold");
    // The copy has the same id but belongs to tournaments, and it stands before the cash leak in
    // the list. A search by id alone would answer 2 and not 3. The total of 5 counts every entry,
    // repeated ones included.
    Leak sameIdTournament = leak;
    sameIdTournament.gameFormat = GameFormat::tournament;
    std::vector<PrioritizedLeak> list{{other, 3}, {sameIdTournament, 2}, {leak, 1}, {other, 0}, {other, 0}};
    const auto ordinal = LeakDeepDiveOrdinalPresenter::ordinal(leak, GameFormat::cash, list);
    ASSERT_TRUE(ordinal);
    EXPECT_EQ(*ordinal, (LeakDeepDiveOrdinal{3, 5}));
    // No number is given without a selected format, for a leak of another format than the one
    // selected, or for a leak that isn't in the list. The second case holds even though the list
    // has a tournament entry with the same id.
    EXPECT_FALSE(LeakDeepDiveOrdinalPresenter::ordinal(leak, std::nullopt, list));
    EXPECT_FALSE(LeakDeepDiveOrdinalPresenter::ordinal(leak, GameFormat::tournament, list));
    EXPECT_FALSE(LeakDeepDiveOrdinalPresenter::ordinal(leak, GameFormat::cash, {{other, 1}}));

    LeakDeepDivePresenterContext context;
    context.leakDisplayName = "Limping";
    context.selectedFormat = GameFormat::tournament;
    context.activeLeakOrdinal = ordinal;
    context.workflow = deepDiveWorkflow(LeakPrimaryAction::review);
    context.helpHero = HelpTooltipContent{"Hero", std::nullopt};
    context.helpPlan = HelpTooltipContent{"Plan", std::nullopt};
    LeakDeepDiveSnapshot snapshot = deepDiveSnapshotOf(leak);
    // Turns on the drill for the whole page. Without it, the plan's first step would be the review
    // of the evidence, as this page has no lesson.
    snapshot.closedLoopEnabled = true;
    const auto page = LeakDeepDivePresenter::present(snapshot, context);
    EXPECT_EQ(page.header.contextText(), "Tournament · Leak 3 of 5");
    EXPECT_EQ(page.header.helpContent, context.helpHero);
    EXPECT_EQ(page.plan.helpContent, context.helpPlan);
    EXPECT_EQ(page.plan.steps.front().title, "Drill the spot");
    // An empty text still gets its separator, and only a missing one drops it. Code that has no
    // ordinal must therefore pass nothing, not an empty text.
    EXPECT_EQ((LeakDeepDiveHeaderModel{"Cash", "", std::nullopt}.contextText()), "Cash · ");
    EXPECT_EQ((LeakDeepDiveHeaderModel{"Cash", std::nullopt, std::nullopt}.contextText()), "Cash");
    // The page's JSON form carries every card for the view.
    const Json json = page;
    EXPECT_EQ(json["header"]["contextText"], "Tournament · Leak 3 of 5");
    EXPECT_EQ(json["plan"]["steps"][0]["stateLabel"], "Current");
}

TEST(LeakDeepDiveCopy, TextsAndReviewTarget) {
    // An empty name or reason is not replaced by another text. The fixed part is kept as it is,
    // with its space at the end.
    EXPECT_EQ(LeakDeepDiveCopy::heroElementLabel(""), "Leak review: ");
    EXPECT_EQ(LeakDeepDiveCopy::loadFailureMessage(""), "Unable to load this leak: ");
    EXPECT_EQ(LeakDeepDiveCopy::categoryLabel(std::nullopt), "General");
    LeakSpec spec = deepDiveSpec("limp");
    spec.category = "preflop";
    EXPECT_EQ(LeakDeepDiveCopy::categoryLabel(spec), "Preflop");

    LeakDeepDiveSnapshot snapshot = deepDiveSnapshotOf(deepDiveLeak("limp"));
    // The target is chosen in order: the latest hand to review, then a session, then nothing. The
    // same snapshot is filled step by step below, so each check shows that the newly added source
    // takes over.
    EXPECT_EQ(LeakDeepDiveReviewTarget::make(snapshot), (LeakDeepDiveReviewTarget{LeakDeepDiveReviewTarget::Unavailable{}}));
    // A session without hands is still accepted as a target here, although the evidence card gives
    // such a session no button.
    const LeakSessionOccurrence empty = deepDiveOccurrence(civilNoon(2026, 3, 3), {});
    snapshot.sessions = {empty};
    EXPECT_EQ(LeakDeepDiveReviewTarget::make(snapshot), (LeakDeepDiveReviewTarget{LeakDeepDiveReviewTarget::Session{empty.id}}));
    const Uuid hand = Uuid::random();
    // The session is still in the snapshot, yet the hand wins. The second part of the target stays
    // empty in this case, where the only session lists no hands.
    snapshot.latestReviewHandId = hand;
    EXPECT_EQ(LeakDeepDiveReviewTarget::make(snapshot),
              (LeakDeepDiveReviewTarget{LeakDeepDiveReviewTarget::Hand{hand, std::nullopt}}));
}

} // namespace
} // namespace oxa
