/*
 * Checks and builds dotted ids byte by byte. isValid() judges a whole id in one pass, while join()
 * puts a prefix, taken as it stands, before a part that sanitize() has cleaned.
 */
#include "application/coach/contract/OxaElementIDFormat.h"

#include "support/Text.h"

namespace oxa::OxaElementIDFormat {

namespace {

// Compares ASCII ranges directly, so the result does not depend on the locale.
bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
bool isSegmentCharacter(char c) { return isLowerLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

} // namespace

bool isValid(std::string_view text) {
    if (text.empty() || !isLowerLetter(text.front())) return false;
    // True just after a dot. It catches "a..b" at the second dot and "a." at the end; a later
    // segment may start with a digit, as in "a.1".
    bool segmentIsEmpty = false;
    for (const char c : text) {
        if (c == '.') {
            if (segmentIsEmpty) return false;
            segmentIsEmpty = true;
        } else if (isSegmentCharacter(c)) {
            segmentIsEmpty = false;
        } else {
            return false;
        }
    }
    return !segmentIsEmpty;
}

std::string sanitize(std::string_view part) {
    // Lower-cased first, so a letter whose lower case is ASCII (the Kelvin sign) is kept.
    const std::string lowered = text::lowercased(part);
    std::string result;
    result.reserve(lowered.size());
    for (size_t i = 0; i < lowered.size(); ++i) {
        // char may be signed, which would make bytes from 0x80 up negative and fail the test
        // below.
        const auto byte = static_cast<unsigned char>(lowered[i]);
        if (byte >= 0x80) {
            // Each scalar of several bytes becomes one "_": continuation bytes add nothing.
            if ((byte & 0xC0) != 0x80) result += '_';
            continue;
        }
        const char c = static_cast<char>(byte);
        result += (isSegmentCharacter(c) || c == '.') ? c : '_';
    }
    // Trimming keeps a part such as ".a" from putting two dots at the seam in join(). "Row #3!"
    // becomes "row__3_" and then "row__3".
    const auto isTrimmed = [](char c) { return c == '.' || c == '_'; };
    size_t begin = 0;
    size_t end = result.size();
    while (begin < end && isTrimmed(result[begin])) ++begin;
    while (end > begin && isTrimmed(result[end - 1])) --end;
    if (begin == end) return "item";
    return result.substr(begin, end - begin);
}

std::string join(std::string_view prefix, std::string_view part) {
    std::string id(prefix);
    id += '.';
    id += sanitize(part);
    return id;
}

} // namespace oxa::OxaElementIDFormat
