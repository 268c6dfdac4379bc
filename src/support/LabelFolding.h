#pragma once

// Case mapping for the short labels that stored JSON carries (ranks, suits, streets, action
// types, positions). Hand documents hold thousands of them, so plain ASCII text, where the
// full Unicode mapping equals the ASCII one, skips ICU; any other text goes through ICU.

#include <string>
#include <string_view>

namespace oxa::text {

// text::uppercased, then text::trimSpacesTabs.
std::string uppercasedTrimmingSpacesTabs(std::string_view text);
// text::lowercased, then text::trimSpacesTabs.
std::string lowercasedTrimmingSpacesTabs(std::string_view text);
// text::lowercased.
std::string lowercasedLabel(std::string_view text);

} // namespace oxa::text
