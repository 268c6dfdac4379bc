/*
 * Checks how UXMarkdownBlock cuts text into paragraphs and bullet lists. Only block structure is
 * recognised: inline markup passes through unchanged, and numbered lines remain ordinary text.
 */
#include "application/presentation/UXMarkdownBlock.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Blocks = std::vector<UXMarkdownBlock>;
const auto paragraph = UXMarkdownBlock::paragraph;
const auto list = UXMarkdownBlock::bulletList;

TEST(UXMarkdownBlockTest, TextSplitsIntoParagraphsAndBulletLists) {
    struct Case {
        const char* reason;
        std::string text;
        Blocks blocks;
    };
    // A line is trimmed before it is judged, which is why "*   " becomes a lone "*" with no space
    // after it and counts as text. With CR and LF each ending a line, "one\r\ntwo" reads as "one",
    // an empty line and "two", hence two paragraphs. In the Unicode row one separator only breaks
    // the line, while two in a row leave an empty line and start a new paragraph.
    const std::vector<Case> cases{
        {"empty", "", {}},
        {"only blank lines", "\n  \n\t\n", {}},
        {"two lines, a blank line, two bullets", "First line\nsecond line\n\n- one\n- two",
         {paragraph("First line\nsecond line"), list({"one", "two"})}},
        {"indentation goes, also inside a paragraph", "   indented\n\tnext\n   - item",
         {paragraph("indented\nnext"), list({"item"})}},
        {"no space after the marker, other bullets and numbers are text", "-dash\n*star\n• dot\n1. first",
         {paragraph("-dash\n*star\n• dot\n1. first")}},
        {"a lone marker is a one-character paragraph line", "-\n*   ", {paragraph("-\n*")}},
        {"extra spaces after the marker go; both markers share a list", "-    spaced\n* starred",
         {list({"spaced", "starred"})}},
        {"a bullet right after a paragraph line opens a list", "Intro\n- item\nOutro",
         {paragraph("Intro"), list({"item"}), paragraph("Outro")}},
        {"every CR LF pair holds an empty line", "one\r\ntwo\r\n- three",
         {paragraph("one"), paragraph("two"), list({"three"})}},
        {"Unicode line and paragraph separators break lines", "a\u2028b\u2029\u2029c",
         {paragraph("a\nb"), paragraph("c")}},
        {"inline markup stays", "Some **bold** and _soft_\n- `code` item",
         {paragraph("Some **bold** and _soft_"), list({"`code` item"})}},
    };
    for (const Case& c : cases) EXPECT_EQ(UXMarkdownBlock::blocks(c.text), c.blocks) << c.reason;
}

} // namespace
} // namespace oxa
