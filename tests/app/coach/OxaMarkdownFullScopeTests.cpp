/*
 * Checks both ways of reading a coach's Markdown, as plain text and as styled runs. The inline
 * scope changes only the markup within a line, while the full scope also turns headings, lists and
 * paragraphs into lines of text. Runs are compared whole, so the text, each style flag and the
 * link must all match.
 */
#include "app/coach/OxaMarkdownFullScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

// A run with every style off and no link, for the text between styled words.
OxaTextRun plainFullScopeRun(std::string text) { return {std::move(text), false, false, false, false, std::nullopt}; }

TEST(OxaMarkdownRenderer, ReadsTheFullScopeWithQtsReaderAndTheInlineScopeWithItsOwn) {
    using OxaMarkdownRenderer::attributedText;
    using OxaMarkdownRenderer::plainText;
    // Either scope drops the markup of a word between single stars.
    EXPECT_EQ(plainText("*word*", OxaMarkdownScope::inline_), "word");
    EXPECT_EQ(plainText("*word*", OxaMarkdownScope::full), "word");
    // The inline scope keeps white space and line breaks as written; the full scope reads blocks.
    EXPECT_EQ(plainText("# Title\n\n- **one**\n- [two](https://oxapoker.com)", OxaMarkdownScope::full), "Title\none\ntwo");
    EXPECT_EQ(plainText("# Title\n\n  - **one**", OxaMarkdownScope::inline_), "# Title\n\n  - one");

    // With the flag false the stars stay in the text, even in the full scope.
    EXPECT_EQ(attributedText("**a**", false, OxaMarkdownScope::full), std::vector<OxaTextRun>{plainFullScopeRun("**a**")});
    EXPECT_EQ(attributedText("**a** b", true, OxaMarkdownScope::inline_),
              (std::vector<OxaTextRun>{{"a", true, false, false, false, std::nullopt}, plainFullScopeRun(" b")}));
    // The blank line between the paragraphs shrinks to one line break, which opens the last run:
    // "\nNext".
    const auto full = attributedText("Fold **less**, `call` [more](https://oxapoker.com/x) ~~never~~\n\nNext", true,
                                     OxaMarkdownScope::full);
    const std::vector<OxaTextRun> expected{
        plainFullScopeRun("Fold "),
        {"less", true, false, false, false, std::nullopt},
        plainFullScopeRun(", "),
        {"call", false, false, true, false, std::nullopt},
        plainFullScopeRun(" "),
        {"more", false, false, false, false, std::string("https://oxapoker.com/x")},
        plainFullScopeRun(" "),
        {"never", false, false, false, true, std::nullopt},
        plainFullScopeRun("\nNext"),
    };
    EXPECT_EQ(full, expected);
}

} // namespace
} // namespace oxa
