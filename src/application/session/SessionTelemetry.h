#pragma once

#include "domain/account/SessionAuthenticationOrigin.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>

namespace oxa {

// The usage events of the session and the delivery of an account's queued events, as the
// session store sends them:
// "auth_submit", "auth_success" and "auth_failure" (mode "sign_in"; the failure with its error
// code and request id when present), "session_restore_failed" and "session_refresh_failed"
// (error code and request id), "session_authenticated" (its origin) and "signed_out".
class SessionTelemetry {
public:
    virtual ~SessionTelemetry() = default;

    virtual void trackAuthSubmit() = 0;
    virtual void trackAuthSuccess() = 0;
    virtual void trackAuthFailure(std::optional<std::string> errorCode, std::optional<std::string> requestID) = 0;
    virtual void trackSessionRestoreFailed(std::optional<std::string> errorCode,
                                           std::optional<std::string> requestID) = 0;
    virtual void trackSessionRefreshFailed(std::optional<std::string> errorCode,
                                           std::optional<std::string> requestID) = 0;
    virtual void trackSessionAuthenticated(SessionAuthenticationOrigin origin) = 0;
    virtual void trackSignedOut() = 0;
    // Asks for the queued events to go out now; returns at once.
    virtual void flush() = 0;
    // Delivers the queued events of an account whose session has ended (one batch), with its
    // access token when one is given.
    virtual QCoro::Task<void> deliverPending(std::string accountID, std::optional<std::string> accessToken) = 0;
};

} // namespace oxa
