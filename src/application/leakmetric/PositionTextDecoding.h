#pragma once

#include "domain/hand/Position.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// A metric configuration's position text read as the catalogue's JSON would read it: the text
// as a JSON string literal, decoded leniently. Fails (nullopt) only when that literal is not
// valid JSON (a stray backslash, a raw control character); an unrecognised seat is `unknown`.
std::optional<Position> decodePosition(std::string_view text);

// Every text decoded in order; one text that fails rejects the whole list. Absent stays absent.
std::optional<std::vector<Position>> decodePositions(const std::optional<std::vector<std::string>>& texts);

} // namespace oxa
