/*
 * Pins the exact wording, tones and stage counts that the focus plan, hero, growth arc and next
 * move presenters produce. Each test builds a plan, report or item list from the shared builders
 * and the local ones below, calls a presenter, and compares the returned model with literals. The
 * builders' filler texts, such as "Title cbet" or "Rationale.", reappear in the expected strings,
 * so changing a builder also changes what these tests must expect. Sizes are mostly asserted
 * before elements are indexed, so that a short result ends the test instead of reading past the
 * end.
 */
#include "application/profilescreen/PlayerProfileScreenTestSupport.h"

#include "application/profilescreen/PlayerFocusPlanPresenter.h"
#include "application/profilescreen/PlayerProfileGrowthArcPresenter.h"
#include "application/profilescreen/PlayerProfileHeroPresenter.h"
#include "application/profilescreen/PlayerProfileNextMovePresenter.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

// A catalogue whose leak "cbet" has a short explanation and whose "limp" has none.
LeakCatalogService explainedCatalog() {
    // Both ids get a spec, but copy is added for "cbet" alone. That makes the two ids stand for
    // the two bullet paths: written explanation against metric line.
    LeakCopyRegistry copy;
    copy.leaks["cbet"].deepDive = std::map<std::string, std::vector<std::string>, std::less<>>{
        {std::string(LeakCopyRegistry::explanationBulletsKey), {"You bet the flop too rarely."}}};
    return LeakCatalogService(LeakSpecRegistry::build({focusSpec("cbet"), focusSpec("limp")}, GradingRulebook{}),
                              std::move(copy));
}

// The id, leak id and title all come from one string, so expected sentences can be read off the
// id: "limp" gives "Title limp".
PlayerFocusItem focusItem(const std::string& leakId, std::optional<LeakTrainingProgress> progress = std::nullopt,
                          std::optional<FailureModeContext> context = std::nullopt) {
    return PlayerFocusItem{"item-" + leakId, leakId, "Title " + leakId, std::move(context), std::move(progress)};
}

LeakTrainingProgress trainingProgress(bool awaitingRetest, bool needsReview) {
    LeakTrainingProgress progress;
    progress.awaitingRetest = awaitingRetest;
    progress.needsReviewBeforeDrill = needsReview;
    return progress;
}

// Callers pass leaks and items with the same ids in the same order. Each leak gets the same second
// value, 1, so nothing but the position in the vector tells the entries apart.
PlayerFocusPlan focusPlan(std::vector<Leak> leaks, std::vector<PlayerFocusItem> items) {
    std::vector<PrioritizedLeak> prioritized;
    for (Leak& leak : leaks) prioritized.emplace_back(std::move(leak), 1);
    return PlayerFocusPlan(std::move(prioritized), std::move(items), TrainingState{});
}

TEST(PlayerFocusPlanPresenterTests, StatusLabelAndToneFollowTheDisplayStatus) {
    struct Case {
        LeakLifecycle lifecycle;
        LeakFixState fixState;
        int drills;
        LeakSeverity severity;
        const char* label;
        PlayerProfileTone tone;
    };
    // The rows show which input wins. High severity turns a recurring leak into "High Priority"
    // but leaves a new one "New" and a resolved one "Resolved". Two completed drills turn a new
    // leak into "Training", and a pending retest also replaces "New".
    const Case cases[] = {
        {LeakLifecycle::new_, LeakFixState::awareness, 0, LeakSeverity::high, "New", PlayerProfileTone::warning},
        {LeakLifecycle::recurring, LeakFixState::awareness, 0, LeakSeverity::high, "High Priority", PlayerProfileTone::warning},
        {LeakLifecycle::recurring, LeakFixState::awareness, 0, LeakSeverity::medium, "Recurring", PlayerProfileTone::warning},
        {LeakLifecycle::new_, LeakFixState::awareness, 2, LeakSeverity::high, "Training", PlayerProfileTone::neutral},
        {LeakLifecycle::new_, LeakFixState::awaitingRetest, 0, LeakSeverity::low, "Awaiting Retest", PlayerProfileTone::neutral},
        {LeakLifecycle::improving, LeakFixState::awareness, 0, LeakSeverity::low, "Improving", PlayerProfileTone::positive},
        {LeakLifecycle::resolved, LeakFixState::awareness, 0, LeakSeverity::high, "Resolved", PlayerProfileTone::positive},
    };
    for (const Case& c : cases) {
        // Starts from a ready-made leak and overwrites the four fields under test, so the
        // builder's own values for them cannot affect a row.
        Leak leak = focusLeak("cbet");
        leak.status = c.lifecycle;
        leak.fixState = c.fixState;
        leak.drillsCompleted = c.drills;
        leak.severity = c.severity;
        EXPECT_EQ(PlayerFocusPlanPresenter::statusLabel(leak), c.label);
        // The tone is looked up from the derived display status, not from the leak. The label is
        // streamed so that a failure names its row.
        EXPECT_EQ(PlayerFocusPlanPresenter::statusTone(leak.displayStatus()), c.tone) << c.label;
    }
}

