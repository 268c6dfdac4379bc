// A tally added up from parts kept elsewhere takes its evidence from them: the whole list of the
// side asked for, de-duplicated when asked, exactly as a tally that listed the spots itself.
#include "application/leakmetric/LeakMetricTally.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace oxa {
namespace {

// Spots told apart by number: equal numbers are the same decision (hand, action and kind).
LeakEvidenceSpot spotNumbered(int number) {
    static const std::vector<Uuid> hands = {Uuid::random(), Uuid::random(), Uuid::random()};
    static const Uuid action = Uuid::random();
    LeakEvidenceSpot spot;
    spot.handId = hands[static_cast<size_t>(number) % hands.size()];
    spot.heroActionId = action;
    // The kind alone sets 0 and 3 apart: same hand and action, another decision.
    spot.kind = number < 3 ? DecisionOpportunityKind::passivePreflopEntry : DecisionOpportunityKind::cbetOpportunity;
    return spot;
}

std::vector<LeakEvidenceSpot> spotsNumbered(const std::vector<int>& numbers) {
    std::vector<LeakEvidenceSpot> spots;
    for (const int number : numbers) spots.push_back(spotNumbered(number));
    return spots;
}

TEST(LeakMetricTally, EvidenceTakenFromKeptPartsIsWhatTheListedSpotsGive) {
    struct Case {
        std::string name;
        std::vector<int> events;
        std::vector<int> nonEvents;
        bool eventSide;
        bool distinct;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"no repeat, de-duplicated", {0, 1, 2, 3}, {4}, true, true, {0, 1, 2, 3}},
        {"repeats, de-duplicated: first of each in order", {2, 0, 2, 1, 0, 3}, {}, true, true, {2, 0, 1, 3}},
        {"repeats kept when not de-duplicated", {2, 0, 2}, {}, true, false, {2, 0, 2}},
        {"the other side, repeats", {0}, {1, 1, 4, 1}, false, true, {1, 4}},
        {"the other side, no repeat", {0, 0}, {1, 4}, false, true, {1, 4}},
        {"an empty side", {}, {1}, true, true, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<LeakEvidenceSpot> events = spotsNumbered(test.events);
        const std::vector<LeakEvidenceSpot> nonEvents = spotsNumbered(test.nonEvents);

        // The reference: a tally that holds its lists.
        LeakMetricTally listed;
        listed.events = events;
        listed.nonEvents = nonEvents;
        int64_t listedCount = -1;
        const std::vector<LeakEvidenceSpot> expected =
            std::move(listed).takeEvidence(test.eventSide, test.distinct, listedCount);
        EXPECT_EQ(expected, spotsNumbered(test.expected));

        // The same spots as counts, the lists kept elsewhere.
        LeakMetricTally kept;
        kept.events = events;
        kept.nonEvents = nonEvents;
        kept.dropSpots();
        kept.keptSpots = [&](bool eventSide) -> std::optional<std::vector<LeakEvidenceSpot>> {
            return eventSide ? events : nonEvents;
        };
        int64_t keptCount = -1;
        EXPECT_EQ(std::move(kept).takeEvidence(test.eventSide, test.distinct, keptCount), expected);
        EXPECT_EQ(keptCount, listedCount);
        EXPECT_EQ(keptCount, static_cast<int64_t>(test.expected.size()));
    }
}

// Without the kept list of a side, its evidence is empty and its count the one the parts gave.
TEST(LeakMetricTally, EvidenceOfASideKeptOnlyAsCountsIsItsCount) {
    LeakMetricTally tally;
    tally.events = spotsNumbered({0, 1, 1, 2});
    tally.dropSpots();
    tally.keptSpots = [](bool) -> std::optional<std::vector<LeakEvidenceSpot>> { return std::nullopt; };
    for (const auto& [distinct, count] : {std::pair{true, int64_t{3}}, std::pair{false, int64_t{4}}}) {
        SCOPED_TRACE(distinct);
        LeakMetricTally taken = tally;
        int64_t takenCount = -1;
        EXPECT_TRUE(std::move(taken).takeEvidence(true, distinct, takenCount).empty());
        EXPECT_EQ(takenCount, count);
    }
}

} // namespace
} // namespace oxa
