/*
 * Moves one account session through its states and keeps memory, the stored refresh token and the
 * cached snapshot in step. Payloads from sign-in and refresh pass through authenticate, which
 * stores the token, into applyAuthentication, which updates memory, saves the snapshot and tells
 * the observer. Endings pass through end, which wipes memory before it waits for storage. Because
 * other operations can run during a co_await, results are checked against session_ before they are
 * applied. Failed refreshes go to SessionPolicy, which picks between a lock, an end and a kept
 * session. The farewell of a sign-out runs on copies, apart from the object.
 */
#include "application/session/SessionLifecycle.h"

#include "domain/account/ServiceErrorMonitoring.h"
#include "domain/account/SessionPolicy.h"
#include "domain/account/SessionSnapshot.h"

#include <stdexcept>
#include <variant>

namespace oxa {
namespace {

// Null and empty text both count as absent, so an empty token is never sent to the service or
// handed out.
bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

// Stands in for a failure that is no std::exception, so the observer always gets one.
class UnknownSessionError : public std::exception {
public:
    const char* what() const noexcept override { return "unknown error"; }
};

// The farewell of an ended session; it holds nothing of the lifecycle.
QCoro::Task<void> runFarewell(SessionCredentials credentials, std::shared_ptr<SessionAuthenticating> authenticator,
                              SessionLifecycle::Farewell farewell, std::shared_ptr<SessionTask> task) {
    // A refresh is worth its cost only when the farewell would otherwise go without an access
    // token. With one already held, the refresh token goes unused until the logout below.
    if (authenticator && present(credentials.refreshToken) && !present(credentials.accessToken)) {
        std::optional<AuthSessionPayload> payload;
        try {
            payload = co_await authenticator->refresh(*credentials.refreshToken);
        } catch (...) {
            // The farewell goes on with what it has.
        }
        // A payload for another user is ignored, so the farewell never pairs one user's ID with
        // another's token. With no user ID known, the payload supplies it.
        if (payload && (!credentials.userID || *credentials.userID == payload->user.id)) {
            credentials.accessToken = payload->accessToken;
            credentials.userID = payload->user.id;
            // The service may have rotated the token; the new one is the one to revoke.
            credentials.refreshToken = payload->refreshToken;
        }
    }
    // Built before the co_await: GCC 12 mishandles temporaries of a conditional inside one.
    SessionFarewell ended{credentials.userID, std::nullopt};
    // An empty access token is passed on as none, so the farewell has just one case to test for.
    if (present(credentials.accessToken)) ended.accessToken = credentials.accessToken;
    try {
        co_await farewell(std::move(ended));
    } catch (...) {
        // A farewell must not fail; if it does, the revocation still follows.
    }
    // Revocation comes after the farewell has finished with the access token. It uses the rotated
    // refresh token when the refresh above succeeded, and the original one otherwise.
    if (authenticator && present(credentials.refreshToken)) {
        try {
            co_await authenticator->logout(*credentials.refreshToken);
        } catch (...) {
            // The token is already gone on this side; the service lets it expire.
        }
    }
    // Reached whether or not the steps above failed, since their exceptions are caught; whoever
    // waits on the task is therefore released.
    task->finish();
}

} // namespace

std::shared_ptr<SessionLifecycle> SessionLifecycle::make(std::shared_ptr<SessionRefreshTokenStoring> refreshTokens,
                                                         std::shared_ptr<SessionSnapshotCaching> snapshots, Now now) {
    // The constructor is private, so std::make_shared could not call it. Shared ownership is
    // required because the operations call shared_from_this.
    return std::shared_ptr<SessionLifecycle>(
        new SessionLifecycle(std::move(refreshTokens), std::move(snapshots), std::move(now)));
}

SessionLifecycle::SessionLifecycle(std::shared_ptr<SessionRefreshTokenStoring> refreshTokens,
                                   std::shared_ptr<SessionSnapshotCaching> snapshots, Now now)
    : refreshTokens_(std::move(refreshTokens)),
      snapshots_(std::move(snapshots)),
      now_(std::move(now)),
      session_(Uuid::random()) {}

// The phase and the user are tested together, so callers that get true may dereference user_
// without a further check.
bool SessionLifecycle::isAuthenticated() const { return phase_.isAuthenticated() && user_.has_value(); }

std::optional<SessionOwner> SessionLifecycle::currentOwner() const {
    if (!isAuthenticated()) return std::nullopt;
    return SessionOwner{user_->id, session_};
}

bool SessionLifecycle::isCurrentOwner(const SessionOwner& owner) const {
    // isAuthenticated stands before the user comparison because it guards the dereference.
    // Comparing the session as well as the user matters: after a sign-out and a new sign-in as the
    // same user, the user ID matches but the session does not, and the old owner is refused.
    return owner.session == session_ && isAuthenticated() && user_->id == owner.userID;
}

QCoro::Task<bool> SessionLifecycle::bootstrap() {
    const auto self = shared_from_this();
    const Uuid session = session_;
    const std::optional<std::string> token = co_await refreshTokens_->refreshToken();
    // A sign-in or an end ran while the store was being read and renewed session_; its state must
    // not be overwritten by the older token.
    if (session_ != session) co_return false;

    const SessionPolicy::Launch launch = SessionPolicy::launch(token, snapshots_->load());
    const auto* open = std::get_if<SessionPolicy::Launch::OpenFromCache>(&launch.value);
    if (!open) {
        // Goes through the full end rather than just setting the phase, so a token without a
        // usable snapshot, or the reverse, is not left behind for the next launch.
        co_await end(SessionEndReason::signedOut());
        co_return false;
    }
    // Must run before the tokens are set and the observer is told, since it may renew session_ and
    // the owner seen from then on has to be the final one.
    adopt(open->snapshot.user);
    refreshToken_ = open->refreshToken;
    // The token was just read from the store, so a later payload carrying the same token skips the
    // write in authenticate.
    persistedRefreshToken_ = open->refreshToken;
    // Only the refresh token survives a launch. Until a refresh succeeds, accessToken finds
    // nothing held and starts one.
    accessToken_.reset();
    lastSyncAt_ = open->snapshot.lastSyncAt;
    lastSyncError_.reset();
    phase_ = SessionPhase::authenticated();
    notifyUpdate();
    co_return true;
}

QCoro::Task<void> SessionLifecycle::refresh(SessionRefreshOrigin origin) {
    const auto self = shared_from_this();
    // Joins the refresh in flight, or starts one.
    std::shared_ptr<SessionTask> task = refreshTask_;
    if (!task) {
        task = std::make_shared<SessionTask>();
        // Published before performRefresh runs: a QCoro task starts at once and may finish before
        // it returns, and finishRefresh then has to find this task here to clear it.
        refreshTask_ = task;
        // The returned coroutine is dropped on purpose; it runs on by itself, and callers wait on
        // the shared task instead. That lets several callers wait for one refresh.
        performRefresh(weak_from_this(), origin, task);
    }
    // The local copy keeps the task alive even when refreshTask_ has already been cleared.
    co_await task;
}

QCoro::Task<void> SessionLifecycle::performRefresh(std::weak_ptr<SessionLifecycle> lifecycle,
                                                   SessionRefreshOrigin origin, std::shared_ptr<SessionTask> task) {
    std::shared_ptr<SessionAuthenticating> authenticator;
    std::optional<std::string> refreshToken;
    Uuid session;
    // Copies what the request needs and lets go of the lifecycle at the end of this block, so a
    // slow answer does not prolong its life.
    if (const auto self = lifecycle.lock()) {
        authenticator = self->authenticator_;
        refreshToken = self->refreshToken_;
        session = self->session_;
        if (!authenticator || !present(refreshToken)) {
            // Without an authenticator or a token there is nothing to ask, which is not treated as
            // a failure: the session stays as it is and the observer hears nothing.
            self->finishRefresh(task);
            co_return;
        }
    } else {
        task->finish();
        co_return;
    }

    // The lifecycle is not held while the service answers.
    std::optional<AuthSessionPayload> payload;
    std::exception_ptr error;
    try {
        payload = co_await authenticator->refresh(*refreshToken);
    } catch (...) {
        error = std::current_exception();
    }

    const auto self = lifecycle.lock();
    if (!self) {
        // With the lifecycle gone there is no refreshTask_ to clear, but callers may still wait on
        // the task.
        task->finish();
        co_return;
    }
    // Success and failure are both dropped once the session changed. A late 401 for an old token
    // must not end a session that began after it was sent.
    if (self->session_ == session && !task->isFinished()) {
        const SessionAuthenticationOrigin applied = origin == SessionRefreshOrigin::restore
                                                        ? SessionAuthenticationOrigin::restore
                                                        : SessionAuthenticationOrigin::refresh;
        // Exactly one of payload and error is set here. The task gets a name before it is awaited,
        // which keeps the conditional out of the co_await expression.
        QCoro::Task<void> applying = payload ? self->authenticate(std::move(*payload), applied)
                                             : self->refreshFailed(error, origin);
        co_await applying;
    }
    self->finishRefresh(task);
}

QCoro::Task<void> SessionLifecycle::refreshFailed(std::exception_ptr error, SessionRefreshOrigin origin) {
    const auto self = shared_from_this();
    const SessionFailure failure = SessionFailure::from(error);
    if (observer_) {
        const bool background = origin == SessionRefreshOrigin::backgroundRefresh;
        try {
            // An exception_ptr cannot be inspected directly, so it is thrown again to reach the
            // std::exception the observer expects.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            // The observer is told before the outcome is applied, so it still sees the phase and
            // user that the failed refresh belonged to.
            observer_->lifecycleDidFail(*this, e, failure, origin, ServiceErrorMonitoring::report(e, failure, background));
        } catch (...) {
            const UnknownSessionError unknown;
            observer_->lifecycleDidFail(*this, unknown, failure, origin,
                                        ServiceErrorMonitoring::report(unknown, failure, background));
        }
    }
    const SessionPolicy::RefreshFailureOutcome outcome = SessionPolicy::refreshFailureOutcome(failure);
    if (const auto* lock = std::get_if<SessionPolicy::RefreshFailureOutcome::LockAccount>(&outcome.value)) {
        co_await end(SessionEndReason::locked(lock->message));
    } else if (std::holds_alternative<SessionPolicy::RefreshFailureOutcome::EndSession>(outcome.value)) {
        co_await end(SessionEndReason::expired());
    } else {
        lastSyncError_ = std::get<SessionPolicy::RefreshFailureOutcome::KeepSession>(outcome.value).lastSyncError;
        // A kept session retains its tokens, user and last sync time; just the error text changes.
        notifyUpdate();
    }
}

void SessionLifecycle::finishRefresh(const std::shared_ptr<SessionTask>& task) {
    // After a reset another refresh may already be registered. Comparing first keeps an old one
    // from clearing it, which would let a second refresh run beside it.
    if (refreshTask_ == task) refreshTask_.reset();
    task->finish();
}

QCoro::Task<void> SessionLifecycle::authenticate(AuthSessionPayload payload, SessionAuthenticationOrigin origin) {
    const auto self = shared_from_this();
    const Uuid session = session_;
    // An empty optional differs from any token, so the first sign-in writes. A refresh that
    // returns the token already kept does not.
    if (persistedRefreshToken_ != payload.refreshToken) {
        const bool stored = co_await refreshTokens_->saveRefreshToken(payload.refreshToken);
        if (session_ != session) co_return;
        if (stored) persistedRefreshToken_ = payload.refreshToken;
        // The session still works for this run; the next payload offers its token again.
        else if (observer_) observer_->lifecycleCouldNotKeepSession(*this);
    }
    if (session_ != session) co_return;
    applyAuthentication(payload, origin);
}

void SessionLifecycle::applyAuthentication(const AuthSessionPayload& payload, SessionAuthenticationOrigin origin) {
    // Read before adopt and the phase change below, which overwrite the user and the state that
    // the tracking decision compares with.
    const std::optional<std::string> previousUserID = user_ ? std::optional(user_->id) : std::nullopt;
    const bool shouldTrack =
        SessionPolicy::shouldTrackAuthentication(origin, isAuthenticated(), previousUserID, payload.user.id);
    adopt(payload.user);
    accessToken_ = payload.accessToken;
    refreshToken_ = payload.refreshToken;
    // The clock is read once, so the cached snapshot and lastSyncAt_ carry the same time.
    const SessionSnapshot snapshot{payload.user, now_()};
    snapshots_->save(snapshot);
    lastSyncAt_ = snapshot.lastSyncAt;
    lastSyncError_.reset();
    phase_ = SessionPhase::authenticated();
    // The observer is called after memory is complete, first about the state and then about the
    // authentication, so it can read the new user and tokens in both calls.
    notifyUpdate();
    if (observer_) observer_->lifecycleDidAuthenticate(*this, payload.user, origin, shouldTrack);
}

bool SessionLifecycle::replaceUser(const SessionUser& user, const SessionOwner& owner) {
    // Both tests are needed: the owner must still be current, and the record must describe that
    // owner's user. Otherwise a late answer could put another user into this session.
    if (!isCurrentOwner(owner) || user.id != owner.userID) return false;
    // Changing a record is not a sync, so the earlier sync time is kept; the present time fills in
    // only when there was none.
    const SessionSnapshot snapshot{user, lastSyncAt_ ? *lastSyncAt_ : now_()};
    snapshots_->save(snapshot);
    user_ = user;
    lastSyncAt_ = snapshot.lastSyncAt;
    lastSyncError_.reset();
    notifyUpdate();
    return true;
}

bool SessionLifecycle::applyProfile(const SessionUser& user, const SessionOwner& owner) {
    if (!isCurrentOwner(owner) || user.id != owner.userID || !present(accessToken_) || !present(refreshToken_))
        return false;
    // The payload holds copies of the tokens, so assigning them back is harmless. The user ID is
    // unchanged, so adopt keeps the session identity and existing owners stay valid.
    applyAuthentication(AuthSessionPayload{*accessToken_, *refreshToken_, "Bearer", user},
                        SessionAuthenticationOrigin::profileRefresh);
    return true;
}

QCoro::Task<void> SessionLifecycle::end(SessionEndReason reason) {
    const auto self = shared_from_this();
    // Saved before reset clears the user, because the observer is told at the end whose session it
    // was.
    const std::optional<std::string> endedUserID = user_ ? std::optional(user_->id) : std::nullopt;
    reset();
    // Has to follow reset, which sets the phase to signed out.
    if (const auto* locked = std::get_if<SessionEndReason::Locked>(&reason.value))
        phase_ = SessionPhase::locked(locked->message);
    // Memory is already cleared before the first suspension, so the observer sees the end at once
    // and does not wait for the token store.
    notifyUpdate();
    snapshots_->clear();
    co_await refreshTokens_->clearRefreshToken();
    if (observer_) observer_->lifecycleDidEnd(*this, reason, endedUserID);
}

QCoro::Task<std::shared_ptr<SessionTask>> SessionLifecycle::signOut(std::optional<SessionCredentials> credentials,
                                                                    Farewell farewell) {
    const auto self = shared_from_this();
    // Copied before end, which wipes these fields. The farewell would otherwise have no token to
    // revoke.
    SessionCredentials ended =
        credentials ? *credentials
                    : SessionCredentials{refreshToken_, accessToken_,
                                         user_ ? std::optional(user_->id) : std::nullopt};
    co_await end(SessionEndReason::signedOut());
    auto task = std::make_shared<SessionTask>();
    // Starts at once and is not awaited, so signing out does not wait for the network.
    runFarewell(std::move(ended), authenticator_, std::move(farewell), task);
    co_return task;
}

void SessionLifecycle::reset() {
    // Renewed first, so that whatever resumes when the running refresh is finished below already
    // fails its owner check.
    session_ = Uuid::random();
    // Whoever waits for the refresh goes on at once; its answer, when it comes, finds another
    // session and is dropped.
    if (const std::shared_ptr<SessionTask> running = std::exchange(refreshTask_, nullptr)) running->finish();
    accessToken_.reset();
    refreshToken_.reset();
    persistedRefreshToken_.reset();
    user_.reset();
    lastSyncAt_.reset();
    lastSyncError_.reset();
    phase_ = SessionPhase::signedOut();
}

void SessionLifecycle::clearLock() {
    // Any other phase is left alone; without this test an open session would be marked signed out
    // while its user and tokens stayed.
    if (!phase_.isLocked()) return;
    phase_ = SessionPhase::signedOut();
    notifyUpdate();
}

QCoro::Task<std::optional<std::string>> SessionLifecycle::accessToken(SessionOwner owner) {
    const auto self = shared_from_this();
    if (!isCurrentOwner(owner)) co_return std::nullopt;
    if (present(accessToken_)) co_return heldAccessToken();
    co_await refresh(SessionRefreshOrigin::backgroundRefresh);
    // The owner is checked again because the refresh may have ended the session, or another user
    // may have signed in while it ran.
    if (isCurrentOwner(owner) && present(accessToken_)) co_return heldAccessToken();
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::string>> SessionLifecycle::refreshedAccessToken(SessionOwner owner) {
    const auto self = shared_from_this();
    if (!isCurrentOwner(owner)) co_return std::nullopt;
    co_await refresh(SessionRefreshOrigin::backgroundRefresh);
    if (isCurrentOwner(owner) && present(accessToken_)) co_return heldAccessToken();
    co_return std::nullopt;
}

std::optional<std::string> SessionLifecycle::currentAccessToken(const std::string& userID) const {
    const std::optional<SessionOwner> owner = currentOwner();
    if (owner && owner->userID == userID && present(accessToken_)) return accessToken_;
    return std::nullopt;
}

QCoro::Task<APIResponse> SessionLifecycle::withAuthorization(bool retryOnUnauthorized,
                                                            APIClientError unauthorizedError, Operation operation) {
    // The error is kept as a value and turned into an exception_ptr only when authorisation fails,
    // as the template expects a factory.
    std::function<std::exception_ptr()> unauthorized = [error = std::move(unauthorizedError)] {
        return std::make_exception_ptr(error);
    };
    std::function<void()> beforeRetry = [] {};
    const std::optional<SessionOwner> owner; // the current one
    co_return co_await withAuthorization<APIResponse>(owner, retryOnUnauthorized, std::move(unauthorized),
                                                      std::move(beforeRetry), std::move(operation));
}

std::optional<std::string> SessionLifecycle::heldAccessToken() const {
    // A copy: QCoro's co_return moves from any non-const lvalue it is given.
    return accessToken_;
}

void SessionLifecycle::adopt(const SessionUser& user) {
    // Another user, or the first one, is a new session: owners taken before no longer match.
    if (!user_ || user_->id != user.id) session_ = Uuid::random();
    user_ = user;
}

void SessionLifecycle::notifyUpdate() {
    if (observer_) observer_->lifecycleDidUpdate(*this);
}

} // namespace oxa
