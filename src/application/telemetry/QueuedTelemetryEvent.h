#pragma once

#include "application/telemetry/TelemetryAppMetadata.h"
#include "application/telemetry/TelemetryEventName.h"
#include "application/telemetry/TelemetryEventScope.h"
#include "application/telemetry/TelemetryScalar.h"
#include "support/Date.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <optional>
#include <string>

namespace oxa {

// One event waiting for delivery: the element of the queue file and the source of the wire
// event. Its `id` is made once at admission, so a re-sent event keeps it.
struct QueuedTelemetryEvent {
    Uuid id;
    int64_t schemaVersion = 0;
    TelemetryEventScope scope = TelemetryEventScope::publicScope;
    // The signed-in account of an authenticated event; none for a public one.
    std::optional<std::string> accountID;
    TelemetryEventName eventName = TelemetryEventName::appOpened;
    Date occurredAt;
    TelemetryAppMetadata metadata;
    std::optional<std::string> requestID;
    TelemetryPayload payload;

    friend bool operator==(const QueuedTelemetryEvent&, const QueuedTelemetryEvent&) = default;
};

// Keyed by the field names; "accountID" and "requestID" are left out when absent, every other
// key is required. Dates follow the writer's and reader's date rules.
void to_json(Json& json, const QueuedTelemetryEvent& value);
void from_json(const Json& json, QueuedTelemetryEvent& value);

} // namespace oxa
