/*
 * Checks how Markdown in coach text becomes styled runs, flat text and words for the voice, and
 * how runs and suggested prompts compare and encode. Small builders make the expected runs, so an
 * inline test reads as source text on one side and a list of styled pieces on the other. The same
 * markup is followed through several exits: inlineRuns keeps the styles, inlinePlainText and
 * flattenedText drop them, and speakableText also drops marks that have no partner.
 */
#include "application/coach/channel/OxaMarkdownRenderer.h"
#include "application/coach/contract/OxaSuggestedPrompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

// The flags are positional: bold, italic, code, strikethrough, then the link. Swapping two of them
// would still compile and would shift the expected style in the tables below.
OxaTextRun plain(std::string text) { return {std::move(text), false, false, false, false, std::nullopt}; }
OxaTextRun bold(std::string text) { return {std::move(text), true, false, false, false, std::nullopt}; }
OxaTextRun italic(std::string text) { return {std::move(text), false, true, false, false, std::nullopt}; }
OxaTextRun code(std::string text) { return {std::move(text), false, false, true, false, std::nullopt}; }
OxaTextRun struck(std::string text) { return {std::move(text), false, false, false, true, std::nullopt}; }
// Takes a finished run by value and sets the target on that copy, so its style survives: a bold
// run stays bold once linked. An empty target still counts as a link, distinct from the nullopt
// the other builders use.
OxaTextRun linked(OxaTextRun run, std::string target) {
    run.link = std::move(target);
    return run;
}

// A double star closes at the first pair that fits. In ***word*** the first two stars open bold,
// the first two after the word close it, and the third star on either side stays as text: bold
// "*word", then plain "*". In ***both* bold** the inner star has its partner inside the bold
// stretch, so "both" carries two styles.
TEST(OxaMarkdownRenderer, ReadsInlineMarkupWithItsOwnParser) {
    // An opener must touch the text after it and a closer the text before it, so "a * b *" and "*a
    // *" stay as written. Underscores also fail when a letter touches their outer side, which
    // keeps leak_id_value whole, while snake*case*id turns italic in the middle.
    const struct {
        const char* name;
        std::string text;
        // The comparison is on the exact list, so neighbouring runs of the same style must arrive
        // merged: **a****b** is one bold "ab", not two runs. Empty text is one empty run, not an
        // empty list.
        std::vector<OxaTextRun> runs;
    } rows[] = {
        {"an empty text", "", {plain("")}},
        {"two backticks alone", "``", {plain("``")}},
        {"a bold word in a sentence", "Fold **less** often", {plain("Fold "), bold("less"), plain(" often")}},
        {"a letter glued to the closing stars", "**bold**x", {bold("bold"), plain("x")}},
        {"underscores with a letter glued after", "_word_x", {plain("_word_x")}},
        {"a snake-case identifier", "leak_id_value", {plain("leak_id_value")}},
        {"stars have no word rule", "snake*case*id", {plain("snake"), italic("case"), plain("id")}},
        {"underscores at word edges", "a __strong__ b _soft_", {plain("a "), bold("strong"), plain(" b "), italic("soft")}},
        {"an unclosed double star", "**never closed", {plain("**never closed")}},
        {"a star last", "wait*", {plain("wait*")}},
        {"an opener before a space", "a * b *", {plain("a * b *")}},
        {"a closer after a space", "*a *", {plain("*a *")}},
        {"triple stars", "***word***", {bold("*word"), plain("*")}},
        {"an escaped star", "\\*not italic\\*", {plain("*not italic*")}},
        {"a backslash before a letter", "C:\\data", {plain("C:\\data")}},
        {"an escaped backtick", "\\`not code`", {plain("`not code`")}},
        {"a link with an empty target", "[here]()", {linked(plain("here"), "")}},
        {"an exclamation mark before a link", "![img](a.png)", {plain("!"), linked(plain("img"), "a.png")}},
        {"a bold link text", "[**Open**](oxa://leak)", {linked(bold("Open"), "oxa://leak")}},
        {"a target as written", "[x]( a b )", {linked(plain("x"), " a b ")}},
        {"brackets do not nest: the first ] decides", "[a [b] c](u)", {plain("[a [b] c](u)")}},
        {"no parenthesis after the bracket", "[a] (u)", {plain("[a] (u)")}},
        {"stars in a code span", "`**x**` and `y`", {code("**x**"), plain(" and "), code("y")}},
        {"three backticks", "`a``", {code("a"), plain("`")}},
        {"a code span hides a closer", "*a `*` b*", {italic("a "), {"*", false, true, true, false, std::nullopt}, italic(" b")}},
        {"strikethrough", "~~gone~~ here", {struck("gone"), plain(" here")}},
        {"bold spans back to back merge", "**a****b**", {bold("ab")}},
        {"nested emphasis", "***both* bold**", {{"both", true, true, false, false, std::nullopt}, bold(" bold")}},
        {"a single star inside a closed double star", "**bold *both***", {bold("bold *both"), plain("*")}},
        {"line breaks and spaces kept", "Line one\n\n  **two**  ", {plain("Line one\n\n  "), bold("two"), plain("  ")}},
        {"a flag is one character", "*\U0001F1FA\U0001F1F8*", {italic("\U0001F1FA\U0001F1F8")}},
        {"emphasis inside a link text", "x[_a_](u)", {plain("x"), linked(italic("a"), "u")}},
        {"a closer's code spans pair from its opener, not from a link before",
         "[`](u) *a `*` b*",
         {linked(plain("`"), "u"), plain(" "), italic("a "), {"*", false, true, true, false, std::nullopt}, italic(" b")}},
    };
    // Code spans win over emphasis. In *a `*` b* the star between the backticks is text, so the
    // italic stretch runs to the last star. In the final row the backtick in the link text must
    // not pair with the next one: that would leave the middle star outside a span and close the
    // italic too early.
    for (const auto& row : rows) EXPECT_EQ(OxaMarkdownRenderer::inlineRuns(row.text), row.runs) << row.name;
}