TEST(PlayerFocusPlanPresenterTests, LimitShowsTheFirstItemsWhileTheAdviceReadsTwoOfAll) {
    std::vector<Leak> leaks;
    std::vector<PlayerFocusItem> items;
    // Five items, so that a limit of 3 really cuts the list and the advice count of two differs
    // from both numbers.
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        leaks.push_back(focusLeak(id));
        items.push_back(focusItem(id));
    }
    const PlayerFocusPlanPresenter presenter{explainedCatalog()};
    const PlayerFocusPlan plan = focusPlan(leaks, items);
    const PlayerFocusPlanPresentation three = presenter.present(plan, 3);
    ASSERT_EQ(three.items.size(), 3u);
    EXPECT_EQ(three.items[2].leakId, "c");
    EXPECT_EQ(three.nextAdvice, (std::vector<std::string>{"Focus next on Title a.", "Focus next on Title b."}));
    // A limit of 0 empties the item list but still yields two advice lines, which shows that
    // advice is read from the whole plan and not from the items left after the cut.
    const PlayerFocusPlanPresentation none = presenter.present(plan, 0);
    EXPECT_TRUE(none.items.empty());
    EXPECT_EQ(none.nextAdvice.size(), 2u);
    EXPECT_EQ(presenter.present(PlayerFocusPlan::empty(), 3), PlayerFocusPlanPresentation::empty());
}

TEST(PlayerFocusPlanPresenterTests, BulletsAreThreeWithoutTheMetricLineOrTheMetricLineAlone) {
    FailureModeContext context;
    context.isProfileAligned = true;
    context.dimensionTitle = "Aggression";
    // The summary carries just a pot type, which is enough to produce the "Most visible in" bullet
    // below.
    SpotContextSummary summary;
    summary.dominantPotType = PotTypeTag::singleRaisedPot;
    context.spotSummary = summary;
    const PlayerFocusPlanPresenter presenter{explainedCatalog()};
    // The "cbet" item has all three bullet sources: catalogue text, a spot summary and a review
    // flag. The "limp" item has none of them, so it falls back to the metric line. The context is
    // copied into the item, which leaves the local one usable for the id comparison further down.
    const PlayerFocusPlan plan = focusPlan({focusLeak("cbet"), focusLeak("limp")},
                                           {focusItem("cbet", trainingProgress(false, true), context), focusItem("limp")});
    const PlayerFocusPlanPresentation shown = presenter.present(plan, 3);
    ASSERT_EQ(shown.items.size(), 2u);
    const std::vector<std::string>& full = shown.items[0].bullets;
    ASSERT_EQ(full.size(), 3u);
    EXPECT_EQ(full[0], "You bet the flop too rarely.");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the sentence, which describes the spot, is left open.
    EXPECT_EQ(full[1].rfind("Most visible in ", 0), 0u);
    EXPECT_EQ(full[2], "Recent drill answers point to a review before more reps.");
    // The dimension title "Aggression" appears in lower case inside the sentence. This wording
    // needs both the aligned flag and a title; the next test drops the title and gets the plain
    // sentence.
    EXPECT_EQ(shown.items[0].rationale,
              "This matches your aggression profile and is one of the clearest active leaks in this track.");
    EXPECT_EQ(shown.items[0].failureModeID, context.id);
    const std::vector<std::string>& metric = shown.items[1].bullets;
    ASSERT_EQ(metric.size(), 1u);
    // The expected line comes from the presenter itself, so this checks which bullet is chosen.
    // The two checks after it pin its shape: a colon and space somewhere inside, and a full stop
    // at the end.
    EXPECT_EQ(metric[0], presenter.metricBullet(focusLeak("limp")));
    EXPECT_NE(metric[0].find(": "), std::string::npos);
    EXPECT_EQ(metric[0].back(), '.');
    EXPECT_EQ(shown.items[1].rationale, "Title limp is one of the clearest active leaks in this track.");
}

