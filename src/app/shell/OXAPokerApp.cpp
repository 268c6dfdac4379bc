/*
 * Builds the process's long-lived services, ties them to the window and the account contexts, and
 * runs the application from start to quit. runOXAPoker first offers a sign-in callback to an
 * instance that already runs, then creates the Qt application, an OXAPokerApp and the event loop.
 * The constructor wires the services in dependency order, start() loads the window and bootstraps
 * the session, and the destructor takes them down from the window inwards. Several callbacks hold
 * bare pointers into services owned by OXAPokerApp, so the order of construction and destruction
 * matters. Quit requests made through requestQuit() pass through the delegate, which lets the
 * account's work stop before the event loop ends.
 */
#include "app/shell/OXAPokerApp.h"

#include "app/design/DesignSystem.h"
#include "app/platform/DesktopFileDialogs.h"
#include "app/help/FeedbackComposerViewModel.h"
#include "app/shell/AccountShell.h"
#include "app/shell/ProcessCommandEnvironment.h"
#include "application/copy/AppVersionHeader.h"
#include "application/errorreporting/DiagnosticBreadcrumbs.h"
#include "application/telemetry/DefaultTelemetryReporter.h"
#include "infrastructure/crashreporting/CrashReportClient.h"
#include "infrastructure/observability/AppBundle.h"
#include "infrastructure/observability/ObservabilityFolder.h"
#include "infrastructure/service/APIEndpoints.h"
#include "infrastructure/telemetry/FileTelemetryQueueStore.h"
#include "infrastructure/telemetry/URLSessionTelemetryTransport.h"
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
    // The npos test comes first, so back() is not reached for an empty text, which comes back as
    // two empty strings.
    if (open == std::string::npos || text.back() != ')') return {text, ""};
    // For "0.1.0 (42)" the size is 10 and open is 5: the version is the first 5 characters, and
    // the build starts at 7 and takes 10 - 5 - 3 = 2 characters, "42". The 3 stands for the space
    // and the two parentheses.
    return {text.substr(0, open), text.substr(open + 2, text.size() - open - 3)};
}

} // namespace

// Serves as the sink of both the delegate and the updater. The text data is written to the log as
// key=value pairs in the map's key order, then rewrapped as Json values, which is what
// addDiagnosticBreadcrumb takes.
void OXAPokerApp::logBreadcrumb(const std::string& category, const std::string& message,
                                const DiagnosticBreadcrumbData& data) {
    std::string line = category + " " + message;
    for (const auto& [key, value] : data) line += " " + key + "=" + value;
    // The line is passed as an argument and not as the format, so braces inside a breadcrumb's
    // values are printed as they are.
    lifecycleLog()->info("{}", line);
    std::map<std::string, Json> values;
    for (const auto& [key, value] : data) values.emplace(key, value);
    addDiagnosticBreadcrumb(category, message, values);
}

namespace {

// The account context's breadcrumbs reach the log of the process as well as the in-app log and
// the crash reports.
void logAccountBreadcrumb(const std::string& category, const std::string& message,
                          const std::map<std::string, Json>& data) {
    std::string line = category + " " + message;
    // A string is taken out with get because dump() would put it in quotes and escape it; other
    // kinds of value are written as their JSON text.
    for (const auto& [key, value] : data) line += " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
    lifecycleLog()->info("{}", line);
    addDiagnosticBreadcrumb(category, message, data);
}

// The crash-reporting client's settings: the installation's configuration, this build's release
// name and the service's host.
CrashReportingSetup crashReportingSetup() {
    const CrashReportingConfiguration& configuration = CrashReportingConfiguration::main();
    CrashReportingSetup setup;
    setup.connectionString = configuration.connectionString;
    setup.environment = configuration.environment;
    setup.tracesSampleRate = configuration.tracesSampleRate;
    setup.releaseName = appReleaseName(AppBundle::main());
    const QUrl base = apiBaseURL();
    // A base URL without a host gives its whole text instead, so the setting still tells which
    // address was configured.
    setup.apiHost = base.host().isEmpty() ? base.toString().toStdString() : base.host().toStdString();
    return setup;
}

} // namespace

