#pragma once

#include <QUrl>

#include <string>

namespace oxa {

// What binds one hosted sign-in to the request that started it. The start page gets a random
// `state`, which the callback must bring back (a callback with any other state, or none, is not
// this sign-in's), and the PKCE challenge (S256) of a random `codeVerifier`, which only the
// redemption of this sign-in's code sends: a code that another page or process of the user
// obtained cannot be redeemed here, nor this one's elsewhere.
struct SignInRequestBinding {
    // 128 random bits, base64url without padding.
    std::string state;
    // 256 random bits, base64url without padding (43 characters, as PKCE wants).
    std::string codeVerifier;

    // From the system's secure random source.
    static SignInRequestBinding random();

    // base64url (no padding) of the SHA-256 of the verifier.
    std::string codeChallenge() const;
    // The start page with "state", "code_challenge" and "code_challenge_method" = "S256".
    QUrl startURL(QUrl startPage) const;
};

} // namespace oxa
