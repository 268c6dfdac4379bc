#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// Who asked for an app command: the coach or the player.
enum class OxaTelemetryCommandOrigin { oxa, player };

inline constexpr std::array<OxaTelemetryCommandOrigin, 2> allOxaTelemetryCommandOrigins{
    OxaTelemetryCommandOrigin::oxa, OxaTelemetryCommandOrigin::player};

// "oxa", "player"; matched exactly.
std::string_view rawValue(OxaTelemetryCommandOrigin value);
std::optional<OxaTelemetryCommandOrigin> oxaTelemetryCommandOriginFromRaw(std::string_view raw);

} // namespace oxa
