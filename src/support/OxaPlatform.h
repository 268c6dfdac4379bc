#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// The client platforms the coach contract knows, carried as their raw values. This
// application runs on Linux and says so wherever the contract carries a platform.
enum class OxaPlatform { macos, windows, linux };

// "macos", "windows", "linux".
std::string_view rawValue(OxaPlatform platform);
std::optional<OxaPlatform> oxaPlatformFromRaw(std::string_view raw);
// The platform travels as its raw value; a text outside the known platforms fails to decode.
void to_json(Json& json, const OxaPlatform& platform);
void from_json(const Json& json, OxaPlatform& platform);

// The platform this build runs on.
inline constexpr OxaPlatform currentOxaPlatform = OxaPlatform::linux;

} // namespace oxa
