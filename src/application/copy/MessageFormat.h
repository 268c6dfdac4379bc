#pragma once

#include <map>
#include <string>
#include <string_view>

// Fills the {name} placeholders of a copy template.
namespace oxa::MessageFormat {

// Placeholder name to replacement text. Transparent so lookups need no string copies.
using Values = std::map<std::string, std::string, std::less<>>;

// One pass over the template from left to right: every "{name}" whose name is in `values` is
// replaced, literally and case-sensitively, by its value; placeholders without an entry and all
// other text stay as they are. Replacement text is copied out and never scanned again, so a value
// that itself contains "{other}" keeps it verbatim whatever order the entries are in. A name runs
// from an opening brace to the next closing brace; where a brace opens inside an unmatched one
// ("{{count}}"), the inner placeholder is the one filled ("{" + value + "}").
std::string format(std::string_view templateText, const Values& values);

} // namespace oxa::MessageFormat
