#pragma once

#include "application/telemetry/QueuedTelemetryEvent.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

namespace TelemetrySchema {
// The schema version written into every queued event.
inline constexpr int64_t version = 2;
} // namespace TelemetrySchema

// What the transport reports for one batch: the HTTP status of the answer, or none when no
// HTTP answer came.
struct TelemetryHTTPResult {
    std::optional<int> status;

    static TelemetryHTTPResult answered(int code) { return {code}; }
    static TelemetryHTTPResult unanswered() { return {}; }

    // "status(422)" or "unanswered", for log lines.
    std::string text() const;

    friend bool operator==(const TelemetryHTTPResult&, const TelemetryHTTPResult&) = default;
};

// What a result means for delivery.
enum class TelemetrySendOutcome { sent, retryLater, unauthorized, rejected };

namespace TelemetryDeliveryPolicy {

inline constexpr std::size_t batchSize = 50;
inline constexpr std::size_t maximumQueuedEvents = 500;
// Seconds.
inline constexpr int initialRetryDelay = 1;
inline constexpr int maximumRetryDelay = 60;

TelemetrySendOutcome outcome(const TelemetryHTTPResult& result);

// 1 after a delivered batch; otherwise twice the larger of the delay and 1, at most 60.
int nextRetryDelay(int currentDelay, bool deliveredInRun);

// The newest 500 events.
std::vector<QueuedTelemetryEvent> trimmedQueue(std::vector<QueuedTelemetryEvent> events);

// What the pipeline may hold of a queue read from the file: authenticated events without an
// account are dropped, then the newest 500 remain.
std::vector<QueuedTelemetryEvent> sanitizedQueue(std::vector<QueuedTelemetryEvent> events);

// Whether the event goes into a batch of the scope; an authenticated one only for its own
// account, and never when no account is given.
bool belongsToBatch(const QueuedTelemetryEvent& event, TelemetryEventScope scope,
                    const std::optional<std::string>& accountID);

} // namespace TelemetryDeliveryPolicy

} // namespace oxa