TEST(PlayerFocusPlanPresenterTests, RetestAndReviewShapeTheBulletsAndTheAdvice) {
    FailureModeContext blankSpots;
    blankSpots.isProfileAligned = true; // no dimension title: the title sentence
    // The summary is present but nothing in it is set, so it must add no "Most visible in" bullet.
    blankSpots.spotSummary = SpotContextSummary{};
    const PlayerFocusPlanPresenter presenter{explainedCatalog()};
    Leak retest = focusLeak("limp");
    retest.fixState = LeakFixState::awaitingRetest;
    // The "limp" progress sets both flags, to show that waiting for a retest wins over a review:
    // one waiting bullet, no review bullet, and "Wait" rather than "Review" in the advice. The
    // "cbet" item has the review flag alone and gets the review advice. The leak's fix state is
    // set to match the progress.
    const PlayerFocusPlan plan =
        focusPlan({retest, focusLeak("cbet")},
                  {focusItem("limp", trainingProgress(true, true), blankSpots), focusItem("cbet", trainingProgress(false, true))});
    const PlayerFocusPlanPresentation shown = presenter.present(plan, 3);
    EXPECT_EQ(shown.items[0].bullets, (std::vector<std::string>{"Waiting for new hands before judging progress."}));
    EXPECT_EQ(shown.items[0].rationale, "Title limp is one of the clearest active leaks in this track.");
    EXPECT_EQ(shown.nextAdvice, (std::vector<std::string>{"Wait for new hands before retesting Title limp.",
                                                          "Review Title cbet before the next drill."}));
}

TEST(PlayerProfileHeroPresenterTests, HeadlineAndBodyFollowTheStyleReadKind) {
    const PlayerProfileHeroPresenter presenter{HelpTooltipContent{"Help.", std::nullopt}};
    // Joins the segments so that the whole sentence can be compared, spaces included, without
    // fixing where it is split. The split matters just for the accent tone, which is checked
    // separately on segment 1.
    const auto joined = [](const PlayerProfileHeroModel& model) {
        std::string text;
        for (const UXHeadlineSegment& segment : model.headlineSegments) text += segment.text;
        return text;
    };
    const PlayerProfileHeroModel archetype = presenter.present(
        profileReport(profileSnapshot(archetypeStyle(PlayerStyleArchetypeID::loosePassiveCaller))), Date{1030});
    EXPECT_EQ(joined(archetype), "You play like a loose-passive caller.");
    EXPECT_EQ(archetype.headlineSegments[1].tone, UXAccentTone::positive);
    EXPECT_EQ(archetype.body, "Summary of the style.");
    EXPECT_EQ(archetype.helpContent->overview, "Help.");
    EXPECT_EQ(joined(presenter.present(profileReport(profileSnapshot(mixedStyle())), Date{1030})),
              "Your profile is not one clear archetype.");
    PlayerProfileSnapshot forming = profileSnapshot(formingStyle());
    // A countdown of 41 is shown rounded up to the next ten, hence "about 50" in the body.
    forming.styleReadHandCountdown = 41;
    const PlayerProfileHeroModel still = presenter.present(profileReport(forming), Date{1030});
    EXPECT_EQ(joined(still), "Your style read is still forming.");
    EXPECT_EQ(still.body, "Play about 50 more hands to unlock your style read.");
}

