#pragma once

#include <optional>
#include <string>

namespace oxa {

// One request of the account service, as the hosted auth client builds it for a transport.
struct HostedAuthRequest {
    std::string path;                // relative to the transport's base, no leading "/": "auth/redeem"
    std::string method;              // "GET", "POST" or "PATCH"
    std::optional<std::string> body; // JSON text
    bool requiresAuth = false;       // carries the signed-in user's access token
    bool retryOnUnauthorized = false; // a 401 may be retried once with a refreshed token

    friend bool operator==(const HostedAuthRequest&, const HostedAuthRequest&) = default;
};

} // namespace oxa
