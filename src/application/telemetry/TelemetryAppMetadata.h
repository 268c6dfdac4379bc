#pragma once

#include "support/Json.h"

#include <string>

namespace oxa {

// What every usage event says about the application that recorded it.
struct TelemetryAppMetadata {
    std::string installationID;
    std::string appSessionID;
    std::string appVersion;
    std::string appBuild;

    friend bool operator==(const TelemetryAppMetadata&, const TelemetryAppMetadata&) = default;
};

// Keyed by the field names, all four required.
void to_json(Json& json, const TelemetryAppMetadata& value);
void from_json(const Json& json, TelemetryAppMetadata& value);

} // namespace oxa