OXAPokerApp::OXAPokerApp(QGuiApplication& application, std::unique_ptr<SignInCallbackHandoff> handoff)
    : application_(application),
      delegate_(&OXAPokerApp::logBreadcrumb, [] { QCoreApplication::quit(); }),
      handoff_(std::move(handoff)) {
    // In the order the process needs them: the session first, then the updater, then everything
    // that talks to the service (it completes the session store's set-up).
    refreshTokenStore_ = std::make_shared<KeychainSessionRefreshTokenStore>();
    // The store reads the time through clock_ of this object, so it must not ask for it once this
    // object is gone.
    sessionStore_ = std::make_unique<SessionStore>(refreshTokenStore_, std::make_shared<UserDefaultsSessionSnapshotCache>(),
                                                   [this] { return clock_.now(); });
    const std::filesystem::path observability = observabilityFolder();
    privacySettings_ = std::make_shared<PrivacyPreferencesStore>(observability / "privacy-preferences.json");
    auto [version, build] = versionAndBuild();
    AppUpdater::Options updaterOptions;
    updaterOptions.currentVersion = version;
    updaterOptions.currentBuild = build;
    updaterOptions.addBreadcrumb = &OXAPokerApp::logBreadcrumb;
    updaterOptions.startingUpdater = true;
    updater_ = std::make_unique<AppUpdater>(std::move(updaterOptions));
    // One client serves twice: installed for the whole process, and handed to the error reporter
    // together with the privacy settings.
    auto crashClient = CrashReportClient::create(observability / "crash-reports");
    CrashReportingClient::install(crashClient);
    errorReporter_ = std::make_shared<CrashReportingErrorReporter>(*privacySettings_, crashClient, crashReportingSetup());
    installationIdentity_ = std::make_shared<InstallationIdentityStore>(observability / "installation.json");

    // Usage telemetry: queued in the observability folder, posted to the service's "v1/".
    QUrl telemetryBase = apiBaseURL();
    // Resolving a relative URL replaces everything after the last slash of the path. With "/api"
    // the result would be "/v1/"; with "/api/" it is "/api/v1/".
    if (!telemetryBase.path().endsWith('/')) telemetryBase.setPath(telemetryBase.path() + '/');
    telemetryBase = telemetryBase.resolved(QUrl(QStringLiteral("v1/")));
    // The two callbacks below capture this bare pointer and do not keep the lifecycle alive, so
    // the session store has to exist for as long as the pipeline may call them.
    SessionLifecycle* lifecycle = sessionStore_->lifecycle().get();
    telemetryPipeline_ = TelemetryPipeline::create(
        std::make_shared<FileTelemetryQueueStore>(observability / "telemetry-queue.json"),
        std::make_shared<URLSessionTelemetryTransport>(telemetryBase),
        [identity = installationIdentity_]() -> QCoro::Task<TelemetryAppMetadata> {
            // The captured identity lives in the lambda, not in the coroutine's frame. That holds
            // as long as the body runs through without suspending; before adding a co_await here,
            // copy the identity into a local variable.
            const AppBundle& bundle = AppBundle::main();
            co_return TelemetryAppMetadata{identity->installationID(), identity->appSessionID(),
                                           appVersionString(bundle), appBuildString(bundle)};
        },
        [lifecycle]() -> std::optional<std::string> {
            // Asked anew on each call, so the pipeline sees a sign-in or sign-out that happens
            // later; without an owner the answer is nullopt.
            const auto owner = lifecycle->currentOwner();
            return owner ? std::optional(owner->userID) : std::nullopt;
        },
        [lifecycle](const std::string& accountID) { return lifecycle->currentAccessToken(accountID); }, {},
        [] { return SystemClock().now(); },
        [](const std::string& message) { log::category("Telemetry")->error("{}", message); });
    telemetryReporter_ = std::make_shared<DefaultTelemetryReporter>(telemetryPipeline_, *privacySettings_);
    telemetryReporter_->trackEvent(TelemetryEventName::appOpened, TelemetryEventScope::publicScope);
    sessionTelemetry_ = std::make_shared<SessionTelemetryReporter>(telemetryReporter_);

    // The session store and the browser are passed by reference and were made earlier. The lambdas
    // further down capture the bare pointer of the result, so it must outlast the account
    // contexts, the sign-in model and the installed feedback service.
    remoteServices_ = makeRemoteServices(*sessionStore_, *browser_, sessionTelemetry_, errorReporter_);
    AccountContextController::Collaborators collaborators;
    collaborators.curriculumLoader = [services = remoteServices_.get()] {
        return services->curriculumService().fetchPublishedEnvelope();
    };
    collaborators.addBreadcrumb = &logAccountBreadcrumb;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // When started by runOXAPoker, this environment already contains the QT_QPA_PLATFORMTHEME
    // value that function may have set, so choose() reads it here as well.
    locationPicker_ = std::make_shared<QuickDialogFileSystemLocationPicker>(
        nullptr, DesktopFileDialogs::choose(environment, DesktopFileDialogs::installedHere(environment)).desktopDialogs);
    ProcessCommandPlatform platform;
    platform.privacy = privacySettings_;
    platform.updater = updater_.get();
    platform.browser = browser_;
    platform.picker = locationPicker_;
    // The platform is captured by value: the privacy settings and the picker are shared with each
    // environment made from it, while the updater is a bare pointer that updater_ must keep valid.
    collaborators.commandEnvironment = [platform] { return processCommandEnvironment(platform); };
    accountContextController_ = std::make_unique<AccountContextController>(*sessionStore_, telemetryReporter_,
                                                                           errorReporter_, std::move(collaborators));
    // Works on the controller through a bare pointer, which is why the destructor resets this
    // model before the controller.
    rootContent_ = std::make_unique<RootContentViewModel>(*sessionStore_, accountContextController_.get());
    rootContent_->setObjectName(QStringLiteral("rootContentModel"));
    // The feedback composers send through the process's one feedback service.
    FeedbackComposerViewModel::installService([services = remoteServices_.get()](FeedbackSubmissionRequest request) {
        return services->feedbackSubmissionService().submit(std::move(request));
    });
    signIn_ = std::make_unique<SignInViewModel>(
        *sessionStore_,
        [services = remoteServices_.get()] {
            // There may be no authentication session to cancel, and cancelling then does nothing.
            if (auto* session = services->authenticationSession()) session->cancel();
        },
        *browser_);
    // localDataDeletion is a shared_ptr with an empty owner that points at the controller: it
    // counts no references and never deletes it. Copies of it do not prolong the controller's
    // life, so the controller must stay until the screens are gone.
    AccountScreenServices screens;
    screens.privacy = privacySettings_;
    // It outlives every account context: the application object ends the contexts first.
    screens.localDataDeletion =
        std::shared_ptr<LocalDataDeleting>(std::shared_ptr<void>(), accountContextController_.get());
    screens.telemetry = telemetryReporter_;
    screens.errors = errorReporter_;
    screens.locationPicker = locationPicker_;
    screens.appVersion = version;
    screens.adminService = &remoteServices_->adminService();
    rootContent_->setAccountScreenServices(std::move(screens));

    connect(handoff_.get(), &SignInCallbackHandoff::callbackURLReceived, this, &OXAPokerApp::deliverCallback);
    // Connected directly: the account's work stops and telemetry flushes before the delegate
    // lets the application quit.
    connect(&delegate_, &AppDelegate::prepareForTermination, this, [this] { rootContent_->prepareForTermination(); });
    connect(&terminationSignals_, &TerminationSignals::received, this, [this](int signalNumber) {
        lifecycleLog()->info("Quit requested by signal {}", signalNumber);
        requestQuit();
    });
    // The breadcrumb is left before the account reacts, so it precedes whatever that reaction
    // records. Hidden and suspended states match neither branch and are ignored.
    connect(&application_, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            delegate_.didBecomeActive();
            rootContent_->applicationBecameActive();
        }
        else if (state == Qt::ApplicationInactive)
            delegate_.willResignActive();
    });
}

