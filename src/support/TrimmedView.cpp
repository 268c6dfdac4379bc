/*
 * Finds the trimmed part of a UTF-8 text by moving an index in from each end while a predicate
 * accepts the character, and returns a view into the same bytes. The two public functions differ
 * only in their predicate.
 */
#include "support/TrimmedView.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace oxa::text {
namespace {

bool isSpaceOrTab(UChar32 c) { return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR; }

bool isWhitespaceOrNewline(UChar32 c) { return u_isUWhiteSpace(c); }

template <class Predicate>
std::string_view trimmedBy(std::string_view text, Predicate drop) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t start = 0;
    while (start < length) {
        // Most lines begin with a printable ASCII character: decide those without ICU.
        if (s[start] < 0x80) {
            if (!drop(static_cast<UChar32>(s[start]))) break;
            ++start;
            continue;
        }
        int32_t next = start;
        UChar32 c;
        U8_NEXT(s, next, length, c);
        // Ill-formed bytes stop the trim and are kept.
        if (c < 0 || !drop(c)) break;
        start = next;
    }
    int32_t end = length;
    // Stops at start, so a text of nothing but dropped characters gives an empty view. For the
    // bytes 20 C2 A0 61 20 (space, no-break space, "a", space) start ends at 3 and end at 4.
    while (end > start) {
        if (s[end - 1] < 0x80) {
            if (!drop(static_cast<UChar32>(s[end - 1]))) break;
            --end;
            continue;
        }
        int32_t previous = end;
        UChar32 c;
        U8_PREV(s, start, previous, c);
        if (c < 0 || !drop(c)) break;
        end = previous;
    }
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

// Space is the only space separator below 0x80, so this agrees with isSpaceOrTab there without the
// ICU lookup.
bool asciiSpaceOrTab(UChar32 c) { return c == ' ' || c == '\t'; }

} // namespace

std::string_view trimmedSpacesTabsView(std::string_view text) {
    return trimmedBy(text, [](UChar32 c) { return c < 0x80 ? asciiSpaceOrTab(c) : isSpaceOrTab(c); });
}

std::string_view trimmedWhitespaceNewlinesView(std::string_view text) {
    return trimmedBy(text, isWhitespaceOrNewline);
}

} // namespace oxa::text
