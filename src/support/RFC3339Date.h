#pragma once

#include "support/Date.h"

#include <optional>
#include <string_view>

namespace oxa {

// RFC 3339 internet date-time, the only date form of the coach contract:
// "yyyy-MM-ddTHH:mm:ss", an optional fraction of any number of digits, then "Z" or an offset
// "+hh:mm" / "-hh:mm". A plain day, a missing zone or an offset without its colon is refused.
std::optional<Date> parseRFC3339(std::string_view text);

} // namespace oxa
