#pragma once

#include "application/session/SessionAuthenticating.h"
#include "application/session/SessionCredentials.h"
#include "application/session/SessionLifecycleObserving.h"
#include "application/session/SessionRefreshTokenStoring.h"
#include "application/session/SessionSnapshotCaching.h"
#include "application/session/SessionTask.h"
#include "application/service/APIAuthorizing.h"
#include "domain/account/AuthSessionPayload.h"
#include "domain/account/SessionEndReason.h"
#include "domain/account/SessionFailure.h"
#include "domain/account/SessionOwner.h"
#include "domain/account/SessionPhase.h"
#include "domain/account/SessionRefreshOrigin.h"
#include "domain/account/SessionUser.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace oxa {

// The one holder of the account session: its phase, the signed-in user, the tokens, the last
// successful and failed sync. It opens the session at launch from the stored refresh token and
// the cached snapshot, refreshes the tokens one refresh at a time, applies the payloads of
// sign-in and refresh, and ends the session on sign-out, expiry or a lock.
//
// Every operation runs on the main thread. The session's identity (`SessionOwner`) is renewed
// whenever another user (or none) takes over and whenever the session ends. Every operation
// that applies a result remembers the identity before it suspends and drops the result when it
// changed meanwhile: that check, not a lock, keeps a late answer from overwriting a newer
// session.
//
// It also hands out access tokens, always for an owner, so that a token or an answer of an
// ended or replaced session never reaches another: callers that find no token share one
// refresh.
//
// Made only through `make`, as a shared object: the refresh in flight holds it weakly, and the
// API client, which authorises its calls through it, holds it weakly too.
class SessionLifecycle final : public APIAuthorizing, public std::enable_shared_from_this<SessionLifecycle> {
public:
    using Now = std::function<Date()>;
    // Called with the ended session's user and access token; must not fail.
    using Farewell = std::function<QCoro::Task<void>(SessionFarewell)>;

    static std::shared_ptr<SessionLifecycle> make(std::shared_ptr<SessionRefreshTokenStoring> refreshTokens,
                                                  std::shared_ptr<SessionSnapshotCaching> snapshots, Now now);

    SessionLifecycle(const SessionLifecycle&) = delete;
    SessionLifecycle& operator=(const SessionLifecycle&) = delete;

    const SessionPhase& phase() const { return phase_; }
    const std::optional<SessionUser>& user() const { return user_; }
    const std::optional<Date>& lastSyncAt() const { return lastSyncAt_; }
    const std::optional<std::string>& lastSyncError() const { return lastSyncError_; }
    const std::optional<std::string>& accessToken() const { return accessToken_; }
    const std::optional<std::string>& refreshToken() const { return refreshToken_; }

    const std::shared_ptr<SessionAuthenticating>& authenticator() const { return authenticator_; }
    void setAuthenticator(std::shared_ptr<SessionAuthenticating> authenticator) {
        authenticator_ = std::move(authenticator);
    }
    // Held weakly: the observer clears itself when it goes away.
    SessionLifecycleObserving* observer() const { return observer_; }
    void setObserver(SessionLifecycleObserving* observer) { observer_ = observer; }

    bool isAuthenticated() const;
    std::optional<SessionOwner> currentOwner() const;
    bool isCurrentOwner(const SessionOwner& owner) const;

    // Decides the launch: opens the session offline from the stored token and the cached
    // snapshot (true), or ends it signed out, clearing both (false). A sign-in or an end that
    // completes while the token is read wins: the answer is then false and nothing changes.
    QCoro::Task<bool> bootstrap();

    // One refresh of the tokens; a caller that finds one in flight waits for it instead. Never
    // fails: a failure goes to the observer and ends, locks or keeps the session.
    QCoro::Task<void> refresh(SessionRefreshOrigin origin);

    // Keeps the payload's refresh token (when it is not the one already kept), then applies the
    // payload unless the session changed meanwhile.
    QCoro::Task<void> authenticate(AuthSessionPayload payload, SessionAuthenticationOrigin origin);
    // Applies a payload at once: tokens, user, snapshot, last sync now; a new session identity
    // when the user changes.
    void applyAuthentication(const AuthSessionPayload& payload, SessionAuthenticationOrigin origin);
    // Adopts a changed record of the current user while `owner` is current; the tokens and the
    // session identity stay.
    bool replaceUser(const SessionUser& user, const SessionOwner& owner);
    // Re-applies the current tokens with a new record of the user while `owner` is current.
    bool applyProfile(const SessionUser& user, const SessionOwner& owner);

