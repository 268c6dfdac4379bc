/*
 * Session events are forwarded one for one to a shared telemetry reporter, with no state,
 * filtering or buffering of their own. Error codes and request ids are moved through unchanged,
 * absent ones included. Delivery is the one call that runs as a coroutine and may outlast this
 * object.
 */
#include "application/telemetry/SessionTelemetryReporter.h"

namespace oxa {

// The reporter must not be null, as every method dereferences it unchecked.
SessionTelemetryReporter::SessionTelemetryReporter(std::shared_ptr<TelemetryReporting> reporter)
    : reporter_(std::move(reporter)) {}

void SessionTelemetryReporter::trackAuthSubmit() { reporter_->trackAuthSubmit(); }

void SessionTelemetryReporter::trackAuthSuccess() { reporter_->trackAuthSuccess(); }

void SessionTelemetryReporter::trackAuthFailure(std::optional<std::string> errorCode,
                                                std::optional<std::string> requestID) {
    reporter_->trackAuthFailure(std::move(errorCode), std::move(requestID));
}

void SessionTelemetryReporter::trackSessionRestoreFailed(std::optional<std::string> errorCode,
                                                         std::optional<std::string> requestID) {
    reporter_->trackSessionRestoreFailed(std::move(errorCode), std::move(requestID));
}

void SessionTelemetryReporter::trackSessionRefreshFailed(std::optional<std::string> errorCode,
                                                         std::optional<std::string> requestID) {
    reporter_->trackSessionRefreshFailed(std::move(errorCode), std::move(requestID));
}

void SessionTelemetryReporter::trackSessionAuthenticated(SessionAuthenticationOrigin origin) {
    reporter_->trackSessionAuthenticated(origin);
}

void SessionTelemetryReporter::trackSignedOut() { reporter_->trackSignedOut(); }

void SessionTelemetryReporter::flush() { reporter_->flush(); }

// The arguments are taken by value so that they live in the coroutine's frame. A QCoro task starts
// running at once, so the reporter is copied before the caller gets the task back, and no member
// is touched after that.
QCoro::Task<void> SessionTelemetryReporter::deliverPending(std::string accountID,
                                                           std::optional<std::string> accessToken) {
    // The reporter is held by this task, so a delivery outlives a caller that lets go of it.
    const std::shared_ptr<TelemetryReporting> reporter = reporter_;
    co_await reporter->deliverPending(std::move(accountID), std::move(accessToken));
}

} // namespace oxa
