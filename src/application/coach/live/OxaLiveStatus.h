#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// Where a live conversation stands; the layer holds none while Live is off.
enum class OxaLiveStatus { connecting, listening, thinking, speaking, muted, closed };

inline constexpr std::array<OxaLiveStatus, 6> allOxaLiveStatuses{
    OxaLiveStatus::connecting, OxaLiveStatus::listening, OxaLiveStatus::thinking,
    OxaLiveStatus::speaking,   OxaLiveStatus::muted,     OxaLiveStatus::closed};

// "connecting", "listening", "thinking", "speaking", "muted", "closed".
std::string_view rawValue(OxaLiveStatus status);
// The status of exactly that text; none for any other.
std::optional<OxaLiveStatus> oxaLiveStatusFromRaw(std::string_view raw);
void to_json(Json& json, const OxaLiveStatus& status);
void from_json(const Json& json, OxaLiveStatus& status);

} // namespace oxa
