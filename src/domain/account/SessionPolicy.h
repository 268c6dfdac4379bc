#pragma once

#include "domain/account/SessionAuthenticationOrigin.h"
#include "domain/account/SessionFailure.h"
#include "domain/account/SessionSnapshot.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace oxa::SessionPolicy {

// What the launch does with the stored credentials.
struct Launch {
    struct OpenFromCache {
        SessionSnapshot snapshot;
        std::string refreshToken;
        friend bool operator==(const OpenFromCache&, const OpenFromCache&) = default;
    };
    struct SignedOut {
        friend bool operator==(const SignedOut&, const SignedOut&) = default;
    };

    std::variant<OpenFromCache, SignedOut> value;

    friend bool operator==(const Launch&, const Launch&) = default;
};

// What a failed token refresh does to the session.
struct RefreshFailureOutcome {
    struct LockAccount {
        std::string message;
        friend bool operator==(const LockAccount&, const LockAccount&) = default;
    };
    struct KeepSession {
        std::string lastSyncError;
        friend bool operator==(const KeepSession&, const KeepSession&) = default;
    };
    struct EndSession {
        friend bool operator==(const EndSession&, const EndSession&) = default;
    };

    std::variant<LockAccount, KeepSession, EndSession> value;

    friend bool operator==(const RefreshFailureOutcome&, const RefreshFailureOutcome&) = default;
};

// Open from the cache only with a snapshot and a non-empty token; anything less is signed out.
Launch launch(const std::optional<std::string>& refreshToken, const std::optional<SessionSnapshot>& snapshot);

// 401 ends the session, 403 locks the account with the failure's message, anything else (no
// status included) keeps the session with the message as its last sync error.
RefreshFailureOutcome refreshFailureOutcome(const SessionFailure& failure);

// Whether the error's session failure has the status 401.
bool isUnauthorized(const std::exception& error);

// False only when the same signed-in user is re-authenticated by a refresh or a profile change;
// a sign-in, a restore or any change of user is worth tracking.
bool shouldTrackAuthentication(SessionAuthenticationOrigin origin, bool wasAuthenticated,
                               const std::optional<std::string>& previousUserID, const std::string& newUserID);

} // namespace oxa::SessionPolicy