TEST(PlayerProfileHeroPresenterTests, FormingBodyCountdownsAndClosestPendingDimension) {
    struct Case {
        std::optional<int64_t> countdown;
        const char* body;
    };
    // The values sit on the edges of the rounding: 5 is still "a few", 6 rounds up to 10, 41
    // rounds up to 50, and 50 stays 50. Zero and a missing countdown share one message, so neither
    // prints a number.
    const Case countdowns[] = {{5, "Play a few more hands to unlock your style read."},
                               {6, "Play about 10 more hands to unlock your style read."},
                               {41, "Play about 50 more hands to unlock your style read."},
                               {50, "Play about 50 more hands to unlock your style read."},
                               {0, "Your style read is almost ready. Keep playing to finish it."},
                               {std::nullopt, "Your style read is almost ready. Keep playing to finish it."}};
    for (const Case& c : countdowns) {
        PlayerProfileSnapshot snapshot = profileSnapshot(formingStyle());
        snapshot.styleReadHandCountdown = c.countdown;
        EXPECT_EQ(PlayerProfileHeroPresenter{}.present(profileReport(snapshot), Date{1000}).body, c.body);
    }
    using D = PlayerProfileDimensionID;
    PlayerProfileSnapshot preflop = profileSnapshot(formingStyle());
    // None of the three has reached its minimum. They stand at 10, 40 and 90 of 100, so showdown
    // is the closest and supplies the hint, although it comes last in the list.
    preflop.dimensions = {profileDimension(D::initiative, "Initiative", std::nullopt, 10, 100),
                          profileDimension(D::aggression, "Aggression", std::nullopt, 40, 100),
                          profileDimension(D::showdownStickiness, "Showdown", std::nullopt, 90, 100)};
    EXPECT_EQ(PlayerProfileHeroPresenter{}.present(profileReport(preflop), Date{1000}).body,
              "Play more hands that reach showdown to unlock your style read.");
    PlayerProfileSnapshot onlyPreflop = profileSnapshot(formingStyle());
    // With range width as the sole pending dimension the sentence names no kind of hand and asks
    // simply for more hands.
    onlyPreflop.dimensions = {profileDimension(D::rangeWidth, "Range", std::nullopt, 10, 100)};
    EXPECT_EQ(PlayerProfileHeroPresenter{}.present(profileReport(onlyPreflop), Date{1000}).body,
              "Play more hands to unlock your style read.");
    PlayerProfileSnapshot floors = profileSnapshot(formingStyle());
    // The two lists above include initiative or range width and expect "to unlock your style
    // read". This one has neither, and the wording changes to "almost ready" although the samples
    // are just 5 and 10 of 100. A low sample therefore does not rule out that wording.
    floors.dimensions = {profileDimension(D::defenseDiscipline, "Defense", std::nullopt, 5, 100),
                         profileDimension(D::aggression, "Aggression", std::nullopt, 10, 100)};
    EXPECT_EQ(PlayerProfileHeroPresenter{}.present(profileReport(floors), Date{1000}).body,
              "Your style read is almost ready. Play more hands where you face bets or raises to finish it.");
}

