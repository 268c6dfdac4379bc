#pragma once

#include "application/telemetry/QueuedTelemetryEvent.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace oxa {

// Where the pipeline keeps its queue between runs of the application.
class TelemetryQueueStoring {
public:
    virtual ~TelemetryQueueStoring() = default;
    // The whole stored queue, oldest first; empty when nothing was stored yet. Throws.
    virtual QCoro::Task<std::vector<QueuedTelemetryEvent>> load() = 0;
    // Replaces what is stored by the whole queue. Throws.
    virtual QCoro::Task<void> save(std::vector<QueuedTelemetryEvent> events) = 0;
};

} // namespace oxa
