#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace oxa::text {

// The phrase behind "a " or "an ", chosen by its first letter: "a beginner", "an intermediate".
inline std::string withIndefiniteArticle(std::string_view phrase) {
    const char first = phrase.empty() ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(phrase.front())));
    const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u';
    return (vowel ? "an " : "a ") + std::string(phrase);
}

} // namespace oxa::text