TEST(PlayerProfileHeroPresenterTests, PillsAndNounPhrases) {
    PlayerProfileSnapshot snapshot = profileSnapshot(mixedStyle(), 12345);
    snapshot.readConfidence = PlayerProfileReadConfidence::early;
    // The second argument is the number of revisions. At 1 there are two pills; at 2 a third one
    // with the id "revisions" is added at the end, so the first two keep their positions.
    const auto one = PlayerProfileHeroPresenter::pills(snapshot, 1, Date{1030});
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].text, "Your style · updated just now");
    EXPECT_EQ(one[1].text, "12,345 hands · early read");
    EXPECT_EQ(one[1].tone, PlayerProfileTone::warning);
    snapshot.readConfidence = PlayerProfileReadConfidence::confident;
    const auto two = PlayerProfileHeroPresenter::pills(snapshot, 2, Date{1030});
    ASSERT_EQ(two.size(), 3u);
    EXPECT_EQ(two[1].tone, PlayerProfileTone::positive);
    EXPECT_EQ(two[2].id, "revisions");
    EXPECT_EQ(two[2].text, "2 updates");
    // A count of 1 needs the singular "hand". The "developing" part comes from the confidence that
    // the snapshot builder sets.
    EXPECT_EQ(PlayerProfileHeroPresenter::pills(profileSnapshot(mixedStyle(), 1), 1, Date{1030})[1].text,
              "1 hand · developing read");
    // The name is put in lower case and the article follows its first letter: "Ultra Nit" gives
    // "an ultra nit", "Steady Reg" gives "a steady reg". An empty name has no first letter and
    // falls back to "a player".
    EXPECT_EQ(PlayerProfileHeroPresenter::styleNounPhrase("Ultra Nit"), "an ultra nit");
    EXPECT_EQ(PlayerProfileHeroPresenter::styleNounPhrase("aggressor"), "an aggressor");
    EXPECT_EQ(PlayerProfileHeroPresenter::styleNounPhrase(""), "a player");
    EXPECT_EQ(PlayerProfileHeroPresenter::styleNounPhrase("Steady Reg"), "a steady reg");
}

TEST(PlayerProfileGrowthArcPresenterTests, TwoAndThreeStageArcsAndNoArc) {
    using A = PlayerStyleArchetypeID;
    const std::vector<PlayerFocusPresentationItem> items{presentedItem("cbet", "Missed C-Bets")};
    // Actionable by default and with 2000 hands, this is the base case; the variants below each
    // change one thing about the style, the hands or the inputs.
    const PlayerProfileSnapshot caller = profileSnapshot(archetypeStyle(A::loosePassiveCaller), 2000);

    // Without an earlier snapshot the arc has two stages, today and the target. Stage ids match
    // their positions, here and in the longer arc.
    const auto first = PlayerProfileGrowthArcPresenter::present(profileReport(caller), items);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title, "Where you're heading");
    ASSERT_EQ(first->stages.size(), 2u);
    EXPECT_EQ(first->stages[0].eyebrow, "TODAY");
    EXPECT_EQ(first->stages[0].id, 0);
    EXPECT_EQ(first->stages[1].id, 1);
    EXPECT_EQ(first->stages[1].label, "Steady Opener");
    // The advice uses the first focus item's title in lower case, while the target label keeps its
    // capitals.
    EXPECT_EQ(first->stages[1].description,
              "Clean up missed c-bets first; that is the clearest path toward Steady Opener.");

    // A different archetype and fewer hands, so a past stage appears in front. Its text shows the
    // difference, 2000 - 750 = 1,250, and not either total.
    const PlayerProfileSnapshot earlier = profileSnapshot(archetypeStyle(A::reactiveBattler), 750);
    const auto three = PlayerProfileGrowthArcPresenter::present(profileReport(caller, earlier), items);
    ASSERT_TRUE(three);
    ASSERT_EQ(three->stages.size(), 3u);
    EXPECT_EQ(three->stages[0].description, "How you looked before 1,250 more hands came in.");
    EXPECT_EQ(three->stages[2].id, 2);
    EXPECT_TRUE(three->stages[1].isCurrent);

    // A style that is not actionable has no target stage. The earlier snapshot still gives a past
    // stage, so two stages remain, and the title changes from where you are heading to where you
    // stand.
    const PlayerProfileSnapshot passive = profileSnapshot(archetypeStyle(A::loosePassiveCaller, false), 2000);
    const auto pastOnly = PlayerProfileGrowthArcPresenter::present(profileReport(passive, earlier), items);
    ASSERT_TRUE(pastOnly);
    EXPECT_EQ(pastOnly->title, "Where you stand");
    EXPECT_EQ(pastOnly->stages.size(), 2u);

    // An arc needs a second stage beside today. These inputs have no past stage and lose the
    // target in turn: the style is not actionable, there is no focus item, or the archetype yields
    // no target even though it is actionable and an item exists.
    EXPECT_FALSE(PlayerProfileGrowthArcPresenter::present(profileReport(passive), items));
    EXPECT_FALSE(PlayerProfileGrowthArcPresenter::present(profileReport(caller), {}));
    EXPECT_FALSE(PlayerProfileGrowthArcPresenter::present(
        profileReport(profileSnapshot(archetypeStyle(A::structuredAggressor))), items));
    // A mixed style gives no arc even with an earlier archetype snapshot and a focus item to work
    // with.
    EXPECT_FALSE(PlayerProfileGrowthArcPresenter::present(profileReport(profileSnapshot(mixedStyle()), earlier), items));
    // The earlier snapshot has the same archetype, so it adds no past stage despite the different
    // hand count. The two stages counted below are today and the target.
    const PlayerProfileSnapshot same = profileSnapshot(archetypeStyle(A::loosePassiveCaller), 500);
    EXPECT_EQ(PlayerProfileGrowthArcPresenter::stages(profileReport(caller, same), items).size(), 2u);
    EXPECT_EQ(PlayerProfileGrowthArcPresenter::targetLabel(A::activeTournamentOpener), "Structured Tournament Pro");
}

