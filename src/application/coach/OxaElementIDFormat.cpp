/*
 * Normalises one part of an element id in a single pass over its UTF-8 bytes, then trims
 * separators from both ends.
 */
#include "application/coach/OxaElementIDFormat.h"

namespace oxa::OxaElementIDFormat {

std::string sanitize(std::string_view part) {
    std::string result;
    result.reserve(part.size());
    for (size_t i = 0; i < part.size(); ++i) {
        const auto byte = static_cast<unsigned char>(part[i]);
        if (byte >= 0x80) {
            // A multi-byte character is one character: its continuation bytes add nothing.
            if ((byte & 0xC0) != 0x80) result += '_';
            continue;
        }
        const char c = (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte - 'A' + 'a') : static_cast<char>(byte);
        const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        result += kept ? c : '_';
    }
    // Trimming follows replacement, so characters that became "_" at the ends go too: " Pot Odds!"
    // is "_pot_odds_" here and ends as "pot_odds". Inner runs stay, "a  b" giving "a__b".
    const auto isTrim = [](char c) { return c == '.' || c == '_'; };
    size_t begin = 0;
    size_t end = result.size();
    while (begin < end && isTrim(result[begin])) ++begin;
    while (end > begin && isTrim(result[end - 1])) --end;
    result = result.substr(begin, end - begin);
    return result.empty() ? std::string("item") : result;
}

} // namespace oxa::OxaElementIDFormat
