/*
 * Checks how a dashboard snapshot and a leak catalogue become the model of the headlined leak and
 * the rows of the other active leaks. The helpers at the top build a presenter over chosen specs
 * and copy, a plan from bare leak ids, and a workflow state that carries the leak's id. The tests
 * change just the leak fields they are about and compare texts, ranks and fractions with literal
 * values or with what the metric and sample presenters give for the same leak. A presenter built
 * without specs leads to the fallback texts.
 */
#include "../leakanalysis/LeakCatalogTestSupport.h"
#include "../leakdeepdive/LeakDeepDiveTestSupport.h"
#include "application/dashboard/DashboardPriorityFocusPresenter.h"
#include "application/leakanalysis/LeakSampleStrength.h"
#include "application/leakanalysis/LeakSpecRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oxa {
namespace {

using testing::deepDiveLeak;
using testing::deepDiveSpec;

LeakCopyRegistry copyWithBullets(std::map<std::string, std::vector<std::string>> bulletsByLeak) {
    LeakCopyRegistry copy;
    // The map is a by-value parameter, so the bullets can be moved out of it. The ids are map keys
    // and therefore const, so they are copied.
    for (auto& [leakId, bullets] : bulletsByLeak) {
        LeakCopyEntry entry;
        entry.deepDive = std::map<std::string, std::vector<std::string>, std::less<>>{
            {std::string(LeakCopyRegistry::explanationBulletsKey), std::move(bullets)}};
        copy.leaks.emplace(leakId, std::move(entry));
    }
    return copy;
}

// The specs decide which leaks the catalogue can name, and without copy there are no bullets to
// draw on. The help lookup answers for whatever id it is given, with or without a spec, so a help
// text in a row shows only that the row's own id was passed on.
DashboardPriorityFocusPresenter presenter(std::vector<LeakSpec> specs, LeakCopyRegistry copy = {}) {
    return DashboardPriorityFocusPresenter{
        LeakCatalogService(LeakSpecRegistry::build(std::move(specs), testing::validRulebook()), std::move(copy)),
        [](std::string_view leakId) -> std::optional<HelpTooltipContent> {
            return HelpTooltipContent{"About " + std::string(leakId), HelpTopicID("leak." + std::string(leakId))};
        },
        testing::today};
}

// The leak's id goes into the detail text, so a test can tell that the callback was called with
// the leak of that row and not with another one.
LeakWorkflowState reviewWorkflow(const Leak& leak) {
    return {LeakDisplayStatus::new_, LeakPrimaryAction::review, true, "Review " + leak.leakId, std::nullopt};
}

DashboardSnapshot planOf(const std::vector<std::string>& leakIds) {
    DashboardSnapshot snapshot;
    double score = 10;
    // Post-decrement hands out 10, 9, 8 and so on, so the score order agrees with the order of the
    // ids and the position in the list is the position in the plan.
    for (const std::string& id : leakIds) snapshot.focusPlan.prioritizedLeaks.emplace_back(deepDiveLeak(id), score--);
    return snapshot;
}

// A rank is the one-based position in the whole plan, not in the list shown. With "c" taken out of
// a, b, c, d the rows are a=1, b=2 and d=4, leaving a gap at 3.
struct RankCase {
    std::string name;
    std::optional<std::string> priorityLeakID;
    std::vector<std::string> expectedIDs;
    std::vector<int64_t> expectedRanks;
};

class DashboardOtherActiveLeaksTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(DashboardOtherActiveLeaksTest, KeepsPlanPositionsAsRanks) {
    const RankCase& c = GetParam();
    const DashboardLeakListModel list =
        presenter({}).otherActiveLeaks(planOf({"a", "b", "c", "d"}), c.priorityLeakID, reviewWorkflow);
    std::vector<std::string> ids;
    std::vector<int64_t> ranks;
    for (const DashboardLeakRowModel& row : list.rows) {
        ids.push_back(row.leak.leakId);
        ranks.push_back(row.rank);
    }
    EXPECT_EQ(ids, c.expectedIDs);
    EXPECT_EQ(ranks, c.expectedRanks);
    // The total counts the leaks listed here; the priority leak is left out of it just as it is
    // left out of the rows.
    EXPECT_EQ(list.totalCount, static_cast<int64_t>(c.expectedIDs.size()));
}

INSTANTIATE_TEST_SUITE_P(Plans, DashboardOtherActiveLeaksTest,
                         ::testing::Values(RankCase{"PriorityFirst", "a", {"b", "c", "d"}, {2, 3, 4}},
                                           RankCase{"PriorityThird", "c", {"a", "b", "d"}, {1, 2, 4}},
                                           RankCase{"NoPriority", std::nullopt, {"a", "b", "c", "d"}, {1, 2, 3, 4}}),
                         [](const auto& info) { return info.param.name; });

// Leaving a leak out must not renumber those after it. "a" is the priority leak at 1 and "fixed"
// would be 2, so the two rows that remain keep 3 and 4.
TEST(DashboardPriorityFocusPresenter, ALeakItsLatestCheckFoundFixedIsNoOtherActiveLeak) {
    using testing::progressCheck;
    using testing::progressEpisode;
    DashboardSnapshot snapshot = planOf({"a", "fixed", "improving", "slipped"});
    auto& plan = snapshot.focusPlan.prioritizedLeaks;
    // The checks run from oldest to newest and the last one decides, so improving followed by
    // fixed counts as fixed.
    plan[1].leak.progress = LeakProgress{{progressEpisode(Date{0}, 40, {progressCheck(LeakProgressVerdict::improving, 35),
                                                                       progressCheck(LeakProgressVerdict::fixed, 20)})}};
    plan[2].leak.progress = LeakProgress{{progressEpisode(Date{0}, 40, {progressCheck(LeakProgressVerdict::improving, 35)})}};
    // Found fixed once, then outside the target again: still one to work on.
    plan[3].leak.progress = LeakProgress{{progressEpisode(Date{0}, 40, {progressCheck(LeakProgressVerdict::fixed, 20),
                                                                       progressCheck(LeakProgressVerdict::holding, 38)})}};
    const DashboardLeakListModel list = presenter({}).otherActiveLeaks(snapshot, std::string("a"), reviewWorkflow);
    std::vector<std::pair<std::string, int64_t>> rows;
    for (const DashboardLeakRowModel& row : list.rows) rows.emplace_back(row.leak.leakId, row.rank);
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int64_t>>{{"improving", 3}, {"slipped", 4}}));
    EXPECT_EQ(list.totalCount, 2);
}

