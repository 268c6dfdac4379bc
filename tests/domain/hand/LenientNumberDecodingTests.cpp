/*
 * Checks the number decoding that accepts real JSON numbers as well as text a person might type,
 * with signs, spaces, dollar signs and grouping commas. A table runs each input through the
 * integer and the floating-point routine, because the two accept different forms. The IfPresent
 * routines answer with an empty optional where the required ones throw a type mismatch, and
 * further tests cover that difference. The last test changes the process locale for a moment and
 * has to put it back.
 */
#include "domain/hand/LenientNumberDecoding.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <optional>
#include <limits>
#include <string>

namespace oxa {
namespace {

// One input with the result expected from each routine; an empty optional means that the routine
// must give no number. The name becomes part of the test name, so it has to be unique and made of
// letters and digits.
struct LenientCase {
    const char* name;
    Json value;
    std::optional<int64_t> asInt;
    std::optional<double> asDouble;
};

class LenientNumberTable : public ::testing::TestWithParam<LenientCase> {};

TEST_P(LenientNumberTable, ReadsTheValueUnderTheKey) {
    const LenientCase& c = GetParam();
    const Json object = {{"n", c.value}};
    EXPECT_EQ(decodeLenientIntIfPresent(object, "n"), c.asInt);
    const auto number = decodeLenientDoubleIfPresent(object, "n");
    // Both must be present or both absent before either is dereferenced. When both are absent
    // there is nothing left to compare.
    ASSERT_EQ(number.has_value(), c.asDouble.has_value());
    if (number) {
        EXPECT_DOUBLE_EQ(*number, *c.asDouble);
    }
}

// The integer routine takes an optional sign and digits, with spaces, tabs or no-break spaces
// around them, and numbers without a fraction (12.0 but not 12.75). The double routine also drops
// commas, so "1.234,50" becomes 1.23450 and reads as 1.2345, not as 1234.5. A line feed spoils the
// text for both. The embedded NUL case gives its length of 4 so that the 5 after the NUL is kept,
// and splits the literal so that the 5 does not join the octal escape.
INSTANTIATE_TEST_SUITE_P(
    AcceptedForms, LenientNumberTable,
    ::testing::Values(
        LenientCase{"Number", 12, 12, 12.0},
        LenientCase{"NumberWithFraction", 12.75, std::nullopt, 12.75},
        LenientCase{"IntegralFloat", 12.0, 12, 12.0},
        LenientCase{"Zero", 0, 0, 0.0},
        LenientCase{"Text", "12", 12, 12.0},
        LenientCase{"TextWithSpaces", "  12 ", 12, 12.0},
        LenientCase{"TextWithTabs", "\t12\t", 12, 12.0},
        LenientCase{"TextWithNoBreakSpace", "\u00A012", 12, 12.0},
        LenientCase{"Plus", "+12", 12, 12.0},
        LenientCase{"Minus", "-12", -12, -12.0},
        LenientCase{"LeadingZeros", "007", 7, 7.0},
        LenientCase{"Grouped", "1,250", std::nullopt, 1250.0},
        LenientCase{"Money", "$1,250.50", std::nullopt, 1250.5},
        LenientCase{"MinusBeforeDollar", "-$5", std::nullopt, -5.0},
        LenientCase{"MinusAfterDollar", "$-5", std::nullopt, -5.0},
        LenientCase{"CommaDecimal", "1.234,50", std::nullopt, 1.2345},
        LenientCase{"Exponent", "1e3", std::nullopt, 1000.0},
        LenientCase{"Hexadecimal", "0x10", std::nullopt, 16.0},
        LenientCase{"TrailingLineFeed", "12\n", std::nullopt, std::nullopt},
        LenientCase{"LeadingLineFeed", "\n12", std::nullopt, std::nullopt},
        LenientCase{"SpaceAfterDollar", "$ 5", std::nullopt, std::nullopt},
        LenientCase{"TrailingWord", "12 chips", std::nullopt, std::nullopt},
        LenientCase{"EmbeddedNul", std::string("12\0" "5", 4), std::nullopt, std::nullopt},
        LenientCase{"Empty", "", std::nullopt, std::nullopt},
        LenientCase{"OnlySpaces", "   ", std::nullopt, std::nullopt},
        LenientCase{"OnlyDollar", "$", std::nullopt, std::nullopt},
        LenientCase{"LonePlus", "+", std::nullopt, std::nullopt},
        LenientCase{"LoneMinus", "-", std::nullopt, std::nullopt},
        LenientCase{"Boolean", true, std::nullopt, std::nullopt},
        LenientCase{"Array", Json::array({1}), std::nullopt, std::nullopt},
        LenientCase{"Object", Json::object({{"v", 1}}), std::nullopt, std::nullopt},
        LenientCase{"Null", nullptr, std::nullopt, std::nullopt},
        LenientCase{"LargestInt", "9223372036854775807", std::numeric_limits<int64_t>::max(), 9223372036854775807.0},
        LenientCase{"SmallestInt", "-9223372036854775808", std::numeric_limits<int64_t>::min(), -9223372036854775808.0},
        LenientCase{"OneAboveLargestInt", "9223372036854775808", std::nullopt, 9223372036854775808.0},
        LenientCase{"HugeUnsignedNumber", Json(uint64_t{18446744073709551615ULL}), std::nullopt, 18446744073709551615.0}),
    [](const ::testing::TestParamInfo<LenientCase>& info) { return std::string(info.param.name); });

TEST(LenientNumberDecoding, MissingKeyIsAbsentForTheOptionalRoutines) {
    const Json object = Json::object();
    EXPECT_EQ(decodeLenientIntIfPresent(object, "n"), std::nullopt);
    EXPECT_EQ(decodeLenientDoubleIfPresent(object, "n"), std::nullopt);
}

TEST(LenientNumberDecoding, InfinityAndNotANumberReadAsStrtodReadsThem) {
    // These words are accepted as text, so a caller that needs a finite amount has to test for it
    // after decoding.
    const Json object = {{"inf", "inf"}, {"nan", "nan"}, {"negInf", "-Infinity"}};
    EXPECT_EQ(decodeLenientDoubleIfPresent(object, "inf"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(decodeLenientDoubleIfPresent(object, "negInf"), -std::numeric_limits<double>::infinity());
    const auto nan = decodeLenientDoubleIfPresent(object, "nan");
    ASSERT_TRUE(nan);
    // NaN is unequal even to itself, so it cannot be compared with EXPECT_EQ like the infinities.
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(LenientNumberDecoding, RequiredRoutinesReturnTheValue) {
    // Both values need cleaning before they are numbers: the spaces around 7 are trimmed, and
    // "$1,000" loses its dollar sign and comma.
    const Json object = {{"seat", " 7 "}, {"amount", "$1,000"}};
    EXPECT_EQ(decodeLenientInt(object, "seat"), 7);
    EXPECT_DOUBLE_EQ(decodeLenientDouble(object, "amount"), 1000.0);
}

// Checks kind, path and wording together. The path is expected to be the bare key, since the
// objects used here are not nested. An exception of another type is not caught here and fails the
// calling test.
void expectTypeMismatch(const std::function<void()>& decode, const std::string& key, const std::string& description) {
    try {
        decode();
        FAIL() << "expected a decoding error";
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.kind(), JsonDecodingError::Kind::typeMismatch);
        EXPECT_EQ(error.codingPath(), key);
        EXPECT_EQ(error.debugDescription(), description);
    }
}

TEST(LenientNumberDecoding, RequiredRoutinesFailWithTypeMismatchForEverythingNotNumeric) {
    // A missing key and null fail like text that is not a number, never as missing values.
    const Json object = {{"tooBig", "9223372036854775808"}, {"plus", "+"}, {"null", nullptr},
                         {"words", "12 chips"}, {"fraction", 1.5}};
    for (const char* key : {"tooBig", "plus", "null", "missing", "words", "fraction"})
        expectTypeMismatch([&] { decodeLenientInt(object, key); }, key, "Expected Int or numeric String");
    // "tooBig" and "fraction" are missing from this list because they are valid doubles; only the
    // integer routine rejects them.
    for (const char* key : {"plus", "null", "missing", "words"})
        expectTypeMismatch([&] { decodeLenientDouble(object, key); }, key, "Expected Double, Int, or numeric String");
}

TEST(LenientNumberDecoding, IgnoresTheProcessLocale) {
    // The GUI adopts the user's locale, where the decimal separator may be a comma.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The earlier locale name was copied into a string because a later setlocale call may
    // overwrite the text behind the returned pointer. When setlocale fails it leaves the locale
    // alone, so skipping needs no restoring.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const Json object = {{"a", "1.5"}, {"b", "2,5"}};
    const auto a = decodeLenientDoubleIfPresent(object, "a");
    const auto b = decodeLenientDoubleIfPresent(object, "b");
    // Restored before the checks, so that later tests in the process run under the locale they
    // expect whatever the outcome here.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(a, 1.5);
    // The comma is dropped as a grouping mark even where the locale uses it for decimals, so "2,5"
    // is 25 and not 2.5.
    EXPECT_EQ(b, 25.0);
}

} // namespace
} // namespace oxa
