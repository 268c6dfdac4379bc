/*
 * Checks the facts RouteFactsBuilder gives for screens without a running drill, replay or lesson:
 * the dashboard, the player profile, a leak's deep dive, a session review, the academy overview
 * and the play library. Helpers build leaks, a catalogue and snapshots, and the tests compare the
 * resulting facts with literal values. The recurring concerns are rounding, caps on list lengths,
 * and what is reported when a snapshot, report or optional value is absent. Inputs are chosen to
 * sit on a rounding tie or just over a cap, so changing them can make a test pass without proving
 * anything.
 */
#include "application/coach/perception/RouteFactsBuilder.h"

#include "../profile/PlayerFocusPlanTestSupport.h"
#include "application/practice/PlayLeakFocusPolicy.h"

#include <gtest/gtest.h>

#include <limits>

namespace oxa {
namespace {

using testing::focusCatalog;
using testing::focusLeak;
using testing::focusSpec;

// A leak of the catalogue with a well-sampled reading; `sample` below 40 is a low sample.
Leak factsLeak(const std::string& id, double frequency = 30, int64_t sample = 100, double cost = 2.04) {
    // The default cost of 2.04 has more decimals than the facts keep, so a summary made from it
    // must show 2.0.
    Leak leak = focusLeak(id);
    leak.frequency = frequency;
    leak.sampleSize = sample;
    leak.estimatedCostBBPer100 = cost;
    return leak;
}

DashboardSnapshot factsSnapshotWith(const std::vector<Leak>& leaks) {
    DashboardSnapshot snapshot;
    snapshot.gameFormat = GameFormat::cash;
    snapshot.availableGameFormats = {GameFormat::cash};
    snapshot.importedHands = 250;
    snapshot.importedSessions = 4;
    // The score falls by one per leak, 100, 99, 98 and so on, so the order in which a test lists
    // its leaks is also their priority order.
    double score = 100;
    for (const Leak& leak : leaks) snapshot.focusPlan.prioritizedLeaks.emplace_back(leak, score--);
    return snapshot;
}

// Leaks left out of the ids are unknown to the catalogue, which is how a test gets the fallback to
// a bare id.
LeakCatalogService factsCatalog(std::initializer_list<std::string> ids) {
    std::vector<LeakSpec> specs;
    for (const std::string& id : ids) specs.push_back(focusSpec(id));
    return focusCatalog(specs);
}

TEST(RouteFactsBuilderTests, NumbersAreRoundedHalfAwayFromZero) {
    // 12.25, -2.25 and both 0.125 values are exact in binary and so are true ties. Rounding half
    // to even would give 12.2, -2.2 and 0.12; the expected values move away from zero on both
    // sides. 12.345 to one decimal is no tie and goes down to 12.3.
    const std::vector<std::tuple<double, int, double>> cases{
        {12.25, 1, 12.3}, {-0.05, 1, -0.1}, {12.345, 1, 12.3}, {-2.25, 1, -2.3},
        {0.125, 2, 0.13}, {-0.125, 2, -0.13}, {66.6, 0, 67},   {40.0, 1, 40.0},
    };
    for (const auto& [value, decimals, expected] : cases)
        EXPECT_DOUBLE_EQ(RouteFactsBuilder::rounded(value, decimals), expected) << value << " to " << decimals;
    // NaN is unequal to itself, so an equality check could not succeed here. The rounding must
    // hand it through and not turn it into a number.
    EXPECT_TRUE(std::isnan(RouteFactsBuilder::rounded(std::numeric_limits<double>::quiet_NaN(), 1)));
}

TEST(RouteFactsBuilderTests, ALeakSummaryNamesTheLeakAndLeavesOutAnUnknownPressure) {
    const auto catalog = factsCatalog({"limp_too_often"});
    const LeakSummaryFacts known = RouteFactsBuilder::leakSummary(factsLeak("limp_too_often", 12.25), std::nullopt, catalog);
    EXPECT_EQ(known.leakID, "limp_too_often");
    EXPECT_EQ(known.name, "Leak limp_too_often");
    EXPECT_EQ(known.status, "new");
    EXPECT_EQ(known.primaryAction, "review");
    EXPECT_DOUBLE_EQ(known.frequencyPercent, 12.3);
    EXPECT_EQ(known.sampleSize, 100);
    EXPECT_EQ(known.pressureBBPer100, 2.0);

    // An infinite cost cannot be shown as a figure, so the pressure is left empty and the rest of
    // the summary is still filled in. The frequency of -0.05 becomes -0.1.
    const LeakSummaryFacts unknown = RouteFactsBuilder::leakSummary(
        factsLeak("not_in_catalogue", -0.05, 100, std::numeric_limits<double>::infinity()), std::nullopt, catalog);
    EXPECT_EQ(unknown.name, "not_in_catalogue") << "a leak the catalogue does not know is named by its id";
    EXPECT_DOUBLE_EQ(unknown.frequencyPercent, -0.1);
    EXPECT_FALSE(unknown.pressureBBPer100);
}

TEST(RouteFactsBuilderTests, TheDashboardLeadsWithItsPriorityLeakAndItsSetupState) {
    const auto catalog = factsCatalog({"a", "b", "c", "d", "e", "f", "g", "thin"});
    const DashboardSnapshot seven =
        factsSnapshotWith({factsLeak("a"), factsLeak("b"), factsLeak("c"), factsLeak("d"), factsLeak("e"),
                      factsLeak("f"), factsLeak("g")});
    DashboardSnapshot withMoney = seven;
    // Set on a copy, so that seven itself stays without a net result. The value is a tie at two
    // decimals and must become -0.13.
    withMoney.moneySummary.allTime.net = -0.125;

    const auto facts = RouteFactsBuilder::dashboardFacts(&withMoney, "Hero", std::nullopt, std::nullopt, catalog, "Ranges");
    EXPECT_EQ(facts.setupState, "ready");
    EXPECT_EQ(facts.format, "cash");
    EXPECT_EQ(facts.importedHands, 250);
    EXPECT_EQ(facts.importedSessions, 4);
    // The count covers all seven leaks although five are listed: a leads, b to e follow, and f and
    // g are cut by the cap of four.
    EXPECT_EQ(facts.activeLeakCount, 7);
    ASSERT_TRUE(facts.priorityLeak);
    EXPECT_EQ(facts.priorityLeak->leakID, "a");
    ASSERT_EQ(facts.otherLeaks.size(), 4u) << "seven leaks give one priority leak and four others";
    EXPECT_EQ(facts.otherLeaks.front().leakID, "b");
    EXPECT_EQ(facts.otherLeaks.back().leakID, "e");
    EXPECT_EQ(facts.nextLesson, "Ranges");
    EXPECT_EQ(facts.netResult, -0.13);

    // A first candidate with a low sample gives no priority leak; it leads the other leaks.
    const DashboardSnapshot thinFirst = factsSnapshotWith({factsLeak("thin", 30, 5), factsLeak("a")});
    const auto thin = RouteFactsBuilder::dashboardFacts(&thinFirst, "Hero", "/hh", std::nullopt, catalog, std::nullopt);
    EXPECT_EQ(thin.priorityLeak->leakID, "a") << "the well-sampled leak comes first in focus order";
    const DashboardSnapshot thinOnly = factsSnapshotWith({factsLeak("thin", 30, 5)});
    const auto none = RouteFactsBuilder::dashboardFacts(&thinOnly, "Hero", "/hh", std::nullopt, catalog, std::nullopt);
    // With no well-sampled leak at all the priority stays empty, and the thin leak is still listed
    // among the others and not lost.
    EXPECT_FALSE(none.priorityLeak);
    ASSERT_EQ(none.otherLeaks.size(), 1u);
    EXPECT_EQ(none.otherLeaks.front().leakID, "thin");

    // A snapshot that exists but has no game format; for the setup state it counts like having no
    // snapshot.
    DashboardSnapshot noData;
    struct Case {
        std::string name;
        const DashboardSnapshot* snapshot;
        std::optional<std::string> hero, folder, error;
        std::string state;
    };
    // The rows follow the order of the checks: an error first, then a missing hero, then missing
    // data. The first row also lacks a hero and the second has data and a folder, so swapping two
    // checks changes a result. Either a folder or a snapshot with a format is enough for ready.
    const std::vector<Case> cases{
        {"an error wins, also without a hero", &withMoney, std::nullopt, "/hh", "Analysis failed", "analytics_failed"},
        {"a hero of spaces is none", &withMoney, "  \n ", "/hh", std::nullopt, "needs_hero"},
        {"no snapshot and no folder", nullptr, "Hero", std::nullopt, std::nullopt, "needs_import"},
        {"no format and no folder", &noData, "Hero", std::nullopt, std::nullopt, "needs_import"},
        {"a folder and no data yet", nullptr, "Hero", "/hh", std::nullopt, "ready"},
        {"data without a folder", &seven, "Hero", std::nullopt, std::nullopt, "ready"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RouteFactsBuilder::dashboardFacts(c.snapshot, c.hero, c.folder, c.error, catalog, std::nullopt).setupState,
                  c.state)
            << c.name;

    const auto empty = RouteFactsBuilder::dashboardFacts(nullptr, "Hero", std::nullopt, std::nullopt, catalog, std::nullopt);
    EXPECT_EQ(empty, (DashboardHomeFacts{"needs_import", std::nullopt, 0, 0, 0, std::nullopt, {}, std::nullopt, std::nullopt}));
}

PlayerProfileDimension factsDimension(PlayerProfileDimensionID id, bool graded, double score = 1.234) {
    // The scores are picked for rounding to two decimals: 1.234 gives 1.23, 2.125 is an exact tie
    // and gives 2.13, and the confidence 0.666 gives 0.67.
    PlayerProfileDimension value;
    value.id = id;
    value.title = std::string(rawValue(id));
    value.currentScore = score;
    value.targetScore = 2.125;
    value.confidence = 0.666;
    // Only the presence of a grade matters to these tests, so a default one will do.
    if (graded) value.grade = PlayerProfileAreaGrade{};
    return value;
}

TEST(RouteFactsBuilderTests, TheProfileShowsSixGradedDimensionsAndThreeTitlesOfEachList) {
    EXPECT_EQ(RouteFactsBuilder::playerProfileFacts(std::nullopt, std::nullopt),
              (PlayerProfileFacts{std::nullopt, "empty", std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, {}, {}, {}}));

    PlayerProfileReport report;
    report.current.handsAnalyzed = 812;
    report.current.maturity = PlayerProfileMaturity::evolving;
    report.current.style.title = "Tight-aggressive";
    report.current.style.summary = "Selective and assertive.";
    using ID = PlayerProfileDimensionID;
    // The two ungraded entries stand in second and fifth place. Filtering must come before any
    // limit of six: cutting the list first would leave four graded ones and lose the last two.
    // Aggression and rangeWidth occur twice with different scores, 5 and 6, to show that entries
    // are not merged by id.
    report.current.dimensions = {factsDimension(ID::aggression, true),        factsDimension(ID::initiative, false),
                                 factsDimension(ID::rangeWidth, true),        factsDimension(ID::positionalLeverage, true),
                                 factsDimension(ID::defenseDiscipline, false), factsDimension(ID::showdownStickiness, true),
                                 factsDimension(ID::aggression, true, 5),     factsDimension(ID::rangeWidth, true, 6)};
    // Four titles against a limit of three, so S4 and I4 must be dropped. The list with two titles
    // shows that a shorter one is passed on whole.
    for (const char* title : {"S1", "S2", "S3", "S4"}) report.current.strengths.push_back({"", title, "", {}});
    for (const char* title : {"I1", "I2", "I3", "I4"}) report.improved.push_back({"", title, "", "", {}});
    for (const char* title : {"N1", "N2"}) report.stillNeedsWork.push_back({"", title, "", "", {}});

    const auto facts = RouteFactsBuilder::playerProfileFacts(GameFormat::tournament, report);
    EXPECT_EQ(facts.format, "tournament");
    EXPECT_EQ(facts.state, "populated");
    EXPECT_EQ(facts.handsAnalyzed, 812);
    EXPECT_EQ(facts.maturity, "evolving");
    EXPECT_EQ(facts.styleTitle, "Tight-aggressive");
    ASSERT_EQ(facts.dimensions.size(), 6u) << "8 dimensions of which 2 ungraded: all 6 graded ones";
    // Position 1 of the input was the ungraded initiative, so range_width moving up to it confirms
    // the filter. Position 5 holds the eighth input, known by its score of 6.
    EXPECT_EQ(facts.dimensions[1].id, "range_width");
    EXPECT_EQ(facts.dimensions[5].score, 6);
    EXPECT_EQ(facts.dimensions[0], (PlayerProfileFacts::Dimension{"aggression", "aggression", 1.23, 2.13, 0.67}));
    EXPECT_EQ(facts.strengths, (std::vector<std::string>{"S1", "S2", "S3"}));
    EXPECT_EQ(facts.improved, (std::vector<std::string>{"I1", "I2", "I3"}));
    EXPECT_EQ(facts.stillNeedsWork, (std::vector<std::string>{"N1", "N2"}));
}

GuidedReviewSession factsGuidedReview(int64_t index) {
    GuidedReviewSession session;
    session.id = Uuid::parse("11111111-2222-3333-4444-555555555555").value();
    session.leakID = "a";
    session.evidence = {{Uuid::parse("AAAAAAAA-2222-3333-4444-555555555555").value(), 3, "Latest spot"},
                        {Uuid::parse("BBBBBBBB-2222-3333-4444-555555555555").value(), 4, "Tuesday"}};
    // The index is stored as given, without a range check, because tests also pass values outside
    // the two evidence entries.
    session.evidenceIndex = index;
    session.phase = GuidedReviewPhase::explainActualDecision;
    return session;
}

TEST(RouteFactsBuilderTests, ADeepDiveDescribesItsLeakLoadedOrNot) {
    const auto catalog = factsCatalog({"a"});
    // Neither a leak nor a snapshot is given. The name still comes from the catalogue, the status
    // is "unavailable", the numbers are zero and the pressure is absent, so a missing reading does
    // not pass for a measured one.
    const auto placeholder = RouteFactsBuilder::leakDeepDiveFacts("a", std::nullopt, nullptr, std::nullopt, catalog,
                                                                  std::nullopt, std::nullopt);
    EXPECT_EQ(placeholder.leak, (LeakSummaryFacts{"a", "Leak a", "unavailable", "review", 0, 0, std::nullopt}));
    EXPECT_FALSE(placeholder.isLoaded);
    EXPECT_FALSE(placeholder.planStage);
    EXPECT_TRUE(placeholder.sessions.empty());
    EXPECT_FALSE(placeholder.hasReviewableSpot);

    // The aggregate is filled by position with the leak first. A new member in the middle of the
    // struct would shift the values after it, so this line has to change along with the struct.
    LeakDeepDiveSnapshot snapshot{factsLeak("a"), {}, {}, {}, {}, {}, 0, {}, {}, {}, false, {}, false, {}};
    snapshot.pattern.metric.currentValueText = "31%";
    snapshot.pattern.metric.targetValueText = "10–20%";
    // Four explanation bullets meet a limit of three, so e4 is dropped; the single trigger stays.
    snapshot.context.explanationBullets = {"e1", "e2", "e3", "e4"};
    snapshot.context.triggerBullets = {"t1"};
    // The 2 comes back as the plan stage and the 45 as the remaining retest sample.
    snapshot.resolution = {2, "Goal: let new hands check it", "", 45};
    snapshot.evidenceOutcome.sampleHands = 17;
    // Five sessions, one more than the facts list. The session count must still say 5, so it has
    // to be taken before the cut to four.
    for (int i = 0; i < 5; ++i) {
        LeakSessionOccurrence occurrence;
        occurrence.id = Uuid::random();
        occurrence.title = "Session " + std::to_string(i);
        occurrence.handsPlayed = 100 + i;
        occurrence.leakDetections = i;
        occurrence.netResult = 0.125;
        // Just the first session gets a featured hand, so the flag is tested both set and unset.
        if (i == 0) occurrence.featuredHandId = Uuid::random();
        snapshot.sessions.push_back(occurrence);
    }
    snapshot.latestReviewHandId = Uuid::random();
    const auto loaded = RouteFactsBuilder::leakDeepDiveFacts("a", snapshot.leak, &snapshot, std::nullopt, catalog,
                                                             "lesson_ranges", factsGuidedReview(1));
    EXPECT_TRUE(loaded.isLoaded);
    EXPECT_EQ(loaded.leak.status, "new");
    EXPECT_EQ(loaded.currentValueText, "31%");
    EXPECT_EQ(loaded.explanation, (std::vector<std::string>{"e1", "e2", "e3"}));
    EXPECT_EQ(loaded.triggers, (std::vector<std::string>{"t1"}));
    EXPECT_EQ(loaded.planStage, 2);
    EXPECT_EQ(loaded.remainingRetestSample, 45);
    EXPECT_EQ(loaded.evidenceHandCount, 17);
    EXPECT_EQ(loaded.sessionCount, 5) << "every occurrence counts";
    ASSERT_EQ(loaded.sessions.size(), 4u) << "four are listed";
    EXPECT_EQ(loaded.sessions[0].netResult, 0.13);
    EXPECT_TRUE(loaded.sessions[0].hasFeaturedHand);
    EXPECT_FALSE(loaded.sessions[1].hasFeaturedHand);
    EXPECT_TRUE(loaded.hasReviewableSpot);
    EXPECT_EQ(loaded.mappedLessonID, "lesson_ranges");
    ASSERT_TRUE(loaded.guidedReview);
    // The evidence index is reported from zero, so 1 of 2 means the second entry, whose hand id
    // begins with B.
    EXPECT_EQ(*loaded.guidedReview,
              (GuidedReviewFacts{"11111111-2222-3333-4444-555555555555", "a", "explain_actual_decision", 1, 2,
                                 "BBBBBBBB-2222-3333-4444-555555555555"}));

    // There are two entries, so 2 is one past the end and -1 lies before the start. Both must give
    // a review without a current hand and must not read outside the list.
    EXPECT_FALSE(RouteFactsBuilder::guidedReviewFacts(factsGuidedReview(2)).currentHandID) << "past the end";
    EXPECT_FALSE(RouteFactsBuilder::guidedReviewFacts(factsGuidedReview(-1)).currentHandID);
}

TEST(RouteFactsBuilderTests, ASessionReviewCountsItsMarkedHands) {
    LeakSessionOccurrence occurrence;
    occurrence.id = Uuid::parse("CCCCCCCC-2222-3333-4444-555555555555").value();
    occurrence.title = "Tuesday night";
    occurrence.handsPlayed = 212;
    occurrence.leakDetections = 5;
    occurrence.netResult = -0.125;
    // Three marked hands against 5 detections and 212 hands played: three different numbers, so
    // mixing up the fields would show.
    occurrence.handIds = {Uuid::random(), Uuid::random(), Uuid::random()};
    const Uuid highlighted = occurrence.handIds[1];
    EXPECT_EQ(RouteFactsBuilder::sessionReviewFacts(occurrence, "a", "Leak a", highlighted),
              (SessionReviewFacts{"CCCCCCCC-2222-3333-4444-555555555555", "Tuesday night", "a", "Leak a", 212, 5, -0.13,
                                  3, highlighted.string()}));
    const auto bare = RouteFactsBuilder::sessionReviewFacts(occurrence, std::nullopt, std::nullopt, std::nullopt);
    // One check for three optionals: if any of them is set the condition is true and the test
    // fails.
    EXPECT_FALSE(bare.leakID || bare.leakName || bare.highlightedHandID);
}

TEST(RouteFactsBuilderTests, TheAcademyOverviewAndThePlayLibraryNeedNoActivity) {
    // Without an overview the facts differ from default ones in title, personalization and phase,
    // and comparing whole objects also catches any other field that gets filled.
    const LessonFacts noOverview = RouteFactsBuilder::academyFacts(nullptr, std::nullopt);
    LessonFacts expected;
    expected.title = "Academy";
    expected.personalization = "delivery_only";
    expected.phase = "library";
    EXPECT_EQ(noOverview, expected);

    AcademyOverview overview;
    overview.continueLesson = AcademyLessonSummary{"ranges_101", "Opening ranges", 6, 3};
    const LessonFacts continuing = RouteFactsBuilder::academyFacts(&overview, "Preflop foundations");
    EXPECT_EQ(continuing.lessonID, "ranges_101");
    EXPECT_EQ(continuing.title, "Opening ranges");
    EXPECT_EQ(continuing.chapter, "Preflop foundations");
    EXPECT_TRUE(continuing.hasNextLesson);
    // The lesson to continue supplies id and title, but no step is open, so the step number stays
    // 0 whatever numbers its summary carries.
    EXPECT_EQ(continuing.stepNumber, 0);
    EXPECT_TRUE(continuing.relatedLeaks.empty() && continuing.choices.empty() && !continuing.table);

    const auto catalog = factsCatalog({"cbet.cbet_too_rarely"});
    const std::vector<PlayLibraryFacts::Persona> personas{
        {"callingStation", "The Calling Station"}, {"rock", "The Rock"}, {"maniac", "The Maniac"}};
    // The persona list does not depend on a snapshot; without one just the three focus fields are
    // empty. The same list in the same order is expected again below.
    EXPECT_EQ(RouteFactsBuilder::playLibraryFacts(nullptr, catalog),
              (PlayLibraryFacts{personas, std::nullopt, std::nullopt, std::nullopt}));
    const DashboardSnapshot snapshot = factsSnapshotWith({factsLeak("cbet.cbet_too_rarely")});
    const auto focused = RouteFactsBuilder::playLibraryFacts(&snapshot, catalog);
    EXPECT_EQ(focused.personas, personas);
    // The expected persona is asked from the policy itself, so retuning which persona suits a leak
    // does not break this test. It checks that the facts pass on the policy's choice, while the
    // leak's id and name are compared with literals.
    const auto expectedFocus = PlayLeakFocusPolicy::resolve(snapshot.prioritizedLeaks(), catalog);
    // Stops the test if the policy finds no focus, since the last line dereferences the result.
    ASSERT_TRUE(expectedFocus) << "the fixture's leak is one practice trains";
    EXPECT_EQ(focused.focusLeakID, "cbet.cbet_too_rarely");
    EXPECT_EQ(focused.focusLeakName, "Leak cbet.cbet_too_rarely");
    EXPECT_EQ(focused.focusPersonaID, std::string(rawValue(expectedFocus->persona)));
}

} // namespace
} // namespace oxa
