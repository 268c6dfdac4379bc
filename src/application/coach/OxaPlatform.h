#pragma once

#include <optional>
#include <string_view>

namespace oxa {

// The client platforms the coach contract knows, carried as their raw values. This
// application runs on Linux and says so wherever the contract carries a platform.
enum class OxaPlatform { macos, windows, linux };

// "macos", "windows", "linux".
std::string_view rawValue(OxaPlatform platform);
std::optional<OxaPlatform> oxaPlatformFromRaw(std::string_view raw);

// The platform this build runs on.
inline constexpr OxaPlatform currentOxaPlatform = OxaPlatform::linux;

} // namespace oxa
