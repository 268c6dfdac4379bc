/*
 * Holds the grammar shared by hand histories in the PokerStars style: it cuts a file into hands, a
 * hand into trimmed lines, and reads seats, actions, amounts, cards and the street a hand ended
 * on. A reader usually goes from splitHands to handLines, then parses seat lines, whose names
 * splitPlayerLine needs to recognise actions. Many results are views into the caller's text or
 * seat map, which must outlive them. Amounts have two readers, a hand-written scanner for plain
 * text and compiled patterns for the rest, and both must give the same answer. What cannot be read
 * comes back empty or is skipped.
 */
#include "infrastructure/handhistory/StarsStyleHandTextParser.h"

#include "support/Uuid.h"
#include "support/Regex.h"
#include "support/Text.h"
#include "support/TrimmedView.h"
#include "infrastructure/handhistory/HandTextScanning.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <utility>

namespace oxa {
namespace {

using handtext::startsWith;
using handtext::contains;
using handtext::isAsciiDigit;
using handtext::readDecimalInt;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF"; // U+FEFF in UTF-8

// True for empty text as well, so isGroupedBy checks the length of its pieces itself.
bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// Split at every separator, empty pieces kept: at least two pieces, the first non-empty
// digits other than a lone "0", every later one exactly three digits. No thousands group
// follows a lone zero: "0.500" is half a unit, not 500.
bool isGroupedBy(std::string_view text, char separator) {
    // "1,234,567" is grouped; "12,34" is not, since its last piece has two digits, and "0,500" is
    // not, because of the lone zero.
    const size_t first = text.find(separator);
    if (first == std::string_view::npos) return false;
    const std::string_view head = text.substr(0, first);
    if (head.empty() || head == "0" || !allDigits(head)) return false;
    size_t position = first + 1;
    while (true) {
        const size_t next = text.find(separator, position);
        const std::string_view piece =
            text.substr(position, next == std::string_view::npos ? std::string_view::npos : next - position);
        if (piece.size() != 3 || !allDigits(piece)) return false;
        if (next == std::string_view::npos) return true;
        position = next + 1;
    }
}

std::string without(std::string_view text, char removed) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != removed) out.push_back(c);
    return out;
}

