#pragma once

#include "domain/account/SessionUser.h"

#include <string>

namespace oxa {

// The service's answer to a redeemed sign-in code or an exchanged refresh token: new tokens and
// the user they belong to. Every key is required ("access_token", "refresh_token",
// "token_type", "user"); the token type is carried but not used.
struct AuthSessionPayload {
    std::string accessToken;
    std::string refreshToken;
    std::string tokenType;
    SessionUser user;

    friend bool operator==(const AuthSessionPayload&, const AuthSessionPayload&) = default;
};

void to_json(Json& json, const AuthSessionPayload& value);
void from_json(const Json& json, AuthSessionPayload& value);

} // namespace oxa
