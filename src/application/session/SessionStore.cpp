/*
 * Connects the session lifecycle to the Qt side: it mirrors the lifecycle's state into members,
 * announces changes by signals, and passes sign-in, sign-out and renaming to the service. As the
 * lifecycle's observer it also turns session events into telemetry and captured errors. Its
 * coroutines keep the service and lifecycle alive through local shared pointers, while a QPointer
 * tells them whether the store itself still exists. configure has to run before sign-in or
 * renaming can have an effect.
 */
#include "application/session/SessionStore.h"

#include "application/service/ServiceErrorDetails.h"
#include "application/service/ServiceErrorMessages.h"
#include "domain/account/DisplayName.h"

#include <QPointer>

namespace oxa {
namespace {

// Stands in for a failure that is no std::exception, so it can still be captured.
class UnknownSignInError : public std::exception {
public:
    const char* what() const noexcept override { return "unknown error"; }
};

void capture(const std::weak_ptr<ErrorReporting>& reporter, const std::exception& error, std::string operation) {
    // The reporter is held weakly, so once it is gone a capture does nothing.
    if (const auto errors = reporter.lock()) errors->capture(error, ErrorReportContext{std::move(operation), apiRequestID(error), {}, {}});
}

} // namespace

SessionStore::SessionStore(std::shared_ptr<SessionRefreshTokenStoring> refreshTokenStore,
                           std::shared_ptr<SessionSnapshotCaching> snapshotCache, SessionLifecycle::Now now,
                           QObject* parent)
    : QObject(parent),
      lifecycle_(SessionLifecycle::make(std::move(refreshTokenStore), std::move(snapshotCache), std::move(now))) {
    // The lifecycle keeps a plain pointer to this store, which is why the destructor has to take
    // it back.
    lifecycle_->setObserver(this);
}

// A running coroutine can hold the lifecycle longer than the store lives. Clearing the pointer
// stops it from calling a destroyed observer.
SessionStore::~SessionStore() { lifecycle_->setObserver(nullptr); }

bool SessionStore::isAdmin() const { return user_ && user_->role == "admin"; }

void SessionStore::configure(std::shared_ptr<AuthServicing> authService, std::weak_ptr<SessionTelemetry> telemetry,
                             std::weak_ptr<ErrorReporting> errorReporter) {
    authService_ = std::move(authService);
    telemetry_ = std::move(telemetry);
    errorReporter_ = std::move(errorReporter);
    // The same service signs in and serves as the lifecycle's authenticator for refresh and
    // logout.
    lifecycle_->setAuthenticator(authService_);
}

QCoro::Task<void> SessionStore::bootstrapIfNeeded() {
    if (hasBootstrapped_) co_return;
    // Before anything is awaited, so a second call meanwhile returns at once.
    hasBootstrapped_ = true;
    // The local copy lets the launch finish even if the store is destroyed meanwhile; nothing
    // after the first await touches a member.
    const std::shared_ptr<SessionLifecycle> lifecycle = lifecycle_;
    const bool opened = co_await lifecycle->bootstrap();
    // The session opened from the cache has no access token yet, so it is refreshed straight away.
    // The restore origin makes a failure here count as a failed restore.
    if (opened) co_await lifecycle->refresh(SessionRefreshOrigin::restore);
}

QCoro::Task<void> SessionStore::signIn() {
    const std::shared_ptr<AuthServicing> authService = authService_;
    if (!authService) co_return;
    if (const auto telemetry = telemetry_.lock()) telemetry->trackAuthSubmit();

    const QPointer<SessionStore> self(this);
    const std::shared_ptr<SessionLifecycle> lifecycle = lifecycle_;
    std::optional<AuthSessionPayload> payload;
    std::exception_ptr failure;
    try {
        payload = co_await authService->signIn();
    } catch (...) {
        failure = std::current_exception();
    }
    // The members below may no longer exist after the wait, so the store is checked before any is
    // used. A payload that arrives too late is dropped.
    if (!self) co_return;
    if (payload) {
        if (const auto telemetry = telemetry_.lock()) telemetry->trackAuthSuccess();
        // The lifecycle does the rest: it stores the token, applies the user and calls back into
        // lifecycleDidUpdate and lifecycleDidAuthenticate.
        QCoro::Task<void> authenticating =
            lifecycle->authenticate(std::move(*payload), SessionAuthenticationOrigin::signIn);
        co_await authenticating;
        co_return;
    }
    try {
        // Thrown again to tell apart a cancelled sign-in, a std::exception with a code and request
        // ID, and anything else.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        // The player closed the page: nothing to report.
        if (isAuthenticationCancelled(error)) co_return;
        if (const auto telemetry = telemetry_.lock()) telemetry->trackAuthFailure(apiErrorCode(error), apiRequestID(error));
        capture(errorReporter_, error, "auth.sign_in");
    } catch (...) {
        if (const auto telemetry = telemetry_.lock()) telemetry->trackAuthFailure(std::nullopt, std::nullopt);
        capture(errorReporter_, UnknownSignInError(), "auth.sign_in");
    }
    // Once recorded, the failure still goes to the caller. A cancelled sign-in has returned
    // normally above, so the caller cannot tell it from a success by the absence of an exception.
    std::rethrow_exception(failure);
}

QCoro::Task<void> SessionStore::signOut() {
    const std::shared_ptr<SessionTelemetry> telemetry = telemetry_.lock();
    // Tracked before the session ends, so that the event is there when the farewell delivers what
    // is pending.
    if (telemetry) telemetry->trackSignedOut();
    const QPointer<SessionStore> self(this);
    const std::shared_ptr<SessionLifecycle> lifecycle = lifecycle_;
    // The farewell holds the reporter of this moment until it has run.
    SessionLifecycle::Farewell farewell = [telemetry](SessionFarewell ended) -> QCoro::Task<void> {
        // The captured telemetry lives in the closure, not in this coroutine's frame. That holds
        // because the lifecycle's farewell keeps the closure until this has been awaited.
        if (!ended.userID || !telemetry) co_return;
        co_await telemetry->deliverPending(*ended.userID, ended.accessToken);
    };
    // With no credentials given, the lifecycle takes those it holds itself.
    QCoro::Task<std::shared_ptr<SessionTask>> signingOut = lifecycle->signOut(std::nullopt, std::move(farewell));
    std::shared_ptr<SessionTask> delivery = co_await signingOut;
    // The session has ended by now, but the delivery may still be running; the kept task is what
    // tells when it is over.
    if (self) signOutDelivery_ = std::move(delivery);
}

QCoro::Task<std::optional<std::string>> SessionStore::updateDisplayName(std::optional<std::string> name) {
    const std::shared_ptr<AuthServicing> authService = authService_;
    if (!authService) co_return std::nullopt;
    const std::shared_ptr<SessionLifecycle> lifecycle = lifecycle_;
    const std::optional<SessionOwner> owner = lifecycle->currentOwner();
    // No message is returned when there is nothing to do, just as on success; a text means a
    // failure to show.
    if (!owner) co_return std::nullopt;

    const std::optional<std::string> normalized = DisplayName::normalize(name);
    // Compared after normalizing, so a name that normalizes to the current one sends no request.
    // No name while one is set counts as a change and clears it.
    const bool changes = user_ ? normalized != user_->displayName : normalized.has_value();
    if (!changes) co_return std::nullopt;

    const QPointer<SessionStore> self(this);
    std::optional<SessionStatusPayload> status;
    std::exception_ptr failure;
    try {
        QCoro::Task<SessionStatusPayload> updating = authService->updateDisplayName(normalized);
        status = co_await updating;
    } catch (...) {
        failure = std::current_exception();
    }
    if (status) {
        // Needs no check of the store, since it uses only the local lifecycle. If the owner is no
        // longer current, replaceUser refuses the record and nothing changes.
        lifecycle->replaceUser(status->user, *owner);
        co_return std::nullopt;
    }
    // A failure of a session that has since changed is nobody's to see.
    if (!self || !lifecycle->isCurrentOwner(*owner)) co_return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        capture(errorReporter_, error, "auth.update_display_name");
        co_return userFacingServiceErrorMessage(error);
    } catch (...) {
        capture(errorReporter_, UnknownSignInError(), "auth.update_display_name");
    }
    // Reached only for a failure that is no std::exception, so the message is made from the
    // exception_ptr instead.
    co_return userFacingServiceErrorMessage(failure);
}

