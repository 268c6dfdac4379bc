#pragma once

#include <optional>
#include <string>
#include <string_view>

// The request header that tells the service which application version is calling.
namespace oxa::AppVersionHeader {

inline constexpr std::string_view name = "X-OXAPoker-App-Version";

// "1.4.2 (318)", or the one part that is present, or "0" when neither is. Blanks and tabs at
// both ends of each part are trimmed first; line breaks are not.
std::string value(const std::optional<std::string>& shortVersion, const std::optional<std::string>& build);

} // namespace oxa::AppVersionHeader

namespace oxa {

// The header's value for this build: its version and build number as CMake wrote them.
std::string appVersionText();

} // namespace oxa
