/*
 * Converts telemetry events between the queue's form and the service's. The constructor flattens
 * the metadata and drops the scope and the account; queuedEvent rebuilds both from the event name
 * and the caller's account id. JSON is read and written in the flat form.
 */
#include "infrastructure/telemetry/TelemetryWireEvent.h"

#include "application/telemetry/TelemetryCatalog.h"
#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_SNAKE_CASE(TelemetryWireEvent)
OXA_JSON_CODERS(TelemetryWireEvent, clientEventID, schemaVersion, eventName, occurredAt, installationID, appSessionID,
                appVersion, appBuild, requestID, payload)

TelemetryWireEvent::TelemetryWireEvent(const QueuedTelemetryEvent& event)
    : clientEventID(event.id), schemaVersion(event.schemaVersion), eventName(rawValue(event.eventName)),
      occurredAt(event.occurredAt), installationID(event.metadata.installationID),
      appSessionID(event.metadata.appSessionID), appVersion(event.metadata.appVersion),
      appBuild(event.metadata.appBuild), requestID(event.requestID), payload(event.payload) {}

std::optional<QueuedTelemetryEvent> TelemetryWireEvent::queuedEvent(const std::optional<std::string>& accountID) const {
    const auto name = telemetryEventNameFromRaw(eventName);
    // An unknown name ends here, since the catalogue lookup below dereferences it.
    if (!name) return std::nullopt;
    const auto scope = TelemetryCatalog::eventDefinition(*name).scope;
    // A public event gets no account even when the caller passes one; an authenticated event gets
    // `accountID` as it is, also when that is none.
    return QueuedTelemetryEvent{clientEventID,
                                schemaVersion,
                                scope,
                                scope == TelemetryEventScope::authenticated ? accountID : std::nullopt,
                                *name,
                                occurredAt,
                                {installationID, appSessionID, appVersion, appBuild},
                                requestID,
                                payload};
}

} // namespace oxa
