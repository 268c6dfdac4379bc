/*
 * Keeps one running account context in step with the signed-in session. A refresh compares the
 * session's owner with the current context, drops a context of someone else, loads the curriculum
 * asynchronously, then builds the account's objects in one uninterrupted step and publishes them
 * together. Loads can overlap with sign-outs and with each other, so a random load ID and the
 * owner are checked after waiting, before a result is used. Dropping a context stops its work
 * first and releases it afterwards. Deleting local data also waits until the service container is
 * gone, then removes the folder and signs out.
 */
#include "app/context/AccountContextController.h"

#include "app/appmodel/AppModel.h"
#include "app/autoimport/InotifyHandHistoryDirectoryWatcher.h"
#include "app/coach/OxaAppIntegration.h"
#include "app/commandcenter/AppActivities.h"
#include "app/commandcenter/AppCommandCenter.h"
#include "app/commandcenter/AppSnapshotSource.h"
#include "app/commandcenter/CommandCenterPerformer.h"
#include "app/container/ServiceContainer.h"
#include "app/context/AccountCommandPerforming.h"
#include "app/context/AccountImportSetupEnvironment.h"
#include "application/appmodel/DashboardStore.h"
#include "application/coach/layer/OxaLayerModel.h"
#include "application/coach/layer/OxaLayerReference.h"
#include "application/command/OperationOutcomeJournal.h"
#include "application/errorreporting/DiagnosticBreadcrumbs.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/settings/AppSettings.h"
#include "application/settings/SettingChangeReporting.h"
#include "application/service/ServiceErrorMessages.h"
#include "application/settings/SettingChangeReporting.h"
#include "application/session/SessionStore.h"
#include "infrastructure/service/APIEndpoints.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/settings/FileAccountPreferencesStore.h"
#include "infrastructure/workspace/AccountWorkspaceFactory.h"
#include "support/ExceptionDispatch.h"
#include "support/Log.h"

#include <QDeadlineTimer>
#include <QPointer>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <stdexcept>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace oxa {
namespace {

// How long a deletion waits for the dropped account's work to let go of its files.
constexpr std::chrono::seconds accountReleaseTimeout{10};

// Something of the dropped account (work that did not stop) still holds its database open.
class AccountStillOpenError final : public std::runtime_error {
public:
    // Thrown and caught inside deleteLocalData: this text goes to the error reporter, while the
    // screens and the caller get LocalDataDeletionError.
    AccountStillOpenError() : std::runtime_error("The account's database is still open.") {}
};


// Shown for whatever fails in the curriculum step of a current load: no loader, a loader that
// throws, or an envelope the reader rejects.
constexpr const char* academyUnavailableMessage =
    "Academy content is unavailable. Check your connection and try again. You can also sign out to recover your "
    "account.";

// Folder events wait this long for quiet before a scan.
constexpr uint64_t autoImportDebounceNanoseconds = 2'000'000'000;

std::shared_ptr<AccountWorkspaceLocating> defaultWorkspaceLocator() {
    try {
        return std::make_shared<AccountWorkspaceFactory>();
    } catch (const std::exception& error) {
        const std::string message = std::string("Failed to initialize account workspace factory: ") + error.what();
        log::category("AccountContext")->critical("{}", message);
        // qFatal ends the process, which is why this branch returns nothing. The message goes
        // through "%s" so that a percent sign in the error text is not read as a format.
        qFatal("%s", message.c_str());
    }
}

AppModel::WatcherFactory defaultWatcherFactory() {
    return [] { return std::make_unique<InotifyHandHistoryDirectoryWatcher>(); };
}

// The published curriculum joined to the leak catalogue the application ships.
PublishedCurriculum readShippedCurriculum(const std::string& envelope) {
    // The loader is local to the call, so a read under way in the background depends on nothing
    // the controller owns.
    const BundleLeakResourceLoader leakResources;
    return PublishedCurriculum::init(envelope, LeakSpecRegistry::load(leakResources, std::nullopt, ""));
}

// Made outside the account start's coroutine: a lambda made inside one, capturing the reader
// and the envelope, is destroyed twice by this compiler.
QCoro::Task<PublishedCurriculum> readCurriculumInBackground(AccountContextController::CurriculumReader reader,
                                                            std::string envelope) {
    // The closure owns both the reader and the envelope, so the read can finish even if the
    // controller is destroyed meanwhile.
    return runInBackground(
        [reader = std::move(reader), envelope = std::move(envelope)] { return reader(envelope); });
}

// A free coroutine with the pointer as a by-value parameter: the copy lives in the coroutine's own
// frame and outlasts the lambda that started it. If the store is already gone, the task completes
// without doing anything.
QCoro::Task<void> signOutIfAlive(QPointer<SessionStore> store) {
    if (store) co_await store->signOut();
}

// The provider's actions, with sign-out and the account page taken from the session store,
// which the environment does not keep alive.
AppCommandEnvironment accountCommandEnvironment(const std::function<AppCommandEnvironment()>& provider,
                                                SessionStore& sessionStore) {
    AppCommandEnvironment environment = provider ? provider() : AppCommandEnvironment{};
    const QPointer<SessionStore> store(&sessionStore);
    // Set after the provider has run, so these two actions replace whatever it supplied for them;
    // its other actions stay as given.
    environment.signOut = [store] { return signOutIfAlive(store); };
    environment.accountManagementURL = [store]() -> std::optional<std::string> {
        if (!store || !store->hasAuthService()) return std::nullopt;
        return apiEndpointURL("auth/account").toString(QUrl::FullyEncoded).toStdString();
    };
    return environment;
}

} // namespace

