#pragma once

#ifndef Q_MOC_RUN
#include "domain/account/SessionPhase.h"
#include "domain/account/SessionOwner.h"
#include "app/shell/AccountShell.h"

#include <QCoro/QCoroTask>
#endif

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <string>

namespace oxa {

class AccountContextController;
class AccountShell;
class SessionStore;

// What fills the window.
enum class RootContentScreen { loading, signIn, startupFailure, signedIn };

// The screen for a session phase and the account context's state: restoring or authenticated
// without a context and without an error shows the loading screen; signed out or locked the
// sign-in screen; authenticated with a context the signed-in application, without one but
// with a start-up error the failure screen.
RootContentScreen rootContentScreen(const SessionPhase& phase, bool hasAccountContext, bool hasStartupError);
const char* rootContentScreenName(RootContentScreen screen);

// The window's content chooser: follows the session store and the account context controller,
// runs the window's start-up work (the session's restore, once per process) and, after every
// change of the session's phase, user or role, brings the account context in line and runs the
// account's start-up preparation. It hands the signed-in screens an AccountShell over the
// published context (`account`, null while none is published).
class RootContentViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screen READ screen NOTIFY changed)
    Q_PROPERTY(QString startupErrorMessage READ startupErrorMessage NOTIFY changed)
    Q_PROPERTY(bool hasAccountContext READ hasAccountContext NOTIFY changed)
    Q_PROPERTY(QObject* account READ account NOTIFY changed)

public:
    // Without a controller the chooser only follows what `setAccountContextState` tells it.
    explicit RootContentViewModel(SessionStore& sessionStore, AccountContextController* controller = nullptr,
                                  QObject* parent = nullptr);
    ~RootContentViewModel() override;

    QString screen() const;
    QString startupErrorMessage() const;
    bool hasAccountContext() const { return hasAccountContext_; }
    QObject* account() const;
    AccountShell* accountShell() const { return account_; }
    // What the next account shells get of the process; set before the first context exists.
    void setAccountScreenServices(AccountScreenServices services) { accountScreens_ = std::move(services); }

    // What the account context controller publishes: whether a context exists, and the start-up
    // error of its last failed build.
    void setAccountContextState(bool hasAccountContext, std::optional<std::string> startupErrorMessage);

    // The window's lifetime task: the session's restore (once per process), then the context.
    QCoro::Task<void> bootstrapSessionIfNeeded();
    // The controller's refresh, then, when a context exists, the app model reconciled with the
    // session and its start-up preparation between the "prepare_startup_started" and
    // "prepare_startup_completed" breadcrumbs.
    QCoro::Task<void> synchronizeAccountContext();
    // The failure screen's actions.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void signOut();

    // The process events the shown account reacts to.
    void applicationBecameActive();
    void prepareForTermination();

Q_SIGNALS:
    void changed();
    // Asks the account context controller to bring the context in line with the session.
    void synchronizeAccountContextRequested();

private:
    struct SessionKey {
        SessionPhase phase;
        std::optional<std::string> userID;
        std::optional<std::string> role;
        friend bool operator==(const SessionKey&, const SessionKey&) = default;
    };
    SessionKey sessionKey() const;
    void sessionDidChange();
    void controllerDidChange();
    void requestSynchronization();

    QPointer<SessionStore> sessionStore_;
    QPointer<AccountContextController> controller_;
    bool hasAccountContext_ = false;
    std::optional<std::string> startupErrorMessage_;
    std::optional<SessionKey> seenSession_;
    AccountShell* account_ = nullptr;
    AccountScreenServices accountScreens_;
    std::optional<SessionOwner> accountOwner_;
};

} // namespace oxa
