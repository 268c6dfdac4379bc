#include "application/leakanalysis/LeakValueBelief.h"
#include "application/leakanalysis/LeakValueBeliefSampling.h"

#include "LeakProgressTrackerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace oxa {
namespace {

// Reference values computed independently at 30 digits (mpmath's regularized betainc).
struct BetaCase {
    double x, a, b, expected;
};

class RegularizedIncompleteBeta : public ::testing::TestWithParam<BetaCase> {};

TEST_P(RegularizedIncompleteBeta, MatchesReferenceValues) {
    const auto& c = GetParam();
    EXPECT_NEAR(regularizedIncompleteBeta(c.x, c.a, c.b), c.expected, 1e-12)
        << "x=" << c.x << " a=" << c.a << " b=" << c.b;
}

INSTANTIATE_TEST_SUITE_P(
    Values, RegularizedIncompleteBeta,
    ::testing::Values(BetaCase{0.5, 2, 2, 0.5}, BetaCase{0.3, 1, 1, 0.3},
                      // below the mean: the fraction is used directly
                      BetaCase{0.3, 3.5, 7.5, 0.480748597832812703605},
                      // above the mean: through the symmetry
                      BetaCase{0.5, 5.5, 0.5, 0.00687230330892111837959},
                      BetaCase{0.9, 200.5, 3.5, 0.000000414664163986268265},
                      BetaCase{0.01, 0.5, 50.5, 0.685115238549180385909},
                      // outside (0, 1) the answer is fixed
                      BetaCase{0, 3, 4, 0}, BetaCase{-0.2, 3, 4, 0}, BetaCase{1, 3, 4, 1}, BetaCase{1.5, 3, 4, 1}));

TEST(IncompleteBetaContinuedFraction, GivesTheFactorThatCompletesTheFront) {
    // For a = b = 1 the front is x(1 - x) and I_x = x, so the fraction is 1 / (1 - x).
    EXPECT_NEAR(incompleteBetaContinuedFraction(0.3, 1, 1), 1.0 / 0.7, 1e-12);
}

// A share belief is Beta(e + 0.5, n - e + 0.5) in proportions; levels are percent.
struct BeliefShareCase {
    const char* name;
    int64_t events, sample;
    double level;
    double below;
};

class ShareBelief : public ::testing::TestWithParam<BeliefShareCase> {};

TEST_P(ShareBelief, ProbabilityBelowFollowsTheJeffreysPosterior) {
    const auto& c = GetParam();
    const auto belief = LeakValueBelief::share(c.events, c.sample);
    EXPECT_NEAR(belief.probabilityBelow(c.level), c.below, 1e-12) << c.name;
    EXPECT_NEAR(belief.probabilityAbove(c.level), 1.0 - c.below, 1e-12) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShareBelief,
    ::testing::Values(BeliefShareCase{"3 of 10 below 30%", 3, 10, 30, 0.480748597832812703605},
                      BeliefShareCase{"30 of 100 below 30%", 30, 100, 30, 0.494165335173265650856},
                      BeliefShareCase{"no sample is symmetric", 0, 0, 50, 0.5},
                      BeliefShareCase{"events above the sample count as the sample", 7, 5, 50, 0.00687230330892111837959},
                      BeliefShareCase{"5 of 5", 5, 5, 50, 0.00687230330892111837959},
                      BeliefShareCase{"negative events count as none", -3, 50, 1, 0.685115238549180385909},
                      BeliefShareCase{"negative sample counts as none", 4, -10, 50, 0.5},
                      BeliefShareCase{"a level of 0 or less", 3, 10, 0, 0}, BeliefShareCase{"a negative level", 3, 10, -5, 0},
                      BeliefShareCase{"a level of 100", 3, 10, 100, 1}, BeliefShareCase{"a level above 100", 3, 10, 140, 1}),
    testing::CaseName{});

TEST(ShareBelief, ProbabilityInsideTheTarget) {
    // 3 of 10 inside 20..40: I(0.4) - I(0.2) of Beta(3.5, 7.5).
    EXPECT_NEAR(LeakValueBelief::share(3, 10).probabilityInside(20, 40), 0.529482821019799654741, 1e-12);
    // The floor 50..100 of a rate of 3 in 10, and of its complement 7 in 10.
    EXPECT_NEAR(LeakValueBelief::share(3, 10).probabilityInside(50, 100), 0.102015478080339868554, 1e-12);
    EXPECT_NEAR(LeakValueBelief::share(7, 10).probabilityInside(50, 100), 0.897984521919660131446, 1e-12);
    EXPECT_DOUBLE_EQ(LeakValueBelief::share(0, 0).probabilityInside(0, 100), 1.0);
    // Low above high: the negative difference is floored.
    EXPECT_EQ(LeakValueBelief::share(3, 10).probabilityInside(40, 20), 0.0);
}

TEST(ShareBelief, NinetyPercentCredibleIntervalHoldsNinetyPercent) {
    // The 5% and 95% quantiles of Beta(12.5, 28.5), i.e. 12 events in 40.
    const double low = 19.3577926108205006982;
    const double high = 42.7128547901862216614;
    const auto belief = LeakValueBelief::share(12, 40);
    EXPECT_NEAR(belief.probabilityBelow(low), 0.05, 1e-10);
    EXPECT_NEAR(belief.probabilityAbove(high), 0.05, 1e-10);
    EXPECT_NEAR(belief.probabilityInside(low, high), 0.90, 1e-10);
}

struct ResampledCase {
    std::vector<double> values;
    double level, below, above;
    double low, high, inside;
};

class ResampledBelief : public ::testing::TestWithParam<ResampledCase> {};

TEST_P(ResampledBelief, CountsTheValues) {
    const auto& c = GetParam();
    const auto belief = LeakValueBelief::resampled(c.values);
    EXPECT_DOUBLE_EQ(belief.probabilityBelow(c.level), c.below);
    EXPECT_DOUBLE_EQ(belief.probabilityAbove(c.level), c.above);
    EXPECT_DOUBLE_EQ(belief.probabilityInside(c.low, c.high), c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResampledBelief,
    ::testing::Values(
        // strictly below and above; both ends of the range included
        ResampledCase{{10, 20, 30}, 20, 1.0 / 3, 1.0 / 3, 20, 30, 2.0 / 3},
        // an empty list knows nothing
        ResampledCase{{}, 20, 0.5, 0.5, 0, 100, 0},
        // a single value is a point
        ResampledCase{{-4.5}, 0, 1, 0, -5, -4, 1},
        // low above high counts nothing
        ResampledCase{{10, 20, 30}, 35, 1, 0, 30, 10, 0}));


// Whether the true value moved from a baseline's, "unchanged" and "changed" weighed alike
// beforehand. Shares: the Jeffreys two-sample Bayes factor B(k + 0.5, m + 0.5) B(0.5, 0.5) /
// (B(k0 + 0.5, m0 + 0.5) B(k1 + 0.5, m1 + 0.5)), computed independently. Resampled values: the
// normal Bayes factor with the values' variance s as the measurement's and s·n as the change's
// under "changed", the baseline's variance s·n1/n0.
struct ChangeCase {
    const char* name;
    LeakValueBelief belief;
    double baselineValue;
    int64_t baselineSample, sample;
    double changed;
};

class BeliefChangeSinceTheBaseline : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(BeliefChangeSinceTheBaseline, WeighsUnchangedAgainstChanged) {
    const auto& c = GetParam();
    EXPECT_NEAR(c.belief.probabilityOfChange(c.baselineValue, c.baselineSample, c.sample), c.changed, 1e-9) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeliefChangeSinceTheBaseline,
    ::testing::Values(
        ChangeCase{"the same 12 of 40 again", LeakValueBelief::share(12, 40), 30, 40, 40, 0.15004858524405865},
        ChangeCase{"8 of 40 after 12 of 40", LeakValueBelief::share(8, 40), 30, 40, 40, 0.2315949929249318},
        ChangeCase{"28 of 40 after 12 of 40", LeakValueBelief::share(28, 40), 30, 40, 40, 0.9922171046982732},
        // One file's 451 hands of the same play beside the 19,760 they were drawn from: 18.2% against 20.9%.
        ChangeCase{"a file of the same play", LeakValueBelief::share(82, 451), 20.88056680161943, 19760, 451,
                   0.09404903022311752},
        ChangeCase{"none of 40 again", LeakValueBelief::share(0, 40), 0, 40, 40, 0.11155862488152828},
        ChangeCase{"no baseline sample", LeakValueBelief::share(8, 40), 30, 0, 40, 1},
        ChangeCase{"values around the baseline", LeakValueBelief::resampled({9, 11}), 10, 100, 100,
                   0.12282856857085701},
        ChangeCase{"values two points off", LeakValueBelief::resampled({11, 13}), 10, 100, 100, 0.2717977386214735},
        ChangeCase{"values ten points off", LeakValueBelief::resampled({19, 21}), 10, 100, 100,
                   0.9999999998380755},
        ChangeCase{"no values", LeakValueBelief::resampled({}), 10, 100, 100, 0},
        ChangeCase{"a point on the baseline", LeakValueBelief::resampled({10, 10}), 10, 100, 100, 0},
        ChangeCase{"a point off the baseline", LeakValueBelief::resampled({12}), 10, 100, 100, 1}),
    testing::CaseName{});
TEST(Fnv1a64, MatchesThePublishedVectors) {
    EXPECT_EQ(fnv1a64(fnv1a64OffsetBasis, ""), 0xCBF29CE484222325ULL);
    EXPECT_EQ(fnv1a64(fnv1a64OffsetBasis, "a"), 0xAF63DC4C8601EC8CULL);
    EXPECT_EQ(fnv1a64(fnv1a64OffsetBasis, "foobar"), 0x85944171F73967E8ULL);
    // Bytes above 0x7F are hashed unsigned.
    EXPECT_NE(fnv1a64(fnv1a64OffsetBasis, "\xC3\xA9"), fnv1a64(fnv1a64OffsetBasis, "\x43\x29"));
}

TEST(SplitMix64Generator, MatchesTheReferenceSequence) {
    SplitMix64Generator generator{0};
    EXPECT_EQ(generator.next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(generator.next(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(generator.next(), 0x06C45D188009454FULL);
}

TEST(UniformBelow, DrawsTheMultiplyHighValue) {
    SplitMix64Generator generator{42};
    std::vector<uint64_t> drawn;
    for (const uint64_t bound : {1ULL, 2ULL, 3ULL, 10ULL, 1000ULL, 7ULL}) drawn.push_back(uniformBelow(bound, generator));
    EXPECT_EQ(drawn, (std::vector<uint64_t>{0, 0, 0, 3, 38, 6}));
}

TEST(UniformBelow, RejectsTheBiasedLowProducts) {
    // With a bound just above 2^63 almost half of the draws are rejected; seed 12 needs five.
    SplitMix64Generator generator{12};
    const uint64_t bound = (1ULL << 63) + 1;
    EXPECT_EQ(uniformBelow(bound, generator), 7859841227319705527ULL);
    EXPECT_EQ(generator.state, 12 + 5 * 0x9E3779B97F4A7C15ULL);
}

TEST(Shuffle, IsFisherYatesFromTheFront) {
    SplitMix64Generator generator{7};
    std::vector<int> values(10);
    std::iota(values.begin(), values.end(), 0);
    shuffle(values, generator);
    EXPECT_EQ(values, (std::vector<int>{3, 1, 9, 7, 6, 4, 0, 5, 8, 2}));
}

TEST(Shuffle, ShortListsDrawNothing) {
    for (std::vector<int> values : {std::vector<int>{}, std::vector<int>{5}}) {
        SplitMix64Generator generator{99};
        const auto before = values;
        shuffle(values, generator);
        EXPECT_EQ(values, before);
        EXPECT_EQ(generator.state, 99u);
    }
}

// The front of a shuffle, each case against the whole shuffle of its places, sorted: the same
// places and the same draws (the generator's state after).
TEST(ShuffledFront, IsTheSortedFrontOfTheWholeShuffle) {
    struct Case {
        size_t size;
        size_t count;
        uint64_t seed;
    };
    for (const Case& each : {Case{0, 1, 3}, Case{1, 1, 3}, Case{2, 1, 5}, Case{3, 1, 7}, Case{10, 5, 7},
                             Case{10, 10, 7}, Case{10, 12, 7}, Case{1001, 500, 11}, Case{13'001, 6'500, 2026}}) {
        SCOPED_TRACE(each.size);
        SplitMix64Generator whole{each.seed};
        std::vector<size_t> places(each.size);
        std::iota(places.begin(), places.end(), size_t{0});
        shuffle(places, whole);
        places.resize(std::min(each.count, places.size()));
        std::sort(places.begin(), places.end());
        SplitMix64Generator front{each.seed};
        EXPECT_EQ(shuffledFront(each.size, each.count, front), places);
        EXPECT_EQ(front.state, whole.state);
    }
}

} // namespace
} // namespace oxa
