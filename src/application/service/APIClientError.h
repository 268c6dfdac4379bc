#pragma once

#include "domain/account/SessionFailure.h"
#include "support/UserFacingError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// A failed call to the product's service. Every case carries the request id that ties the
// failure to the service's logs (the answer's echo, else the id the request was sent with).
//
// - network: the request got no answer (no connection, time-out, cancellation);
// - api: the service answered with an error status, or the client refused to send for lack of
//   an access token;
// - invalidResponse: an answer came but was unusable (not HTTP, or a body of the wrong shape).
//
// description() is the text a user may see: the message of network and api, and the generic
// sentence for invalidResponse, whose own message is technical and kept for diagnostics.
//
// As a session failure: network is transient with no status; api carries its status and code;
// invalidResponse shows the generic sentence and keeps its technical message as diagnostic.
class APIClientError : public UserFacingError, public SessionFailureDescribing {
public:
    enum class Kind { network, api, invalidResponse };

    static APIClientError network(std::string message, std::optional<std::string> requestID);
    static APIClientError api(int64_t statusCode, std::optional<std::string> errorCode, std::string message,
                              std::vector<std::string> details, std::optional<std::string> requestID);
    static APIClientError invalidResponse(std::string message, std::optional<std::string> requestID);

    // The client's refusal of an authenticated call without a usable access token: api, 401,
    // "missing_access_token", "Sign in before using OXAPoker online services.".
    static APIClientError missingAccessToken(std::optional<std::string> requestID);

    Kind kind() const { return kind_; }
    // The status of an api error; none for the other cases.
    std::optional<int64_t> statusCode() const { return statusCode_; }
    std::optional<std::string> errorCode() const { return errorCode_; }
    // The case's own message (for invalidResponse the technical one).
    const std::string& message() const { return message_; }
    const std::vector<std::string>& details() const { return details_; }
    const std::optional<std::string>& requestID() const { return requestID_; }

    // For logs and crash reports: the message, then every detail, joined with single blanks.
    std::string diagnosticDescription() const;
    SessionFailure sessionFailure() const override;

    friend bool operator==(const APIClientError& a, const APIClientError& b) {
        return a.kind_ == b.kind_ && a.statusCode_ == b.statusCode_ && a.errorCode_ == b.errorCode_ &&
               a.message_ == b.message_ && a.details_ == b.details_ && a.requestID_ == b.requestID_;
    }

private:
    APIClientError(Kind kind, std::optional<int64_t> statusCode, std::optional<std::string> errorCode,
                   std::string message, std::vector<std::string> details, std::optional<std::string> requestID);

    Kind kind_;
    std::optional<int64_t> statusCode_;
    std::optional<std::string> errorCode_;
    std::string message_;
    std::vector<std::string> details_;
    std::optional<std::string> requestID_;
};

// The api error of an error answer, read from its body; the first shape that fits wins:
// {"detail": {"error_code"?, "message", "fields"?: [{"field", "message"}]}}, then
// {"detail": [{"msg"}, ...]} with at least one issue (error code "validation_error"), then
// {"detail": text}, and otherwise the whole body as text (or "The server returned an unknown
// error." when it is not UTF-8). Never fails: a status is never lost.
APIClientError makeAPIError(std::string_view body, int64_t statusCode, std::optional<std::string> requestID);

// Fixed texts of service failures.
namespace ServiceErrorText {
inline constexpr std::string_view generic = "Something went wrong. Please try again.";
inline constexpr std::string_view unreachable = "Could not reach the OXAPoker service.";
inline constexpr std::string_view unknownError = "The server returned an unknown error.";
inline constexpr std::string_view notHTTP = "The server did not return a valid HTTP response.";
inline constexpr std::string_view unreadable = "The server returned an unreadable response.";
inline constexpr std::string_view signInRequired = "Sign in before using OXAPoker online services.";
inline constexpr std::string_view missingAccessTokenCode = "missing_access_token";
inline constexpr std::string_view validationErrorCode = "validation_error";
inline constexpr std::string_view upgradeRequiredCode = "upgrade_required";
// The platform's placeholder description, never shown to a user.
inline constexpr std::string_view placeholder = "The operation couldn’t be completed.";
} // namespace ServiceErrorText

} // namespace oxa
