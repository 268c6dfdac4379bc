/*
 * Checks pattern matching on UTF-8 text: what groups and ranges hold, how options and kinds of
 * match differ, and that threads can share a pattern. Patterns are static, so each is built once,
 * on first use.
 */
#include "support/Regex.h"

#include <gtest/gtest.h>
#include <thread>

namespace oxa {
namespace {

// The currency sign sits in a group that does not capture, so it shows in group 0 but in no
// numbered group. Group 1 took part and matched nothing, which gives empty text rather than no
// value.
TEST(Regex, CapturesGroupsAsByteRangesOfUTF8Text) {
    static const Regex pattern(R"((?:[$€£₮])?(-?)([\d.,]+))");
    const std::string text = "Hero collected €1,234.50 from pot";
    const auto match = pattern.firstMatch(text);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->group(0), "€1,234.50");
    EXPECT_EQ(match->group(1), "");
    EXPECT_EQ(match->group(2), "1,234.50");
    // The end is a byte offset, as substr needs. The euro sign takes three bytes, so the match
    // ends at 26, where a count of characters would give 24.
    EXPECT_EQ(text.substr(match->range().end), " from pot");
}

TEST(Regex, AbsentGroupsHaveNoValue) {
    static const Regex pattern(R"(a(b)?c)");
    const auto match = pattern.firstMatch("ac");
    ASSERT_TRUE(match);
    EXPECT_FALSE(match->group(1));
    EXPECT_EQ(match->groupOrEmpty(1), "");
}

TEST(Regex, OptionsAndMatchKinds) {
    // Multiline lets ^ match after each line break. Without it neither hand would be found, since
    // the text starts with x.
    static const Regex lines(R"(^\s*pokerstars\s+hand\s+#(\d+))", Regex::caseInsensitive | Regex::multiline);
    const std::string text = "x\nPokerStars Hand #12\n  POKERSTARS HAND #34";
    const auto all = lines.allMatches(text);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].group(1), "12");
    EXPECT_EQ(lines.lastMatch(text)->group(1), "34");
    EXPECT_TRUE(lines.contains(text));
    static const Regex digits(R"(\d+)");
    EXPECT_TRUE(digits.matchesWhole("123"));
    EXPECT_FALSE(digits.matchesWhole("123a"));
    EXPECT_EQ(digits.replaceAll("a1b22", "#"), "a#b#");
    EXPECT_FALSE(digits.firstMatch(""));
}

TEST(Regex, UnicodePropertiesWork) {
    static const Regex currency(R"(\p{Sc}(\d+))");
    EXPECT_EQ(currency.firstMatch("cost ₮25")->group(1), "25");
}

TEST(Regex, ThreadsShareOnePattern) {
    static const Regex pattern(R"(Seat (\d+): (.+?) \()");
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs. Each
        // thread looks for its own seat and name, such as "Seat 3: Playerc" for t = 2, so a
        // capture mixed up between threads counts as a failure.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                const std::string line = "Seat " + std::string(1, static_cast<char>('1' + t)) + ": Player" +
                                         std::string(1, static_cast<char>('a' + t)) + " ($2 in chips)";
                const auto match = pattern.firstMatch(line);
                if (!match || match->group(1) != std::string(1, static_cast<char>('1' + t)) ||
                    match->group(2) != "Player" + std::string(1, static_cast<char>('a' + t)))
                    ++failures;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace oxa