    // Ends the session: everything in memory, the snapshot and the stored token are cleared.
    QCoro::Task<void> end(SessionEndReason reason);
    // Ends the session as signed out and starts its farewell: a refresh when no access token is
    // held, then `farewell` with the user and token, then the token's revocation at the
    // service. Returns once the session has ended, with the farewell still running; the
    // returned task is over when the farewell is.
    QCoro::Task<std::shared_ptr<SessionTask>> signOut(std::optional<SessionCredentials> credentials,
                                                      Farewell farewell);
    // Forgets everything and cancels the refresh in flight; tells nobody, touches no storage.
    void reset();
    // A locked account goes back to signed out.
    void clearLock();

    // An access token of the session `owner` names: the one held, or one got by a refresh.
    // None when the owner is not (or no longer) current or no token can be had.
    QCoro::Task<std::optional<std::string>> accessToken(SessionOwner owner);
    // The same after a refresh, whatever token is held.
    QCoro::Task<std::optional<std::string>> refreshedAccessToken(SessionOwner owner);
    // The token held for this user, without waiting and without a refresh.
    std::optional<std::string> currentAccessToken(const std::string& userID) const;

    // Runs `operation` with an access token of `owner` (the current owner when none is
    // given). When it fails with a 401 and `retryOnUnauthorized` is set, the token is refreshed
    // and `operation` runs once more after `beforeRetry`; that second failure passes on
    // unchanged. No usable session, no token, or a result that arrives after the session ended
    // or changed user fail with `unauthorizedError()`; other failures pass on unchanged.
    template <class T>
    QCoro::Task<T> withAuthorization(std::optional<SessionOwner> owner, bool retryOnUnauthorized,
                                     std::function<std::exception_ptr()> unauthorizedError,
                                     std::function<void()> beforeRetry,
                                     std::function<QCoro::Task<T>(std::string)> operation);

    // The API client's calls: for the current owner, with its own missing-token error and
    // nothing to do before the retry.
    QCoro::Task<APIResponse> withAuthorization(bool retryOnUnauthorized, APIClientError unauthorizedError,
                                               Operation operation) override;

private:
    SessionLifecycle(std::shared_ptr<SessionRefreshTokenStoring> refreshTokens,
                     std::shared_ptr<SessionSnapshotCaching> snapshots, Now now);

    static QCoro::Task<void> performRefresh(std::weak_ptr<SessionLifecycle> lifecycle, SessionRefreshOrigin origin,
                                            std::shared_ptr<SessionTask> task);
    QCoro::Task<void> refreshFailed(std::exception_ptr error, SessionRefreshOrigin origin);
    void finishRefresh(const std::shared_ptr<SessionTask>& task);
    std::optional<std::string> heldAccessToken() const;
    void adopt(const SessionUser& user);
    void notifyUpdate();

    SessionPhase phase_ = SessionPhase::restoring();
    std::optional<SessionUser> user_;
    std::optional<Date> lastSyncAt_;
    std::optional<std::string> lastSyncError_;
    std::optional<std::string> accessToken_;
    std::optional<std::string> refreshToken_;
    std::shared_ptr<SessionAuthenticating> authenticator_;
    SessionLifecycleObserving* observer_ = nullptr;
    std::shared_ptr<SessionRefreshTokenStoring> refreshTokens_;
    std::shared_ptr<SessionSnapshotCaching> snapshots_;
    Now now_;
    // The refresh token last known to be in the store; only saves a repeated write.
    std::optional<std::string> persistedRefreshToken_;
    std::shared_ptr<SessionTask> refreshTask_;
    Uuid session_;
};

template <class T>
QCoro::Task<T> SessionLifecycle::withAuthorization(std::optional<SessionOwner> owner, bool retryOnUnauthorized,
                                                   std::function<std::exception_ptr()> unauthorizedError,
                                                   std::function<void()> beforeRetry,
                                                   std::function<QCoro::Task<T>(std::string)> operation) {
    static_assert(!std::is_void_v<T>, "an authorised operation gives a result");
    const auto self = shared_from_this();
    if (!owner) owner = currentOwner();
    if (!owner) std::rethrow_exception(unauthorizedError());
    const std::optional<std::string> token = co_await accessToken(*owner);
    if (!token) std::rethrow_exception(unauthorizedError());

    std::optional<T> result;
    std::exception_ptr failure;
    try {
        result.emplace(co_await operation(*token));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (!retryOnUnauthorized || SessionFailure::from(failure).statusCode != 401) std::rethrow_exception(failure);
        const std::optional<std::string> refreshed = co_await refreshedAccessToken(*owner);
        if (!refreshed) std::rethrow_exception(unauthorizedError());
        beforeRetry();
        result.emplace(co_await operation(*refreshed));
    }
    // An answer fetched for a session that has since ended or changed user never reaches the
    // new one.
    if (!isCurrentOwner(*owner)) std::rethrow_exception(unauthorizedError());
    co_return std::move(*result);
}

} // namespace oxa
