#pragma once

#include <string>
#include <string_view>

namespace oxa::OxaElementIDFormat {

// One part of a coach element id: lower case; a to z, 0 to 9, "." and "_" kept; every other
// character (each code point of a multi-byte one) becomes "_"; "." and "_" trimmed at both
// ends; "item" when nothing is left.
std::string sanitize(std::string_view part);

} // namespace oxa::OxaElementIDFormat