void SessionStore::lifecycleDidUpdate(const SessionLifecycle& lifecycle) {
    // The whole state is copied before the single signal, so a slot never sees a new phase beside
    // an old user.
    phase_ = lifecycle.phase();
    user_ = lifecycle.user();
    lastSyncAt_ = lifecycle.lastSyncAt();
    lastSyncError_ = lifecycle.lastSyncError();
    Q_EMIT changed();
}

void SessionStore::lifecycleDidAuthenticate(const SessionLifecycle&, const SessionUser& user,
                                            SessionAuthenticationOrigin origin, bool shouldTrack) {
    if (const auto errors = errorReporter_.lock()) errors->setUser(user.id);
    const auto telemetry = telemetry_.lock();
    if (!telemetry) return;
    if (shouldTrack) telemetry->trackSessionAuthenticated(origin);
    // Flushed even when the authentication itself is not tracked, as earlier events may be waiting
    // for a signed-in session.
    telemetry->flush();
}

void SessionStore::lifecycleDidFail(const SessionLifecycle&, const std::exception& error,
                                    const SessionFailure& failure, SessionRefreshOrigin origin,
                                    const std::optional<SessionErrorReport>& report) {
    // Telemetry counts a failure whether or not it has a report; only the error capture below
    // depends on one.
    if (const auto telemetry = telemetry_.lock()) {
        if (origin == SessionRefreshOrigin::backgroundRefresh)
            telemetry->trackSessionRefreshFailed(failure.errorCode, failure.requestID);
        else
            telemetry->trackSessionRestoreFailed(failure.errorCode, failure.requestID);
    }
    // No report: an expected failure, not worth capturing.
    if (!report) return;
    if (const auto errors = errorReporter_.lock())
        errors->capture(error, ErrorReportContext{report->operation, report->requestID, {}, {}});
}

void SessionStore::lifecycleDidEnd(const SessionLifecycle&, const SessionEndReason& reason,
                                   const std::optional<std::string>& userID) {
    if (const auto errors = errorReporter_.lock()) errors->setUser(std::nullopt);
    // An ordinary sign-out delivers through its farewell, with the account's token.
    if (reason.isSignedOut() || !userID) return;
    const std::shared_ptr<SessionTelemetry> telemetry = telemetry_.lock();
    if (!telemetry) return;
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine's frame. The closure is a temporary that is gone after this statement, so captures
    // would dangle once the coroutine suspends.
    [](std::shared_ptr<SessionTelemetry> reporter, std::string accountID) -> QCoro::Task<void> {
        co_await reporter->deliverPending(std::move(accountID), std::nullopt);
    }(telemetry, *userID);
}

void SessionStore::lifecycleCouldNotKeepSession(const SessionLifecycle&) {
    // A later token that cannot be stored either does not raise the notice again while one is set.
    if (sessionNotKeptNotice_) return;
    sessionNotKeptNotice_ = sessionNotKeptNoticeText;
    Q_EMIT sessionNotKeptNoticeChanged();
}

} // namespace oxa
