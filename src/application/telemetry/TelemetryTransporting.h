#pragma once

#include "application/telemetry/QueuedTelemetryEvent.h"
#include "application/telemetry/TelemetryDeliveryPolicy.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Posts one batch of events of a single scope to the service. Never throws: every failure is a
// result. Two sends may be in flight at once.
class TelemetryTransporting {
public:
    virtual ~TelemetryTransporting() = default;
    virtual QCoro::Task<TelemetryHTTPResult> send(std::vector<QueuedTelemetryEvent> events, TelemetryEventScope scope,
                                                  std::optional<std::string> accessToken) = 0;
};

} // namespace oxa
