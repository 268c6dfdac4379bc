#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// Why a session became authenticated.
enum class SessionAuthenticationOrigin { signIn, restore, refresh, profileRefresh };

inline constexpr std::array<SessionAuthenticationOrigin, 4> allSessionAuthenticationOrigins{
    SessionAuthenticationOrigin::signIn, SessionAuthenticationOrigin::restore,
    SessionAuthenticationOrigin::refresh, SessionAuthenticationOrigin::profileRefresh};

// "sign_in", "restore", "refresh", "profile_refresh"; matched exactly.
std::string_view rawValue(SessionAuthenticationOrigin value);
std::optional<SessionAuthenticationOrigin> sessionAuthenticationOriginFromRaw(std::string_view raw);

} // namespace oxa
