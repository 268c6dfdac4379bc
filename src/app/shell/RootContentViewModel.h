#pragma once

#ifndef Q_MOC_RUN
#include "domain/account/SessionPhase.h"

#include <QCoro/QCoroTask>
#endif

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <string>

namespace oxa {

class SessionStore;

// What fills the window.
enum class RootContentScreen { loading, signIn, startupFailure, signedIn };

// The screen for a session phase and the account context's state: restoring or authenticated
// without a context and without an error shows the loading screen; signed out or locked the
// sign-in screen; authenticated with a context the signed-in application, without one but
// with a start-up error the failure screen.
RootContentScreen rootContentScreen(const SessionPhase& phase, bool hasAccountContext, bool hasStartupError);
const char* rootContentScreenName(RootContentScreen screen);

// The window's content chooser: follows the session store and the account context, and runs the
// window's start-up work, the session's restore once per process.
class RootContentViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screen READ screen NOTIFY changed)
    Q_PROPERTY(QString startupErrorMessage READ startupErrorMessage NOTIFY changed)
    Q_PROPERTY(bool hasAccountContext READ hasAccountContext NOTIFY changed)

public:
    explicit RootContentViewModel(SessionStore& sessionStore, QObject* parent = nullptr);

    QString screen() const;
    QString startupErrorMessage() const;
    bool hasAccountContext() const { return hasAccountContext_; }

    // What the account context controller publishes: whether a context exists, and the start-up
    // error of its last failed build.
    void setAccountContextState(bool hasAccountContext, std::optional<std::string> startupErrorMessage);

    // The window's lifetime task: the session's restore (once per process).
    QCoro::Task<void> bootstrapSessionIfNeeded();
    // The failure screen's actions.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void signOut();

Q_SIGNALS:
    void changed();
    // Asks the account context controller to bring the context in line with the session.
    void synchronizeAccountContextRequested();

private:
    QPointer<SessionStore> sessionStore_;
    bool hasAccountContext_ = false;
    std::optional<std::string> startupErrorMessage_;
};

} // namespace oxa
