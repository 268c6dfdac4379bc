#pragma once

#include <string>
#include <string_view>

// The form of a coach element id: dotted lower-case segments of a to z, 0 to 9 and "_", the
// first beginning with a letter ("dashboard.leak_row.a_1"). Screens build the ids of repeated
// elements by joining a fixed prefix with a part taken from data, made safe by `sanitize`.
namespace oxa::OxaElementIDFormat {

// Whether the whole text is an id ("^[a-z][a-z0-9_]*(\.[a-z0-9_]+)*$"). A trailing line break
// makes it invalid too.
bool isValid(std::string_view text);
// One part of an id: lower-cased with full Unicode case mapping, then every Unicode scalar other
// than a to z, 0 to 9, "." and "_" replaced by "_" (runs are kept), "." and "_" trimmed at both
// ends; "item" when nothing is left. Dots inside survive, so a part may add segments.
std::string sanitize(std::string_view part);
// The prefix, ".", and the sanitised part.
std::string join(std::string_view prefix, std::string_view part);

} // namespace oxa::OxaElementIDFormat
