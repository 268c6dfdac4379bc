#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace oxa {

// The one place that turns a user-visible count into display digits. The locale is fixed to
// "en_US_POSIX" with grouping on, so "1,234" reads the same whatever the user's settings.
namespace IntegerFormatter {

std::string format(int64_t n);
// "1 hand", "0 hands", "1,234 hands".
std::string handCount(int64_t n);
// The singular noun for exactly 1, the plural otherwise: countLabel(3, "spot", "spots") == "3 spots".
std::string countLabel(int64_t n, std::string_view singular, std::string_view plural);

} // namespace IntegerFormatter

} // namespace oxa
