/*
 * Checks how prioritized leaks are split into well and weakly sampled ones and which of them
 * becomes the focus. The tests build their lists with leak(), which can also register a definition
 * for lookup to find, and mostly compare leak ids in order. A leak waiting for its retest does not
 * count as weak, whatever its sample; an awareness leak is weak below twice its minimum sample,
 * without a definition, or with a minimum of zero. Weak leaks go behind the others, and the order
 * within each group stays.
 */
#include "application/leakanalysis/LeakFocusRanking.h"

#include "LeakProgressTrackerFixtures.h"

#include <gtest/gtest.h>

#include <map>

namespace oxa {
namespace {

using testing::progressLeak;
using testing::progressSpec;

// Leak definitions with a minimum sample of 50: 99 spots are low, 200 high.
class LeakFocusRankingTest : public ::testing::Test {
protected:
    std::map<std::string, LeakSpec> specs;
    double nextScore = 100; // each leak a lower priority than the one before
    // Reads specs through this at call time, so definitions added after the fixture was built are
    // found. An unknown id gives no value, which makes an awareness leak count as weakly sampled.
    LeakFocusRanking::SpecLookup lookup = [this](const std::string& id) -> std::optional<LeakSpec> {
        const auto found = specs.find(id);
        if (found == specs.end()) return std::nullopt;
        return found->second;
    };

    PrioritizedLeak leak(const std::string& id, LeakFixState state, int64_t sample, bool withSpec = true,
                         int64_t minSample = 50) {
        if (withSpec) specs[id] = progressSpec(id, "cbet_rate", 50, 100, minSample);
        // The score falls by one per call, and a braced list is evaluated left to right, so list
        // order is priority order: 100, 99, 98.
        return PrioritizedLeak(progressLeak(id, {50, 100}, Date{0}, state, sample), nextScore--);
    }

    // Two overloads, because focusCandidates gives leaks with their scores and rankedLeaks gives
    // bare leaks.
    static std::vector<std::string> ids(const std::vector<PrioritizedLeak>& leaks) {
        std::vector<std::string> result;
        for (const auto& prioritized : leaks) result.push_back(prioritized.leak.leakId);
        return result;
    }
    static std::vector<std::string> ids(const std::vector<Leak>& leaks) {
        std::vector<std::string> result;
        for (const auto& leak : leaks) result.push_back(leak.leakId);
        return result;
    }
};

TEST_F(LeakFocusRankingTest, WeaklySampledAwarenessLeaksGoLast) {
    const std::vector<PrioritizedLeak> leaks{
        leak("A", LeakFixState::awareness, 99),
        leak("B", LeakFixState::awareness, 200),
        leak("C", LeakFixState::awaitingRetest, 10),
        leak("D", LeakFixState::awareness, 500, false),
    };
    // A has 99 of the 100 spots it needs and D has 500 but no definition, so both fall behind C, a
    // retest with just 10.
    EXPECT_EQ(ids(LeakFocusRanking::focusCandidates(leaks, lookup)), (std::vector<std::string>{"B", "C", "A", "D"}));
    EXPECT_EQ(LeakFocusRanking::primaryFocusLeak(leaks, lookup)->leakId, "B");
    EXPECT_EQ(ids(LeakFocusRanking::rankedLeaks(leaks, lookup)), std::vector<std::string>{"B"});
    EXPECT_EQ(LeakFocusRanking::firstLowSampleLeak(leaks, lookup)->leakId, "A");
}

TEST_F(LeakFocusRankingTest, OnlyWeakLeaksGiveNoPrimaryFocus) {
    const std::vector<PrioritizedLeak> leaks{leak("A", LeakFixState::awareness, 99)};
    EXPECT_EQ(ids(LeakFocusRanking::focusCandidates(leaks, lookup)), std::vector<std::string>{"A"});
    // The candidate list still shows the weak leak, but it is not promoted to primary focus.
    EXPECT_FALSE(LeakFocusRanking::primaryFocusLeak(leaks, lookup));
    EXPECT_TRUE(LeakFocusRanking::rankedLeaks(leaks, lookup).empty());
    EXPECT_EQ(LeakFocusRanking::firstLowSampleLeak(leaks, lookup)->leakId, "A");
}

TEST_F(LeakFocusRankingTest, ARetestComesFirstWhateverItsSample) {
    const std::vector<PrioritizedLeak> leaks{leak("W", LeakFixState::awareness, 10),
                                             leak("R", LeakFixState::awaitingRetest, 1, false)};
    EXPECT_FALSE(LeakFocusRanking::hasLowSample(leaks[1].leak, std::nullopt));
    EXPECT_EQ(ids(LeakFocusRanking::focusCandidates(leaks, lookup)), (std::vector<std::string>{"R", "W"}));
    EXPECT_EQ(LeakFocusRanking::primaryFocusLeak(leaks, lookup)->leakId, "R");
    // Retests are not ranked among the awareness leaks.
    EXPECT_TRUE(LeakFocusRanking::rankedLeaks(leaks, lookup).empty());
}

TEST_F(LeakFocusRankingTest, GroupsKeepThePriorityOrder) {
    const std::vector<PrioritizedLeak> leaks{
        leak("low1", LeakFixState::awareness, 10),    leak("high1", LeakFixState::awareness, 400),
        leak("zero", LeakFixState::awareness, 400, true, 0), leak("retest", LeakFixState::awaitingRetest, 0),
        leak("med1", LeakFixState::awareness, 100),   leak("low2", LeakFixState::awareness, 20),
    };
    // Two groups form: high1, retest and med1, then low1, zero and low2. med1 sits exactly on the
    // limit with 100 = 2 x 50, and zero is weak in spite of its 400 spots.
    EXPECT_EQ(ids(LeakFocusRanking::focusCandidates(leaks, lookup)),
              (std::vector<std::string>{"high1", "retest", "med1", "low1", "zero", "low2"}));
    EXPECT_EQ(ids(LeakFocusRanking::rankedLeaks(leaks, lookup)), (std::vector<std::string>{"high1", "med1"}));
    // A candidate keeps its priority score.
    EXPECT_EQ(LeakFocusRanking::focusCandidates(leaks, lookup).front().priorityScore, leaks[1].priorityScore);
}

TEST_F(LeakFocusRankingTest, EmptyLists) {
    EXPECT_TRUE(LeakFocusRanking::focusCandidates({}, lookup).empty());
    EXPECT_FALSE(LeakFocusRanking::primaryFocusLeak({}, lookup));
    EXPECT_TRUE(LeakFocusRanking::rankedLeaks({}, lookup).empty());
    EXPECT_FALSE(LeakFocusRanking::firstLowSampleLeak({}, lookup));
}

TEST_F(LeakFocusRankingTest, LowSample) {
    const auto strong = leak("S", LeakFixState::awareness, 200);
    const auto weak = leak("W", LeakFixState::awareness, 99);
    EXPECT_FALSE(LeakFocusRanking::hasLowSample(strong.leak, lookup("S")));
    EXPECT_TRUE(LeakFocusRanking::hasLowSample(weak.leak, lookup("W")));
    EXPECT_TRUE(LeakFocusRanking::hasLowSample(strong.leak, std::nullopt));
    // The same 200 spots that were enough above count as low once the minimum is zero.
    EXPECT_TRUE(LeakFocusRanking::hasLowSample(strong.leak, progressSpec("S", "cbet_rate", 50, 100, 0)));
}

} // namespace
} // namespace oxa
