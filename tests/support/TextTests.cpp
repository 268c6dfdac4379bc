/*
 * Checks the Unicode text helpers: trimming, case mapping, loose comparison, counting, edit
 * distance, ordering and UTF-8 validation. Several tests use both spellings of an accented letter,
 * one code point or a letter plus a combining mark, which must be treated as equal.
 */
#include "support/Text.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(Text, TrimmingFlavoursDifferOnLineBreaks) {
    const struct {
        const char* input;
        const char* spacesTabs;
        const char* whitespaceNewlines;
    } cases[] = {
        {"  a b\t", "a b", "a b"},
        {"\na\n", "\na\n", "a"},
        {"\u00A0x\u2003", "x", "x"}, // no-break and em spaces are space separators
        {"", "", ""},
        {" \t ", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::trimSpacesTabs(c.input), c.spacesTabs) << c.input;
        EXPECT_EQ(text::trimWhitespaceNewlines(c.input), c.whitespaceNewlines) << c.input;
        const std::string whitespaceNewlines = c.whitespaceNewlines;
        // This trims line breaks too, and text with nothing left becomes no value instead of an
        // empty string.
        EXPECT_EQ(text::trimmedNonEmpty(c.input),
                  whitespaceNewlines.empty() ? std::nullopt : std::optional<std::string>(whitespaceNewlines))
            << c.input;
    }
}

TEST(Text, CaseMappingIsFullUnicode) {
    // The result may be longer than the input: ß becomes two letters, so six characters turn into
    // seven.
    EXPECT_EQ(text::uppercased("straße"), "STRASSE");
    EXPECT_EQ(text::lowercased("ÉCOLE"), "école");
    EXPECT_EQ(text::capitalizedFirst("preflop"), "Preflop");
    EXPECT_EQ(text::capitalizedFirst(""), "");
}

TEST(Text, ComparisonIgnoringCaseAndDiacritics) {
    EXPECT_TRUE(text::equalsIgnoringCaseDiacritics("José", "JOSE"));
    EXPECT_TRUE(text::equalsIgnoringCaseDiacritics("Jose\u0301", "josé")); // decomposed accent
    EXPECT_FALSE(text::equalsIgnoringCaseDiacritics("Jose", "Josh"));
    EXPECT_TRUE(text::equalsIgnoringCase("HERO", "hero"));
    // Ignoring case alone keeps accents significant, unlike the comparison above.
    EXPECT_FALSE(text::equalsIgnoringCase("José", "Jose"));
    EXPECT_TRUE(text::containsIgnoringCase("PokerStars Hand", "stars"));
}

TEST(Text, GraphemesCountUserPerceivedCharacters) {
    EXPECT_EQ(text::graphemeCount("abc"), 3u);
    EXPECT_EQ(text::graphemeCount("e\u0301"), 1u);
    // Three emoji and two zero-width joiners, five code points in all, count as one character.
    EXPECT_EQ(text::graphemeCount("\U0001F468\u200D\U0001F469\u200D\U0001F467"), 1u); // family emoji
    EXPECT_EQ(text::graphemeCount("\r\n"), 1u);
}

TEST(Text, LevenshteinCountsGraphemes) {
    EXPECT_EQ(text::levenshteinGraphemes("Hero", "Hero"), 0u);
    EXPECT_EQ(text::levenshteinGraphemes("Hero", "Her0"), 1u);
    // Moving the H costs two edits, one removal at the front and one insertion at the end.
    EXPECT_EQ(text::levenshteinGraphemes("Hero", "eroH"), 2u);
    EXPECT_EQ(text::levenshteinGraphemes("", "abc"), 3u);
    // Both spellings of é are equal here, so only the added x counts.
    EXPECT_EQ(text::levenshteinGraphemes("café", "cafe\u0301x"), 1u);
}

TEST(Text, UnicodeOrderComparesNormalisedCodePoints) {
    EXPECT_TRUE(text::unicodeLess("Alice", "Bob"));
    EXPECT_TRUE(text::unicodeLess("Zed", "alice")); // upper case sorts first
    // Neither spelling sorts before the other, so a sorted container would treat them as the same
    // key.
    EXPECT_FALSE(text::unicodeLess("caf\u00e9", "cafe\u0301"));
    EXPECT_FALSE(text::unicodeLess("cafe\u0301", "caf\u00e9"));
}

TEST(Text, ValidatesUTF8) {
    EXPECT_TRUE(text::isValidUTF8("plain €"));
    // This byte opens a two-byte sequence, and the second byte is not there.
    EXPECT_FALSE(text::isValidUTF8("\xC3"));
    EXPECT_FALSE(text::isValidUTF8("\xED\xA0\x80")); // encoded surrogate
}

} // namespace
} // namespace oxa
