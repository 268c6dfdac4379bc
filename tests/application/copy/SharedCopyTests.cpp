/*
 * Pins small pieces of shared copy, from list overflow hints to sign-in and shortcut texts,
 * together with the name and value of the app version header. Most checks compare one call or
 * constant with a literal; the version value has its own table, because either part may be absent
 * or blank.
 */
#include "application/copy/AppShellCopy.h"
#include "application/copy/AppVersionHeader.h"
#include "application/copy/InlineFeedbackCopy.h"
#include "application/copy/ListOverflowCopy.h"
#include "application/copy/ShortcutRecorderCopy.h"
#include "application/copy/SignInCopy.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Numbers go in ungrouped and unchecked, so 1234 has no comma and -3 keeps its sign instead of
// being clamped to zero.
TEST(SharedCopyTest, FillingFunctionsWriteCountsAsPlainDigits) {
    EXPECT_EQ(ListOverflowCopy::scrollHint(12), "Scroll for 12 more");
    EXPECT_EQ(ListOverflowCopy::scrollHint(1234), "Scroll for 1234 more");
    EXPECT_EQ(ListOverflowCopy::scrollHint(-3), "Scroll for -3 more");
    EXPECT_EQ(ListOverflowCopy::remainingItems(3, "hands"), "3 more hands in this list");
    EXPECT_EQ(InlineFeedbackCopy::more(2), "+ 2 more");
    EXPECT_EQ(InlineFeedbackCopy::more(1234), "+ 1234 more");
}

// The ellipses differ: three full stops in the first text, the single character U+2026 in the
// second. The apostrophe in the third is U+2019.
TEST(SharedCopyTest, PunctuationIsExact) {
    EXPECT_EQ(AppShellCopy::preparing, "Preparing OXAPoker...");
    EXPECT_EQ(SignInCopy::openingSignIn, "Opening secure sign in\u2026");
    EXPECT_EQ(ShortcutRecorderCopy::rejected, "Shortcut wasn\u2019t accepted.");
}

// The flag selects "computer" when true and "Mac" when false. Braces inside a captured shortcut
// are kept as typed.
TEST(SharedCopyTest, WrapsNamesAndWords) {
    EXPECT_EQ(SignInCopy::privacyNote(false), "Your hands and sessions never leave your Mac.");
    EXPECT_EQ(SignInCopy::privacyNote(true), "Your hands and sessions never leave your computer.");
    EXPECT_EQ(ShortcutRecorderCopy::captured("Ctrl+Shift+⌫ {x}"), "Captured Ctrl+Shift+⌫ {x}.");
}

struct VersionCase {
    const char* name;
    // Absent and blank are separate inputs here, yet both must count as "no such part".
    std::optional<std::string> shortVersion;
    std::optional<std::string> build;
    std::string expected;
};

class AppVersionHeaderTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(AppVersionHeaderTest, CombinesTheTrimmedParts) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(AppVersionHeader::value(c.shortVersion, c.build), c.expected);
}

// Spaces and tabs are trimmed first, then the parts that remain are joined: " 1.4.2 \t" and "318"
// give "1.4.2 (318)". A lone part stands without brackets, and with neither the value is "0", so
// it is never empty in these cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppVersionHeaderTest,
    ::testing::Values(VersionCase{"Both", " 1.4.2 \t", "318", "1.4.2 (318)"},
                      VersionCase{"EmptyBuild", "  1.4.2", "", "1.4.2"},
                      VersionCase{"MissingBuild", "1.4.2", std::nullopt, "1.4.2"},
                      VersionCase{"BlankBuild", "1.4.2", " \t ", "1.4.2"},
                      VersionCase{"OnlyBuild", std::nullopt, "318", "318"},
                      VersionCase{"BothMissing", std::nullopt, std::nullopt, "0"},
                      VersionCase{"BothBlank", "  ", "", "0"},
                      // Line breaks are not white space to this trim.
                      VersionCase{"LineBreakKept", "1.4.2\n", std::nullopt, "1.4.2\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SharedCopyTest, VersionHeaderName) { EXPECT_EQ(AppVersionHeader::name, "X-OXAPoker-App-Version"); }

} // namespace
} // namespace oxa
