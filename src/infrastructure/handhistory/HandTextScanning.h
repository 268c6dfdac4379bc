#pragma once

#include "infrastructure/handhistory/ParseError.h"

#include <charconv>
#include <optional>
#include <string_view>

// The small text tests every hand-history reader makes, in one place.
namespace oxa::handtext {

inline bool startsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
inline bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The whole text as a decimal integer, nothing before or after it.
inline std::optional<int> readDecimalInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

[[noreturn]] inline void fail(const char* message) { throw ParseError::invalidFormat(message); }

} // namespace oxa::handtext
