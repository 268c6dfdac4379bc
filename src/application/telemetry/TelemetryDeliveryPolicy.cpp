/*
 * Turns the transport's answer for one batch into a delivery decision, and decides which queued
 * events are kept and sent. The functions share no state: the caller holds the queue and the
 * current delay, passes them in and takes back the new value. The result of outcome tells it
 * whether a batch is done, while nextRetryDelay spaces further attempts.
 */
#include "application/telemetry/TelemetryDeliveryPolicy.h"

#include <fmt/format.h>

#include <algorithm>

namespace oxa {

std::string TelemetryHTTPResult::text() const {
    return status ? fmt::format("status({})", *status) : "unanswered";
}

namespace TelemetryDeliveryPolicy {

TelemetrySendOutcome outcome(const TelemetryHTTPResult& result) {
    if (!result.status) return TelemetrySendOutcome::retryLater;
    const int code = *result.status;
    if (code >= 200 && code <= 299) return TelemetrySendOutcome::sent;
    // The single codes 401, 403 and 429 must be tested before the 4xx range, which would otherwise
    // turn them into rejected.
    if (code == 401 || code == 403) return TelemetrySendOutcome::unauthorized;
    if (code == 429) return TelemetrySendOutcome::retryLater;
    if (code >= 400 && code <= 499) return TelemetrySendOutcome::rejected;
    return TelemetrySendOutcome::retryLater;
}

int nextRetryDelay(int currentDelay, bool deliveredInRun) {
    if (deliveredInRun) return initialRetryDelay;
    return std::min(2 * std::max(currentDelay, 1), maximumRetryDelay);
}

std::vector<QueuedTelemetryEvent> trimmedQueue(std::vector<QueuedTelemetryEvent> events) {
    if (events.size() > maximumQueuedEvents)
        events.erase(events.begin(), events.end() - static_cast<std::ptrdiff_t>(maximumQueuedEvents));
    return events;
}

// Dropping comes before trimming so that ownerless events take none of the 500 places: 510 events
// with 20 ownerless ones leave 490.
std::vector<QueuedTelemetryEvent> sanitizedQueue(std::vector<QueuedTelemetryEvent> events) {
    std::erase_if(events, [](const QueuedTelemetryEvent& event) {
        return event.scope == TelemetryEventScope::authenticated && !event.accountID;
    });
    return trimmedQueue(std::move(events));
}

bool belongsToBatch(const QueuedTelemetryEvent& event, TelemetryEventScope scope,
                    const std::optional<std::string>& accountID) {
    if (event.scope != scope) return false;
    if (scope == TelemetryEventScope::publicScope) return true;
    return accountID && event.accountID && *accountID == *event.accountID;
}

} // namespace TelemetryDeliveryPolicy

} // namespace oxa