TEST(DashboardPriorityFocusPresenter, RowFieldsFromCatalogueAndCaller) {
    // "limp" gets a spec below and "unknown" does not, so one list shows both the catalogue texts
    // and the fallbacks: the bare id as title and "Strategy" as category.
    const DashboardSnapshot snapshot = planOf({"limp", "unknown"});
    const DashboardLeakListModel list =
        presenter({deepDiveSpec("limp")}).otherActiveLeaks(snapshot, std::nullopt, reviewWorkflow);
    ASSERT_EQ(list.rows.size(), 2u);

    const DashboardLeakRowModel& known = list.rows[0];
    EXPECT_EQ(known.id, snapshot.focusPlan.prioritizedLeaks[0].leak.id);
    EXPECT_EQ(known.title, "Name limp");
    EXPECT_EQ(known.categoryLabel, "Preflop Play");
    EXPECT_EQ(known.sampleText, LeakSamplePresenter::sampleDetail(known.leak, deepDiveSpec("limp")));
    EXPECT_EQ(known.helpContent->overview, "About limp");
    EXPECT_EQ(known.metricValueText, "40.0%");
    // Bars take a fraction and texts take a percentage, so the same 40 appears as "40.0%" and as
    // 0.4.
    EXPECT_DOUBLE_EQ(known.metricProgress, 0.4);
    EXPECT_EQ(known.workflow.detailText, "Review limp");

    const DashboardLeakRowModel& unknown = list.rows[1];
    EXPECT_EQ(unknown.title, "unknown");
    EXPECT_EQ(unknown.categoryLabel, "Strategy");
    EXPECT_EQ(unknown.progress, std::nullopt);

    // A list redrawn from the same stored leaks keeps each row's identity.
    const DashboardLeakListModel again = presenter({}).otherActiveLeaks(snapshot, std::nullopt, reviewWorkflow);
    // The second presenter has no specs at all, which shows that the row's identity comes from the
    // stored leak and not from the catalogue.
    EXPECT_EQ(again.rows[0].id, known.id);
}

