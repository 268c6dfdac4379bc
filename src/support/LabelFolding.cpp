/*
 * Folds case by one of two routes chosen per call. Text made only of ASCII bytes is trimmed as a
 * view and then copied and mapped in one pass; other text goes through the general text functions.
 * Trimming first is sound on the ASCII route because case mapping never makes or removes a space
 * or tab.
 */
#include "support/LabelFolding.h"

#include "support/Text.h"

#include <algorithm>

namespace oxa::text {
namespace {

bool isASCII(std::string_view text) {
    // Where char is signed, a byte of 0x80 or more is negative and would pass the test without the
    // cast.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Among ASCII characters the only space separator is the space itself.
std::string_view trimASCIISpacesTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Blank or empty text has no first character to keep, so the result is empty.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string mappedASCII(std::string_view text, bool upper) {
    std::string out(text);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        else if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

} // namespace

std::string uppercasedTrimmingSpacesTabs(std::string_view text) {
    if (isASCII(text)) return mappedASCII(trimASCIISpacesTabs(text), true);
    return trimSpacesTabs(uppercased(text));
}

std::string lowercasedTrimmingSpacesTabs(std::string_view text) {
    if (isASCII(text)) return mappedASCII(trimASCIISpacesTabs(text), false);
    return trimSpacesTabs(lowercased(text));
}

std::string lowercasedLabel(std::string_view text) {
    if (isASCII(text)) return mappedASCII(text, false);
    return lowercased(text);
}

} // namespace oxa::text