QUrl oxaAPIRoot(const QUrl& baseURL) {
    QUrl root = baseURL;
    // Trailing slashes go first so that the join has exactly one: "/api/" becomes "/api" and then
    // "/api/v1", while "/" or an empty path becomes "/v1".
    QString path = root.path();
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    root.setPath(path + QStringLiteral("/v1"));
    return root;
}

std::string errorTypeName(const std::exception& error) {
    // typeid on a reference to a polymorphic class gives the thrown object's own type, so a
    // std::runtime_error is named as such and not as std::exception.
    const char* mangled = typeid(error).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The text is copied before the buffer is freed. When demangling fails the mangled name is
    // used, and freeing the null pointer then does nothing.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

// Collaborators left empty get the production default, except the curriculum loader and the
// command environment. Without a loader every load ends in the Academy message; without an
// environment provider a default environment is used. The session store is held by reference and
// must outlive the controller.
AccountContextController::AccountContextController(SessionStore& sessionStore,
                                                   std::shared_ptr<TelemetryReporting> telemetryReporter,
                                                   std::shared_ptr<ErrorReporting> errorReporter,
                                                   Collaborators collaborators, QObject* parent)
    : QObject(parent), sessionStore_(sessionStore), telemetryReporter_(std::move(telemetryReporter)),
      errorReporter_(std::move(errorReporter)),
      workspaceLocator_(collaborators.workspaceLocator ? std::move(collaborators.workspaceLocator)
                                                       : defaultWorkspaceLocator()),
      curriculumLoader_(std::move(collaborators.curriculumLoader)),
      curriculumReader_(collaborators.curriculumReader ? std::move(collaborators.curriculumReader)
                                                       : CurriculumReader(&readShippedCurriculum)),
      addBreadcrumb_(collaborators.addBreadcrumb
                         ? std::move(collaborators.addBreadcrumb)
                         : BreadcrumbSink([](const std::string& category, const std::string& message,
                                             const std::map<std::string, Json>& data) {
                               addDiagnosticBreadcrumb(category, message, data);
                           })),
      watcherFactory_(collaborators.watcherFactory ? std::move(collaborators.watcherFactory)
                                                   : defaultWatcherFactory()),
      commandEnvironment_(std::move(collaborators.commandEnvironment)) {}

AccountContextController::~AccountContextController() = default;

void AccountContextController::breadcrumb(const std::string& category, const std::string& message,
                                          const std::map<std::string, Json>& data) {
    addBreadcrumb_(category, message, data);
}

void AccountContextController::setStartupErrorMessage(std::optional<std::string> message) {
    // An unchanged message sends no signal, so the repeated clearing in refreshContext does not
    // disturb the listeners.
    if (message == startupErrorMessage_) return;
    startupErrorMessage_ = std::move(message);
    Q_EMIT changed();
}

// Can be called whenever the session may have changed. Signed out, it drops the context; for the
// same owner it keeps the context or the load already running; for a new owner it drops the old
// context and starts a load. Curriculum and build failures end as a start-up message and are not
// thrown to the caller.
QCoro::Task<void> AccountContextController::refreshContext() {
    // Held by the coroutine itself, because isCurrent still asks it after the waits.
    const std::shared_ptr<SessionLifecycle> lifecycle = sessionStore_.lifecycle();
    breadcrumb("app.startup", "refresh_context_started", {{"authenticated", lifecycle->isAuthenticated()}});

    const std::optional<SessionOwner> owner = lifecycle->currentOwner();
    if (!owner || !sessionStore_.user()) {
        breadcrumb("app.startup", "refresh_context_signed_out");
        loadID_ = Uuid::random(); // a load in flight is stale from here on
        loadingOwner_.reset();
        tearDown();
        setStartupErrorMessage(std::nullopt);
        co_return;
    }
    if (context_ && context_->owner == *owner) {
        breadcrumb("app.startup", "refresh_context_reused");
        setStartupErrorMessage(std::nullopt);
        co_return;
    }
    if (loadingOwner_ == *owner) co_return; // that load is already running

    // The old account is stopped before the first wait, so it does not keep working while the next
    // one loads.
    tearDown();
    setStartupErrorMessage(std::nullopt);
    const Uuid load = Uuid::random();
    // Each load takes a fresh ID. If A's load is waiting when the user signs out, loadID_ is
    // replaced; A's load then resumes, finds a different ID and neither builds nor reports an
    // error.
    loadID_ = load;
    loadingOwner_ = owner;
    // Copied now, since the store's user can change or vanish during the waits.
    const std::string userID = sessionStore_.user()->id;

    QPointer<AccountContextController> self(this);
    // The ID catches a newer refresh or a sign-out handled here; the owner check catches a session
    // that moved on before refreshContext was called again. The lambda reads a member, so self has
    // to be tested before it is called.
    const auto isCurrent = [&] { return loadID_ == load && lifecycle->isCurrentOwner(*owner); };
    std::optional<PublishedCurriculum> curriculum;
    std::exception_ptr failure;
    try {
        if (!curriculumLoader_) throw std::runtime_error("No curriculum source");
        auto loading = curriculumLoader_();
        std::string envelope = co_await std::move(loading);
        // A load overtaken while the envelope was on its way reads nothing.
        if (self && isCurrent())
            curriculum = co_await readCurriculumInBackground(curriculumReader_, std::move(envelope));
    } catch (...) {
        // Only kept here and judged further down, so that an overtaken load's failure is neither
        // reported nor shown.
        failure = std::current_exception();
    }
    if (!self) co_return;

    if (isCurrent()) {
        if (failure) {
            withException(failure, [&](const std::exception& error) {
                if (errorReporter_) errorReporter_->capture(error, {"app.load_curriculum", std::nullopt, {}, {}});
            });
            setStartupErrorMessage(academyUnavailableMessage);
        } else if (curriculum) {
            build(*owner, userID, std::move(*curriculum));
        }
    }
    // Only the latest load may clear the marker: an older one would erase the newer load's, and a
    // further refresh could start a duplicate. It is cleared after a failure too, which lets the
    // next refresh try again.
    if (loadID_ == load) loadingOwner_.reset();
}

// Runs without suspending, so the owner checked by the caller cannot be overtaken halfway by
// another coroutine on this thread. Everything is made in locals, and context_ is set only once
// all of it exists.
void AccountContextController::build(const SessionOwner& owner, const std::string& userID,
                                     PublishedCurriculum curriculum) {
    try {
        AccountWorkspace workspace = workspaceLocator_->workspace(userID);
        auto preferences =
            std::make_shared<FileAccountPreferencesStore>(workspace.rootURL / FileAccountPreferencesStore::fileName);
        auto settings = std::make_shared<AppSettings>(workspace.rootURL, preferences);
        AppDatabase database = AppDatabase::open(workspace.rootURL / "db.sqlite");
        ServiceContainerCollaborators containerCollaborators;
        containerCollaborators.academyCatalog = std::make_shared<const AcademyCatalog>(std::move(curriculum.catalog));
        containerCollaborators.academyLessonIDByLeakID = std::move(curriculum.lessonIDByLeakID);
        // The database handle moves into the container, whose expiry deleteLocalData later takes
        // as the sign that the files are closed. The workspace is copied because its root is still
        // needed below.
        auto services = std::make_shared<ServiceContainer>(std::move(database), workspace,
                                                           settings->leakThresholdOverridesJSONString(), errorReporter_,
                                                           std::move(containerCollaborators));
        auto dashboardStore = std::make_shared<DashboardStore>();
        // The dashboard store and the session store go in as plain pointers; the context therefore
        // keeps the dashboard store alongside the model.
        auto appModel = std::make_shared<AppModel>(settings, dashboardStore.get(), &sessionStore_, nullptr,
                                                   telemetryReporter_, errorReporter_, watcherFactory_,
                                                   autoImportDebounceNanoseconds);
        // The open activities, the coach's operation journal, the command center (watching the
        // active poker account) and the coach's snapshot source; the shell's commands go to the
        // center. Without a platform environment from the shell the center's actions are inert.
        const std::weak_ptr<AppModel> weakModel = appModel;
        // The notice callback holds the model weakly, so the activities do not prolong the
        // account's life.
        auto activities = std::make_shared<AppActivities>(SettingsTabServices{
            settings, appModel->feedbackCenter(), std::make_shared<TelemetrySettingChangeReporter>(telemetryReporter_),
            [weakModel] {
                if (const auto model = weakModel.lock()) model->dismissImportAutomationNotice();
            }});
        auto journal = std::make_shared<OperationOutcomeJournal>(workspace.rootURL / OperationOutcomeJournal::fileName,
                                                                 OperationOutcomeJournal::defaultCapacity);
        auto commandCenter = std::make_shared<AppCommandCenter>(*activities, *appModel, services,
                                                                services->appModelServices, journal,
                                                                accountCommandEnvironment(commandEnvironment_, sessionStore_));
        commandCenter->observeActivePokerIdentity();
        commandCenter->setTelemetryReporter(telemetryReporter_);
        // Asked once up front: the factory is installed only if an environment can be made, since
        // it dereferences the result unchecked. Its captured container pointer keeps the container
        // alive as long as the factory exists.
        if (accountImportSetupEnvironment(services, telemetryReporter_, errorReporter_)) {
            commandCenter->setImportSetupEnvironmentFactory(
                [services, telemetry = telemetryReporter_, errors = errorReporter_] {
                    return *accountImportSetupEnvironment(services, telemetry, errors);
                });
        }
        auto snapshotSource = std::make_shared<AppSnapshotSource>(*commandCenter);
        // The coach: its folder in the account's, its service under the API's "v1" root.
        // The container's handle on the layer: memory dreaming reads the layer through it.
        std::shared_ptr<OxaLayerReference> layerReference = services->oxaLayerReference;
        auto integration = std::make_shared<OxaAppIntegration>(commandCenter, snapshotSource, sessionStore_,
                                                               telemetryReporter_, layerReference,
                                                               workspace.rootURL / "oxa", oxaAPIRoot(apiBaseURL()));
        auto commands = std::make_shared<CommandCenterPerformer>(commandCenter);
        std::shared_ptr<OxaLayerModel> layer = integration->layer();
        // The values are positional and must follow the member order of AuthenticatedAppContext.
        // Most locals are moved from here on, so anything that reads them, such as the workspace
        // root, has to come earlier.
        context_ = AuthenticatedAppContext{owner,    std::move(workspace), std::move(services),
                                           std::move(settings), std::move(dashboardStore), std::move(appModel),
                                           std::move(commands), std::move(activities),
                                           std::move(journal), std::move(commandCenter), std::move(snapshotSource),
                                           std::move(layerReference), std::move(layer), std::move(integration)};
        // Written directly and not through the setter, so that the new context and the cleared
        // message reach listeners in a single signal.
        startupErrorMessage_.reset();
        Q_EMIT changed();
        breadcrumb("app.startup", "refresh_context_completed");
    } catch (const std::exception& error) {
        // What was built so far is let go without being stopped: none of it was published.
        breadcrumb("app.startup", "refresh_context_failed", {{"error_type", errorTypeName(error)}});
        if (errorReporter_) errorReporter_->capture(error, {"app.refresh_context", std::nullopt, {}, {}});
        context_.reset();
        startupErrorMessage_ = userFacingServiceErrorMessage(error);
        Q_EMIT changed();
    }
}

// Only tells the parts to stop and releases nothing; both callers do that afterwards. Parts that
// are null are skipped.
void AccountContextController::stop(const AuthenticatedAppContext& context) {
    // The coach integration stops first, the activities are cleared next and the account's work
    // stops last.
    if (context.oxaIntegration) context.oxaIntegration->tearDown();
    if (context.activities) context.activities->reset();
    if (context.appModel) context.appModel->stopAccountWork();
}

void AccountContextController::tearDown() {
    if (!context_) return;
    breadcrumb("app.startup", "tear_down_context");
    // Moved to a local so that the account's objects outlive the signal below: listeners already
    // see no context, while what they still point to is destroyed only when this method returns.
    const AuthenticatedAppContext dropped = std::move(*context_);
    stop(dropped);
    context_.reset();
    Q_EMIT changed();
}

// Does nothing without a current context. Otherwise the context is dropped at once and stays
// dropped even if the removal fails; the user is signed out only after the folder is removed.
QCoro::Task<void> AccountContextController::deleteLocalData() {
    if (!context_) co_return;
    breadcrumb("app.account", "local_data_deletion_started");
    std::optional<AuthenticatedAppContext> dropped = std::move(*context_);
    stop(*dropped);
    context_.reset();
    QPointer<AccountContextController> self(this);
    Q_EMIT changed();

    const std::string userID = dropped->workspace.userID;
    // Watches the container without owning it; a shared pointer here would keep the database open
    // and make the wait below run to its limit.
    const std::weak_ptr<ServiceContainer> services = dropped->services;
    // The local lives in the coroutine's frame, so without this explicit release it would hold the
    // account throughout the wait.
    dropped.reset();
    // The screens let go of the account's shell when the event loop next runs, and work of the
    // account that was under way (an analysis, an import) ends soon after it was told to stop;
    // the last of them closes the account's database and files. The folder goes only then, never
    // under an open file: past the wait the deletion fails and can be tried again.
    const QDeadlineTimer patience(accountReleaseTimeout);
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // Looks again every 50 ms, so about 200 times at most before the ten seconds are over, and
    // ends early when the container or the controller goes.
    while (self && !services.expired() && !patience.hasExpired())
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    if (!self) co_return;
    try {
        if (!services.expired()) throw AccountStillOpenError();
        workspaceLocator_->removeWorkspace(userID);
    } catch (const std::exception& error) {
        breadcrumb("app.account", "local_data_deletion_failed", {{"error_type", errorTypeName(error)}});
        if (errorReporter_) errorReporter_->capture(error, {"account.delete_local_data", std::nullopt, {}, {}});
        setStartupErrorMessage(LocalDataDeletionError::failedDescription);
        // The caller gets this one type whatever the cause; the cause itself has gone to the
        // reporter. Throwing also skips the sign-out, so the session remains.
        throw LocalDataDeletionError();
    }
    setStartupErrorMessage(std::nullopt);
    auto signingOut = sessionStore_.signOut();
    co_await std::move(signingOut);
    // Signing out suspends, and the controller may be gone by the time it finishes.
    if (self) breadcrumb("app.account", "local_data_deletion_completed");
}

} // namespace oxa