TEST(DashboardPriorityFocusPresenter, HeroFields) {
    Leak leak = deepDiveLeak("limp");
    leak.progress = LeakProgress{
        {testing::progressEpisode(Date{0}, 40, {testing::progressCheck(LeakProgressVerdict::improving, 35)})}};
    const LeakWorkflowState workflow = reviewWorkflow(leak);
    const DashboardLeakHeroModel hero =
        presenter({deepDiveSpec("limp")}, copyWithBullets({{"limp", {"{hero} Limps too often."}}}))
            .heroModel(leak, workflow, "Top priority", "Bridge", &leak.evidenceSpots.lastSpot());

    const LeakMetricPresentation metric = LeakMetricPresenter::presentation(leak, deepDiveSpec("limp"));
    EXPECT_EQ(hero.id, leak.id);
    EXPECT_EQ(hero.priorityBadgeText, "Top priority");
    EXPECT_EQ(hero.displayName, "Name limp");
    // The placeholder goes together with the space behind it, then the metric's comparison follows
    // as a second sentence closed by its own full stop.
    EXPECT_EQ(hero.summaryText, "Limps too often. " + metric.comparisonText + ".");
    // The hero shows the value of the latest check, 35, where a leak without progress shows its
    // own 40, as in the row test above.
    EXPECT_EQ(hero.frequencyPercentText, "35.0%");
    EXPECT_EQ(hero.targetPercentText, metric.targetValueText);
    EXPECT_EQ(hero.currentLabel, "You");
    EXPECT_EQ(hero.targetLabel, "Target ceiling");
    EXPECT_DOUBLE_EQ(hero.targetProgress, 0.3);
    EXPECT_EQ(hero.evidenceTitle, "SB \xC2\xB7 Hand \xC2\xB7 Preflop");
    EXPECT_EQ(hero.evidenceContext, "You are SB with ??. Pot is ?bb.");
    EXPECT_EQ(hero.workflow, workflow);
    EXPECT_EQ(hero.bridgeLine, "Bridge");
    ASSERT_TRUE(hero.progress);
    EXPECT_EQ(hero.progress->verdict, LeakProgressVerdict::improving);
}

TEST(DashboardPriorityFocusPresenter, UnknownLeakHero) {
    Leak leak = deepDiveLeak("mystery");
    // An episode without checks has no verdict to show, so the hero ends up with no progress, as
    // if the leak had none.
    leak.progress = LeakProgress{{testing::progressEpisode(Date{0}, 40)}};
    const DashboardLeakHeroModel hero = presenter({}).heroModel(leak, reviewWorkflow(leak), "Top", std::nullopt, nullptr);
    EXPECT_EQ(hero.displayName, "mystery");
    EXPECT_EQ(hero.categoryLabel, "Strategy");
    EXPECT_EQ(hero.summaryText, "Current value is outside the current target. " +
                                    LeakMetricPresenter::presentation(leak, std::nullopt).comparisonText + ".");
    EXPECT_EQ(hero.progress, std::nullopt);
}

TEST(DashboardPriorityFocusPresenter, SummaryFallsBackWhenTheBulletIsOnlyPlaceholders) {
    // Once the placeholders are taken out only a space and a tab are left. That has to count as
    // empty, or the summary would open with blanks instead of the fallback sentence.
    const auto catalogue = presenter({deepDiveSpec("limp")}, copyWithBullets({{"limp", {" {a}{b}\t"}}}));
    LeakMetricPresentation metric;
    metric.currentLabel = "Limp rate";
    metric.comparisonText = "5.0 points above target";
    EXPECT_EQ(catalogue.summaryText(deepDiveLeak("limp"), metric),
              "Limp rate is outside the current target. 5.0 points above target.");
}

