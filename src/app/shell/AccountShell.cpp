/*
 * Assembles the screens of a signed-in account and keeps them in step with its stores. The
 * constructor builds the settings body, the tab view models and the coach's access, then connects
 * store signals to methods that compare the new state with what was last published and emit only
 * on a difference. Actions such as choosing a tab run the other way: they are queued on the event
 * loop and then handed to the account's commands. The settings body has to exist before the first
 * synchronization with the app model, and it is destroyed ahead of the shell's other members.
 */
#include "app/shell/AccountShell.h"

#include "app/admin/AdminTabViewModel.h"
#include "app/appmodel/AppModel.h"
#include "app/coach/OxaCoachViewModel.h"
#include "app/coach/OxaEnvironment.h"
#include "app/commandcenter/AppActivities.h"
#include "app/commandcenter/AppCommandCenter.h"
#include "app/container/ServiceContainer.h"
#include "app/context/AccountCommandPerforming.h"
#include "app/screenmodel/QtText.h"
#include "application/appmodel/DashboardStore.h"
#include "application/coach/layer/OxaLayerCopy.h"

#include "app/platform/MediaDevicesMicrophoneCatalog.h"
#include "app/context/AccountImportSetupEnvironment.h"
#include "app/dashboard/DashboardTabViewModel.h"
#include "app/practice/PlayTabViewModel.h"
#include "app/design/AppFeedbackCenter.h"
#include "app/academy/LearnTabViewModel.h"
#include "app/design/UXCommandPort.h"
#include "app/importsetup/DataImportWorkflowViewModel.h"
#include "app/profile/PlayerProfilePageViewModel.h"
#include "app/onboarding/OnboardingFlowViewModel.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "app/settings/SettingsScreenBody.h"
#include "app/settings/SettingsScreenController.h"
#include "app/shell/PokerAccountRemoval.h"
#include "app/signin/SessionNotKeptNotice.h"
#include "application/coach/layer/OxaLayerModel.h"
#include "application/coach/layer/OxaProactiveMoment.h"
#include "application/import/ImportFeedbackPresenter.h"
#include "application/importsetup/ImportSetupTelemetry.h"
#include "application/memory/MemoryDreamTrigger.h"
#include "application/settings/AppSettings.h"
#include "application/settings/DisplayNameSaving.h"
#include "application/settings/SettingChangeReporting.h"
#include "application/session/SessionStore.h"
#include "support/Clock.h"

#include <QVariantMap>

