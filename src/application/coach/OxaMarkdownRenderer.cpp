/*
 * Turns markdown into styled text runs, and into plain text by joining those runs. The input is
 * split into grapheme clusters, and a recursive parser walks them by index, handing its text to
 * appendRun, which merges neighbours of equal style. Link text and emphasis are parsed as
 * sub-ranges of the same character list with the outer style carried in. Block structure matters
 * only when text is flattened in block scope, where each paragraph or bullet item is parsed on its
 * own.
 */
#include "application/coach/OxaMarkdownRenderer.h"

#include "application/presentation/UXMarkdownBlock.h"
#include "support/JsonFields.h"
#include "support/GraphemeClusters.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>

namespace oxa {

OXA_JSON_CODERS(OxaTextRun, text, isBold, isItalic, isCode, isStrikethrough, link)

namespace OxaMarkdownRenderer {

namespace {

// One user-perceived character, classified by its first scalar.
struct MarkdownCharacter {
    std::string text;
    UChar32 first = 0;

    bool is(std::string_view other) const { return text == other; }
    bool isWhitespace() const { return u_isUWhiteSpace(first); }
    bool isLetterOrNumber() const {
        const int32_t mask = U_GET_GC_MASK(first);
        return (mask & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
    }
    bool isPunctuationOrSymbol() const {
        const int32_t mask = U_GET_GC_MASK(first);
        return (mask & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
    }
};

std::vector<MarkdownCharacter> markdownCharacters(std::string_view text) {
    std::vector<MarkdownCharacter> out;
    for (std::string& cluster : text::graphemeClusters(text)) {
        UChar32 first = 0;
        int32_t offset = 0;
        // Decodes just the first scalar, so an "e" followed by a combining accent still counts as
        // a letter.
        U8_NEXT(reinterpret_cast<const uint8_t*>(cluster.data()), offset, static_cast<int32_t>(cluster.size()), first);
        out.push_back({std::move(cluster), first});
    }
    return out;
}

struct MarkdownStyle {
    bool isBold = false;
    bool isItalic = false;
    bool isCode = false;
    bool isStrikethrough = false;
    std::optional<std::string> link;
};

void appendMarkdownRun(std::vector<OxaTextRun>& runs, std::string text, const MarkdownStyle& style) {
    appendRun(runs, {std::move(text), style.isBold, style.isItalic, style.isCode, style.isStrikethrough, style.link});
}

struct MarkdownDelimiter {
    std::array<std::string_view, 2> parts; // its characters; the second empty for one
    size_t length;
    bool wordEdged; // underscores: only where no letter or number stands beside them
    void (*apply)(MarkdownStyle&);
};

// The two-character forms come first because opening takes the first match; otherwise "**a**"
// would start as italic.
constexpr std::array<MarkdownDelimiter, 5> markdownDelimiters{{
    {{"*", "*"}, 2, false, [](MarkdownStyle& s) { s.isBold = true; }},
    {{"_", "_"}, 2, true, [](MarkdownStyle& s) { s.isBold = true; }},
    {{"~", "~"}, 2, false, [](MarkdownStyle& s) { s.isStrikethrough = true; }},
    {{"*", ""}, 1, false, [](MarkdownStyle& s) { s.isItalic = true; }},
    {{"_", ""}, 1, true, [](MarkdownStyle& s) { s.isItalic = true; }},
}};

// Holds references to the characters and the output, so both must outlive the parser.
class MarkdownInlineParser {
public:
    MarkdownInlineParser(const std::vector<MarkdownCharacter>& chars, std::vector<OxaTextRun>& runs) : chars_(chars), runs_(runs) {}

    // Parses the half-open range from start to end in one style. Plain characters gather in a
    // buffer that is emitted before any styled run, which keeps the runs in text order. Each
    // recursive call gets a shorter range, so the recursion ends.
    void parse(size_t start, size_t end, const MarkdownStyle& style) {
        std::string buffer;
        const auto emit = [&] {
            appendMarkdownRun(runs_, std::move(buffer), style);
            // The move leaves the buffer in an unspecified state, so it is cleared before reuse.
            // Emitting an empty buffer adds nothing, as appendRun drops empty text.
            buffer.clear();
        };
        size_t i = start;
        while (i < end) {
            const MarkdownCharacter& c = chars_[i];
            // 1. An escaped punctuation or symbol character is plain text.
            if (c.is("\\") && i + 1 < end && chars_[i + 1].isPunctuationOrSymbol()) {
                buffer += chars_[i + 1].text;
                i += 2;
                continue;
            }
            // 2. A code span, taken literally.
            if (c.is("`")) {
                // Without a closing backtick the character falls through and ends up as plain
                // text.
                if (const auto j = find("`", i + 1, end)) {
                    emit();
                    MarkdownStyle code = style;
                    code.isCode = true;
                    appendMarkdownRun(runs_, joined(i + 1, *j), code);
                    i = *j + 1;
                    continue;
                }
            }
            // 3. A link: its text parsed with the target as the link.
            if (c.is("[")) {
                // In "[a](b)" the bracket closes at k = 2 and the parenthesis at m = 5: index 1 is
                // the text, index 4 the target, and parsing resumes at 6. The first "]" and the
                // first ")" count, so neither part can contain its own closing character.
                if (const auto k = find("]", i + 1, end); k && *k + 1 < end && chars_[*k + 1].is("(")) {
                    if (const auto m = find(")", *k + 2, end)) {
                        emit();
                        MarkdownStyle linked = style;
                        linked.link = joined(*k + 2, *m);
                        parse(i + 1, *k, linked);
                        i = *m + 1;
                        continue;
                    }
                }
            }
            // 4. Emphasis: the first delimiter that opens here is taken.
            if (const MarkdownDelimiter* delimiter = opening(i, end)) {
                // For "**a**" the closer is at 3: index 2 is parsed as bold and the walk resumes
                // at 5.
                if (const auto p = closer(*delimiter, i, end)) {
                    emit();
                    MarkdownStyle emphasised = style;
                    delimiter->apply(emphasised);
                    parse(i + delimiter->length, *p, emphasised);
                    i = *p + delimiter->length;
                } else {
                    // Only its first character is plain; the rest may still open a shorter one.
                    buffer += c.text;
                    // In "**a*" the double form finds no closer, so the first asterisk is plain
                    // and the second opens italics around "a".
                    ++i;
                }
                continue;
            }
            // 5. Anything else.
            buffer += c.text;
            ++i;
        }
        emit();
    }

private:
    std::optional<size_t> find(std::string_view what, size_t from, size_t end) const {
        for (size_t j = from; j < end; ++j)
            if (chars_[j].is(what)) return j;
        return std::nullopt;
    }

    std::string joined(size_t from, size_t to) const {
        std::string out;
        for (size_t j = from; j < to; ++j) out += chars_[j].text;
        return out;
    }

    bool matches(const MarkdownDelimiter& delimiter, size_t at, size_t end) const {
        if (at + delimiter.length > end) return false;
        for (size_t k = 0; k < delimiter.length; ++k)
            if (!chars_[at + k].is(delimiter.parts[k])) return false;
        return true;
    }

    // Returns the delimiter that opens at i, or null. Underscores are refused after a letter or
    // number, so "snake_case" keeps its underscore.
    const MarkdownDelimiter* opening(size_t i, size_t end) const {
        for (const MarkdownDelimiter& delimiter : markdownDelimiters) {
            if (!matches(delimiter, i, end) || i + delimiter.length >= end) continue;
            // White space right after the delimiter rules it out, so the asterisk in "2 * 3" stays
            // plain.
            if (chars_[i + delimiter.length].isWhitespace()) continue;
            // The word rule looks at the character before, even outside the range.
            if (delimiter.wordEdged && i > 0 && chars_[i - 1].isLetterOrNumber()) continue;
            return &delimiter;
        }
        return nullptr;
    }

    // Finds where the delimiter opened at i closes again, or nothing when it does not close within
    // the range.
    std::optional<size_t> closer(const MarkdownDelimiter& delimiter, size_t i, size_t end) const {
        const size_t n = delimiter.length;
        size_t p = i + n;
        while (p < end) {
            // Delimiters inside a code span are invisible.
            if (chars_[p].is("`")) {
                // In "*a`*`b*" the walk jumps from the backtick at 2 to index 5, so the asterisk
                // at 3 is passed over and the one at 6 closes. An unpaired backtick is an ordinary
                // character.
                if (const auto later = find("`", p + 1, end)) {
                    p = *later + 1;
                    continue;
                }
            }
            // The content must not be empty or end in white space.
            if (matches(delimiter, p, end) && p > i + n && !chars_[p - 1].isWhitespace() && closesBefore(delimiter, p + n, end))
                return p;
            ++p;
        }
        return std::nullopt;
    }

    bool closesBefore(const MarkdownDelimiter& delimiter, size_t after, size_t end) const {
        // The end of the range counts as a boundary, even when more text follows outside it.
        if (after >= end) return true;
        const MarkdownCharacter& next = chars_[after];
        // A single delimiter does not close in front of its twin: in "*a**" the asterisk at 2 is
        // refused and the one at 3 closes, leaving "a*" in italics.
        if (delimiter.length == 1 && next.is(delimiter.parts[0])) return false;
        if (delimiter.wordEdged && next.isLetterOrNumber()) return false;
        return true;
    }

    const std::vector<MarkdownCharacter>& chars_;
    std::vector<OxaTextRun>& runs_;
};

OxaTextRun plainMarkdownRun(std::string_view text) { return OxaTextRun{std::string(text), false, false, false, false, std::nullopt}; }

std::string joinedRunTexts(const std::vector<OxaTextRun>& runs) {
    std::string out;
    for (const OxaTextRun& run : runs) out += run.text;
    return out;
}

} // namespace

std::vector<OxaTextRun> inlineRuns(std::string_view text) {
    const std::vector<MarkdownCharacter> chars = markdownCharacters(text);
    std::vector<OxaTextRun> runs;
    MarkdownInlineParser(chars, runs).parse(0, chars.size(), MarkdownStyle{});
    // Guarantees at least one run. Besides empty text this covers markup around nothing: "``" is
    // an empty code span that leaves no run, so it is shown as written.
    if (runs.empty()) runs.push_back(plainMarkdownRun(text));
    return runs;
}

std::string flattenedText(std::string_view text, OxaMarkdownScope scope) {
    if (scope == OxaMarkdownScope::inline_) return joinedRunTexts(inlineRuns(text));
    std::string out;
    bool first = true;
    const auto add = [&](std::string_view entry) {
        // A flag rather than a test for empty output, so an empty first entry still gets its line.
        if (!first) out += '\n';
        first = false;
        out += joinedRunTexts(inlineRuns(entry));
    };
    for (const UXMarkdownBlock& block : UXMarkdownBlock::blocks(text)) {
        if (const auto* paragraph = std::get_if<UXMarkdownBlock::Paragraph>(&block.value)) {
            add(paragraph->text);
        } else {
            // std::get throws if the block is neither a paragraph nor a bullet list, so a further
            // kind of block needs a branch here.
            for (const std::string& item : std::get<UXMarkdownBlock::BulletList>(block.value).items) add(item);
        }
    }
    return out;
}

std::vector<OxaTextRun> runs(std::string_view text, bool interpretsMarkdown) {
    // Uninterpreted text stays one literal run, markers included.
    if (!interpretsMarkdown || text.empty()) return {plainMarkdownRun(text)};
    return inlineRuns(text);
}

std::string inlinePlainText(std::string_view text) { return joinedRunTexts(inlineRuns(text)); }

// Keeps a list built through it free of empty runs and of neighbours with equal style. The link is
// compared too: "[x](u)[y](u)" becomes one run "xy", while different targets stay apart.
void appendRun(std::vector<OxaTextRun>& runs, OxaTextRun run) {
    if (run.text.empty()) return;
    if (!runs.empty()) {
        OxaTextRun& last = runs.back();
        if (last.isBold == run.isBold && last.isItalic == run.isItalic && last.isCode == run.isCode &&
            last.isStrikethrough == run.isStrikethrough && last.link == run.link) {
            last.text += run.text;
            return;
        }
    }
    runs.push_back(std::move(run));
}

} // namespace OxaMarkdownRenderer

} // namespace oxa
