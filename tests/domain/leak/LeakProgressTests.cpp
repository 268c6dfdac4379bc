/*
 * Checks the record of how a leak develops, a list of episodes that each hold a list of checks.
 * The latest values are taken from the end of those lists, so the order in which entries are
 * appended carries meaning. Two small builders supply the checks and episodes, and the JSON tests
 * send them through text and then break one key at a time.
 */
#include "domain/leak/LeakProgress.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Only the verdict varies, so two calls with the same verdict give equal checks. Three members
// stay absent, which the tests for left-out keys depend on.
LeakProgressCheck check(LeakProgressVerdict verdict) {
    return LeakProgressCheck{Date{10}, std::nullopt, verdict, {42.5, 120, 51}, {0, 30}, 0.7, 0.2, 0.1, 30, std::nullopt, std::nullopt};
}

LeakProgressEpisode episode(std::vector<LeakProgressCheck> checks) {
    return LeakProgressEpisode{Date{5}, {50, 100, 50}, std::nullopt, std::nullopt, std::move(checks), std::nullopt};
}

TEST(LeakProgress, LatestValuesLookOnlyAtTheCurrentEpisode) {
    const LeakProgress empty;
    EXPECT_EQ(empty.latestEpisode(), std::nullopt);
    EXPECT_EQ(empty.latestCheck(), std::nullopt);
    // With no check to read, the verdict falls back to tooEarly, so a caller gets a usable value
    // even from an empty history.
    EXPECT_EQ(empty.latestVerdict(), LeakProgressVerdict::tooEarly);

    // The older episode ends in a fixed verdict, but the newer one has no checks yet. The lookup
    // does not reach back, so the answer is tooEarly and not fixed.
    const LeakProgress newEpisode{{episode({check(LeakProgressVerdict::fixed)}), episode({})}};
    EXPECT_EQ(newEpisode.latestCheck(), std::nullopt);
    EXPECT_EQ(newEpisode.latestVerdict(), LeakProgressVerdict::tooEarly);
    EXPECT_EQ(newEpisode.latestEpisode(), episode({}));

    // Both checks carry the same date, so it is the position in the list that makes holding the
    // latest verdict.
    const LeakProgress current{{episode({check(LeakProgressVerdict::improving), check(LeakProgressVerdict::holding)})}};
    EXPECT_EQ(current.latestVerdict(), LeakProgressVerdict::holding);
}

TEST(LeakProgressEpisode, IsFixedUntilTheLeakReturns) {
    auto e = episode({});
    EXPECT_FALSE(e.isFixed());
    e.fixedAt = Date{20};
    EXPECT_TRUE(e.isFixed());
    // The fix date stays set at 20. An episode counts as fixed only while it has a fix date and no
    // return date.
    e.returnedAt = Date{30};
    EXPECT_FALSE(e.isFixed());
}

TEST(LeakProgress, JsonRoundTripsAndLeavesOutAbsentMembers) {
    auto full = check(LeakProgressVerdict::gettingWorse);
    full.throughHandAt = Date{9.5};
    full.sampleSinceStart = 20;
    // One bare check and one fuller check stand side by side, so leaving out keys is decided for
    // each element on its own.
    const LeakProgress progress{{episode({check(LeakProgressVerdict::tooEarly), full})}};
    const Json json = json::encode(progress);
    const Json& e = json["episodes"][0];
    EXPECT_FALSE(e.contains("fixedAt"));
    EXPECT_FALSE(e.contains("returnedAt"));
    EXPECT_FALSE(e["checks"][0].contains("throughHandAt"));
    EXPECT_FALSE(e["checks"][0].contains("sampleSinceStart"));
    EXPECT_EQ(e["checks"][1]["verdict"], "getting_worse");
    EXPECT_EQ(json::decode<LeakProgress>(json::parse(json::dump(json))), progress);
}

TEST(LeakProgress, StrictReading) {
    // An empty list is a valid history and equals a default one; a missing list is an error.
    EXPECT_EQ(json::decode<LeakProgress>(Json::parse(R"({"episodes": []})")), LeakProgress{});
    EXPECT_THROW(json::decode<LeakProgress>(Json::object()), JsonDecodingError);

    Json e = json::encode(episode({check(LeakProgressVerdict::holding)}));
    Json noChecks = e;
    noChecks.erase("checks");
    EXPECT_THROW(json::decode<LeakProgressEpisode>(noChecks), JsonDecodingError);

    Json c = json::encode(check(LeakProgressVerdict::holding));
    Json noRemaining = c;
    noRemaining.erase("remainingSample");
    EXPECT_THROW(json::decode<LeakProgressCheck>(noRemaining), JsonDecodingError);
    for (const char* verdict : {"gettingWorse", "Getting_worse", "getting_worse "}) {
        Json bad = c;
        bad["verdict"] = verdict;
        EXPECT_THROW(json::decode<LeakProgressCheck>(bad), JsonDecodingError) << verdict;
    }
    // A sample size of 12.5 is refused and not cut down to 12.
    EXPECT_THROW(json::decode<LeakProgressMeasurement>(
                     Json::parse(R"({"value": 1, "sampleSize": 12.5, "eventCount": 1})")),
                 JsonDecodingError);
}

} // namespace
} // namespace oxa
