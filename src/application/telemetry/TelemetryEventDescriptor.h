#pragma once

#include "application/telemetry/TelemetryEventName.h"
#include "application/telemetry/TelemetryEventScope.h"
#include "application/telemetry/TelemetryScalar.h"

#include <map>
#include <optional>
#include <string>

namespace oxa {

// One tracked usage event as its caller describes it.
struct TelemetryEventDescriptor {
    TelemetryEventScope scope = TelemetryEventScope::publicScope;
    TelemetryEventName eventName = TelemetryEventName::appOpened;
    // The service request the event refers to, if any.
    std::optional<std::string> requestID;
    TelemetryPayload payload;

    static TelemetryEventDescriptor publicEvent(TelemetryEventName name, std::optional<std::string> requestID,
                                                TelemetryPayload payload);
    static TelemetryEventDescriptor authenticatedEvent(TelemetryEventName name, std::optional<std::string> requestID,
                                                       TelemetryPayload payload);
    // The descriptor of properties the catalogue accepts for the event, in the catalogue's scope
    // for it; none when the catalogue refuses them or a value is no scalar.
    static std::optional<TelemetryEventDescriptor> fromProperties(TelemetryEventName name,
                                                                  const std::map<std::string, OxaJSONValue>& properties,
                                                                  std::optional<std::string> requestID);

    friend bool operator==(const TelemetryEventDescriptor&, const TelemetryEventDescriptor&) = default;
};

} // namespace oxa
