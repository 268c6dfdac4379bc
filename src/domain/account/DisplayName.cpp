/*
 * Tidies a display name in one pass over its UTF-8 bytes, then cuts it to the maximum length and
 * trims what the cut exposed.
 */
#include "domain/account/DisplayName.h"

#include "support/Text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace oxa::DisplayName {
namespace {

bool isSeparator(UChar32 c) {
    if (u_isUWhiteSpace(c)) return true;
    const int8_t type = u_charType(c);
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
}

// The words of the text, joined by single spaces.
std::string collapsedSeparators(const std::string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    std::string out;
    bool pendingSpace = false;
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT yields a negative value for malformed bytes; these count as part of a word and
        // are copied unchanged.
        if (c >= 0 && isSeparator(c)) {
            // The space is only noted here and written before the next word, so leading and
            // trailing separators vanish: "  a \t b " becomes "a b".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out += ' ';
        pendingSpace = false;
        out.append(text, static_cast<size_t>(start), static_cast<size_t>(i - start));
    }
    return out;
}

} // namespace

std::optional<std::string> normalize(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    const std::string joined = collapsedSeparators(*name);
    if (joined.empty()) return std::nullopt;
    // A 63-character word followed by another is cut just after the joining space, which the trim
    // then removes.
    std::string result = text::trimWhitespaceNewlines(text::graphemePrefix(joined, maximumLength));
    if (result.empty()) return std::nullopt;
    return result;
}

} // namespace oxa::DisplayName
