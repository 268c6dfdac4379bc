#include "support/Base64.h"
#include "support/NumberText.h"
#include "support/Sha256.h"

#include <clocale>
#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(Base64, EncodesAndDecodesStandardForm) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"\xff\xfe", "//4="}};
    for (const auto& c : cases) {
        EXPECT_EQ(base64::encode(c.bytes), c.text);
        EXPECT_EQ(base64::decode(c.text), std::string(c.bytes));
    }
    EXPECT_FALSE(base64::decode("YW*j"));
    EXPECT_FALSE(base64::decode("Y"));
}

TEST(Base64, URLSafeFormHasNoPadding) {
    EXPECT_EQ(base64::encodeURLSafeNoPadding("abc"), "YWJj");
    EXPECT_EQ(base64::encodeURLSafeNoPadding("a"), "YQ");
    EXPECT_EQ(base64::encodeURLSafeNoPadding("???"), "Pz8_");
    EXPECT_EQ(base64::encodeURLSafeNoPadding("\xfb\xff"), "-_8");
}

TEST(Sha256, MatchesKnownDigests) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// The user's locale may use a decimal comma; number text must not follow it.
class NumberTextUnderCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(NumberTextUnderCommaLocale, FixedAndGroupedIgnoreTheProcessLocale) {
    EXPECT_EQ(number::fixed(1234.5, 2), "1234.50");
    EXPECT_EQ(number::fixed(-0.004, 2), "-0.00");
    const struct {
        double value;
        int minDigits;
        int maxDigits;
        const char* text;
    } cases[] = {
        {1234.5, 2, 2, "1,234.50"},
        {1234567.891, 0, 0, "1,234,568"},
        {999.999, 2, 2, "1,000.00"},
        {2.675, 2, 2, "2.68"}, // rounds the shortest decimal form, not the binary value
        {0.125, 2, 2, "0.12"}, // half-even
        {-1500, 0, 2, "-1,500"},
        {12.5, 0, 0, "12"},
    };
    for (const auto& c : cases) EXPECT_EQ(number::grouped(c.value, c.minDigits, c.maxDigits), c.text) << c.value;
}

TEST(NumberText, ShortestKeepsAPointOnIntegralValues) {
    EXPECT_EQ(number::shortest(2), "2.0");
    EXPECT_EQ(number::shortest(0.1), "0.1");
    EXPECT_EQ(number::shortest(-3.25), "-3.25");
}

} // namespace
} // namespace oxa
