/*
 * Checks that MessageFormat::format replaces a {name} in a template with the value stored under
 * that name and leaves the rest of the text as it stands. A table of cases runs through one
 * parameterized test that compares whole strings, and a separate test covers values that look like
 * placeholders themselves.
 */
#include "application/copy/MessageFormat.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

struct FormatCase {
    // GoogleTest appends this to the test name, so it has to be unique and hold no spaces.
    const char* name;
    std::string templateText;
    MessageFormat::Values values;
    std::string expected;
};

class MessageFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MessageFormatTest, FillsPlaceholders) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(MessageFormat::format(c.templateText, c.values), c.expected);
}

// A brace that opens no known placeholder is plain text: "{a{b}" with b = "X" gives "{aX", so the
// match begins at the inner brace. Names are case-sensitive, and an empty value still counts as a
// value.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageFormatTest,
    ::testing::Values(
        FormatCase{"Single", "Scroll for {count} more", {{"count", "12"}}, "Scroll for 12 more"},
        FormatCase{"Twice", "{count} of {count}", {{"count", "3"}}, "3 of 3"},
        FormatCase{"TwoNames", "{count} more {item} in this list", {{"count", "3"}, {"item", "hands"}},
                   "3 more hands in this list"},
        FormatCase{"EmptyMapKeepsTemplate", "Scroll for {count} more", {}, "Scroll for {count} more"},
        FormatCase{"OtherCaseStays", "{Count} and {count}", {{"count", "1"}}, "{Count} and 1"},
        FormatCase{"UnknownStays", "{count} {unknown}", {{"count", "1"}}, "1 {unknown}"},
        FormatCase{"TextOutsideBracesUntouched", "count {count} count", {{"count", "7"}}, "count 7 count"},
        FormatCase{"EmptyValue", "a{x}b", {{"x", ""}}, "ab"},
        FormatCase{"UnclosedBraceKept", "{count", {{"count", "1"}}, "{count"},
        FormatCase{"StrayClosingBraceKept", "} {count} }", {{"count", "1"}}, "} 1 }"},
        FormatCase{"InnerPlaceholderOfDoubleBraces", "{{count}}", {{"count", "5"}}, "{5}"},
        FormatCase{"BraceBeforeFilledPlaceholder", "{a{b}", {{"b", "X"}}, "{aX"},
        FormatCase{"UnicodeAround", "“{name}” · {name}…", {{"name", "Ünï"}}, "“Ünï” · Ünï…"}),
    [](const auto& info) { return std::string(info.param.name); });

// Replacement text is never scanned again, so the result does not depend on which entry is
// applied first: a value that contains another entry's placeholder keeps it verbatim.
TEST(MessageFormatOrderTest, ValuesAreNeverReplacedAgain) {
    EXPECT_EQ(MessageFormat::format("{a} {b}", {{"a", "{b}"}, {"b", "B"}}), "{b} B");
    // Replacing entry by entry, b before a, would turn this into "A A".
    EXPECT_EQ(MessageFormat::format("{a} {b}", {{"a", "A"}, {"b", "{a}"}}), "A {a}");
    EXPECT_EQ(MessageFormat::format("{a}", {{"a", "{a}"}}), "{a}");
}

} // namespace
} // namespace oxa
