#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oxa::base64 {

// Standard alphabet with "=" padding.
std::string encode(std::string_view bytes);
// Standard alphabet; padding optional; any other character fails.
std::optional<std::string> decode(std::string_view text);
// URL-safe alphabet ("-" and "_"), no padding.
std::string encodeURLSafeNoPadding(std::string_view bytes);

} // namespace oxa::base64