// The order is the reverse of the dependencies: the QML engine shows the models, the root content
// uses the account controller, and the controller uses the session store, which is still a live
// member while this body runs.
OXAPokerApp::~OXAPokerApp() {
    // The window goes before the objects it shows, and the account before the session.
    frameController_.detach();
    engine_.reset();
    // Items let go in the event loop's last turn (a drill's screen closed just before quitting)
    // are deleted while the application can still measure their text.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The installed function is process-wide and captures a bare pointer to the remote services,
    // so it is replaced by an empty one before they are destroyed.
    FeedbackComposerViewModel::installService({});
    rootContent_.reset();
    signIn_.reset();
    accountContextController_.reset();
}

void OXAPokerApp::openSettings() {
    // Without a signed-in account there is no shell, and the request is dropped.
    if (AccountShell* account = rootContent_->accountShell()) account->openSettings();
}

void OXAPokerApp::openHelpCenter() {
    if (AccountShell* account = rootContent_->accountShell()) account->openHelp({});
}

// The reply can be ignored because the delegate calls proceed itself: on the event loop's next
// turn after the first request, at once after a second.
void OXAPokerApp::requestQuit() { delegate_.shouldTerminate(); }

void OXAPokerApp::deliverCallback(const QString& url) {
    // A callback that arrives while no authentication session exists is dropped, not kept for
    // later.
    if (auto* session = remoteServices_->authenticationSession()) session->deliverCallback(url.toStdString());
}

