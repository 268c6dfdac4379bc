/*
 * Turns a coach reply's inline markdown into styled runs, and from those into plain and spoken
 * text. The text is first cut into user-perceived characters, and a recursive parser then walks
 * them, indexing each range it enters so that closers are found by table lookup. Finished
 * stretches go through appendRun, which keeps the list free of empty runs and of equal-styled
 * neighbours. The flattened, plain and speakable forms are built from the same runs, so they agree
 * on what counts as markup. Nothing is kept between calls.
 */
#include "application/coach/channel/OxaMarkdownRenderer.h"

#include "application/presentation/UXMarkdownBlock.h"
#include "support/JsonFields.h"
#include "support/GraphemeClusters.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>

namespace oxa {

OXA_JSON_CODERS(OxaTextRun, text, isBold, isItalic, isCode, isStrikethrough, link)

namespace OxaMarkdownRenderer {

namespace {

// One user-perceived character, classified by its first scalar.
struct MarkdownCharacter {
    std::string text;
    UChar32 first = 0;

    // Compares the whole cluster, so an asterisk carrying a combining mark, such as the keycap
    // emoji, is not a delimiter.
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

// The first scalar is decoded before the cluster's string is moved away. U8_NEXT gives a negative
// value for ill-formed UTF-8, which then counts neither as white space nor as a letter, number,
// punctuation or symbol.
std::vector<MarkdownCharacter> markdownCharacters(std::string_view text) {
    std::vector<MarkdownCharacter> out;
    for (std::string& cluster : text::graphemeClusters(text)) {
        UChar32 first = 0;
        int32_t offset = 0;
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

// The run is filled by position, so the order here must follow the fields of OxaTextRun.
void appendMarkdownRun(std::vector<OxaTextRun>& runs, std::string text, const MarkdownStyle& style) {
    appendRun(runs, {std::move(text), style.isBold, style.isItalic, style.isCode, style.isStrikethrough, style.link});
}

struct MarkdownDelimiter {
    std::array<std::string_view, 2> parts; // its characters; the second empty for one
    size_t length;
    bool wordEdged; // underscores: only where no letter or number stands beside them
    // Sets one flag on a copy of the surrounding style, which is how nested emphasis adds up.
    void (*apply)(MarkdownStyle&);
};

// The two-character delimiters must come first, because opening() takes the first entry that fits:
// with "*" ahead of "**", the text "**a**" would open as italic. An entry's position is also its
// index in MarkdownRangeIndex::nextFree_.
constexpr std::array<MarkdownDelimiter, 5> markdownDelimiters{{
    {{"*", "*"}, 2, false, [](MarkdownStyle& s) { s.isBold = true; }},
    {{"_", "_"}, 2, true, [](MarkdownStyle& s) { s.isBold = true; }},
    {{"~", "~"}, 2, false, [](MarkdownStyle& s) { s.isStrikethrough = true; }},
    {{"*", ""}, 1, false, [](MarkdownStyle& s) { s.isItalic = true; }},
    {{"_", ""}, 1, true, [](MarkdownStyle& s) { s.isItalic = true; }},
}};

// Emphasis and links nest no deeper than this; deeper openers read as plain text, so neither
// the parser's stack nor its time grows with how a reply nests.
constexpr size_t maximumInlineNesting = 16;

// What one range of the text (the whole text, a link's text or an emphasised stretch) needs to
// find its closers in constant time: a parse walks its range once and indexes it once.
class MarkdownRangeIndex {
public:
    // Marks "no such character from here on". The tables hold positions in the whole text, not
    // offsets into the range.
    static constexpr uint32_t none = UINT32_MAX;

    MarkdownRangeIndex(const std::vector<MarkdownCharacter>& chars, size_t start, size_t end,
                       bool (*candidate)(const std::vector<MarkdownCharacter>&, const MarkdownDelimiter&, size_t, size_t))
        : start_(start), size_(end - start) {
        // Filled from the back, each slot names the nearest match at or after it. For "a`b`" the
        // backtick table is 1, 1, 3, 3, none; the extra last slot lets a lookup start right at the
        // range's end.
        const auto nextOf = [&](std::string_view what) {
            std::vector<uint32_t> out(size_ + 1, none);
            for (size_t j = size_; j-- > 0;) out[j] = chars[start + j].is(what) ? uint32_t(start + j) : out[j + 1];
            return out;
        };
        nextBacktick_ = nextOf("`");
        nextBracket_ = nextOf("]");
        nextParenthesis_ = nextOf(")");
        // How many backticks lie before each position: a closer's walk pairs the backticks from
        // where it starts, so the parity of that count says which pairs are code spans to it.
        backticksBefore_.assign(size_ + 1, 0);
        for (size_t j = 0; j < size_; ++j) backticksBefore_[j + 1] = backticksBefore_[j] + uint32_t(chars[start + j].is("`"));
        // One pass for each way of pairing the backticks. In "`a`b`" they stand at 0, 2 and 4:
        // parity 0 covers 0 to 2 and leaves 4 alone, parity 1 covers 2 to 4 and leaves 0 alone.
        for (size_t parity = 0; parity < 2; ++parity) {
            std::vector<bool> covered(size_, false);
            uint32_t ordinal = 0;
            for (size_t j = 0; j < size_; ++j) {
                if (!chars[start + j].is("`")) continue;
                const uint32_t close = nextBacktick_[j + 1];
                // A backtick without a partner covers nothing, so delimiters after it can still
                // close.
                if (ordinal++ % 2 != parity || close == none) continue;
                for (size_t k = j; k <= close - start; ++k) covered[k] = true;
                // Continues behind the closing backtick and counts it too, so that it does not
                // open a span of its own.
                j = close - start;
                ++ordinal;
            }
            for (size_t d = 0; d < markdownDelimiters.size(); ++d) {
                std::vector<uint32_t>& free = nextFree_[d][parity];
                free.assign(size_ + 1, none);
                for (size_t j = size_; j-- > 0;)
                    free[j] = !covered[j] && candidate(chars, markdownDelimiters[d], start + j, end) ? uint32_t(start + j)
                                                                                                     : free[j + 1];
            }
        }
    }

    std::optional<size_t> next(const std::vector<uint32_t>& table, size_t from) const {
        // The lower bound is tested first, since the unsigned subtraction would wrap for a
        // position before the range.
        if (from < start_ || from - start_ > size_) return std::nullopt;
        const uint32_t at = table[from - start_];
        return at == none ? std::nullopt : std::optional<size_t>(at);
    }
    std::optional<size_t> backtick(size_t from) const { return next(nextBacktick_, from); }
    std::optional<size_t> bracket(size_t from) const { return next(nextBracket_, from); }
    std::optional<size_t> parenthesis(size_t from) const { return next(nextParenthesis_, from); }
    // The first closer of the delimiter after its opener's characters end at `after`, skipping
    // the code spans as a walk from `after` pairs them.
    std::optional<size_t> closer(size_t delimiter, size_t after) const {
        const size_t parity = backticksBefore_[after - start_] % 2;
        // Starting one past `after` keeps at least one character between opener and closer.
        return next(nextFree_[delimiter][parity], after + 1);
    }

private:
    size_t start_;
    size_t size_;
    std::vector<uint32_t> nextBacktick_, nextBracket_, nextParenthesis_, backticksBefore_;
    std::array<std::array<std::vector<uint32_t>, 2>, markdownDelimiters.size()> nextFree_;
};

class MarkdownInlineParser {
public:
    MarkdownInlineParser(const std::vector<MarkdownCharacter>& chars, std::vector<OxaTextRun>& runs) : chars_(chars), runs_(runs) {}

    // Appends the runs of the characters from start up to, not including, end, each in the given
    // style plus what its own markup adds. Recursion happens only for link texts and emphasised
    // stretches, which are strictly smaller than the range around them.
    void parse(size_t start, size_t end, const MarkdownStyle& style, size_t depth = 0) {
        std::string buffer;
        const auto emit = [&] {
            appendMarkdownRun(runs_, std::move(buffer), style);
            // A moved-from string has unspecified content, so it is cleared before it collects
            // text again.
            buffer.clear();
        };
        // A nested range needs its own index: a delimiter may close just because the range ends
        // behind it, and backticks are paired afresh from the range's start.
        const MarkdownRangeIndex range(chars_, start, end, &MarkdownInlineParser::closes);
        // At depth 16 links and emphasis stay plain while escapes and code spans still work.
        // Ranges of one depth do not overlap, so a character is indexed at most 17 times.
        const bool nests = depth < maximumInlineNesting;
        size_t i = start;
        while (i < end) {
            const MarkdownCharacter& c = chars_[i];
            // 1. An escaped punctuation or symbol character is plain text.
            if (c.is("\\") && i + 1 < end && chars_[i + 1].isPunctuationOrSymbol()) {
                // Both characters are consumed here, so the escaped one cannot open anything:
                // "\*a*" reads as "*a*". A backslash before a letter or at the range's end stays
                // as text.
                buffer += chars_[i + 1].text;
                i += 2;
                continue;
            }
            // 2. A code span, taken literally.
            if (c.is("`")) {
                // Checked before links and emphasis, so markup inside a span is kept as written.
                // Without a second backtick the first one falls through to plain text.
                if (const auto j = range.backtick(i + 1)) {
                    emit();
                    MarkdownStyle code = style;
                    code.isCode = true;
                    appendMarkdownRun(runs_, joined(i + 1, *j), code);
                    i = *j + 1;
                    continue;
                }
            }
            // 3. A link: its text parsed with the target as the link.
            if (nests && c.is("[")) {
                // The first "]" ends the link's text and must be followed directly by "(". In
                // "[a](b)" k is 2 and m is 5, so the text is "a", the target "b", and the walk
                // goes on at 6. As the text holds no "]", no link can nest in another.
                if (const auto k = range.bracket(i + 1); k && *k + 1 < end && chars_[*k + 1].is("(")) {
                    if (const auto m = range.parenthesis(*k + 2)) {
                        emit();
                        MarkdownStyle linked = style;
                        linked.link = joined(*k + 2, *m);
                        parse(i + 1, *k, linked, depth + 1);
                        i = *m + 1;
                        continue;
                    }
                }
            }
            // 4. Emphasis: the first delimiter that opens here is taken.
            if (const MarkdownDelimiter* delimiter = nests ? opening(i, end) : nullptr) {
                // The distance from the table's start is the delimiter's index. For "**a**" the
                // search starts at 3 and finds 3; the inner range is just the "a" and the walk
                // goes on at 5.
                if (const auto p = range.closer(size_t(delimiter - markdownDelimiters.data()), i + delimiter->length)) {
                    emit();
                    MarkdownStyle emphasised = style;
                    delimiter->apply(emphasised);
                    parse(i + delimiter->length, *p, emphasised, depth + 1);
                    i = *p + delimiter->length;
                } else {
                    // Only its first character is plain; the rest may still open a shorter one.
                    buffer += c.text;
                    // In "**a*" no "**" closes, so the first asterisk is plain, and the second
                    // then opens an italic "a".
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
    std::string joined(size_t from, size_t to) const {
        std::string out;
        for (size_t j = from; j < to; ++j) out += chars_[j].text;
        return out;
    }

    static bool matches(const std::vector<MarkdownCharacter>& chars, const MarkdownDelimiter& delimiter, size_t at,
                        size_t end) {
        if (at + delimiter.length > end) return false;
        for (size_t k = 0; k < delimiter.length; ++k)
            if (!chars[at + k].is(delimiter.parts[k])) return false;
        return true;
    }

    // An opener needs a character behind it inside the range, and that character may not be white
    // space. A delimiter that fails does not end the search, so a shorter one may still open at
    // the same place.
    const MarkdownDelimiter* opening(size_t i, size_t end) const {
        for (const MarkdownDelimiter& delimiter : markdownDelimiters) {
            if (!matches(chars_, delimiter, i, end) || i + delimiter.length >= end) continue;
            if (chars_[i + delimiter.length].isWhitespace()) continue;
            // The word rule looks at the character before, even outside the range.
            if (delimiter.wordEdged && i > 0 && chars_[i - 1].isLetterOrNumber()) continue;
            return &delimiter;
        }
        return nullptr;
    }

    // Whether the delimiter closes at `p` in a range ending at `end`: its characters are there,
    // no white space before them, and what follows does not continue them.
    static bool closes(const std::vector<MarkdownCharacter>& chars, const MarkdownDelimiter& delimiter, size_t p,
                       size_t end) {
        if (p == 0 || !matches(chars, delimiter, p, end) || chars[p - 1].isWhitespace()) return false;
        const size_t after = p + delimiter.length;
        if (after >= end) return true;
        const MarkdownCharacter& next = chars[after];
        // Lets a single mark close only at the end of its series: in "*a**" the asterisk at 2 is
        // passed over and the one at 3 closes, giving an italic "a*".
        if (delimiter.length == 1 && next.is(delimiter.parts[0])) return false;
        if (delimiter.wordEdged && next.isLetterOrNumber()) return false;
        return true;
    }

    // Held by reference, as is the run list: both must outlive the parser, and nested parses
    // append to the same list in text order.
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
    // Reached for an empty text, and also when the markup encloses nothing, as in "[](b)"; the
    // text is then returned as written.
    if (runs.empty()) runs.push_back(plainMarkdownRun(text));
    return runs;
}

std::string flattenedText(std::string_view text, OxaMarkdownScope scope) {
    if (scope == OxaMarkdownScope::inline_) return joinedRunTexts(inlineRuns(text));
    std::string out;
    // A flag rather than a test for empty output, so that an empty first entry still gets its line
    // break.
    bool first = true;
    const auto add = [&](std::string_view entry) {
        if (!first) out += '\n';
        first = false;
        out += joinedRunTexts(inlineRuns(entry));
    };
    for (const UXMarkdownBlock& block : UXMarkdownBlock::blocks(text)) {
        if (const auto* paragraph = std::get_if<UXMarkdownBlock::Paragraph>(&block.value)) {
            add(paragraph->text);
        } else {
            // Takes a block that is no paragraph to be a bullet list; std::get throws for any
            // other kind.
            for (const std::string& item : std::get<UXMarkdownBlock::BulletList>(block.value).items) add(item);
        }
    }
    return out;
}

std::vector<OxaTextRun> runs(std::string_view text, bool interpretsMarkdown) {
    if (!interpretsMarkdown || text.empty()) return {plainMarkdownRun(text)};
    return inlineRuns(text);
}

std::string inlinePlainText(std::string_view text) { return joinedRunTexts(inlineRuns(text)); }

// Works on bytes, which is enough because the marks are ASCII and UTF-8 never uses ASCII bytes
// inside a longer character. Asterisks and backticks go wherever they stand, tildes and
// underscores only in pairs: "**Go" becomes "Go" and "a~~b" becomes "ab", while "snake_case"
// stays.
std::string speakableText(std::string_view text) {
    const std::string plain = inlinePlainText(text);
    std::string spoken;
    spoken.reserve(plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        if (c == '*' || c == '`') continue;
        const bool doubled = i + 1 < plain.size() && plain[i + 1] == c;
        if ((c == '~' || c == '_') && doubled) {
            ++i;
            continue;
        }
        spoken += c;
    }
    return spoken;
}

void appendRun(std::vector<OxaTextRun>& runs, OxaTextRun run) {
    if (run.text.empty()) return;
    if (!runs.empty()) {
        OxaTextRun& last = runs.back();
        // A style field added to OxaTextRun must be compared here too, or runs that differ only in
        // it would be merged.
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
