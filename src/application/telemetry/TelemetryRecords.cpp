/*
 * Defines the JSON coders of the metadata and the queued event; a field takes part only by being
 * listed here.
 */
#include "application/telemetry/QueuedTelemetryEvent.h"
#include "application/telemetry/TelemetryAppMetadata.h"
#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(TelemetryAppMetadata, installationID, appSessionID, appVersion, appBuild)
OXA_JSON_CODERS(QueuedTelemetryEvent, id, schemaVersion, scope, accountID, eventName, occurredAt, metadata, requestID,
                payload)

} // namespace oxa