bool OXAPokerApp::start(const std::optional<QString>& callbackURL) {
    engine_ = std::make_unique<QQmlApplicationEngine>();
    installDesignSystem(*engine_);
    // Initial properties are given to the root object as it is created, so they have to be set
    // before loadData.
    engine_->setInitialProperties({
        {QStringLiteral("app"), QVariant::fromValue<QObject*>(this)},
        {QStringLiteral("rootContent"), QVariant::fromValue<QObject*>(rootContent_.get())},
        {QStringLiteral("signIn"), QVariant::fromValue<QObject*>(signIn_.get())},
        {QStringLiteral("locationPicker"), QVariant::fromValue<QObject*>(locationPicker_.get())},
        {QStringLiteral("updater"), QVariant::fromValue<QObject*>(updater_.get())},
        {QStringLiteral("upgradePrompt"), QVariant::fromValue<QObject*>(&remoteServices_->upgradePrompt())},
    });
    engine_->loadData("import OXAPoker\nOXAPokerWindow {}");
    // loadData reports no result of its own; an empty list of root objects is the sign that the
    // window could not be made.
    if (engine_->rootObjects().isEmpty()) return false;
    auto* window = qobject_cast<QQuickWindow*>(engine_->rootObjects().constFirst());
    if (!window) return false;
    // Asynchronous loaders make their items in the window's idle time between frames; without a
    // controller they would be made at once.
    if (!engine_->incubationController()) engine_->setIncubationController(window->incubationController());
    frameController_.attach(window);

    delegate_.didFinishLaunching();
    rootContent_->bootstrapSessionIfNeeded();
    // The callback from the command line takes the same path as one handed over by another
    // instance, and comes after the bootstrap has been started.
    if (callbackURL) deliverCallback(*callbackURL);
    return true;
}

// Returns the process's exit code: the hand-off's own code, 0 when another instance is found
// running, 1 when the window fails, else the event loop's.
int runOXAPoker(int argc, char** argv) {
    std::optional<QString> callbackURL;
    std::optional<QString> socketPath;
    {
        // The callback the browser starts us with goes to the instance that runs, if one does.
        QCoreApplication handoffProcess(argc, argv);
        // Worked out once and reused for listening below, so both steps speak of the same socket.
        socketPath = SignInCallbackHandoff::defaultSocketPath();
        // A code means that the start ends here; nullopt means this process carries on and keeps
        // the callback for itself. The block's end destroys the temporary application object,
        // since Qt allows only one at a time and the QGuiApplication follows.
        if (const std::optional<int> code = SignInCallbackHandoff::handOffIfRunning(handoffProcess.arguments(), socketPath))
            return *code;
        callbackURL = SignInCallbackHandoff::callbackURLArgument(handoffProcess.arguments());
    }

    // The desktop's own file dialogs where it offers them; Qt reads the theme when it starts.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (const auto theme =
            DesktopFileDialogs::choose(environment, DesktopFileDialogs::installedHere(environment)).platformTheme)
        qputenv("QT_QPA_PLATFORMTHEME", theme->toUtf8());

    QGuiApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OXAPoker"));
    QCoreApplication::setApplicationName(QStringLiteral("OXAPoker"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("OXAPoker"));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(applicationID.data(), static_cast<qsizetype>(applicationID.size())));
    // Closing the window is a quit request like any other, handled by the delegate.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    auto handoff = std::make_unique<SignInCallbackHandoff>(socketPath.value_or(QString()));
    // Another instance may have begun listening since the hand-off check, so a failed listen() is
    // followed by asking whether someone answers. If nobody does, the application still starts,
    // only without callbacks from other processes.
    if (socketPath && !handoff->listen()) {
        // One instance holds the account: a second start while it runs ends here.
        if (SignInCallbackHandoff::isAnswering(*socketPath)) {
            std::fputs("OXAPoker is already running.\n", stderr);
            return 0;
        }
        lifecycleLog()->error("Sign-in callbacks cannot reach this instance");
    }
    // Declared after the QGuiApplication and therefore destroyed before it, on the failure path
    // too; its destructor still needs the application to delete items and deliver events.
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
