/*
 * Turns failures of the account service into texts for the user and into the session's own failure
 * type. An HTTP failure gets its description from the status, while message and code are read
 * tolerantly from the body; a transport failure has only its case to go by. When the session asks
 * for a failure, the service's message wins over the status text.
 */
#include "infrastructure/auth/HostedAuthErrors.h"

#include "support/Json.h"

#include <utility>

namespace oxa {
namespace {

std::string statusDescription(int64_t statusCode) {
    switch (statusCode) {
    case 401:
        return "Your session has expired. Please sign in again.";
    case 403:
        return "Your account cannot access OXA right now.";
    case 429:
        return "Too many sign-in attempts. Please try again later.";
    default:
        return "The account service could not complete the request. Please try again.";
    }
}

std::string caseDescription(HostedAuthTransportError::Case value) {
    switch (value) {
    case HostedAuthTransportError::Case::invalidConfiguration:
        return "The account service address is invalid.";
    case HostedAuthTransportError::Case::network:
        return "Could not reach the account service. Check your connection and try again.";
    case HostedAuthTransportError::Case::invalidResponse:
        // Leaves the switch for the shared return, which also ends the function for a value
        // outside the enumeration.
        break;
    }
    return "The account service returned an invalid response.";
}

// An optional text member: missing or null is none, another type fails the shape.
std::optional<std::string> optionalText(const Json& object, std::string_view key) {
    // The throw on a wrong type is what lets the caller reject the whole object form.
    const Json* value = json::find(object, key);
    if (!value) return std::nullopt;
    return json::asString(*value);
}

} // namespace

// An empty server message is stored as none, so that the session falls back to the status text
// instead of showing a blank one. An empty error code is kept as it is.
HostedAuthHTTPError::HostedAuthHTTPError(int64_t statusCode, std::optional<std::string> serverMessage,
                                         std::optional<std::string> errorCode, std::optional<std::string> requestID)
    : UserFacingError(statusDescription(statusCode)),
      statusCode_(statusCode),
      serverMessage_(serverMessage && serverMessage->empty() ? std::nullopt : std::move(serverMessage)),
      errorCode_(std::move(errorCode)),
      requestID_(std::move(requestID)) {}

// Tries the object form of "detail" first and the text form second. With {"detail": "Closed"} the
// object check throws, the exception is swallowed, and "Closed" becomes the message without a
// code.
HostedAuthHTTPError HostedAuthHTTPError::fromBody(int64_t statusCode, std::string_view body,
                                                  std::optional<std::string> requestID) {
    std::optional<std::string> message;
    std::optional<std::string> errorCode;
    std::optional<Json> document;
    try {
        document = json::parse(body);
    } catch (const std::exception&) {
        // Not JSON: neither message nor code.
    }
    bool objectDetail = false;
    // A body that is valid JSON but no object, such as an array, has no "detail" to look up and
    // gives neither value.
    if (document && document->is_object()) {
        try {
            const Json& detail = json::require(*document, "detail");
            json::requireObject(detail);
            // Both members are read into locals before either is used, so one of a wrong type
            // discards the other too: {"message": "Closed", "error_code": 5} gives neither.
            std::optional<std::string> objectMessage = optionalText(detail, "message");
            std::optional<std::string> objectCode = optionalText(detail, "error_code");
            objectDetail = true;
            message = std::move(objectMessage);
            errorCode = std::move(objectCode);
        } catch (const std::exception&) {
            // Not the object form.
        }
        if (!message) {
            const Json* detail = json::find(*document, "detail");
            if (detail && detail->is_string()) message = detail->get<std::string>();
        }
    }
    if (!objectDetail) errorCode.reset();
    return HostedAuthHTTPError(statusCode, std::move(message), std::move(errorCode), std::move(requestID));
}

bool HostedAuthHTTPError::isUpgradeRequired() const {
    // The code counts with any status, so a 400 with "upgrade_required" is also true; an absent
    // code compares unequal.
    return statusCode_ == 426 || errorCode_ == std::string(upgradeRequiredCode);
}

SessionFailure HostedAuthHTTPError::sessionFailure() const {
    const std::string message = serverMessage_ ? *serverMessage_ : description();
    return SessionFailure::make(statusCode_, errorCode_, message, requestID_, false, SessionFailure::Kind::api);
}

HostedAuthTransportError::HostedAuthTransportError(Case value)
    : UserFacingError(caseDescription(value)), value_(value) {}

SessionFailure HostedAuthTransportError::sessionFailure() const {
    // Only the network case sets the network flag. An invalid configuration has no kind of its own
    // and is reported as other, and no case has a status, code or request ID.
    const bool network = value_ == Case::network;
    const SessionFailure::Kind kind = network                            ? SessionFailure::Kind::network
                                      : value_ == Case::invalidResponse ? SessionFailure::Kind::invalidResponse
                                                                        : SessionFailure::Kind::other;
    return SessionFailure::make(std::nullopt, std::nullopt, description(), std::nullopt, network, kind);
}

} // namespace oxa
