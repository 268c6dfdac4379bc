#pragma once

#include <optional>
#include <string>

namespace oxa {

// What a sign-out works with: the tokens and the user of the session it ends.
struct SessionCredentials {
    std::optional<std::string> refreshToken;
    std::optional<std::string> accessToken;
    std::optional<std::string> userID;

    friend bool operator==(const SessionCredentials&, const SessionCredentials&) = default;
};

// What the farewell of an ended session is given: whose it was, and an access token for it
// when one could be had.
struct SessionFarewell {
    std::optional<std::string> userID;
    std::optional<std::string> accessToken;

    friend bool operator==(const SessionFarewell&, const SessionFarewell&) = default;
};

} // namespace oxa