namespace oxa {
namespace {

// A task on the main thread after the caller has returned: the shell's commands and retries
// never run inside the tap that asked for them.
template <class Body>
void later(QObject* context, Body body) {
    // Qt discards the queued call if the context object is destroyed first. Bodies capture copies
    // or guarded pointers of what they use, because the objects behind them can change or go
    // before the call runs.
    QMetaObject::invokeMethod(context, std::move(body), Qt::QueuedConnection);
}

} // namespace

AccountShell::AccountShell(AuthenticatedAppContext context, SessionStore& sessionStore, AccountScreenServices screens,
                           QObject* parent)
    : QObject(parent), context_(std::move(context)), sessionStore_(&sessionStore), screens_(std::move(screens)) {
    buildSettingsScreen();
    dashboardTab_ = new DashboardTabViewModel(dashboardTabDependencies(context_), this);
    playTab_ = new PlayTabViewModel(playTabDependencies(context_), this);
    learnTab_ = new LearnTabViewModel(learnTabDependencies(context_), this);
    // The screens' cards hand their commands to the design system's port; the signed-in window
    // sends them to this account's command center, and drops them once the account is gone.
    UXCommandPort::shared().setPerformer(
        [commands = std::weak_ptr<AccountCommandPerforming>(context_.commands)](const AppCommand& command) {
            if (const std::shared_ptr<AccountCommandPerforming> performer = commands.lock()) performer->perform(command);
        });
    // The coach's views read the account's layer, its registry and a dispatcher over the
    // account's command center; none of them keeps the account alive.
    if (OxaLayerModel* layer = context_.oxaLayer.get()) {
        coach_ = new OxaCoachViewModel(layer, this);
        const std::weak_ptr<AppCommandCenter> center = context_.commandCenter;
        OxaEnvironment::shared().set(
            layer, &layer->registry(),
            OxaCommandDispatcher{[center](AppCommand command, AppCommandOrigin origin) -> QCoro::Task<CommandResult> {
                // The locked pointer lives in the coroutine frame and keeps the command center
                // alive until the awaited command finishes. If the center is already gone, the
                // coach gets a failed result instead of a call.
                const std::shared_ptr<AppCommandCenter> commands = center.lock();
                if (!commands) co_return CommandResult::failed(std::string(NoopOxaAssistantControls::unavailable));
                co_return co_await commands->perform(std::move(command), std::nullopt, origin);
            }},
            coach_);
    }
    connect(&sessionStore, &SessionStore::changed, this, &AccountShell::sessionChanged);
    connect(&sessionStore, &SessionStore::sessionNotKeptNoticeChanged, this, &AccountShell::sessionChanged);
    connect(context_.appModel.get(), &AppModel::changed, this, &AccountShell::trackTabIfChanged);
    connect(&context_.appModel->routeStore(), &AppRouteStore::changed, this, &AccountShell::screenContextLabelChanged);
    connect(context_.appModel.get(), &AppModel::changed, this, &AccountShell::followAppModel);
    // The refused files depend on the store's snapshot and on the active account, so they are
    // followed from here as well as from followAppModel.
    if (context_.dashboardStore)
        connect(context_.dashboardStore.get(), &DashboardStore::changed, this, &AccountShell::followRefusedFiles);
    // No signal reports what the model held before the connections were made, so the first
    // synchronization is called by hand. It dereferences settingsBody_, which is why
    // buildSettingsScreen has to run earlier.
    followAppModel();
}

AccountShell::~AccountShell() {
    // Both steps belong in the destructor body, while context_ still holds the layer whose raw
    // pointer the shared environment was given. Left to QObject's own child cleanup, the settings
    // body would go only after context_ and the other members were destroyed.
    OxaEnvironment::shared().clearIfLayer(context_.oxaLayer.get());
    // The body unsubscribes from the settings and reads the controller while it goes.
    delete settingsBody_;
    settingsBody_ = nullptr;
}

// Needs an app model in the context, which it dereferences at once. It sets settingsScreen_,
// importSetup_ and settingsBody_, which the follow methods, the accessors and the import feedback
// handler rely on.
void AccountShell::buildSettingsScreen() {
    AppModel& model = *context_.appModel;
    // The callbacks below capture this guarded pointer instead of the reference: it reads null
    // once the model is destroyed, and the call then does nothing.
    const QPointer<AppModel> modelHandle = &model;
    // The account's commands change the Settings screen the activities hold (a confirmation, an
    // import's draft), so the screen shows that one; a context without activities gets its own.
    if (context_.activities) {
        // This pointer is borrowed and gets no parent here, whereas the controller made in the
        // other branch is a child of the shell and is deleted with it.
        settingsScreen_ = &context_.activities->settingsScreen();
    } else {
        const std::shared_ptr<SettingChangeReporting> settingChanges =
            std::make_shared<TelemetrySettingChangeReporter>(screens_.telemetry);
        settingsScreen_ = new SettingsScreenController(
            SettingsTabServices{context_.settings, model.feedbackCenter(), settingChanges,
                                [modelHandle] {
                                    if (modelHandle) modelHandle->dismissImportAutomationNotice();
                                }},
            this);
    }
    importSetup_ = &settingsScreen_->importSetup();
    // The import card the Settings screen still shows speaks of the account's hands: a scan
    // that ran by itself since then and stored hands takes its place, so the card never says
    // "No new hands were added" beside hands just added.
    connect(&model, &AppModel::autoImportStoredHands, this, [this](const DirectoryScanSummary& summary) {
        ImportSetupWorkflow& workflow = settingsScreen_->importWorkflow();
        // Only a card already on show is replaced. While a scan runs the card is left alone, and
        // with no card none is raised.
        if (workflow.isScanning() || !workflow.feedback()) return;
        workflow.showFeedback(ImportFeedbackPresenter::feedback(summary, ImportOperation::directoryScan, true));
    });

    SettingsScreenBodyServices services;
    services.screen = settingsScreen_;
    services.settings = context_.settings;
    services.sessionStore = sessionStore_;
    services.privacy = screens_.privacy;
    services.localDataDeletion = screens_.localDataDeletion;
    services.displayNames = std::make_shared<SessionDisplayNameSaving>(sessionStore_);
    services.feedbackCenter = model.feedbackCenter();
    services.appVersion = screens_.appVersion;
    services.dismissImportNotice = [modelHandle] {
        if (modelHandle) modelHandle->dismissImportAutomationNotice();
    };
    // The body goes before the shell, so the shell outlives every call.
    services.importEnvironment = [this] { return importSetupEnvironment(); };
    services.importCompleted = [modelHandle](const DirectoryScanSummary& summary) {
        if (!modelHandle) return;
        modelHandle->presentProactiveMoment(OxaProactiveMoment::importComplete(summary.handsImported, summary.failedFiles));
        // The moment is presented either way; the memory signal needs the account's services and
        // is skipped without them.
        if (auto accountServices = modelHandle->currentServices())
            modelHandle->signalMemoryDream(std::move(accountServices), MemoryDreamTrigger::postImport);
    };
    const std::shared_ptr<AppSettings> settings = context_.settings;
    const QPointer<AppFeedbackCenter> feedback = model.feedbackCenter();
    // This direct removal is the fallback and is overwritten below when the context has a command
    // center. The settings are captured as a shared pointer, so the dereference stays valid for as
    // long as the callback exists.
    services.confirmPokerAccountRemoval = [settings, feedback](const PokerIdentity& identity) {
        removePokerAccountOrToast(*settings, feedback, identity);
    };
    if (context_.commandCenter) {
        const std::weak_ptr<AppCommandCenter> center = context_.commandCenter;
        services.namePendingAccount = [center](std::string name) {
            if (const auto running = center.lock()) running->namePendingAccount(std::move(name));
        };
        // The account's removal clears what the Settings screen and the import notice still
        // show of it.
        services.confirmPokerAccountRemoval = [center](const PokerIdentity& identity) {
            if (const auto running = center.lock()) running->confirmPokerAccountRemoval(identity.id);
        };
    }
    // The pointer is copied, so the body's callback shares ownership of the commands. It is called
    // without a null check, so the context must come with commands.
    const auto commands = context_.commands;
    services.perform = [commands](const AppCommand& command) { commands->perform(command); };
    if (const std::shared_ptr<ServiceContainer>& container = context_.services) {
        // The name container is a reference, but capturing it by value copies the shared pointer
        // itself, so the repositories stay reachable whenever the factory is called. The view
        // model it returns belongs to the given parent.
        services.makeMemoryViewModel = [container, settings, modelHandle](QObject* parent) {
            OxaMemoryViewModel::Dependencies dependencies;
            dependencies.repository = container->userMemoryRepository;
            dependencies.identityRepository = container->pokerIdentityRepository;
            dependencies.observationRepository = container->oxaObservationRepository;
            // The hero name and the scope are functions rather than values: they read the settings
            // at each call, so the view model sees the new account after a switch without being
            // rebuilt.
            dependencies.heroUsernameProvider = [settings] {
                return std::optional<std::string>(settings->activeHeroUsername());
            };
            dependencies.scopeProvider = [settings] { return settings->analysisScope(); };
            dependencies.now = [] { return SystemClock().now(); };
            // Forgetting or clearing here bars the dreams signalled before it.
            dependencies.onUserEditedMemory = [modelHandle](const std::string& hero) {
                if (modelHandle) modelHandle->recordUserEditedMemory(hero, AppCommandOrigin::player);
            };
            return new OxaMemoryViewModel(std::move(dependencies), parent);
        };
    }
    services.microphones = std::make_shared<MediaDevicesMicrophoneCatalog>();
    // Comes last because the services are moved into the body; a callback assigned after this line
    // would not reach it.
    settingsBody_ = new SettingsScreenBody(std::move(services), this);
}

// The body follows the account's memory revision and the route's settings section ("" for any
// other detail); the notice is published again only when it changed.
void AccountShell::followAppModel() {
    AppModel& model = *context_.appModel;
    settingsBody_->setMemoryRevision(static_cast<int>(model.memoryRevision()));
    // Any other detail names no section, so coming back to the same one scrolls to it again.
    const auto* settings = model.routeStore().route().detail.as<AppRoute::Detail::Settings>();
    const std::string_view section = settings ? rawValue(settings->section) : std::string_view();
    // The size is passed along because a string_view need not end in a null character.
    settingsBody_->setRouteSection(QString::fromUtf8(section.data(), qsizetype(section.size())));
    if (model.importAutomationNotice() != importNotice_) {
        // Stored before the signal, because importNotice() reads this member when a listener asks
        // for the new value.
        importNotice_ = model.importAutomationNotice();
        Q_EMIT importNoticeChanged();
    }
    followRefusedFiles();
    followOnboardingOverlay();
}

// The lines come from the shown snapshot while it is the active poker account's: a snapshot of
// the account before (after a switch, until the new one is read) lists none of its files.
void AccountShell::followRefusedFiles() {
    QStringList lines;
    const DashboardStore* store = context_.dashboardStore.get();
    const std::shared_ptr<const DashboardSnapshot> snapshot = store ? store->snapshot() : nullptr;
    // The check that the snapshot names an account matters: two empty optionals compare equal, so
    // a snapshot without an account would otherwise match settings without an active one and its
    // files would be listed.
    if (snapshot && snapshot->scope && snapshot->scope->pokerIdentityID &&
        snapshot->scope->pokerIdentityID == context_.settings->activePokerIdentityID())
        for (const std::string& line : ImportFeedbackPresenter::failedFileLines(snapshot->refusedFiles))
            lines.append(QString::fromStdString(line));
    // An empty list is a normal result and clears the lines of the account before. This runs on
    // each change of the app model, so an equal list ends here without a signal.
    if (lines == refusedFiles_) return;
    refusedFiles_ = std::move(lines);
    Q_EMIT refusedFilesChanged();
}

// The flow lives exactly as long as the route shows the onboarding overlay.
void AccountShell::followOnboardingOverlay() {
    AppModel& model = *context_.appModel;
    const auto& overlay = model.routeStore().route().overlay;
    // An onboarding overlay in the route does not count until the model has a startup destination.
    const bool shown = model.startupDestination().has_value() && overlay &&
                       std::holds_alternative<AppRoute::Overlay::Onboarding>(overlay->value);
    // Acts only on a transition: with the overlay shown and a flow present, or hidden and none,
    // both sides are equal and nothing happens. Without this, each model change would build a new
    // flow and lose the player's progress in the old one.
    if (shown == (onboarding_ != nullptr)) return;
    if (!shown) {
        // Deletion waits for the event loop, since the route change that hides the overlay may
        // come from a call still running inside the flow. The pointer is cleared at once, so
        // onboardingObject() stops handing the flow out.
        onboarding_->deleteLater();
        onboarding_ = nullptr;
        Q_EMIT onboardingChanged();
        return;
    }
    OnboardingFlowServices services;
    services.settings = context_.settings;
    services.appModel = &model;
    services.sessionStore = sessionStore_;
    services.privacy = screens_.privacy;
    // The screens' reporter is preferred and the model's is the fallback. The choice is made when
    // the flow is created and holds for its lifetime.
    services.telemetry = screens_.telemetry ? screens_.telemetry : model.telemetryReporter();
    services.locationPicker = screens_.locationPicker;
    services.importEnvironment = [this] { return importSetupEnvironment(); };
    // Local copies let the factory below share ownership of these objects instead of reaching them
    // through the shell.
    const std::shared_ptr<AppSettings> settings = context_.settings;
    const std::shared_ptr<ServiceContainer> container = context_.services;
    const std::shared_ptr<TelemetryReporting> telemetry = services.telemetry;
    services.makeCompletionWorkflow = [settings, container, telemetry] {
        OnboardingCompletionWorkflow workflow;
        workflow.preferences = settings;
        if (container) {
            workflow.memories = container->userMemoryRepository;
            // Uses the aliasing constructor: the pointer refers to a member of the container but
            // shares ownership of the container itself, so the catalog cannot be freed while the
            // workflow holds it. Without a container, the memories and the catalog are not set
            // here.
            workflow.leakCatalog = std::shared_ptr<const LeakCatalogService>(container, &container->leakCatalog);
        }
        workflow.record = [telemetry](const OnboardingTelemetryEvent& event) {
            if (telemetry) telemetry->trackOnboarding(event);
        };
        workflow.now = [] { return SystemClock().now(); };
        return workflow;
    };
    const auto commands = context_.commands;
    services.perform = [commands](const AppCommand& command) { commands->perform(command); };
    onboarding_ = new OnboardingFlowViewModel(std::move(services), this);
    Q_EMIT onboardingChanged();
}

QObject* AccountShell::coachObject() const { return coach_; }

QString AccountShell::screenContextLabel() const {
    // Computed at each read. The route store's change signal is passed on as it is, so listeners
    // are told of route changes that leave the label the same.
    return qString(OxaScreenContextLabel::label(context_.appModel->routeStore().route().snapshotRoute()));
}

QObject* AccountShell::onboardingObject() const { return onboarding_; }

QObject* AccountShell::settingsBodyObject() const { return settingsBody_; }

QObject* AccountShell::importSetupObject() const { return importSetup_; }

QObject* AccountShell::dashboardTabObject() const { return dashboardTab_; }
QObject* AccountShell::playTabObject() const { return playTab_; }

QObject* AccountShell::makeProfilePage(QObject* owner) {
    // Each call makes a new page. With an owner it is deleted with that owner; without one it
    // stays until the shell goes, so a caller that opens the page repeatedly should pass an owner.
    return new PlayerProfilePageViewModel(playerProfilePageDependencies(context_), owner ? owner : this);
}

QObject* AccountShell::makeAdminTab(QObject* owner) {
    // Without an admin service there is no tab, so the caller has to handle a null result.
    if (!screens_.adminService) return nullptr;
    // The view model is given a reference to the picker, so the fallback has static storage; a
    // local object would be gone as soon as this method returned.
    static InertFileSystemLocationPicker noPicker;
    FileSystemLocationPicking& picker = screens_.locationPicker ? *screens_.locationPicker : noPicker;
    auto* viewModel = new AdminTabViewModel(*screens_.adminService, picker, [] { return SystemClock().now(); },
                                            owner ? owner : this);
    viewModel->reportToast = [center = QPointer<AppFeedbackCenter>(context_.appModel->feedbackCenter())](
                                 UXToastModel toast) {
        if (center) center->show(std::move(toast));
    };
    return viewModel;
}

QVariant AccountShell::importNotice() const { return importNotice_ ? screenModelVariant(*importNotice_) : QVariant(); }

QVariant AccountShell::sessionNotKeptNotice() const {
    // The oxa:: prefix is required: without it the name would find this member function instead of
    // the free function that builds the notice. Once dismissed, the notice stays empty whatever
    // the session data says.
    return sessionNotKeptNoticeDismissed_ ? QVariant() : oxa::sessionNotKeptNotice(sessionStore_.data());
}

void AccountShell::dismissSessionNotKeptNotice() {
    if (sessionNotKeptNoticeDismissed_) return;
    sessionNotKeptNoticeDismissed_ = true;
    Q_EMIT sessionChanged();
}

std::optional<ImportSetupEnvironment> AccountShell::importSetupEnvironment() const {
    return accountImportSetupEnvironment(context_.services, screens_.telemetry, screens_.errors);
}

QObject* AccountShell::appModelObject() const {
    return context_.appModel.get();
}

QObject* AccountShell::dashboardStoreObject() const {
    return context_.dashboardStore.get();
}

QVariant AccountShell::user() const {
    // Without a user the variant is invalid; a user with neither name nor image gives a valid but
    // empty map, so a view can tell the two apart.
    if (!sessionStore_ || !sessionStore_->user()) return {};
    const SessionUser& user = *sessionStore_->user();
    QVariantMap value;
    if (user.displayName) value.insert(QStringLiteral("displayName"), QString::fromStdString(*user.displayName));
    if (user.profileImageURL)
        value.insert(QStringLiteral("profileImageURL"), QString::fromStdString(*user.profileImageURL));
    return value;
}

bool AccountShell::isAdmin() const { return sessionStore_ && sessionStore_->isAdmin(); }

void AccountShell::setMainViewShown(bool shown) {
    if (shown == mainViewShown_) return;
    mainViewShown_ = shown;
    if (!shown) trackedTab_.reset(); // the next appearance tracks its tab again
    // Has to follow the assignment above, because trackTabIfChanged returns at once while the main
    // view counts as hidden. When hiding, the call therefore does nothing.
    trackTabIfChanged();
    Q_EMIT mainViewShownChanged();
}

void AccountShell::trackTabIfChanged() {
    if (!mainViewShown_) return;
    const AppTab tab = context_.appModel->routeStore().route().tab;
    const std::string name(rawValue(tab));
    // Runs on each change of the app model, so three changes on the same tab report it once. An
    // empty trackedTab_ equals no name, which is why the first tab after an appearance is
    // reported.
    if (trackedTab_ == name) return;
    trackedTab_ = name;
    if (const auto& reporter = context_.appModel->telemetryReporter()) reporter->trackTabOpened(tab);
}

void AccountShell::signOut() {
    if (!sessionStore_) return;
    // The store is tested again inside the queued call, as it may be gone by the time that runs.
    QPointer<SessionStore> store = sessionStore_;
    later(this, [store] {
        if (store) store->signOut();
    });
}

void AccountShell::selectTab(const QString& tab) {
    // A name that matches no tab is ignored and no command is sent.
    const std::optional<AppTab> chosen = appTabFromRaw(tab.toStdString());
    if (!chosen) return;
    const auto commands = context_.commands;
    later(this, [commands, tab = *chosen] { commands->perform(AppCommand::OpenRoute{tab}); });
}

void AccountShell::openHelp(const QString& topic) {
    AppCommand::OpenHelpTopic command;
    // An empty topic leaves topicID at its default instead of setting it to an empty string.
    if (!topic.isEmpty()) command.topicID = topic.toStdString();
    const auto commands = context_.commands;
    later(this, [commands, command] { commands->perform(command); });
}

// Goes through the tab's raw name, so appTabFromRaw must recognize this string; otherwise the call
// would do nothing.
void AccountShell::openSettings() { selectTab(QStringLiteral("settings")); }

void AccountShell::acceptProactiveMoment() {
    // The model accepts the moment immediately and only the resulting command is queued. A moment
    // that yields no command ends here.
    const std::optional<AppCommand> command = context_.appModel->acceptProactiveMoment();
    if (!command) return;
    const auto commands = context_.commands;
    later(this, [commands, command = *command] { commands->perform(command); });
}

void AccountShell::dismissProactiveMoment() { context_.appModel->dismissProactiveMoment(); }

void AccountShell::retryStartupPreparation() {
    QPointer<AppModel> model = context_.appModel.get();
    later(this, [model] {
        if (model) model->retryStartupPreparation();
    });
}

void AccountShell::acceptLiveConsent() {
    AppModel& model = *context_.appModel;
    // With no prompt open nothing is stored, so a stray tap cannot record consent.
    if (!model.oxaLiveConsent().prompt()) return;
    model.settings()->setOxaLiveModeConsentAccepted(true);
    model.settings()->persistPreferences();
    // Answered last, so that whoever acts on the answer already finds the consent set and
    // persisted in the settings.
    model.oxaLiveConsent().answer(true);
}

void AccountShell::declineLiveConsent() {
    AppModel& model = *context_.appModel;
    if (!model.oxaLiveConsent().prompt()) return;
    // Declining writes nothing to the settings; only the open prompt is answered.
    model.oxaLiveConsent().answer(false);
}

void AccountShell::applicationBecameActive() {
    if (!mainViewShown_) return;
    if (const auto& reporter = context_.appModel->telemetryReporter()) reporter->trackAppBecameActive();
}

void AccountShell::prepareForTermination() {
    // Only an account whose main view is on screen has work worth stopping cleanly.
    if (!mainViewShown_) return;
    // The work is stopped before the clean end is reported, and the flush comes last so that it
    // covers this event and whatever was reported while stopping.
    context_.appModel->stopAccountWork();
    if (const auto& reporter = context_.appModel->telemetryReporter()) {
        reporter->trackAppTerminatedCleanly();
        reporter->flush();
    }
}

} // namespace oxa