std::string replacing(std::string_view text, char from, char to) {
    std::string out(text);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

// A plain decimal number: digits with at most one point, at least one digit.
std::optional<double> readPlainDecimal(std::string_view text) {
    // ".5" and "5." pass, while "1.2.3" and "." do not.
    size_t points = 0;
    size_t digits = 0;
    for (char c : text) {
        if (c == '.') {
            ++points;
        } else if (isAsciiDigit(c)) {
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (points > 1 || digits == 0) return std::nullopt;
    // std::from_chars ignores the locale, so the point is the decimal sign whatever the system's
    // settings.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too many digits for a double: a run with a non-zero digit before the point is too
        // large (read as infinity, which the hand readers refuse); anything else is too small.
        const std::string_view whole = text.substr(0, text.find('.'));
        // Four hundred nines give infinity; a point followed by four hundred zeros and a 1 gives
        // 0. Without a point, `whole` is the entire text.
        const bool large = whole.find_first_not_of('0') != std::string_view::npos;
        return large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Group 1 is the minus. A negative amount is refused outright rather than passed over in search of
// a later one.
std::optional<double> amountOfMatch(const std::optional<RegexMatch>& match) {
    if (!match || !match->groupOrEmpty(1).empty()) return std::nullopt;
    return StarsStyleHandTextParser::parseAmount(match->groupOrEmpty(2));
}

// Amounts are read on almost every line of a hand, so texts made of ASCII and the four
// currency signs are matched here, with exactly the amount pattern's meaning (for ASCII,
// "\d" is [0-9] and "\s" is the White_Space characters tab to carriage return and space). Any
// other text goes to the compiled pattern, whose Unicode classes decide.

bool isAmountCharacter(char c) { return isAsciiDigit(c) || c == '.' || c == ','; }

// Length in bytes of the currency sign that starts at `at`, or 0. `at` must lie within the text.
size_t currencySignLength(std::string_view text, size_t at) {
    if (text[at] == '$') return 1;
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("\xC2\xA3")) return 2;                                          // £
    if (rest.starts_with("\xE2\x82\xAC") || rest.starts_with("\xE2\x82\xAE")) return 3; // € ₮
    return 0;
}

bool isPlainAmountText(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        // The byte is not ASCII here, so the one-byte "$" cannot be the answer: a result below 2
        // means some other character, such as an accented letter, and the compiled pattern must
        // take over.
        const size_t sign = currencySignLength(text, i);
        if (sign < 2) return false;
        i += sign;
    }
    return true;
}

// Mirrors the two groups of the amount pattern; `number` is a view into the scanned text.
struct PlainAmount {
    bool minus = false;
    std::string_view number;
};

// The amount pattern matched at exactly `at`: an optional sign, an optional minus, a run of
// digits, points and commas.
std::optional<PlainAmount> plainAmountAt(std::string_view text, size_t at) {
    const auto runFrom = [&](size_t start) {
        size_t end = start;
        while (end < text.size() && isAmountCharacter(text[end])) ++end;
        return text.substr(start, end - start);
    };
    const size_t sign = currencySignLength(text, at);
    if (sign > 0) {
        const size_t next = at + sign;
        const bool minus = next < text.size() && text[next] == '-';
        const size_t digits = next + (minus ? 1 : 0);
        // A sign without a number after it is no match, and the caller's search goes on. In "$-5"
        // the minus follows the sign, so the result is minus with "5".
        if (digits < text.size() && isAmountCharacter(text[digits])) return PlainAmount{minus, runFrom(digits)};
        return std::nullopt;
    }
    if (text[at] == '-') {
        if (at + 1 < text.size() && isAmountCharacter(text[at + 1])) return PlainAmount{true, runFrom(at + 1)};
        return std::nullopt;
    }
    if (isAmountCharacter(text[at])) return PlainAmount{false, runFrom(at)};
    return std::nullopt;
}

// Must refuse a minus just as amountOfMatch does, or the two readers would disagree.
std::optional<double> amountOfPlainMatch(const std::optional<PlainAmount>& match) {
    if (!match || match->minus) return std::nullopt;
    return StarsStyleHandTextParser::parseAmount(match->number);
}

// Takes the leftmost match, as a pattern search does. In "calls $2.50 and is all-in" that is
// "2.50"; the hyphen of "all-in" would not match, since no digit follows it.
std::optional<PlainAmount> firstPlainAmount(std::string_view text) {
    for (size_t at = 0; at < text.size(); ++at)
        if (auto match = plainAmountAt(text, at)) return match;
    return std::nullopt;
}

bool isPatternSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::optional<PlainAmount> firstPlainRaiseTotal(std::string_view text) {
    for (size_t at = text.find("to"); at != std::string_view::npos; at = text.find("to", at + 1)) {
        size_t next = at + 2;
        while (next < text.size() && isPatternSpace(text[next])) ++next;
        // At least one blank must follow "to", and something must follow the blanks, since
        // plainAmountAt reads the character at its position without a check. Otherwise the next
        // "to" is tried.
        if (next == at + 2 || next == text.size()) continue;
        if (auto match = plainAmountAt(text, next)) return match;
    }
    return std::nullopt;
}

// Characters of a name as the player sees them; plain ASCII needs no segmentation.
size_t characterCount(std::string_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? text.size() : text::graphemeCount(text);
}

bool isStreetMarker(std::string_view line) {
    return startsWith(line, "*** FLOP ***") || startsWith(line, "*** TURN ***") || startsWith(line, "*** RIVER ***");
}

bool isFirstRunOutMarker(std::string_view line) {
    return startsWith(line, "*** FIRST FLOP ***") || startsWith(line, "*** FIRST TURN ***") ||
           startsWith(line, "*** FIRST RIVER ***");
}

// "Seat 3: Anna ($100 in chips)" gives "3", "Anna" and "$100 in chips". plainSeatLine reads the
// same grammar by hand, so a change here must be made there too.
const Regex& seatPattern() {
    static const Regex pattern(R"(^Seat (\d+): (.+?) \((.+?)\))");
    return pattern;
}

// Group 1 is the name, group 2 the cards between the brackets.
const Regex& showsPattern() {
    static const Regex pattern(R"(^(.+?): shows \[(.+?)\])");
    return pattern;
}

const Regex& mucksPattern() {
    static const Regex pattern(R"(^(.+?): mucks hand)");
    return pattern;
}

// The shows pattern can only match a line holding ": shows ["; test that first.
std::optional<RegexMatch> matchShows(std::string_view line) {
    if (!contains(line, ": shows [")) return std::nullopt;
    return showsPattern().firstMatch(line);
}

bool matchesMucks(std::string_view line) {
    return contains(line, ": mucks hand") && mucksPattern().contains(line);
}

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// In UTF-8 the later bytes of a character have the form 10xxxxxx. No hand can start there.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// `lower` must already be in lower case, as only `text` is folded.
bool equalsAsciiIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// Where a hand start glued onto the line begins: a position at which the anchored header
// pattern matches and before which the line is not blank (a match after blanks only is the
// line's own start). Only the words before a "Hand #" are tried, so lines without one cost a
// search for "#"; in a header line the first "Hand #" is the line's own.
size_t gluedHandStart(std::string_view line, const Regex& handHeader, bool isHeader) {
    // A site name and "Zoom" fit in this many bytes before "Hand".
    constexpr size_t lookBack = 48;
    // In a header line the first "Hand #" belongs to the header itself. It is passed over once,
    // after which a further one on the same line may be a glued hand.
    bool ownCue = isHeader;
    for (size_t hash = line.find('#'); hash != std::string_view::npos; hash = line.find('#', hash + 1)) {
        size_t wordEnd = hash;
        while (wordEnd > 0 && isSpaceOrTab(line[wordEnd - 1])) --wordEnd;
        // At least one blank between "Hand" and "#" is required, so "Hand#5" is no cue.
        if (wordEnd == hash || wordEnd < 4 || !equalsAsciiIgnoringCase(line.substr(wordEnd - 4, 4), "hand")) continue;
        if (std::exchange(ownCue, false)) continue;
        const size_t handWord = wordEnd - 4;
        // Starts are tried from left to right, so the earliest one that matches wins and a site
        // name before "Hand" stays with its hand. In "Anna foldsPokerStars Hand #12: ..." the
        // positions within "Anna folds" fail and the one at "PokerStars" is returned.
        for (size_t at = handWord > lookBack ? handWord - lookBack : 0; at <= handWord; ++at) {
            if (isSpaceOrTab(line[at]) || isContinuationByte(line[at])) continue;
            if (handHeader.matchesAtStart(line.substr(at)) && !text::isBlank(line.substr(0, at))) return at;
        }
    }
    return std::string_view::npos;
}

template <class Visit>
void forEachLine(std::string_view text, Visit visit) {
    // Splits at "\n" alone, which is how splitHandTexts joins lines; text with "\r" should go
    // through that first. The piece after the last "\n" is visited even when empty, so empty text
    // yields one empty line.
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            visit(text.substr(start));
            return;
        }
        visit(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

// --- Patterns --------------------------------------------------------------------------------

const Regex& StarsStyleHandTextParser::tableNamePattern() {
    static const Regex pattern("Table '([^']+)'");
    return pattern;
}

const Regex& StarsStyleHandTextParser::tableSizePattern() {
    static const Regex pattern(R"((\d+)-max)");
    return pattern;
}

const Regex& StarsStyleHandTextParser::buttonPattern() {
    static const Regex pattern(R"(Seat #(\d+) is the button)");
    return pattern;
}

// The minus is captured so that a negative amount can be told from a positive one. plainAmountAt
// matches the same thing by hand, so the two must change together.
const Regex& StarsStyleHandTextParser::amountPattern() {
    static const Regex pattern("(?:[$€£₮])?(-?)([\\d.,]+)");
    return pattern;
}

// The hand-written twin is firstPlainRaiseTotal. "to" need not be a word of its own in either.
const Regex& StarsStyleHandTextParser::raiseTotalPattern() {
    static const Regex pattern("to\\s+(?:[$€£₮])?(-?)([\\d.,]+)");
    return pattern;
}

// --- Amounts ---------------------------------------------------------------------------------

std::string StarsStyleHandTextParser::normalizedAmountText(std::string_view text) {
    const bool hasComma = text.find(',') != std::string_view::npos;
    const bool hasPoint = text.find('.') != std::string_view::npos;
    // With both separators present the later one is the decimal sign: "1.234,56" and "1,234.56"
    // both become "1234.56".
    if (hasComma && hasPoint) {
        if (text.rfind('.') < text.rfind(',')) return replacing(without(text, '.'), ',', '.');
        return without(text, ',');
    }
    // A single kind of separator counts as grouping when its pieces fit: "1,234" becomes "1234",
    // but "2,5" becomes "2.5". "12,34,56" becomes "12.34.56", which readPlainDecimal then refuses
    // for its two points.
    if (hasComma) return isGroupedBy(text, ',') ? without(text, ',') : replacing(text, ',', '.');
    // "1.500" is read as 1500, while "1.50" and "0.500" keep their point.
    if (hasPoint) return isGroupedBy(text, '.') ? without(text, '.') : std::string(text);
    return std::string(text);
}

// Expects the text of one amount. Anything but digits and separators is dropped, a minus included,
// so callers must refuse negative amounts beforehand; two numbers in one text would run together.
std::optional<double> StarsStyleHandTextParser::parseAmount(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (isAsciiDigit(c) || c == '.' || c == ',') kept.push_back(c);
    const std::string normalized = normalizedAmountText(kept);
    if (normalized.empty()) return std::nullopt;
    return readPlainDecimal(normalized);
}

// Finds the first amount in the text. Callers pass the text without the player's name, whose
// digits would otherwise be taken for the amount.
std::optional<double> StarsStyleHandTextParser::firstAmount(std::string_view text) {
    if (isPlainAmountText(text)) return amountOfPlainMatch(firstPlainAmount(text));
    return amountOfMatch(amountPattern().firstMatch(text));
}

// Reads the total after "to": "raises $4 to $6" gives 6, where firstAmount would give 4. Nullopt
// when there is no such total.
std::optional<double> StarsStyleHandTextParser::raiseTotal(std::string_view text) {
    if (isPlainAmountText(text)) return amountOfPlainMatch(firstPlainRaiseTotal(text));
    return amountOfMatch(raiseTotalPattern().firstMatch(text));
}

// --- Hands in a file -------------------------------------------------------------------------

std::vector<StarsStyleHandText> StarsStyleHandTextParser::splitHandTexts(std::string_view fileText,
                                                                         const Regex& handHeader,
                                                                         std::string_view headerMarker) {
    std::vector<StarsStyleHandText> hands;
    std::string block;
    // Tells that the current hand ended in the middle of a line, where the next header was glued
    // on. It becomes `cutShort`.
    bool blockCut = false;
    auto flush = [&] {
        const std::string_view trimmed = text::trimmedWhitespaceNewlinesView(block);
        if (!trimmed.empty()) hands.push_back(StarsStyleHandText{std::string(trimmed), blockCut});
        block.clear();
        blockCut = false;
    };
    auto takePiece = [&](std::string_view piece, bool isHeader) {
        // A header closes the hand before it. Text ahead of the first header belongs to no hand
        // and is dropped by the test below.
        if (isHeader) flush();
        if (block.empty() && !isHeader) return;
        if (!block.empty()) block.push_back('\n');
        block.append(piece);
    };
    // Declared outside takeLine because the line becomes a view into it. Each piece is copied into
    // `block` before the next line clears the buffer.
    std::string cleaned;
    auto takeLine = [&](std::string_view line) {
        // The mark is removed wherever it stands in the line, not just at the file's start, as it
        // would keep an anchored header pattern from matching.
        if (contains(line, byteOrderMark)) {
            cleaned.clear();
            size_t position = 0;
            while (true) {
                const size_t mark = line.find(byteOrderMark, position);
                cleaned.append(line.substr(position, mark == std::string_view::npos ? std::string_view::npos : mark - position));
                if (mark == std::string_view::npos) break;
                position = mark + byteOrderMark.size();
            }
            line = cleaned;
        }
        // The marker is a cheap first test: a line without it is neither matched as a header nor
        // searched for a glued one. It must therefore occur in each header the pattern accepts; an
        // empty marker turns the test off.
        const bool hasMarker = headerMarker.empty() || contains(line, headerMarker);
        bool isHeader = hasMarker && handHeader.contains(line);
        while (true) {
            const size_t glued = hasMarker ? gluedHandStart(line, handHeader, isHeader) : std::string_view::npos;
            // With no glued hand `glued` is npos, and the piece is the whole line.
            takePiece(line.substr(0, glued), isHeader);
            if (glued == std::string_view::npos) return;
            // What was taken so far ends where the next hand starts: it was cut off there.
            blockCut = !block.empty();
            line = line.substr(glued);
            isHeader = true;
        }
    };
    // Lines end at "\r\n", "\r" or "\n".
    size_t start = 0;
    for (size_t i = 0; i < fileText.size(); ++i) {
        const char c = fileText[i];
        if (c != '\n' && c != '\r') continue;
        takeLine(fileText.substr(start, i - start));
        // Skips the second half of "\r\n", which would otherwise add an empty line after each
        // line.
        if (c == '\r' && i + 1 < fileText.size() && fileText[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The last line may lack a line end. If the file does end in one, this is an empty line, which
    // flush trims away.
    takeLine(fileText.substr(start));
    flush();
    return hands;
}

std::vector<std::string> StarsStyleHandTextParser::splitHands(std::string_view fileText, const Regex& handHeader,
                                                              std::string_view headerMarker) {
    std::vector<std::string> texts;
    for (StarsStyleHandText& hand : splitHandTexts(fileText, handHeader, headerMarker)) texts.push_back(std::move(hand.text));
    return texts;
}

bool StarsStyleHandTextParser::isCompleteHand(std::string_view handText) {
    // A hand counts as complete once a "Total pot" line follows the summary marker. The same words
    // before the marker do not count, and what comes after them is not checked.
    bool inSummary = false;
    bool complete = false;
    forEachLine(handText, [&](std::string_view raw) {
        if (complete) return;
        const std::string_view line = text::trimmedSpacesTabsView(raw);
        if (!inSummary) {
            inSummary = line == "*** SUMMARY ***";
            return;
        }
        complete = startsWith(line, "Total pot");
    });
    return complete;
}

std::string StarsStyleHandTextParser::completeHandText(std::string_view fileText, const Regex& handHeader,
                                                       std::string_view headerMarker) {
    return completeHands(fileText, handHeader, headerMarker).text;
}

CompleteHandText StarsStyleHandTextParser::completeHands(std::string_view fileText, const Regex& handHeader,
                                                         std::string_view headerMarker) {
    const std::vector<StarsStyleHandText> hands = splitHandTexts(fileText, handHeader, headerMarker);
    // Only the last hand may still be being written: an incomplete one waits. Any other hand is
    // kept, complete or not, so that the reader refuses an incomplete one and counts it, under
    // its place in the file, instead of losing it without a word; a cut one stays glued to the
    // hand after it, where the reader finds the cut again.
    std::vector<bool> kept(hands.size(), true);
    if (!hands.empty()) kept.back() = isCompleteHand(hands.back().text);
    CompleteHandText out;
    // True for a file without hands as well, since nothing was left out.
    out.holdsEveryHand = std::all_of(kept.begin(), kept.end(), [](bool keptHand) { return keptHand; });
    if (!hands.empty() && !kept.back()) {
        out.endsInUnfinishedHand = true;
        forEachLine(hands.back().text, [&](std::string_view raw) {
            const std::string_view line = text::trimmedSpacesTabsView(raw);
            // The first readable "Dealt to" line decides: "Dealt to Anna [Ah Kd]" names Anna.
            // Lines without cards after the name are passed over.
            if (out.unfinishedHandHero || !startsWith(line, "Dealt to ")) return;
            const std::string_view rest = line.substr(std::string_view("Dealt to ").size());
            if (const size_t cards = rest.find(" ["); cards != std::string_view::npos && cards > 0)
                out.unfinishedHandHero = std::string(rest.substr(0, cards));
        });
    }
    for (size_t index = 0; index < hands.size(); ++index) {
        if (!kept[index]) continue;
        // A hand that was cut short gets no blank line after it. Its text and the next header
        // stand side by side as in the file, so a second split sees the same glued start.
        const bool gluedToPrevious = index > 0 && kept[index - 1] && hands[index - 1].cutShort;
        if (!out.text.empty() && !gluedToPrevious) out.text.append("\n\n");
        out.text.append(hands[index].text);
    }
    return out;
}

// The lines are views into `handText`, which must outlive them. Trimming lets the other methods
// test how a line starts even when it is indented.
StarsStyleHandLines StarsStyleHandTextParser::handLines(std::string_view handText) {
    StarsStyleHandLines lines;
    lines.reserve(64);
    forEachLine(handText, [&](std::string_view line) { lines.push_back(text::trimmedSpacesTabsView(line)); });
    return lines;
}

// --- Seats and players -----------------------------------------------------------------------

bool StarsStyleHandTextParser::isSeatLine(std::string_view line) {
    // The words " in chips" tell the seating lines at the top from the summary's "Seat" lines,
    // which report results.
    return startsWith(line, "Seat ") && contains(line, ": ") && contains(line, " in chips") &&
           !contains(line, "is the button");
}

namespace {

// A line of ASCII characters that the pattern's "." matches (all but the line terminators).
bool isPlainLine(std::string_view line) {
    return std::none_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || (byte >= '\n' && byte <= '\r');
    });
}

struct SeatLineParts {
    std::string_view seat;
    std::string_view name;
    std::string_view stack;
};

// The seat pattern read directly on a plain line, as the pattern would read it: the seat's
// digits, then the shortest name that a " (" follows, then the shortest text up to a ")".
// A line where the first such " (" has no ")" after it has none after a later one either.
std::optional<SeatLineParts> plainSeatLine(std::string_view line) {
    constexpr std::string_view prefix = "Seat ";
    if (!line.starts_with(prefix)) return std::nullopt;
    size_t digitsEnd = prefix.size();
    while (digitsEnd < line.size() && isAsciiDigit(line[digitsEnd])) ++digitsEnd;
    if (digitsEnd == prefix.size() || line.substr(digitsEnd, 2) != ": ") return std::nullopt;
    const size_t nameStart = digitsEnd + 2;
    // The search starts one character into the name because the pattern demands at least one; the
    // ")" below is sought from open + 3 for the same reason. In "Seat 3: Anna ($100 in chips)" the
    // name starts at 8, `open` is 12 and the stack starts at 14.
    const size_t open = line.find(" (", nameStart + 1);
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = line.find(')', open + 3);
    if (close == std::string_view::npos) return std::nullopt;
    return SeatLineParts{line.substr(prefix.size(), digitsEnd - prefix.size()),
                         line.substr(nameStart, open - nameStart), line.substr(open + 2, close - open - 2)};
}

} // namespace

std::optional<StarsStyleSeatLine> StarsStyleHandTextParser::parseSeatLine(std::string_view line) {
    // Nearly every seat line is plain ASCII; the pattern took a seventh of a hand's parse.
    std::optional<SeatLineParts> parts;
    if (isPlainLine(line)) {
        parts = plainSeatLine(line);
    } else if (const auto match = seatPattern().firstMatch(line)) {
        parts = SeatLineParts{match->groupOrEmpty(1), match->groupOrEmpty(2), match->groupOrEmpty(3)};
    }
    if (!parts) return std::nullopt;
    // A line whose seat number or stack cannot be read is refused as a whole.
    const auto seat = readDecimalInt(parts->seat);
    if (!seat) return std::nullopt;
    // The first amount is the stack, so "$1500 in chips, $5 bounty" gives 1500.
    const auto stack = firstAmount(parts->stack);
    if (!stack) return std::nullopt;
    return StarsStyleSeatLine{*seat, std::string(parts->name), *stack};
}

// A declared button on an empty seat moves to the next occupied seat above it, or wraps to the
// lowest. With seats 2, 5 and 8 taken, 5 stays 5, 6 becomes 8 and 9 becomes 2. With no seats taken
// the declared one is returned.
int StarsStyleHandTextParser::resolveButtonSeat(int declaredSeat, const std::vector<int>& occupiedSeats) {
    if (occupiedSeats.empty()) return declaredSeat;
    std::vector<int> seats = occupiedSeats;
    // Both searches below need sorted seats, and the caller's order is not relied on.
    std::sort(seats.begin(), seats.end());
    if (std::binary_search(seats.begin(), seats.end(), declaredSeat)) return declaredSeat;
    const auto above = std::upper_bound(seats.begin(), seats.end(), declaredSeat);
    return above != seats.end() ? *above : seats.front();
}

// The names are views that lean on `seats`, so the map must outlive the list. When a name occurs
// twice, the seat met first keeps it.
StarsStylePlayerList StarsStyleHandTextParser::playersByNameLength(const StarsStyleSeatMap& seats) {
    std::vector<std::pair<size_t, StarsStylePlayer>> counted;
    counted.reserve(seats.size());
    for (const auto& [seat, occupant] : seats) {
        const std::string_view name = occupant.name;
        const bool seen = std::any_of(counted.begin(), counted.end(),
                                      [&](const auto& entry) { return entry.second.name == name; });
        if (!seen) counted.push_back({characterCount(name), StarsStylePlayer{name, seat}});
    }
    // Longest first, because splitPlayerLine takes the first name that fits: with "Al" and "Al: B"
    // both seated, "Al: B: calls $2" must go to the longer one. The stable sort keeps the seat
    // map's order among equal lengths.
    std::stable_sort(counted.begin(), counted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    StarsStylePlayerList players;
    players.reserve(counted.size());
    for (const auto& entry : counted) players.push_back(entry.second);
    return players;
}

std::optional<StarsStylePlayerLine> StarsStyleHandTextParser::splitPlayerLine(std::string_view line,
                                                                               const StarsStylePlayerList& players) {
    for (const StarsStylePlayer& player : players) {
        // The length is in bytes here, unlike the character count used for sorting, since it
        // serves as an index into the line. The size test keeps the two reads after the name
        // within bounds.
        const size_t length = player.name.size();
        if (line.size() >= length + 2 && line.compare(0, length, player.name) == 0 && line[length] == ':' &&
            line[length + 1] == ' ')
            return StarsStylePlayerLine{player.name, player.seat, line.substr(length + 2)};
    }
    return std::nullopt;
}

// --- Actions ---------------------------------------------------------------------------------

bool StarsStyleHandTextParser::isShowdownMarker(std::string_view line) {
    return startsWith(line, "*** SHOW DOWN ***") || startsWith(line, "*** SHOWDOWN ***");
}

std::optional<HandAction> StarsStyleHandTextParser::parseAction(std::string_view rest, Street street,
                                                                std::string_view playerName, Position position,
                                                                bool isHero) {
    ActionType type;
    std::optional<double> amount;
    bool allIn = false;
    if (startsWith(rest, "posts small blind")) {
        type = ActionType::postSmallBlind;
        amount = firstAmount(rest);
    } else if (startsWith(rest, "posts big blind") || startsWith(rest, "posts small & big blinds")) {
        // A post of both blinds is filed as a big blind with the full amount; the split into live
        // and dead money is made in buildLedger alone.
        type = ActionType::postBigBlind;
        amount = firstAmount(rest);
    } else if (startsWith(rest, "posts the ante") || startsWith(rest, "posts ante")) {
        type = ActionType::postAnte;
        amount = firstAmount(rest);
    } else if (startsWith(rest, "folds")) {
        type = ActionType::fold;
    } else if (startsWith(rest, "checks")) {
        type = ActionType::check;
    } else if (startsWith(rest, "calls")) {
        type = ActionType::call;
        amount = firstAmount(rest);
        allIn = contains(rest, "all-in");
    } else if (startsWith(rest, "bets")) {
        type = ActionType::bet;
        amount = firstAmount(rest);
        allIn = contains(rest, "all-in");
    } else if (startsWith(rest, "raises")) {
        type = ActionType::raise;
        // The action carries the total raised to. Without a readable "to" part the first amount
        // stands in, whereas the ledger records an issue in that case.
        amount = raiseTotal(rest);
        if (!amount) amount = firstAmount(rest);
        allIn = contains(rest, "all-in");
    } else {
        // Other lines, such as shown cards, are no actions.
        return std::nullopt;
    }
    // The id is random, so parsing the same hand again gives other ids. An amount that could not
    // be read stays empty, and the action is kept.
    return HandAction{Uuid::random(), street, std::string(playerName), position, type, amount, allIn, isHero};
}

std::vector<HandAction> StarsStyleHandTextParser::parseActions(const StarsStyleHandLines& lines,
                                                               const std::map<int, Position>& positionsBySeat,
                                                               const StarsStyleSeatMap& seats,
                                                               std::string_view heroName) {
    const StarsStylePlayerList players = playersByNameLength(seats);
    // Collected in a buffer that each thread keeps, then stored at their exact count: the
    // actions of a whole file stay in memory, and a guessed capacity would waste most of it.
    thread_local std::vector<HandAction> buffer;
    std::vector<HandAction>& actions = buffer;
    // Also cleared on entry, since an exception in an earlier call on this thread can have left
    // actions behind.
    actions.clear();
    Street street = Street::preflop;
    for (const std::string_view line : lines) {
        // A marker sets the street for the lines after it, so blinds and antes count as preflop.
        // Other "*** " lines, such as the one before the hole cards, leave the street as it is.
        if (startsWith(line, "*** ")) {
            if (startsWith(line, "*** FLOP ***")) {
                street = Street::flop;
                continue;
            }
            if (startsWith(line, "*** TURN ***")) {
                street = Street::turn;
                continue;
            }
            if (startsWith(line, "*** RIVER ***")) {
                street = Street::river;
                continue;
            }
            if (isShowdownMarker(line)) {
                street = Street::showdown;
                continue;
            }
            // The loop ends here so that the summary's lines are not tried as actions.
            if (startsWith(line, "*** SUMMARY ***")) break;
        }
        const auto playerLine = splitPlayerLine(line, players);
        if (!playerLine) continue;
        const auto found = positionsBySeat.find(playerLine->seat);
        // A seat without a known position still keeps its actions.
        const Position position = found != positionsBySeat.end() ? found->second : Position::unknown;
        auto action = parseAction(playerLine->rest, street, playerLine->name, position, playerLine->name == heroName);
        if (action) actions.push_back(std::move(*action));
    }
    std::vector<HandAction> result(std::make_move_iterator(actions.begin()), std::make_move_iterator(actions.end()));
    actions.clear();
    return result;
}

// --- Cards, board and showdown ---------------------------------------------------------------

std::optional<Card> StarsStyleHandTextParser::parseCard(std::string_view token) {
    // The last character is the suit and what precedes it the rank, so "10h" and "Th" are the same
    // card. A token of one character cannot hold both.
    if (token.size() < 2) return std::nullopt;
    const std::string_view rank = token.substr(0, token.size() - 1);
    Rank parsedRank;
    if (rank.size() == 2) {
        if (rank != "10") return std::nullopt;
        parsedRank = Rank::ten;
    } else if (rank.size() == 1) {
        switch (rank[0]) {
        case 'A': case 'a': parsedRank = Rank::ace; break;
        case 'K': case 'k': parsedRank = Rank::king; break;
        case 'Q': case 'q': parsedRank = Rank::queen; break;
        case 'J': case 'j': parsedRank = Rank::jack; break;
        case 'T': case 't': parsedRank = Rank::ten; break;
        case '9': parsedRank = Rank::nine; break;
        case '8': parsedRank = Rank::eight; break;
        case '7': parsedRank = Rank::seven; break;
        case '6': parsedRank = Rank::six; break;
        case '5': parsedRank = Rank::five; break;
        case '4': parsedRank = Rank::four; break;
        case '3': parsedRank = Rank::three; break;
        case '2': parsedRank = Rank::two; break;
        default: return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    Suit suit;
    switch (token.back()) {
    case 's': case 'S': suit = Suit::spades; break;
    case 'h': case 'H': suit = Suit::hearts; break;
    case 'd': case 'D': suit = Suit::diamonds; break;
    case 'c': case 'C': suit = Suit::clubs; break;
    default: return std::nullopt;
    }
    return Card{parsedRank, suit};
}

std::vector<Card> StarsStyleHandTextParser::parseCards(std::string_view text) {
    std::vector<Card> cards;
    size_t position = 0;
    while (position < text.size()) {
        if (text[position] == ' ') {
            ++position;
            continue;
        }
        // find returns npos for the last token, which std::min turns into the end of the text.
        const size_t end = std::min(text.find(' ', position), text.size());
        // Unreadable tokens are skipped, so fewer cards than tokens can come back.
        if (auto card = parseCard(text.substr(position, end - position))) cards.push_back(*card);
        position = end;
    }
    return cards;
}

std::vector<Card> StarsStyleHandTextParser::bracketedCards(std::string_view text) {
    // Reads from the first "[" to the last "]", which suits a line with one pair of brackets. On
    // "[Ah Kd 2c] [7s]" the tokens "2c]" and "[7s" would be lost; bracketGroups is for such lines.
    const size_t open = text.find('[');
    const size_t close = text.rfind(']');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
    return parseCards(text.substr(open + 1, close - open - 1));
}

std::vector<std::string_view> StarsStyleHandTextParser::bracketGroups(std::string_view line) {
    // Gives the text within each pair of brackets, as views into the line: "*** TURN *** [Ah Kd
    // 2c] [7s]" yields "Ah Kd 2c" and "7s". Empty pairs are left out, and an unclosed one ends the
    // search.
    std::vector<std::string_view> groups;
    size_t position = 0;
    while (true) {
        const size_t open = line.find('[', position);
        if (open == std::string_view::npos) break;
        const size_t close = line.find(']', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view inner = text::trimmedSpacesTabsView(line.substr(open + 1, close - open - 1));
        if (!inner.empty()) groups.push_back(inner);
        position = close + 1;
    }
    return groups;
}

std::vector<Card> StarsStyleHandTextParser::parseBoard(const StarsStyleHandLines& lines) {
    // A hand run twice has no "Board [" line and no river marker: its summary lists
    // "FIRST Board [...]" and "SECOND Board [...]", its run-outs "*** FIRST RIVER ***" and
    // "*** SECOND RIVER ***". The first board is the hand's board; the second is not kept.
    std::vector<std::string_view> streetLines;
    for (const std::string_view line : lines) {
        if (startsWith(line, "Board [") || startsWith(line, "FIRST Board [")) {
            // Only the first board line counts; when it reads no card the street lines decide.
            if (auto cards = bracketedCards(line); !cards.empty()) return cards;
            break;
        }
    }
    for (const std::string_view line : lines)
        if (isStreetMarker(line) || isFirstRunOutMarker(line)) streetLines.push_back(line);
    // Goes backwards because a later street line repeats the earlier cards: "*** RIVER *** [Ah Kd
    // 2c 7s] [9h]" holds the whole board. A line without a readable card gives way to the one
    // before it.
    for (auto line = streetLines.rbegin(); line != streetLines.rend(); ++line) {
        std::vector<Card> cards;
        for (const std::string_view group : bracketGroups(*line)) {
            for (const Card& card : parseCards(group))
                if (std::find(cards.begin(), cards.end(), card) == cards.end()) cards.push_back(card);
        }
        if (!cards.empty()) return cards;
    }
    return {};
}

Street StarsStyleHandTextParser::detectFinalStreet(const StarsStyleHandLines& lines) {
    size_t beforeSummary = 0; // shows or mucks lines before the summary
    size_t inSummary = 0;     // "Seat ..." lines of the summary that showed or mucked cards
    bool summary = false;
    bool hasRiver = false;
    bool hasTurn = false;
    bool hasFlop = false;
    bool inRiver = false;
    bool riverSeen = false;
    std::string_view lastRiverAction;
    for (const std::string_view line : lines) {
        if (startsWith(line, "*** RIVER ***")) hasRiver = true;
        if (startsWith(line, "*** TURN ***")) hasTurn = true;
        if (startsWith(line, "*** FLOP ***")) hasFlop = true;
        if (summary) {
            if (startsWith(line, "Seat ") && (contains(line, "showed [") || contains(line, "mucked ["))) ++inSummary;
            continue;
        }
        const bool marker = isStreetMarker(line) || isShowdownMarker(line) || startsWith(line, "*** SUMMARY ***");
        // The next marker closes the river's actions, so lines after the showdown cannot replace
        // the last action.
        if (inRiver && marker) inRiver = false;
        if (startsWith(line, "*** SUMMARY ***")) {
            summary = true;
            continue;
        }
        // Counts lines before the summary; the summary's own count is kept apart because it
        // reports the same players again.
        if (matchShows(line) || matchesMucks(line)) ++beforeSummary;
        if (!riverSeen && startsWith(line, "*** RIVER ***")) {
            // The river's actions are the lines after its marker.
            riverSeen = true;
            inRiver = true;
        } else if (inRiver) {
            // Seat names are not known here, so the action is taken to be whatever follows the
            // first ": ".
            const size_t colon = line.find(": ");
            if (colon != std::string_view::npos) {
                const std::string_view said = line.substr(colon + 2);
                if (startsWith(said, "folds") || startsWith(said, "checks") || startsWith(said, "calls") ||
                    startsWith(said, "bets") || startsWith(said, "raises"))
                    lastRiverAction = said;
            }
        }
    }
    // The larger count is used, not the sum. A lone winner who shows once and appears again in the
    // summary gives 1 and 1, which is no showdown; two players give 2 and 2, which is.
    if (std::max(beforeSummary, inSummary) >= 2) return Street::showdown;
    // A call as the river's last action closes the betting with at least two players left, so it
    // is a showdown even when fewer than two hands were shown.
    if (startsWith(lastRiverAction, "calls")) return Street::showdown;
    // Otherwise the latest street marker found decides.
    if (hasRiver) return Street::river;
    if (hasTurn) return Street::turn;
    if (hasFlop) return Street::flop;
    return Street::preflop;
}

std::vector<HandPlayer> StarsStyleHandTextParser::applyShownCards(std::vector<HandPlayer> players,
                                                                  const StarsStyleHandLines& lines) {
    // The names are views into the lines, compared exactly with the players' usernames below.
    std::vector<std::pair<std::string_view, std::vector<Card>>> shown;
    for (const std::string_view line : lines) {
        const auto match = matchShows(line);
        if (!match) continue;
        std::vector<Card> cards = parseCards(match->groupOrEmpty(2));
        if (cards.empty()) continue;
        const std::string_view name = match->groupOrEmpty(1);
        const auto existing =
            std::find_if(shown.begin(), shown.end(), [&](const auto& entry) { return entry.first == name; });
        if (existing != shown.end()) {
            // If a player shows more than once, the last line with readable cards counts.
            existing->second = std::move(cards);
        } else {
            shown.emplace_back(name, std::move(cards));
        }
    }
    if (shown.empty()) return players;
    for (HandPlayer& player : players) {
        // Cards already known, such as those dealt to the hero, are not overwritten.
        if (player.holeCards) continue;
        const auto found = std::find_if(shown.begin(), shown.end(),
                                        [&](const auto& entry) { return entry.first == player.username; });
        if (found != shown.end()) player.holeCards = found->second;
    }
    return players;
}

} // namespace oxa
