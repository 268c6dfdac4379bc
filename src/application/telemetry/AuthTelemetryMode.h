#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The "mode" of the sign-in events.
enum class AuthTelemetryMode { signIn };

inline constexpr std::array<AuthTelemetryMode, 1> allAuthTelemetryModes{AuthTelemetryMode::signIn};

// "sign_in"; matched exactly.
std::string_view rawValue(AuthTelemetryMode value);
std::optional<AuthTelemetryMode> authTelemetryModeFromRaw(std::string_view raw);

} // namespace oxa
