#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// One description of any failed service call, as the session decides on it.
struct SessionFailure {
    // "network", "api", "invalid_response", "other".
    enum class Kind { network, api, invalidResponse, other };

    std::optional<int64_t> statusCode; // the HTTP status when the service answered
    std::optional<std::string> errorCode; // the service's snake_case code
    std::string message; // the sentence for the player
    std::optional<std::string> requestID;
    bool isTransientNetworkFailure = false;
    Kind kind = Kind::other;
    std::string diagnostic; // for logs and reports; the message unless the maker gives one

    // Field by field; without a diagnostic it is the message.
    static SessionFailure make(std::optional<int64_t> statusCode, std::optional<std::string> errorCode,
                               std::string message, std::optional<std::string> requestID,
                               bool isTransientNetworkFailure, Kind kind,
                               std::optional<std::string> diagnostic = std::nullopt);

    // The failure of any error: an error that describes itself (SessionFailureDescribing) as it
    // does; otherwise kind `other` without status, code or request id, whose message is the
    // error's own user-facing description trimmed of white space and line breaks, or "Something
    // went wrong. Please try again." when it has none or it is blank.
    static SessionFailure from(const std::exception& error);
    static SessionFailure from(const std::exception_ptr& error);

    friend bool operator==(const SessionFailure&, const SessionFailure&) = default;
};

std::string_view rawValue(SessionFailure::Kind kind);

// Implemented by the errors of service calls (the API client's, the hosted auth client's) to
// say how they read as a session failure.
class SessionFailureDescribing {
public:
    virtual ~SessionFailureDescribing() = default;
    virtual SessionFailure sessionFailure() const = 0;
};

} // namespace oxa
