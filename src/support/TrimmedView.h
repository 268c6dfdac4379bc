#pragma once

// Trimming without copying, for hot loops over many lines. Same characters as
// text::trimSpacesTabs and text::trimWhitespaceNewlines; the result is a view into the input.

#include <string_view>

namespace oxa::text {

// Without Unicode space separators and tabs at both ends; line breaks stay.
std::string_view trimmedSpacesTabsView(std::string_view text);
// Without white space and line breaks at both ends.
std::string_view trimmedWhitespaceNewlinesView(std::string_view text);

} // namespace oxa::text
