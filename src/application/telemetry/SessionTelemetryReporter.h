#pragma once

#include "application/session/SessionTelemetry.h"
#include "application/telemetry/TelemetryReporting.h"

#include <memory>

namespace oxa {

// The session's usage events, handed to the application's telemetry reporter through its
// typed track functions: sign-in submit, success and failure, restore and refresh failures,
// authentication and sign-out; its flush and the delivery of an ended account's events pass
// straight through. Main thread.
class SessionTelemetryReporter final : public SessionTelemetry {
public:
    explicit SessionTelemetryReporter(std::shared_ptr<TelemetryReporting> reporter);

    void trackAuthSubmit() override;
    void trackAuthSuccess() override;
    void trackAuthFailure(std::optional<std::string> errorCode, std::optional<std::string> requestID) override;
    void trackSessionRestoreFailed(std::optional<std::string> errorCode,
                                   std::optional<std::string> requestID) override;
    void trackSessionRefreshFailed(std::optional<std::string> errorCode,
                                   std::optional<std::string> requestID) override;
    void trackSessionAuthenticated(SessionAuthenticationOrigin origin) override;
    void trackSignedOut() override;
    void flush() override;
    QCoro::Task<void> deliverPending(std::string accountID, std::optional<std::string> accessToken) override;

private:
    std::shared_ptr<TelemetryReporting> reporter_;
};

} // namespace oxa
