#pragma once

#include "application/telemetry/QueuedTelemetryEvent.h"
#include "support/Json.h"

#include <optional>
#include <string>

namespace oxa {

// One event as the service receives it. The scope chooses the path and the authorization, and
// the account is implied by the access token, so neither travels.
struct TelemetryWireEvent {
    Uuid clientEventID;
    int64_t schemaVersion = 0;
    std::string eventName;
    Date occurredAt;
    std::string installationID;
    std::string appSessionID;
    std::string appVersion;
    std::string appBuild;
    std::optional<std::string> requestID;
    TelemetryPayload payload;

    explicit TelemetryWireEvent(const QueuedTelemetryEvent& event);
    TelemetryWireEvent() = default;

    // The queued event for an account, its scope taken from the catalogue (the account is kept
    // only for an authenticated event); none when the event name is unknown.
    std::optional<QueuedTelemetryEvent> queuedEvent(const std::optional<std::string>& accountID) const;

    friend bool operator==(const TelemetryWireEvent&, const TelemetryWireEvent&) = default;
};

// snake_case keys; "request_id" is left out when absent, every other key is required.
void to_json(Json& json, const TelemetryWireEvent& value);
void from_json(const Json& json, TelemetryWireEvent& value);

} // namespace oxa
