/*
 * Checks the rules that accept or reject a metric's configuration, and the decoders that turn its
 * position texts and stack buckets into typed values. A table of cases drives one parameterised
 * test: a case builds a validator, runs it on a spec and expects either silence or an exception
 * with an exact reason. The decoder tests below it explain many of those reasons. They separate
 * text that cannot be decoded, which gives no value, from readable text that names no known seat,
 * which gives Position::unknown. Validators differ in whether they accept that unknown seat.
 */
#include "application/leakmetric/LeakMetricConfigValidator.h"
#include "LeakMetricFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace oxa {
namespace {

using namespace oxa::testing;
using Strings = std::vector<std::string>;

// One row of the table: a validator to build, the config to give it and the expected outcome.
struct ValidatorCase {
    const char* name;
    // A factory rather than a finished validator, so that rows can name a static function such as
    // V::street directly or wrap one that takes an argument in a lambda.
    std::function<LeakMetricConfigValidator()> validator;
    // nullopt means the spec has no config at all, which differs from a config with its fields
    // unset. The street rows cover both and expect the same reason.
    std::optional<LeakMetricConfig> config;
    std::optional<std::string> reason; // nullopt: passes
};

// GoogleTest finds this overload through the namespace of ValidatorCase and prints the row's name;
// otherwise it would fall back to dumping the raw bytes of the struct.
void PrintTo(const ValidatorCase& c, std::ostream* out) { *out << c.name; }

// The fixture holds no state; it exists to hand a ValidatorCase to the test through GetParam.
class ValidatorCases : public ::testing::TestWithParam<ValidatorCase> {};

TEST_P(ValidatorCases, PassOrFailWithTheirFirstReason) {
    const auto& c = GetParam();
    const auto spec = metricSpec("some_metric", c.config);
    // validate reports a bad config by throwing, so a normal return means the row passed. Just
    // this error type is caught; another exception would escape and fail the test.
    try {
        c.validator().validate(spec);
        // The streamed text is evaluated only when the expectation fails, which is when reason has
        // a value, so the dereference is valid.
        EXPECT_FALSE(c.reason) << "passed, expected: " << *c.reason;
    } catch (const LeakMetricEngineError& error) {
        // This has to be an ASSERT: it leaves the test when no reason was expected, before the
        // lines below dereference it.
        ASSERT_TRUE(c.reason) << "failed: " << error.description();
        EXPECT_EQ(error.errorCase(), LeakMetricEngineError::Case::invalidMetricConfiguration);
        // metricSpec puts "test." in front of the metric id to form the leak id.
        EXPECT_EQ(error.leakId(), "test.some_metric");
        EXPECT_EQ(error.metricId(), "some_metric");
        EXPECT_EQ(error.reason(), *c.reason);
        // The full message wraps the reason and adds the final period, which is why the reasons in
        // the table end without one.
        EXPECT_EQ(error.description(),
                  "Leak 'test.some_metric' metric 'some_metric' has invalid configuration: " + *c.reason + ".");
    }
}

using V = LeakMetricConfigValidator;
// The text is four characters: B, a backslash, T and N. JSON has no escape written as backslash
// and capital T, so the text cannot be decoded, whereas a merely unfamiliar name such as XYZ can.
const std::string loneBackslash = "B\\TN";
// Comparisons with NaN are false, so a check written as "reject if max <= 0" would let it through.
// The rows expect rejection, both as a maximum and as a minimum.
const double configNaN = std::numeric_limits<double>::quiet_NaN();

// Rows with two problems fix the order of the checks. With a minimum of 12, a maximum of 10 and
// undecodable positions, the range is reported first. A bucket list that is present takes
// precedence: an empty one fails even beside a top-level maximum of 20, while a valid one needs no
// such maximum. Without a list, a positive top-level maximum is required. Unknown seats also
// divide the validators: "XYZ" fails in a plain positions list, yet passes as an opponent, and
// "dealer" passes as hero and opener.
INSTANTIATE_TEST_SUITE_P(
    LeakMetricConfigValidator, ValidatorCases,
    ::testing::Values(
        ValidatorCase{"none accepts no configuration", V::none, std::nullopt, std::nullopt},
        ValidatorCase{"street missing config", V::street, std::nullopt, "missing required 'street'"},
        ValidatorCase{"street absent", V::street, LeakMetricConfig{}, "missing required 'street'"},
        ValidatorCase{"street empty", V::street, LeakMetricConfig{.street = ""}, "missing required 'street'"},
        ValidatorCase{"street case-sensitive", V::street, LeakMetricConfig{.street = "Turn"},
                      "unsupported street 'Turn'"},
        ValidatorCase{"street not trimmed", V::street, LeakMetricConfig{.street = "river "},
                      "unsupported street 'river '"},
        ValidatorCase{"street unknown is a raw value", V::street, LeakMetricConfig{.street = "unknown"}, std::nullopt},
        ValidatorCase{"street turn", V::street, LeakMetricConfig{.street = "turn"}, std::nullopt},

        ValidatorCase{"positions lenient known seats", V::positions, LeakMetricConfig{.positions = Strings{"btn", "CO"}},
                      std::nullopt},
        ValidatorCase{"positions unrecognised seat", V::positions,
                      LeakMetricConfig{.positions = Strings{"BTN", "XYZ"}}, "contains unsupported position"},
        ValidatorCase{"positions empty", V::positions, LeakMetricConfig{.positions = Strings{}},
                      "missing required 'positions'"},
        ValidatorCase{"positions absent", V::positions, LeakMetricConfig{}, "missing required 'positions'"},
        ValidatorCase{"positions lone backslash", V::positions, LeakMetricConfig{.positions = Strings{"CO", loneBackslash}},
                      "missing required 'positions'"},
        ValidatorCase{"positions raw tab", V::positions, LeakMetricConfig{.positions = Strings{"B\tB"}},
                      "missing required 'positions'"},
        ValidatorCase{"positions quote is escaped", V::positions, LeakMetricConfig{.positions = Strings{"\"BB"}},
                      "contains unsupported position"},

        ValidatorCase{"heroAndOpener unknown seats pass", V::heroAndOpenerPositions,
                      LeakMetricConfig{.openerPositions = Strings{"dealer"}, .heroPosition = "dealer"}, std::nullopt},
        ValidatorCase{"heroAndOpener hero missing", V::heroAndOpenerPositions,
                      LeakMetricConfig{.openerPositions = Strings{"CO"}}, "missing required 'heroPosition'"},
        ValidatorCase{"heroAndOpener hero undecodable", V::heroAndOpenerPositions,
                      LeakMetricConfig{.openerPositions = Strings{"CO"}, .heroPosition = loneBackslash},
                      "missing required 'heroPosition'"},
        ValidatorCase{"heroAndOpener openers empty", V::heroAndOpenerPositions,
                      LeakMetricConfig{.openerPositions = Strings{}, .heroPosition = "BB"},
                      "missing required 'openerPositions'"},
        ValidatorCase{"heroAndOpener openers absent", V::heroAndOpenerPositions, LeakMetricConfig{.heroPosition = "BB"},
                      "missing required 'openerPositions'"},

        ValidatorCase{"heroAndOpponent opponent optional", V::heroAndOpponentPositions,
                      LeakMetricConfig{.heroPosition = "SB"}, std::nullopt},
        ValidatorCase{"heroAndOpponent hero missing", V::heroAndOpponentPositions,
                      LeakMetricConfig{.opponentPosition = "CO"}, "missing required 'heroPosition'"},
        ValidatorCase{"heroAndOpponent opponent undecodable", V::heroAndOpponentPositions,
                      LeakMetricConfig{.heroPosition = "SB", .opponentPosition = loneBackslash},
                      "unsupported opponentPosition '" + loneBackslash + "'"},
        ValidatorCase{"heroAndOpponent opponent unrecognised passes", V::heroAndOpponentPositions,
                      LeakMetricConfig{.heroPosition = "SB", .opponentPosition = "XYZ"}, std::nullopt},

        ValidatorCase{"primaryAndSecondary both", V::primaryAndSecondaryPositions,
                      LeakMetricConfig{.primaryPosition = "BTN", .secondaryPosition = "CO"}, std::nullopt},
        ValidatorCase{"primaryAndSecondary primary missing", V::primaryAndSecondaryPositions,
                      LeakMetricConfig{.secondaryPosition = "CO"}, "missing required 'primaryPosition'"},
        ValidatorCase{"primaryAndSecondary secondary missing", V::primaryAndSecondaryPositions,
                      LeakMetricConfig{.primaryPosition = "BTN"}, "missing required 'secondaryPosition'"},

        ValidatorCase{"buckets missing config", V::stackPositionBuckets, std::nullopt,
                      "missing required positive 'maxHeroStackBB'"},
        ValidatorCase{"buckets empty even with a top-level max", V::stackPositionBuckets,
                      LeakMetricConfig{.maxHeroStackBB = 20, .stackPositionBuckets = std::vector<LeakStackPositionBucket>{}},
                      "stackPositionBuckets must not be empty"},
        ValidatorCase{"buckets valid without top-level max", V::stackPositionBuckets,
                      LeakMetricConfig{.stackPositionBuckets = std::vector{stackPositionBucket(std::nullopt, 10, Strings{"BTN"}),
                                                                           stackPositionBucket(10, 20)}},
                      std::nullopt},
        ValidatorCase{"buckets non-positive max", V::stackPositionBuckets,
                      LeakMetricConfig{.stackPositionBuckets = std::vector{stackPositionBucket(std::nullopt, 10), stackPositionBucket(0, 0)}},
                      "stackPositionBuckets contains non-positive maxHeroStackBB"},
        ValidatorCase{"buckets min above max", V::stackPositionBuckets,
                      LeakMetricConfig{.stackPositionBuckets = std::vector{stackPositionBucket(15, 10)}},
                      "stackPositionBuckets contains minHeroStackBB above maxHeroStackBB"},
        ValidatorCase{"buckets empty positions", V::stackPositionBuckets,
                      LeakMetricConfig{.stackPositionBuckets = std::vector{stackPositionBucket(std::nullopt, 10, Strings{})}},
                      "stackPositionBuckets contains unsupported position"},
        ValidatorCase{"buckets unknown position", V::stackPositionBuckets,
                      LeakMetricConfig{.stackPositionBuckets = std::vector{stackPositionBucket(std::nullopt, 10, Strings{"dealer"})}},
                      "stackPositionBuckets contains unsupported position"},
        ValidatorCase{"no buckets, max with empty positions", V::stackPositionBuckets,
                      LeakMetricConfig{.positions = Strings{}, .maxHeroStackBB = 15}, std::nullopt},
        ValidatorCase{"no buckets, max with unknown positions", V::stackPositionBuckets,
                      LeakMetricConfig{.positions = Strings{"XYZ"}, .maxHeroStackBB = 15}, std::nullopt},
        ValidatorCase{"no buckets, undecodable positions", V::stackPositionBuckets,
                      LeakMetricConfig{.positions = Strings{loneBackslash}, .maxHeroStackBB = 15},
                      "contains unsupported position"},
        ValidatorCase{"no buckets, no max", V::stackPositionBuckets, LeakMetricConfig{},
                      "missing required positive 'maxHeroStackBB'"},

        ValidatorCase{"maxHeroStack zero", [] { return V::maxHeroStack(true); }, LeakMetricConfig{.maxHeroStackBB = 0},
                      "missing required positive 'maxHeroStackBB'"},
        ValidatorCase{"maxHeroStack NaN", [] { return V::maxHeroStack(true); }, LeakMetricConfig{.maxHeroStackBB = configNaN},
                      "missing required positive 'maxHeroStackBB'"},
        ValidatorCase{"maxHeroStack checks positions", [] { return V::maxHeroStack(true); },
                      LeakMetricConfig{.positions = Strings{loneBackslash}, .maxHeroStackBB = 12},
                      "contains unsupported position"},
        ValidatorCase{"maxHeroStack without the flag ignores positions", [] { return V::maxHeroStack(false); },
                      LeakMetricConfig{.positions = Strings{loneBackslash}, .maxHeroStackBB = 12}, std::nullopt},

        ValidatorCase{"withOpeners ok", V::maxHeroStackWithOpeners,
                      LeakMetricConfig{.openerPositions = Strings{"CO", "BTN"}, .heroPosition = "BB", .maxHeroStackBB = 40},
                      std::nullopt},
        ValidatorCase{"withOpeners no max", V::maxHeroStackWithOpeners, LeakMetricConfig{.heroPosition = "BB"},
                      "missing required positive 'maxHeroStackBB'"},
        ValidatorCase{"withOpeners bad hero", V::maxHeroStackWithOpeners,
                      LeakMetricConfig{.heroPosition = loneBackslash, .maxHeroStackBB = 40},
                      "unsupported heroPosition '" + loneBackslash + "'"},
        ValidatorCase{"withOpeners bad opener", V::maxHeroStackWithOpeners,
                      LeakMetricConfig{.openerPositions = Strings{loneBackslash}, .maxHeroStackBB = 40},
                      "contains unsupported opener position"},

        ValidatorCase{"rangeWithPositions min above max", V::heroStackRangeWithPositions,
                      LeakMetricConfig{.positions = Strings{loneBackslash}, .maxHeroStackBB = 10, .minHeroStackBB = 12},
                      "minHeroStackBB must not exceed maxHeroStackBB"},
        ValidatorCase{"rangeWithPositions bad positions", V::heroStackRangeWithPositions,
                      LeakMetricConfig{.positions = Strings{loneBackslash}, .maxHeroStackBB = 10},
                      "contains unsupported position"},

        ValidatorCase{"range equal bounds", V::heroStackRange,
                      LeakMetricConfig{.maxHeroStackBB = 10, .minHeroStackBB = 10}, std::nullopt},
        ValidatorCase{"range min above max", V::heroStackRange,
                      LeakMetricConfig{.maxHeroStackBB = 10, .minHeroStackBB = 10.5},
                      "minHeroStackBB must not exceed maxHeroStackBB"},
        ValidatorCase{"range NaN min", V::heroStackRange, LeakMetricConfig{.maxHeroStackBB = 10, .minHeroStackBB = configNaN},
                      "minHeroStackBB must not exceed maxHeroStackBB"},
        ValidatorCase{"range max zero", V::heroStackRange, LeakMetricConfig{.maxHeroStackBB = 0},
                      "missing required positive 'maxHeroStackBB'"}));

// The result is a list as long as the input or no list at all. Names are matched loosely: case,
// outer spaces and a space inside the name do not matter.
TEST(DecodePositions, LenientPerTextAndAllOrNothing) {
    EXPECT_FALSE(decodePositions(std::nullopt));
    // An empty list decodes to an empty list, not to nullopt, so callers can tell "no positions
    // given" from "none listed".
    EXPECT_EQ(decodePositions(Strings{}), std::vector<Position>{});
    // "utg2" maps to utg1, and "dealer" is readable but names no seat, so it becomes unknown
    // without failing the list.
    EXPECT_EQ(decodePositions(Strings{" button  ", "Cut Off", "utg2", "dealer"}),
              (std::vector<Position>{Position::btn, Position::co, Position::utg1, Position::unknown}));
    // BTN alone would decode, but one undecodable text discards the whole list.
    EXPECT_FALSE(decodePositions(Strings{"BTN", loneBackslash}));
    EXPECT_FALSE(decodePositions(Strings{"BB\t"})); // raw control characters are no valid JSON string
    EXPECT_FALSE(decodePositions(Strings{"B\nB"}));
    // The argument is the twelve characters of two JSON escapes, and 0042 is the code of the
    // letter B, so the text reads as BB.
    EXPECT_EQ(decodePosition("\\u0042\\u0042"), Position::bb); // escapes are read as JSON reads them
    // A quote inside the text does not end it. It is decoded as part of the name, and no seat is
    // called that.
    EXPECT_EQ(decodePosition("BB\""), Position::unknown);
    // A backslash at the end has nothing after it to escape, so decoding fails.
    EXPECT_FALSE(decodePosition("BB\\"));
}

// Buckets are stricter than a plain positions list: an empty list of seats or an unknown seat
// makes a bucket invalid here, while decodePositions accepts both.
TEST(DecodeStackPositionBuckets, AllOrNothing) {
    EXPECT_FALSE(decodeStackPositionBuckets(std::nullopt));
    // As with positions, an empty list in gives an empty list out. Rejecting it is left to the
    // validator.
    EXPECT_EQ(decodeStackPositionBuckets(std::vector<LeakStackPositionBucket>{}),
              std::vector<DecodedStackPositionBucket>{});
    // A missing minimum becomes 0, and missing positions stay nullopt, which stands for every
    // seat. The two buckets may share the bound 10, because the upper end of a window is
    // exclusive.
    EXPECT_EQ(decodeStackPositionBuckets(std::vector{stackPositionBucket(std::nullopt, 10, Strings{"sb", "Button"}), stackPositionBucket(10, 20)}),
              (std::vector<DecodedStackPositionBucket>{
                  {0, 10, std::vector<Position>{Position::sb, Position::btn}}, {10, 20, std::nullopt}}));
    // The six invalid buckets have, in order, a maximum of 0, a minimum of 21 above a maximum of
    // 20, no seats, an unknown seat, an undecodable seat and a NaN maximum. A valid bucket comes
    // before each, so the test also shows that one bad entry drops the good one.
    for (const auto& invalid : {stackPositionBucket(std::nullopt, 0), stackPositionBucket(21, 20), stackPositionBucket(std::nullopt, 20, Strings{}),
                                stackPositionBucket(std::nullopt, 20, Strings{"XYZ"}), stackPositionBucket(std::nullopt, 20, Strings{loneBackslash}),
                                stackPositionBucket(std::nullopt, configNaN)})
        EXPECT_FALSE(decodeStackPositionBuckets(std::vector{stackPositionBucket(std::nullopt, 10), invalid}));
}

// The lower bound belongs to the window and the upper one does not. With neighbouring buckets 0 to
// 10 and 10 to 20, a stack of exactly 10 therefore falls in the second and not in both.
TEST(DecodedStackPositionBucket, MatchesAHalfOpenStackWindowAndItsPositions) {
    const DecodedStackPositionBucket anySeat{10, 20, std::nullopt};
    // Exactly 10 is in, and so is 19.99; 20 and 9.99 are out.
    EXPECT_TRUE(anySeat.matches(10, Position::utg));
    EXPECT_TRUE(anySeat.matches(19.99, Position::bb));
    EXPECT_FALSE(anySeat.matches(20, Position::bb));
    EXPECT_FALSE(anySeat.matches(9.99, Position::bb));
    // A NaN stack fits no window, since both bounds must compare as true.
    EXPECT_FALSE(anySeat.matches(configNaN, Position::bb));
    // With a seat list the stack and the seat must both fit.
    const DecodedStackPositionBucket lateSeats{0, 20, std::vector<Position>{Position::co, Position::btn}};
    EXPECT_TRUE(lateSeats.matches(5, Position::btn));
    // A stack of 5 is inside the window, so it is the small blind's absence from the list that
    // rejects it.
    EXPECT_FALSE(lateSeats.matches(5, Position::sb));
}

} // namespace
} // namespace oxa