// Long replies: stars that never close stay as written, and nesting past what
// the parser follows reads as plain text instead of growing its stack.
TEST(OxaMarkdownRenderer, LongAndDeeplyNestedRepliesStayReadable) {
    // The loop makes 9,600 copies of five characters. Each star has a space before it, so it can
    // open but not close, and the parser finds no partner for it anywhere in the rest of the text.
    std::string unmatched;
    while (unmatched.size() < 48000) unmatched += "a *b ";
    EXPECT_EQ(OxaMarkdownRenderer::inlineRuns(unmatched), std::vector<OxaTextRun>{plain(unmatched)});

    std::string nested;
    // With the closers added below this makes 40,001 characters in which each opener has a
    // partner. Sixteen followed levels take two stars each, so 32 characters go and 39,969 remain,
    // the deeper stars among them.
    for (int level = 0; level < 10000; ++level) nested += "*a ";
    nested += "c" + std::string(10000, '*');
    const std::string read = OxaMarkdownRenderer::inlinePlainText(nested);
    EXPECT_EQ(read.size(), nested.size() - 32); // sixteen levels of stars taken as emphasis
    // The levels followed are the outermost ones, so the text starts with bare letters.
    EXPECT_EQ(read.substr(0, 6), "a a a ");
    // The two adjacent stars at the end close two separate italics. Italic inside italic adds no
    // second style, so the pieces merge into one run.
    const std::vector<OxaTextRun> runs = OxaMarkdownRenderer::inlineRuns("*a *b c**");
    EXPECT_EQ(runs, (std::vector<OxaTextRun>{italic("a b c")}));
}