TEST(PlayerProfileNextMovePresenterTests, FirstFocusItemLeadsWithTheResolversAction) {
    struct Case {
        PlayerProfileTone tone;
        const char* closing;
    };
    const Case cases[] = {{PlayerProfileTone::positive, "Lock it in before moving on."},
                          {PlayerProfileTone::warning, "It's the clearest leak to work on next."},
                          {PlayerProfileTone::neutral, "It's the clearest thing to work on next."}};
    for (const Case& c : cases) {
        // The presenter gets its action from this callback. With no leak, spec or drill
        // availability passed, the resolver settles on an enabled review, which the action check
        // below relies on.
        const PlayerProfileNextMovePresenter presenter{[](const PlayerFocusPresentationItem& item) {
            return std::optional(PlayerProfileNextMovePresenter::resolveAction(item, std::nullopt, std::nullopt, std::nullopt));
        }};
        const PlayerProfileNextMoveModel model =
            presenter.present({presentedItem("cbet", "Missed C-Bets", c.tone), presentedItem("limp", "Limps")}, {});
        ASSERT_EQ(model.headlineSegments.size(), 4u);
        EXPECT_EQ(model.headlineSegments[1].text, "Missed C-Bets");
        // The accent stays a warning in all three cases. The item's own tone selects the closing
        // sentence and nothing else checked here.
        EXPECT_EQ(model.headlineSegments[1].tone, UXAccentTone::warning);
        EXPECT_EQ(model.headlineSegments[3].text, c.closing);
        EXPECT_EQ(model.body, "Rationale.");
        EXPECT_EQ(model.title, "Your next move");
        ASSERT_TRUE(model.action);
        EXPECT_EQ(*model.action, (PlayerProfileNextMoveActionModel{"Review leak", "cbet", true,
                                                                   PlayerProfileNextMoveActionKind::review}));
    }
}

