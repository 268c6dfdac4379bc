/*
 * Checks a pair of target bounds on a percentage scale: which kind of target they form, whether a
 * value lies inside, and how far outside it is. The answers come from plain comparisons, so the
 * tests also fix what happens with NaN and with bounds in the wrong order, neither of which is
 * rejected.
 */
#include "domain/leak/LeakTargetBounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oxa {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(LeakTargetBounds, KindTreatsZeroAndHundredAsNoBound) {
    struct Case {
        double min, max;
        LeakTargetKind kind;
    };
    // A minimum of 0 or less and a maximum of 100 or more rule nothing out. So {-5, 99.9} is a
    // ceiling, {0.1, 150} a floor, and {0, 100}, open at both ends, a range. Comparisons with NaN
    // are false, so a NaN bound meets neither the ceiling nor the floor test and ends up as a
    // range.
    const Case cases[] = {
        {0, 25, LeakTargetKind::ceiling},  {30, 100, LeakTargetKind::floor},  {20, 40, LeakTargetKind::range},
        {0, 100, LeakTargetKind::range},   {-5, 99.9, LeakTargetKind::ceiling}, {0.1, 150, LeakTargetKind::floor},
        {nan, 25, LeakTargetKind::range},  {0, nan, LeakTargetKind::range},
    };
    for (const Case& c : cases) EXPECT_EQ((LeakTargetBounds{c.min, c.max}.kind()), c.kind) << c.min << " " << c.max;
}

TEST(LeakTargetBounds, NaNBoundsContainNothingAndEqualNothing) {
    const LeakTargetBounds bounds{nan, 40};
    EXPECT_FALSE(bounds.contains(20));
    // Equality compares the doubles, so bounds holding NaN are not even equal to themselves.
    EXPECT_FALSE(bounds == bounds);
    // 30 is neither below NaN nor above 40, so the distance is 0 although contains() is false. A
    // distance of 0 does not prove that a value is inside.
    EXPECT_EQ(bounds.distance(30), 0);
}

TEST(LeakTargetBounds, ContainsAndDistance) {
    // Both ends belong to the target. Outside it the distance runs to the nearer bound: 45 - 40 =
    // 5 and 20 - 12 = 8.
    const LeakTargetBounds bounds{20, 40};
    EXPECT_TRUE(bounds.contains(20));
    EXPECT_TRUE(bounds.contains(40));
    EXPECT_EQ(bounds.distance(20), 0);
    EXPECT_EQ(bounds.distance(40), 0);
    EXPECT_EQ(bounds.distance(45), 5);
    EXPECT_EQ(bounds.distance(12), 8);
    EXPECT_EQ(bounds.distance(30), 0);
    EXPECT_EQ(bounds.midpoint(), 30);
    EXPECT_EQ(bounds.distance(nan), 0);
}

TEST(LeakTargetBounds, InvertedBoundsMeasureFromTheUpperBoundFirst) {
    // No value can be at least 40 and at most 20, so nothing is contained. 50 lies 30 above the
    // upper bound and 10 lies 30 below the lower one; 30 is past both, by 10 each way.
    const LeakTargetBounds inverted{40, 20};
    EXPECT_FALSE(inverted.contains(30));
    EXPECT_EQ(inverted.distance(50), 30);
    EXPECT_EQ(inverted.distance(10), 30);
    EXPECT_EQ(inverted.distance(30), 10);
}

TEST(LeakTargetBounds, JsonRequiresBothKeysAndIgnoresOthers) {
    EXPECT_THROW(json::decode<LeakTargetBounds>(Json::parse(R"({"minExpected": 1})")), JsonDecodingError);
    EXPECT_THROW(json::decode<LeakTargetBounds>(Json::parse(R"({"minExpected": 1, "maxExpected": null})")),
                 JsonDecodingError);
    EXPECT_THROW(json::decode<LeakTargetBounds>(Json::parse(R"({"minExpected": 1, "maxExpected": "2"})")),
                 JsonDecodingError);
    // The unknown key x is skipped on reading and is gone when the bounds are written again.
    const auto bounds = json::decode<LeakTargetBounds>(Json::parse(R"({"minExpected": 1, "maxExpected": 2, "x": 3})"));
    EXPECT_EQ(bounds, (LeakTargetBounds{1, 2}));
    EXPECT_EQ(json::encode(bounds), Json::parse(R"({"minExpected": 1.0, "maxExpected": 2.0})"));
}

TEST(LeakTargetKind, DecodesExactRawStringsOnly) {
    EXPECT_EQ(json::decode<LeakTargetKind>(Json("floor")), LeakTargetKind::floor);
    for (const char* text : {"Floor", "floor ", "CEILING"})
        EXPECT_THROW(json::decode<LeakTargetKind>(Json(text)), JsonDecodingError) << text;
    EXPECT_EQ(json::encode(LeakTargetKind::range), Json("range"));
}

} // namespace
} // namespace oxa
