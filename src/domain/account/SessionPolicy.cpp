/*
 * Holds the session's decisions as functions without state: each looks only at its arguments and
 * returns a value describing what to do, leaving the caller to carry it out.
 */
#include "domain/account/SessionPolicy.h"

namespace oxa::SessionPolicy {

Launch launch(const std::optional<std::string>& refreshToken, const std::optional<SessionSnapshot>& snapshot) {
    if (snapshot && refreshToken && !refreshToken->empty())
        return {Launch::OpenFromCache{*snapshot, *refreshToken}};
    return {Launch::SignedOut{}};
}

RefreshFailureOutcome refreshFailureOutcome(const SessionFailure& failure) {
    // An absent status compares unequal to any number, so a failure without an answer passes both
    // tests and keeps the session, as a 500 does.
    if (failure.statusCode == 401) return {RefreshFailureOutcome::EndSession{}};
    if (failure.statusCode == 403) return {RefreshFailureOutcome::LockAccount{failure.message}};
    return {RefreshFailureOutcome::KeepSession{failure.message}};
}

bool isUnauthorized(const std::exception& error) { return SessionFailure::from(error).statusCode == 401; }

bool shouldTrackAuthentication(SessionAuthenticationOrigin origin, bool wasAuthenticated,
                               const std::optional<std::string>& previousUserID, const std::string& newUserID) {
    // With previous and new user "u1" while authenticated, `refresh` gives false but `restore`
    // gives true; with new user "u2", `refresh` gives true as well.
    const bool sameUserAgain = wasAuthenticated && previousUserID && *previousUserID == newUserID;
    const bool reapplied =
        origin == SessionAuthenticationOrigin::refresh || origin == SessionAuthenticationOrigin::profileRefresh;
    return !(sameUserAgain && reapplied);
}

} // namespace oxa::SessionPolicy
