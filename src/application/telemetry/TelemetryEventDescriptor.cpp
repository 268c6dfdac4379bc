/*
 * Builds event descriptors in two ways. The publicEvent and authenticatedEvent factories fix the
 * scope themselves and store the payload without consulting the catalogue. In contrast,
 * fromProperties takes raw JSON values, has the catalogue check them, converts each to a scalar
 * and reads the scope from the event's definition.
 */
#include "application/telemetry/TelemetryEventDescriptor.h"

#include "application/telemetry/TelemetryCatalog.h"

namespace oxa {

TelemetryEventDescriptor TelemetryEventDescriptor::publicEvent(TelemetryEventName name,
                                                               std::optional<std::string> requestID,
                                                               TelemetryPayload payload) {
    return {TelemetryEventScope::publicScope, name, std::move(requestID), std::move(payload)};
}

TelemetryEventDescriptor TelemetryEventDescriptor::authenticatedEvent(TelemetryEventName name,
                                                                      std::optional<std::string> requestID,
                                                                      TelemetryPayload payload) {
    return {TelemetryEventScope::authenticated, name, std::move(requestID), std::move(payload)};
}

std::optional<TelemetryEventDescriptor>
TelemetryEventDescriptor::fromProperties(TelemetryEventName name, const std::map<std::string, OxaJSONValue>& properties,
                                         std::optional<std::string> requestID) {
    if (!TelemetryCatalog::accepts(name, properties)) return std::nullopt;
    TelemetryPayload payload;
    // One value that is no scalar discards the whole descriptor, so a caller never receives a
    // payload with some properties missing.
    for (const auto& [property, value] : properties) {
        auto scalar = TelemetryScalar::fromJSONValue(value);
        if (!scalar) return std::nullopt;
        payload.emplace(property, std::move(*scalar));
    }
    // The braces fill the fields by position, so the order must match the struct's declaration.
    return TelemetryEventDescriptor{TelemetryCatalog::eventDefinition(name).scope, name, std::move(requestID),
                                    std::move(payload)};
}

} // namespace oxa