TEST(DashboardPriorityFocusPresenter, EvidenceTitleWithCards) {
    Leak leak = deepDiveLeak("limp");
    LeakEvidenceSpot spot = leak.evidenceSpots.lastSpot();
    spot.heroPosition = Position::btn;
    spot.street = Street::flop;
    spot.heroCards = {Card{Rank::ace, Suit::spades}, Card{Rank::king, Suit::diamonds}};
    // The last spot of the set is the one read back below, so the changed copy must stand second.
    leak.evidenceSpots = LeakEvidenceSet({leak.evidenceSpots.lastSpot(), spot});
    EXPECT_EQ(DashboardPriorityFocusPresenter::evidenceTitle(leak.evidenceSpots.lastSpot()),
              "BTN \xC2\xB7 A\xE2\x99\xA0K\xE2\x99\xA6 \xC2\xB7 Flop");
}

// The card holds up the spot the drills judged to show the leak, none where no spot does, and
// the newest spot of a leak they did not judge.
TEST(DashboardPriorityFocusPresenter, TheExampleIsASpotThatShowsTheLeak) {
    Leak leak = deepDiveLeak("limp");
    LeakEvidenceSpot older = leak.evidenceSpots.lastSpot();
    older.heroPosition = Position::co;
    LeakEvidenceSpot newest = leak.evidenceSpots.lastSpot();
    newest.heroPosition = Position::btn;
    leak.evidenceSpots = LeakEvidenceSet({older, newest});
    DashboardSnapshot snapshot;
    EXPECT_EQ(DashboardPriorityFocusPresenter::exampleSpot(snapshot, leak)->heroPosition, Position::btn);
    snapshot.exampleSpotByLeakID["limp"] = older;
    EXPECT_EQ(DashboardPriorityFocusPresenter::exampleSpot(snapshot, leak)->heroPosition, Position::co);
    // The key stays in the map with an empty value, which differs from having no key: no key falls
    // back to the newest spot, an empty value means no spot at all.
    snapshot.exampleSpotByLeakID["limp"] = std::nullopt;
    EXPECT_EQ(DashboardPriorityFocusPresenter::exampleSpot(snapshot, leak), nullptr);
    const DashboardLeakHeroModel hero = presenter({}).heroModel(leak, reviewWorkflow(leak), "", std::nullopt, nullptr);
    EXPECT_FALSE(hero.evidenceTitle);
    EXPECT_FALSE(hero.evidenceContext);
}

TEST(DashboardPriorityFocusPresenter, TargetProgressByTargetKind) {
    // An upper limit alone is marked at that limit (35 gives 0.35), a lower limit alone at its own
    // (20 gives 0.2), and a band with both at its middle: (10 + 30) / 2 = 20 gives 0.2.
    const std::vector<std::pair<LeakTargetBounds, double>> cases{{{0, 35}, 0.35}, {{20, 100}, 0.2}, {{10, 30}, 0.2}};
    for (const auto& [bounds, expected] : cases) {
        Leak leak = deepDiveLeak("limp");
        leak.targetBounds = bounds;
        EXPECT_DOUBLE_EQ(presenter({}).heroModel(leak, reviewWorkflow(leak), "", std::nullopt, nullptr).targetProgress,
                         expected);
    }
}

TEST(DashboardPriorityFocusPresenter, ProgressValuesAreClamped) {
    EXPECT_EQ(clampedPercentFraction(250), 1);
    EXPECT_EQ(clampedPercentFraction(-5), 0);
    // NaN compares false with both limits, so a plain clamp could let it through to a bar's width.
    // Infinity also becomes 0 and not 1: values that are not finite count as no value, not as a
    // very large one.
    EXPECT_EQ(clampedPercentFraction(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(clampedPercentFraction(std::numeric_limits<double>::infinity()), 0);
    Leak leak = deepDiveLeak("limp");
    leak.frequency = 250;
    EXPECT_EQ(presenter({}).heroModel(leak, reviewWorkflow(leak), "", std::nullopt, nullptr).frequencyProgress, 1);
}

TEST(DashboardPriorityFocusPresenter, CapitalizedWords) {
    EXPECT_EQ(capitalizedWords("preflop aggression"), "Preflop Aggression");
    // The letters after the first are lowered too, so a word in capitals does not stay that way.
    EXPECT_EQ(capitalizedWords("BLIND defense"), "Blind Defense");
    EXPECT_EQ(capitalizedWords(""), "");
}

} // namespace
} // namespace oxa
