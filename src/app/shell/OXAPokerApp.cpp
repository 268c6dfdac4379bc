#include "app/shell/OXAPokerApp.h"

#include "app/design/DesignSystem.h"
#include "application/copy/AppVersionHeader.h"
#include "infrastructure/session/UserDefaultsSessionSnapshotCache.h"
#include "support/ApplicationID.h"
#include "support/Log.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickWindow>

#include <cstdio>

namespace oxa {
namespace {

auto lifecycleLog() { return log::category("AppLifecycle"); }

// "0.1.0" and "" from "0.1.0 (42)" or "0.1.0".
std::pair<std::string, std::string> versionAndBuild() {
    const std::string text = appVersionText();
    const std::size_t open = text.find(" (");
    if (open == std::string::npos || text.back() != ')') return {text, ""};
    return {text.substr(0, open), text.substr(open + 2, text.size() - open - 3)};
}

} // namespace

void OXAPokerApp::logBreadcrumb(const std::string& category, const std::string& message,
                                const DiagnosticBreadcrumbData& data) {
    std::string line = category + " " + message;
    for (const auto& [key, value] : data) line += " " + key + "=" + value;
    lifecycleLog()->info("{}", line);
}

OXAPokerApp::OXAPokerApp(QGuiApplication& application, std::unique_ptr<SignInCallbackHandoff> handoff)
    : application_(application),
      delegate_(&OXAPokerApp::logBreadcrumb, [] { QCoreApplication::quit(); }),
      handoff_(std::move(handoff)) {
    // In the order the process needs them: the session first, then the updater, then everything
    // that talks to the service (it completes the session store's set-up).
    refreshTokenStore_ = std::make_shared<KeychainSessionRefreshTokenStore>();
    sessionStore_ = std::make_unique<SessionStore>(refreshTokenStore_, std::make_shared<UserDefaultsSessionSnapshotCache>(),
                                                   [this] { return clock_.now(); });
    auto [version, build] = versionAndBuild();
    AppUpdater::Options updaterOptions;
    updaterOptions.currentVersion = version;
    updaterOptions.currentBuild = build;
    updaterOptions.addBreadcrumb = &OXAPokerApp::logBreadcrumb;
    updater_ = std::make_unique<AppUpdater>(std::move(updaterOptions));
    remoteServices_ = makeRemoteServices(*sessionStore_, browser_, {}, {});
    rootContent_ = std::make_unique<RootContentViewModel>(*sessionStore_);

    connect(handoff_.get(), &SignInCallbackHandoff::callbackURLReceived, this, &OXAPokerApp::deliverCallback);
    connect(&terminationSignals_, &TerminationSignals::received, this, [this](int signalNumber) {
        lifecycleLog()->info("Quit requested by signal {}", signalNumber);
        requestQuit();
    });
    connect(&application_, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            delegate_.didBecomeActive();
        else if (state == Qt::ApplicationInactive)
            delegate_.willResignActive();
    });
}

OXAPokerApp::~OXAPokerApp() {
    // The window goes before the objects it shows.
    frameController_.detach();
    engine_.reset();
}

void OXAPokerApp::requestQuit() { delegate_.shouldTerminate(); }

void OXAPokerApp::deliverCallback(const QString& url) {
    if (auto* session = remoteServices_->authenticationSession()) session->deliverCallback(url.toStdString());
}

bool OXAPokerApp::start(const std::optional<QString>& callbackURL) {
    engine_ = std::make_unique<QQmlApplicationEngine>();
    installDesignSystem(*engine_);
    engine_->setInitialProperties({
        {QStringLiteral("app"), QVariant::fromValue<QObject*>(this)},
        {QStringLiteral("rootContent"), QVariant::fromValue<QObject*>(rootContent_.get())},
        {QStringLiteral("updater"), QVariant::fromValue<QObject*>(updater_.get())},
        {QStringLiteral("upgradePrompt"), QVariant::fromValue<QObject*>(&remoteServices_->upgradePrompt())},
    });
    engine_->loadData("import OXAPoker\nOXAPokerWindow {}");
    if (engine_->rootObjects().isEmpty()) return false;
    auto* window = qobject_cast<QQuickWindow*>(engine_->rootObjects().constFirst());
    if (!window) return false;
    frameController_.attach(window);

    delegate_.didFinishLaunching();
    rootContent_->bootstrapSessionIfNeeded();
    if (callbackURL) deliverCallback(*callbackURL);
    return true;
}

int runOXAPoker(int argc, char** argv) {
    std::optional<QString> callbackURL;
    std::optional<QString> socketPath;
    {
        // The callback the browser starts us with goes to the instance that runs, if one does.
        QCoreApplication handoffProcess(argc, argv);
        socketPath = SignInCallbackHandoff::defaultSocketPath();
        if (const std::optional<int> code = SignInCallbackHandoff::handOffIfRunning(handoffProcess.arguments(), socketPath))
            return *code;
        callbackURL = SignInCallbackHandoff::callbackURLArgument(handoffProcess.arguments());
    }

    QGuiApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OXAPoker"));
    QCoreApplication::setApplicationName(QStringLiteral("OXAPoker"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("OXAPoker"));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(applicationID.data(), static_cast<qsizetype>(applicationID.size())));
    // Closing the window is a quit request like any other, handled by the delegate.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    auto handoff = std::make_unique<SignInCallbackHandoff>(socketPath.value_or(QString()));
    if (socketPath && !handoff->listen()) {
        // One instance holds the account: a second start while it runs ends here.
        if (SignInCallbackHandoff::isAnswering(*socketPath)) {
            std::fputs("OXAPoker is already running.\n", stderr);
            return 0;
        }
        lifecycleLog()->error("Sign-in callbacks cannot reach this instance");
    }
    OXAPokerApp app(application, std::move(handoff));
    if (!app.start(callbackURL)) {
        lifecycleLog()->critical("The window could not be created");
        return 1;
    }
    const int code = QCoreApplication::exec();
    lifecycleLog()->info("The event loop ended");
    return code;
}

} // namespace oxa
