#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// Who an event belongs to. Public events are tied to no account and travel without
// credentials; authenticated ones belong to the account signed in when they were recorded
// and travel with its access token.
enum class TelemetryEventScope { publicScope, authenticated };

// "public", "authenticated"; matched exactly.
std::string_view rawValue(TelemetryEventScope scope);
std::optional<TelemetryEventScope> telemetryEventScopeFromRaw(std::string_view raw);

// One JSON string holding the raw value; any other string fails to decode.
void to_json(Json& json, const TelemetryEventScope& scope);
void from_json(const Json& json, TelemetryEventScope& scope);

} // namespace oxa
