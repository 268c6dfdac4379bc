#pragma once

#ifndef Q_MOC_RUN
#include "app/platform/DesktopBrowserOpener.h"
#include "app/platform/KeychainSessionRefreshTokenStore.h"
#include "app/platform/SignInCallbackHandoff.h"
#include "app/context/AccountContextController.h"
#include "app/importsetup/QuickDialogFileSystemLocationPicker.h"
#include "app/signin/SignInViewModel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/RootContentViewModel.h"
#include "app/shell/TerminationSignals.h"
#include "app/updater/AppUpdater.h"
#include "app/window/MainWindowFrameController.h"
#include "application/errorreporting/CrashReportingErrorReporter.h"
#include "application/privacy/PrivacyPreferencesStore.h"
#include "application/session/SessionStore.h"
#include "application/telemetry/SessionTelemetryReporter.h"
#include "application/telemetry/TelemetryPipeline.h"
#include "application/telemetry/TelemetryReporting.h"
#include "infrastructure/observability/InstallationIdentityStore.h"
#include "infrastructure/service/RemoteServiceContainer.h"
#include "support/Clock.h"
#endif

#include <QObject>
#include <QQmlApplicationEngine>

#include <memory>

class QGuiApplication;

namespace oxa {

// The application object: builds every process-wide object once, in order, opens the one window
// and routes every way of quitting into the delegate's two-step termination. The objects live
// as long as the process; everything per account is built later, for the signed-in session.
class OXAPokerApp : public QObject {
    Q_OBJECT

public:
    // `handoff` is listening already: this process is the one instance.
    OXAPokerApp(QGuiApplication& application, std::unique_ptr<SignInCallbackHandoff> handoff);
    ~OXAPokerApp() override;

    // Opens the window and starts the session's restore; false when the window cannot be made.
    bool start(const std::optional<QString>& callbackURL);

    AppDelegate& delegate() { return delegate_; }

    // Where the shell's breadcrumbs go until the crash-reporting client takes them: the log.
    static void logBreadcrumb(const std::string& category, const std::string& message,
                              const DiagnosticBreadcrumbData& data);

    // The Quit menu item and the window's close button.
    Q_INVOKABLE void requestQuit();

    // "Settings..." and "Help Center…": the signed-in account's commands; nothing without an
    // account context (the menu items are disabled then).
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openHelpCenter();

private:
    void deliverCallback(const QString& url);

    QGuiApplication& application_;
    AppDelegate delegate_;
    TerminationSignals terminationSignals_;
    std::unique_ptr<SignInCallbackHandoff> handoff_;
    SystemClock clock_;
    std::shared_ptr<KeychainSessionRefreshTokenStore> refreshTokenStore_;
    std::unique_ptr<SessionStore> sessionStore_;
    std::shared_ptr<PrivacyPreferencesStore> privacySettings_;
    std::unique_ptr<AppUpdater> updater_;
    std::shared_ptr<ErrorReporting> errorReporter_;
    std::shared_ptr<InstallationIdentityStore> installationIdentity_;
    std::shared_ptr<TelemetryPipeline> telemetryPipeline_;
    std::shared_ptr<TelemetryReporting> telemetryReporter_;
    std::shared_ptr<SessionTelemetryReporter> sessionTelemetry_;
    std::shared_ptr<DesktopBrowserOpener> browser_ = std::make_shared<DesktopBrowserOpener>();
    std::unique_ptr<RemoteServiceContainer> remoteServices_;
    std::unique_ptr<AccountContextController> accountContextController_;
    std::unique_ptr<RootContentViewModel> rootContent_;
    std::unique_ptr<SignInViewModel> signIn_;
    // The one location picker of the process; the window's picker host shows its requests.
    std::shared_ptr<QuickDialogFileSystemLocationPicker> locationPicker_;
    MainWindowFrameController frameController_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
};

// The process entry: the sign-in callback goes to the running instance first (this process then
// ends), then the one instance runs the application until it quits.
int runOXAPoker(int argc, char** argv);

} // namespace oxa
