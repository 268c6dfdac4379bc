#pragma once

#ifndef Q_MOC_RUN
#include "app/context/AuthenticatedAppContext.h"
#endif

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>
#include <string>

namespace oxa {

class SessionStore;

// The signed-in screens' view of one account context: the app model and dashboard store they
// read, the session as the navigation bar reads it (`user`, `isAdmin`, `signOut()`), and the
// shell's actions, every navigation going through the context's command performer. It also
// carries the account's two reactions to process events while the main view is on screen: the
// application becoming active, and the preparation for quitting (the account's work stops,
// "app_terminated_cleanly" is tracked, telemetry is flushed). One per context; main thread.
class AccountShell final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* appModel READ appModelObject CONSTANT)
    Q_PROPERTY(QObject* dashboardStore READ dashboardStoreObject CONSTANT)
    Q_PROPERTY(QVariant user READ user NOTIFY sessionChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY sessionChanged)
    // Set by the signed-in content while the main view (not onboarding, loading or the failure
    // screen) is on screen.
    Q_PROPERTY(bool mainViewShown READ mainViewShown WRITE setMainViewShown NOTIFY mainViewShownChanged)

public:
    AccountShell(AuthenticatedAppContext context, SessionStore& sessionStore, QObject* parent = nullptr);

    const AuthenticatedAppContext& context() const { return context_; }
    QObject* appModelObject() const { return context_.appModel.get(); }
    QObject* dashboardStoreObject() const { return context_.dashboardStore.get(); }
    QVariant user() const;
    bool isAdmin() const;
    bool mainViewShown() const { return mainViewShown_; }
    void setMainViewShown(bool shown);

    Q_INVOKABLE void signOut();
    Q_INVOKABLE void selectTab(const QString& tab);
    // "" opens the help centre's overview.
    Q_INVOKABLE void openHelp(const QString& topic);
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void acceptProactiveMoment();
    Q_INVOKABLE void dismissProactiveMoment();
    Q_INVOKABLE void retryStartupPreparation();
    // The live-voice consent alert's answers; nothing once the question holds no prompt.
    Q_INVOKABLE void acceptLiveConsent();
    Q_INVOKABLE void declineLiveConsent();

    void applicationBecameActive();
    void prepareForTermination();

Q_SIGNALS:
    void sessionChanged();
    void mainViewShownChanged();

private:
    void trackTabIfChanged();

    AuthenticatedAppContext context_;
    QPointer<SessionStore> sessionStore_;
    bool mainViewShown_ = false;
    std::optional<std::string> trackedTab_;
};

} // namespace oxa
