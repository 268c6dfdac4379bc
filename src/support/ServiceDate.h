#pragma once

#include "support/Date.h"

#include <optional>
#include <string_view>

namespace oxa {

// The service's date rule: "yyyy-MM-ddTHH:mm:ss.SSSZ", the same without fraction, a plain
// "yyyy-MM-dd" (midnight UTC), and, when the text names no zone (see hasTimeZoneDesignator), a
// date-time without one, read as UTC.
std::optional<Date> parseServiceDate(std::string_view text);
// True when a date text ends in "Z" or "z", or holds "+" or "-" among its last six characters
// (so a plain day counts as zoned and is never retried as UTC). An empty text has none.
bool hasTimeZoneDesignator(std::string_view text);

} // namespace oxa
