#pragma once

#include "domain/account/SessionFailure.h"
#include "support/UserFacingError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// An answer of the account service with a status outside 200 to 299, as the self-contained
// hosted-auth transport reports it. Its description depends on the status alone; the service's
// own message, when its body has one, is what the session shows.
class HostedAuthHTTPError : public UserFacingError, public SessionFailureDescribing {
public:
    static constexpr std::string_view upgradeRequiredCode = "upgrade_required";

    HostedAuthHTTPError(int64_t statusCode, std::optional<std::string> serverMessage,
                        std::optional<std::string> errorCode, std::optional<std::string> requestID);
    // Reads the service's message and code from an error body {"detail": {"message",
    // "error_code"}} or {"detail": text}; any other body gives neither. Never fails.
    static HostedAuthHTTPError fromBody(int64_t statusCode, std::string_view body,
                                        std::optional<std::string> requestID);

    int64_t statusCode() const { return statusCode_; }
    // Never an empty text.
    const std::optional<std::string>& serverMessage() const { return serverMessage_; }
    const std::optional<std::string>& errorCode() const { return errorCode_; }
    const std::optional<std::string>& requestID() const { return requestID_; }

    // 426, or the error code "upgrade_required".
    bool isUpgradeRequired() const;
    SessionFailure sessionFailure() const override;

    friend bool operator==(const HostedAuthHTTPError& a, const HostedAuthHTTPError& b) {
        return a.statusCode_ == b.statusCode_ && a.serverMessage_ == b.serverMessage_ &&
               a.errorCode_ == b.errorCode_ && a.requestID_ == b.requestID_;
    }

private:
    int64_t statusCode_;
    std::optional<std::string> serverMessage_;
    std::optional<std::string> errorCode_;
    std::optional<std::string> requestID_;
};

// A failure of the self-contained hosted-auth transport itself:
// - invalidConfiguration: its base address is not allowed;
// - network: the exchange failed (no connection, time-out, cancellation, TLS);
// - invalidResponse: not an HTTP answer, a body of the wrong shape, or one too large.
class HostedAuthTransportError : public UserFacingError, public SessionFailureDescribing {
public:
    enum class Case { invalidConfiguration, network, invalidResponse };

    explicit HostedAuthTransportError(Case value);

    Case value() const { return value_; }
    SessionFailure sessionFailure() const override;

    friend bool operator==(const HostedAuthTransportError& a, const HostedAuthTransportError& b) {
        return a.value_ == b.value_;
    }

private:
    Case value_;
};

} // namespace oxa
