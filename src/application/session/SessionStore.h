#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/errorreporting/ErrorReporting.h"
#include "application/session/AuthServicing.h"
#include "application/session/SessionLifecycle.h"
#include "application/session/SessionTelemetry.h"
#endif

#include <QObject>

#include <memory>
#include <optional>
#include <string>

namespace oxa {

// The one observable session of the process. Screens and the application shell read who is
// signed in and in which phase the session is, and ask it to sign in, sign out and change the
// display name. It owns the session lifecycle, mirrors its state (`changed` is emitted once
// per change) and turns its events into usage events and error reports.
//
// Made once at start-up and kept for the process; everything runs on the main thread.
class SessionStore final : public QObject, public SessionLifecycleObserving {
    Q_OBJECT

public:
    // The wording of the one notice given when the session cannot be kept across launches.
    static constexpr const char* sessionNotKeptNoticeTitle = "Keyring unavailable";
    static constexpr const char* sessionNotKeptNoticeText =
        "OXAPoker can’t keep you signed in after it closes: no keyring (Secret Service) accepted your "
        "sign-in. You’ll be asked to sign in again next time.";

    SessionStore(std::shared_ptr<SessionRefreshTokenStoring> refreshTokenStore,
                 std::shared_ptr<SessionSnapshotCaching> snapshotCache, SessionLifecycle::Now now,
                 QObject* parent = nullptr);
    ~SessionStore() override;

    const SessionPhase& phase() const { return phase_; }
    const std::optional<SessionUser>& user() const { return user_; }
    const std::optional<Date>& lastSyncAt() const { return lastSyncAt_; }
    const std::optional<std::string>& lastSyncError() const { return lastSyncError_; }
    const std::shared_ptr<SessionLifecycle>& lifecycle() const { return lifecycle_; }
    // Only an administrator ("admin", exactly) sees the admin console.
    bool isAdmin() const;
    // Set once, the first time in this run that the refresh token could not be kept.
    const std::optional<std::string>& sessionNotKeptNotice() const { return sessionNotKeptNotice_; }

    // Whether a sign-in service is configured: without one there is no account page to open.
    bool hasAuthService() const { return authService_ != nullptr; }
    // The sign-in service becomes the session's authenticator; the reporters are held weakly.
    void configure(std::shared_ptr<AuthServicing> authService, std::weak_ptr<SessionTelemetry> telemetry,
                   std::weak_ptr<ErrorReporting> errorReporter);

    // The session's start, once per process: opens it from the stored credentials and, when
    // that worked, refreshes it once as a restore.
    QCoro::Task<void> bootstrapIfNeeded();
    // The hosted sign-in. A sign-in the player cancelled ends quietly; any other failure is
    // tracked, captured and thrown.
    QCoro::Task<void> signIn();
    // Ends the session; the ended account's queued events go out with its token, and its refresh
    // token is revoked, in a farewell that runs on after this returns.
    QCoro::Task<void> signOut();
    // Changes the display name (normalised first; nothing is sent when it does not change).
    // None on success or when nothing was done, otherwise the sentence to show.
    QCoro::Task<std::optional<std::string>> updateDisplayName(std::optional<std::string> name);

    // The farewell of the last sign-out, while it runs.
    const std::shared_ptr<SessionTask>& signOutDelivery() const { return signOutDelivery_; }

    void lifecycleDidUpdate(const SessionLifecycle& lifecycle) override;
    void lifecycleDidAuthenticate(const SessionLifecycle& lifecycle, const SessionUser& user,
                                  SessionAuthenticationOrigin origin, bool shouldTrack) override;
    void lifecycleDidFail(const SessionLifecycle& lifecycle, const std::exception& error,
                          const SessionFailure& failure, SessionRefreshOrigin origin,
                          const std::optional<SessionErrorReport>& report) override;
    void lifecycleDidEnd(const SessionLifecycle& lifecycle, const SessionEndReason& reason,
                         const std::optional<std::string>& userID) override;
    void lifecycleCouldNotKeepSession(const SessionLifecycle& lifecycle) override;

Q_SIGNALS:
    void changed();
    void sessionNotKeptNoticeChanged();

private:
    SessionPhase phase_;
    std::optional<SessionUser> user_;
    std::optional<Date> lastSyncAt_;
    std::optional<std::string> lastSyncError_;
    std::shared_ptr<SessionLifecycle> lifecycle_;
    std::shared_ptr<AuthServicing> authService_;
    std::weak_ptr<SessionTelemetry> telemetry_;
    std::weak_ptr<ErrorReporting> errorReporter_;
    bool hasBootstrapped_ = false;
    std::shared_ptr<SessionTask> signOutDelivery_;
    std::optional<std::string> sessionNotKeptNotice_;
};

} // namespace oxa
