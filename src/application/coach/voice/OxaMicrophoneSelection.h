#pragma once

#include "support/Json.h"

#include <optional>
#include <string>

namespace oxa {

// The audio input the coach listens to; no device means the system default.
struct OxaMicrophoneSelection {
    std::optional<std::string> deviceUID;

    friend bool operator==(const OxaMicrophoneSelection&, const OxaMicrophoneSelection&) = default;
};

// {"deviceUID": "..."}, or {} when no device is chosen.
void to_json(Json& json, const OxaMicrophoneSelection& selection);
void from_json(const Json& json, OxaMicrophoneSelection& selection);

} // namespace oxa
