#pragma once

#include <optional>
#include <string>

namespace oxa {

// What the error reporter is given when a session refresh or restore fails.
struct SessionErrorReport {
    std::string operation; // "auth.session_refresh" or "auth.session_restore"
    std::string errorType; // the error's type name without namespaces, "APIClientError"
    std::optional<std::string> requestID;
    std::optional<std::string> errorKind; // "network", "api", "invalid_response"; none for `other`
    std::optional<std::string> diagnostic; // at most 200 characters; none for `other`

    friend bool operator==(const SessionErrorReport&, const SessionErrorReport&) = default;
};

} // namespace oxa
