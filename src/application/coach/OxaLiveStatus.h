#pragma once

#include <string_view>

namespace oxa {

// Where a live conversation stands; the layer holds none while Live is off.
enum class OxaLiveStatus { connecting, listening, thinking, speaking, muted, closed };

// "connecting", "listening", "thinking", "speaking", "muted", "closed".
std::string_view rawValue(OxaLiveStatus status);

} // namespace oxa
