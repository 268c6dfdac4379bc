#pragma once

#include <optional>
#include <string>

namespace oxa {

// Hero names and other entered text: trimmed of white space and line breaks at both ends,
// absent when nothing is left. Inner white space and letter case stay.
std::optional<std::string> nonEmptyTrimmed(const std::optional<std::string>& text);

} // namespace oxa