TEST(OxaMarkdownRenderer, FlattensTextAndRunsWithoutMarkup) {
    EXPECT_EQ(OxaMarkdownRenderer::flattenedText("Fold **less** [often](u)", OxaMarkdownScope::inline_),
              "Fold less often");
    // Full scope reads blocks too: list marks and blank lines go, blocks and items are joined by
    // one line break, and the break inside the paragraph stays.
    EXPECT_EQ(OxaMarkdownRenderer::flattenedText("Para *one*\nline two\n\n- **a**\n- b\n\nEnd", OxaMarkdownScope::full),
              "Para one\nline two\na\nb\nEnd");
    EXPECT_EQ(OxaMarkdownRenderer::inlinePlainText("*word*"), "word");
    // With false the markup is not read and the stars stay in the text.
    EXPECT_EQ(OxaMarkdownRenderer::runs("**a**", false), std::vector<OxaTextRun>{plain("**a**")});
    EXPECT_EQ(OxaMarkdownRenderer::runs("", true), std::vector<OxaTextRun>{plain("")});
    EXPECT_EQ(OxaMarkdownRenderer::runs("**a** b", true), (std::vector<OxaTextRun>{bold("a"), plain(" b")}));
}

// What the voice says: no mark of the markup is read out, whether it pairs within the piece,
// its partner lies in another piece, or it never closes; words keep their own characters.
TEST(OxaMarkdownRenderer, SpeaksTheWordsWithoutTheirMarks) {
    // A lone mark has to go without its partner being known. This differs from inlineRuns, which
    // leaves an unclosed star in the text. An underscore between letters belongs to the word, so
    // snake_case keeps its own while __bold__ loses four.
    const struct {
        const char* name;
        const char* piece;
        const char* spoken;
    } rows[] = {
        {"paired strong emphasis and code", "**Fold** the `river` *now*.", "Fold the river now."},
        {"a link's text without its target", "See [the chart](https://example.com/c).", "See the chart."},
        {"a piece that ends inside a bold stretch", "**Fold. Always", "Fold. Always"},
        {"the piece with the closing marks", "fold.** Then bet.", "fold. Then bet."},
        {"a star that never closes", "a *loose star and more", "a loose star and more"},
        {"strikethrough left open", "~~limp in", "limp in"},
        {"underscores inside a word stay", "snake_case and __bold__", "snake_case and bold"},
    };
    for (const auto& row : rows) EXPECT_EQ(OxaMarkdownRenderer::speakableText(row.piece), row.spoken) << row.name;
}

TEST(OxaTextRun, WritesItsLinkOnlyWhenItHasOne) {
    EXPECT_EQ(Json(plain("a")).dump(),
              R"({"isBold":false,"isCode":false,"isItalic":false,"isStrikethrough":false,"text":"a"})");
    // A null link reads as no link, but the flags are required: the object with text alone throws
    // below.
    EXPECT_EQ(Json::parse(R"({"text":"a","isBold":true,"isItalic":false,"isCode":false,"isStrikethrough":false,"link":null})")
                  .get<OxaTextRun>(),
              bold("a"));
    EXPECT_EQ(Json(linked(plain("a"), "u")).get<OxaTextRun>(), linked(plain("a"), "u"));
    EXPECT_THROW(Json::parse(R"({"text":"a"})").get<OxaTextRun>(), JsonDecodingError);
}

// The action is left out of equality, so a prompt that gains one still matches its source. The id
// does count: the same label and text under a new id make a different prompt.
TEST(OxaSuggestedPrompt, IsTheSameChipWhateverItsAction) {
    const Uuid id = Uuid::random();
    int ran = 0;
    const OxaSuggestedPrompt hint(id, "Give me a hint", "Give me one short hint without revealing the answer");
    // The result is a separate prompt, and hint itself stays without an action. The lambda holds
    // ran by reference, so it must not outlive this scope.
    const OxaSuggestedPrompt acting = hint.withAction([&] { ++ran; });
    EXPECT_EQ(acting, hint);
    EXPECT_EQ(acting.id(), id);
    ASSERT_TRUE(acting.action());
    acting.action()();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(hint.action());
    EXPECT_NE(OxaSuggestedPrompt(Uuid::random(), hint.label(), hint.promptText()), hint);
}

} // namespace
} // namespace oxa