TEST(PlayerProfileNextMovePresenterTests, WeakestSoftSpotWithoutFocusItemsAndTheCalmMessages) {
    using D = PlayerProfileDimensionID;
    const PlayerProfileNextMovePresenter presenter;
    // Initiative has the largest gap, 30, but is not a soft spot, so it is passed over. Of the two
    // soft spots, 20 beats 12 and Defense is chosen.
    const std::vector<PlayerProfileDimension> gaps{
        profileDimension(D::aggression, "Aggression", profileGrade(12, true)),
        profileDimension(D::defenseDiscipline, "Defense", profileGrade(20, true)),
        profileDimension(D::initiative, "Initiative", profileGrade(30, false))};
    const PlayerProfileNextMoveModel weakest = presenter.present({}, gaps);
    EXPECT_EQ(weakest.headlineSegments[1].text, "Defense");
    // The comparison is exact and this text uses a typographic apostrophe, unlike the straight one
    // in the closing sentences of the previous test.
    EXPECT_EQ(weakest.headlineSegments[2].text, ". It’s your weakest area.");
    EXPECT_FALSE(weakest.action);
    EXPECT_TRUE(weakest.body);
    // Equal gaps of 20 keep the earlier entry, so the order of the dimensions decides a tie.
    const std::vector<PlayerProfileDimension> ties{profileDimension(D::aggression, "Aggression", profileGrade(20, true)),
                                                   profileDimension(D::defenseDiscipline, "Defense", profileGrade(20, true))};
    EXPECT_EQ(presenter.present({}, ties).headlineSegments[1].text, "Aggression");

    // A grade that is not a soft spot gives the calm headline with no body: there is data, and
    // nothing in it to work on.
    const PlayerProfileNextMoveModel graded = presenter.present({}, {profileDimension(D::aggression, "A", profileGrade(5))});
    ASSERT_EQ(graded.headlineSegments.size(), 1u);
    EXPECT_EQ(graded.headlineSegments[0].text, "Nothing urgent stands out right now.");
    EXPECT_FALSE(graded.body);
    // Without a grade the body asks for more hands instead. An empty dimension list must give the
    // same body, as checked last.
    const PlayerProfileNextMoveModel ungraded = presenter.present({}, {profileDimension(D::aggression, "A")});
    EXPECT_EQ(ungraded.body, "Import more hands and OXAPoker will point you to the next clear spot.");
    EXPECT_EQ(presenter.present({}, {}).body, ungraded.body);
}

TEST(PlayerProfileNextMovePresenterTests, ActionRules) {
    const PlayerFocusPresentationItem item = presentedItem("cbet", "Missed C-Bets");
    const Leak leak = focusLeak("cbet");
    // Fixes the display status and leaves both optional fields empty, so that the action and its
    // enabled flag are the two things that vary.
    const auto state = [](LeakPrimaryAction action, bool enabled) {
        return LeakWorkflowState{LeakDisplayStatus::new_, action, enabled, std::nullopt, std::nullopt};
    };
    // A disabled training action stays a training action: it keeps its title and kind, and just
    // the enabled flag is false.
    const auto disabledTrain = PlayerProfileNextMovePresenter::action(item, leak, state(LeakPrimaryAction::train, false));
    EXPECT_EQ(disabledTrain, (PlayerProfileNextMoveActionModel{"Go to the first drill", "cbet", false,
                                                               PlayerProfileNextMoveActionKind::train}));
    for (LeakPrimaryAction other : {LeakPrimaryAction::review, LeakPrimaryAction::awaitRetest})
        EXPECT_EQ(PlayerProfileNextMovePresenter::action(item, leak, state(other, false)).title, "Review leak");
    // Without a leak the result is a review, even though the workflow state offers enabled
    // training.
    EXPECT_EQ(PlayerProfileNextMovePresenter::action(item, std::nullopt, state(LeakPrimaryAction::train, true)).kind,
              PlayerProfileNextMoveActionKind::review);
    // The same rule holds one step earlier: a spec and available drills do not lead to training
    // when there is no leak.
    EXPECT_EQ(PlayerProfileNextMovePresenter::resolveAction(item, std::nullopt, focusSpec("cbet"),
                                                           DrillAvailability{5, 5, true, std::nullopt})
                  .kind,
              PlayerProfileNextMoveActionKind::review);
    // Here the leak exists but no drill is available. The resolver answers with an enabled review
    // rather than a disabled training button, so the user still has something to open.
    const auto untrainable = PlayerProfileNextMovePresenter::resolveAction(
        item, leak, focusSpec("cbet"), DrillAvailability{0, 0, false, std::string("No spots.")});
    EXPECT_EQ(untrainable.kind, PlayerProfileNextMoveActionKind::review);
    EXPECT_TRUE(untrainable.isEnabled);
    EXPECT_EQ(icon(PlayerProfileNextMoveActionKind::train), PresentationIcon::play);
    EXPECT_EQ(icon(PlayerProfileNextMoveActionKind::review), PresentationIcon::eye);
}

} // namespace
} // namespace oxa
