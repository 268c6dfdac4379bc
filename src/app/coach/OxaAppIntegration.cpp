/*
 * Builds the coach's layer for one account and connects it to the rest of the application. The
 * constructor prepares the tool server, scope sources, settings adapters, voice parts and files as
 * dependencies, makes the layer from them, hands the layer out and then wires the signals. From
 * then on, changes of route, settings, memory and activities flow into the layer, while its
 * finished turns and resets flow back to the app model. Callbacks remember the last value they saw
 * in shared state, so a signal that changed nothing relevant is dropped. Tear-down undoes the
 * wiring in a fixed order.
 */
#include "app/coach/OxaAppIntegration.h"

#include "app/coach/AppReadToolSources.h"
#include "app/coach/OxaAppSettingsAdapters.h"
#include "app/coach/OxaAppSnapshotInputs.h"
#include "app/coach/OxaEnvironment.h"
#include "app/platform/LiveAudioTransport.h"
#include "app/platform/OxaVoiceCaptureController.h"
#include "app/platform/SoundSystem.h"
#include "app/platform/SpeechPlayback.h"
#include "app/platform/SpeechPlaybackEngine.h"
#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/layer/OxaLayerAssistantControls.h"
#include "application/coach/voice/OxaSpeechQueue.h"
#include "application/command/CommandManifest.h"
#include "application/copy/AppVersionHeader.h"
#include "application/memory/MemoryDreamTrigger.h"
#include "application/session/SessionAccessTokenProvider.h"
#include "application/session/SessionStore.h"
#include "infrastructure/coach/FileOxaGreetingPersistence.h"
#include "infrastructure/coach/OxaSpeechClient.h"
#include "infrastructure/coach/OxaURLSessionWebSocketTransport.h"
#include "support/Text.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>

#include <system_error>

namespace oxa {
namespace fs = std::filesystem;

// The connection handle is copied into a closure, so Qt connections and other subscriptions end
// through the same list. Disconnecting a handle whose sender or receiver has already gone does
// nothing.
void OxaCancellables::add(QMetaObject::Connection connection) {
    cancels_.push_back([connection] { QObject::disconnect(connection); });
}

void OxaCancellables::cancelAll() {
    // The list is taken out before any closure runs, so a closure that adds to the set or cancels
    // it again cannot disturb the loop. A second call finds an empty list.
    auto cancels = std::move(cancels_);
    cancels_.clear();
    for (const auto& cancel : cancels) cancel();
}

namespace {

// The hero as the coach's scope knows it: trimmed, none when blank.
std::optional<std::string> scopeHero(const AppSettings& settings) {
    const std::optional<PokerIdentity> identity = settings.activePokerIdentity();
    // An active identity's own name wins even when it is blank: the result is then none, not the
    // separately stored active name. Without an identity, " Ann " from the settings becomes "Ann".
    std::string hero = text::trimWhitespaceNewlines(identity ? identity->heroUsername() : settings.activeHeroUsername());
    if (hero.empty()) return std::nullopt;
    return hero;
}

// What the coach's scope belongs to: the poker account and the screen name it plays under.
std::pair<std::optional<PokerIdentityID>, std::optional<std::string>> scopeKey(const AppSettings& settings) {
    return {settings.activePokerIdentityID(), scopeHero(settings)};
}

// The identifier of each open activity whose narration can run, in the order lesson, drill,
// replay, practice play, session review; none where that activity is closed.
OxaActivityEndings::Identifiers activityIdentifiers(const AppActivities& activities) {
    OxaActivityEndings::Identifiers ids;
    // Each kind of activity must keep its slot, because endings are found by comparing the same
    // index in two readings.
    if (const AcademyLessonController* lesson = activities.lesson()) ids[0] = lesson->attemptID();
    if (const DrillActivityController* drill = activities.drill())
        ids[1] = drill->attempt().progress().session().id.string();
    if (const ReplayActivity* replay = activities.replay()) ids[2] = replay->id().string();
    if (const PlaySessionController* play = activities.play()) ids[3] = play->sessionID().string();
    if (const auto& review = activities.sessionReview()) ids[4] = review->occurrence.id.string();
    return ids;
}

// The process's one network session for live calls, made on the main thread at first use. The
// application object owns it, so it goes with the application rather than after it.
const std::shared_ptr<QNetworkAccessManager>& sharedNetworkSession() {
    // The empty deleter leaves deletion to the parent. With the usual one, the static pointer
    // would delete the manager a second time at process exit. The application object must exist
    // before the first call, or the manager gets no parent.
    static const std::shared_ptr<QNetworkAccessManager> session(
        new QNetworkAccessManager(QCoreApplication::instance()), [](QNetworkAccessManager*) {});
    return session;
}

} // namespace

std::vector<std::string> OxaActivityEndings::update(const Identifiers& now) {
    std::vector<std::string> ended;
    for (size_t index = 0; index < now.size(); ++index) {
        // With "a" seen in a slot, a reading of "b" reports "a" and remembers "b"; "b" again
        // reports nothing, and an empty slot then reports "b". An empty slot that fills reports
        // nothing.
        if (seen_[index] && seen_[index] != now[index]) ended.push_back(*seen_[index]);
        seen_[index] = now[index];
    }
    return ended;
}

void OxaActivityNarrators::attach(AppActivities& activities, const AppRoute& route,
                                  const std::weak_ptr<OxaActivityNarrating>& narrator) {
    using D = AppRoute::Detail;
    AcademyLessonController* lesson = activities.lesson();
    // An activity that is open but not on the route is passed over and tried again at the next
    // call. The remembered pointer clears itself when its object is destroyed, so a new controller
    // at the same address still gets the narrator.
    if (lesson && route.detail.as<D::Lesson>() && lesson_ != lesson) {
        lesson_ = lesson;
        lesson->attachNarration(narrator);
    }
    DrillActivityController* drill = activities.drill();
    if (drill && route.detail.as<D::Drill>() && drill_ != drill) {
        drill_ = drill;
        drill->attachNarration(narrator);
    }
    PlaySessionController* play = activities.play();
    if (play && route.detail.as<D::PlaySession>() && play_ != play) {
        play_ = play;
        play->attachNarration(narrator, true);
    }
}

std::optional<std::array<fs::path, 4>> OxaAppIntegration::coachFileURLs(const std::optional<fs::path>& directory) {
    if (!directory) return std::nullopt;
    std::error_code ignored; // each store reports its own write failures
    fs::create_directories(*directory, ignored);
    // The constructor picks these paths by index, 0 to 3, so the order here and the uses there
    // must change together.
    return std::array<fs::path, 4>{*directory / "device-session.json", *directory / "operations.json",
                                   *directory / "transcript.json", *directory / "greeting.json"};
}

// The parts are made before the layer because it takes them all in its dependencies. Hand-off and
// wiring come last, since both use the finished layer.
OxaAppIntegration::OxaAppIntegration(std::shared_ptr<AppCommandCenter> commands,
                                     std::shared_ptr<AppSnapshotSource> snapshotSource, SessionStore& sessionStore,
                                     std::shared_ptr<TelemetryReporting> telemetryReporter,
                                     std::shared_ptr<OxaLayerReference> layerReference,
                                     std::optional<fs::path> coachDirectory, QUrl apiRoot, Configuration configure)
    : commands_(std::move(commands)), telemetryReporter_(std::move(telemetryReporter)),
      snapshotSource_(std::move(snapshotSource)), layerReference_(std::move(layerReference)) {
    AppModel& appModel = commands_->appModel();
    const std::shared_ptr<ServiceContainer> services = commands_->services();
    const std::shared_ptr<AppSettings> settings = appModel.settings();
    const std::weak_ptr<AppSettings> weakSettings = settings;

    OxaChannelEnvironment environment{std::move(apiRoot), OxaAppVersion::current(), OxaPlatform::linux,
                                      std::make_shared<SessionAccessTokenProvider>(sessionStore.lifecycle())};

    toolServer_ = std::make_shared<OxaAppToolServer>(commands_, OxaAppReadTools(commands_->makeReadToolSources()));

    // A second set of read sources: the scope start reads apart from the tools.
    const std::shared_ptr<UserMemoryRepository> memories = services->userMemoryRepository;
    // Settings are held weakly, so once they are gone a null pointer is passed on in their place;
    // the memory repository is shared and stays alive with the closure.
    scopeSources_ = std::make_shared<OxaAppScopeSources>(
        commands_->makeReadToolSources(),
        [weakSettings, memories]() -> std::optional<OxaScopePreferences> {
            const std::shared_ptr<AppSettings> current = weakSettings.lock();
            return OxaAppSnapshotInputs::scopePreferences(current.get(), *memories);
        },
        [] { return true; });

    const CommandManifest commandManifest(appVersionText());
    // Decoding can throw. It runs before the hand-off, so at that point the command center and the
    // app model hold no callback or controls from this object that would need undoing.
    auto manifestProvider = std::make_shared<OxaAppManifestProvider>(
        OxaContractCoding::decode<OxaManifest>(commandManifest.document));

    auto participationStore = std::make_shared<OxaAppParticipationStore>(settings);
    auto liveConsent = std::make_shared<OxaAppLiveConsent>(settings, appModel);
    auto livePolicy = std::make_shared<OxaAppLivePolicy>(settings);

    auto transport = std::make_shared<OxaURLSessionWebSocketTransport>();
    auto playback = std::make_shared<SpeechPlayback>(std::make_shared<SpeechPlaybackEngine>());
    auto synthesizer = std::make_shared<OxaSpeechClient>(environment);
    auto speech = std::make_shared<OxaSpeechQueue>(playback, synthesizer);
    // The microphone choice is read when the controller asks for it, not now, so a later change in
    // the settings needs no new controller. Without settings the default selection is used.
    auto voiceCapture = std::make_shared<OxaVoiceCaptureController>([weakSettings] {
        const std::shared_ptr<AppSettings> current = weakSettings.lock();
        return current ? current->oxaMicrophoneSelection() : OxaMicrophoneSelection{};
    });

    const std::shared_ptr<AppSnapshotSource> inputsSource = snapshotSource_;
    OxaLayerDependencies dependencies(environment, toolServer_, manifestProvider,
                                      [inputsSource] { return OxaAppSnapshotInputs::inputs(*inputsSource); },
                                      participationStore, liveConsent, livePolicy, transport, speech);
    dependencies.voiceCapture = voiceCapture;
    dependencies.microphoneCheck = [weakSettings] {
        const std::shared_ptr<AppSettings> current = weakSettings.lock();
        return checkMicrophone(current ? current->oxaMicrophoneSelection() : OxaMicrophoneSelection{});
    };
    dependencies.soundServerCheck = [] { return soundServerAnswers(); };
    // Every call makes a new transport with the microphone selected at that moment, but all of
    // them share the one network session.
    dependencies.liveAudioTransportFactory = [weakSettings]() -> std::shared_ptr<OxaLiveAudioTransporting> {
        const std::shared_ptr<AppSettings> current = weakSettings.lock();
        return std::make_shared<LiveAudioTransport>(sharedNetworkSession(),
                                                    current ? current->oxaMicrophoneSelection() : OxaMicrophoneSelection{});
    };
    dependencies.scopeSources = scopeSources_->scopeStartSources();

    const auto files = coachFileURLs(coachDirectory);
    // Without a directory the three file-backed entries get no path, and the greeting persistence
    // is left as the dependencies came.
    dependencies.deviceSessionStore =
        std::make_shared<OxaDeviceSessionStore>(files ? std::optional<fs::path>((*files)[0]) : std::nullopt);
    dependencies.journalFileURL = files ? std::optional<fs::path>((*files)[1]) : std::nullopt;
    dependencies.transcriptFileURL = files ? std::optional<fs::path>((*files)[2]) : std::nullopt;
    if (files) dependencies.greetingPersistence = std::make_shared<FileOxaGreetingPersistence>((*files)[3]);

    // Runs after every default is in place, so the caller can replace any of them, and before the
    // layer is made, because the dependencies are moved into it.
    if (configure) configure(dependencies);
    layer_ = std::make_shared<OxaLayerModel>(std::move(dependencies));

    handOff();
    wire();
}

// Released without a tear-down (a context that failed to build), the subscriptions and the
// hotkey still end with their members.
OxaAppIntegration::~OxaAppIntegration() = default;

void OxaAppIntegration::handOff() {
    AppModel& appModel = commands_->appModel();
    // The tool server had to exist before the layer, so it learns of the layer only here. It is
    // given a plain pointer: the layer's dependencies already share the server, and shared
    // ownership in both directions would keep the two alive for good.
    toolServer_->setLayer(layer_.get());
    if (layerReference_) layerReference_->layer = layer_.get();
    const QPointer<OxaLayerModel> layer(layer_.get());
    const QPointer<AppModel> model(&appModel);
    // The provider is stored in the app model and may be called after the layer has gone; it then
    // gives no lines. With a layer it asks for at most 20, bounded by the start of the memory
    // inputs while the model exists.
    appModel.recentOxaChatProvider = [layer, model]() -> std::vector<std::string> {
        if (!layer) return {};
        return layer->recentLines(recentChatLimit, model ? std::optional<Date>(model->memoryInputStart()) : std::nullopt);
    };
    commands_->setAssistantControls(std::make_shared<OxaLayerAssistantControls>(*layer_));
}

void OxaAppIntegration::wire() {
    wireLayerEvents();

    const QPointer<AppModel> model(&commands_->appModel());
    // A finished turn asks for memory dreaming on the services current at that moment, not those
    // of the build. When there are none, the skip is recorded with its reason.
    layer_->onConversationTurnCompleted = [model] {
        if (!model) return;
        const MemoryDreamTrigger trigger = MemoryDreamTrigger::afterOxaTurn;
        if (const std::shared_ptr<AppModelServices> services = model->currentServices())
            model->signalMemoryDream(services, trigger);
        else
            model->recordMemoryDreamEvent("schedule_skipped", std::string(rawValue(trigger)),
                                          {{"reason", "missing_services"}});
    };
    // The layer's own reset has ended its turn already.
    layer_->onConversationReset = [model](OxaTranscriptResetReason) {
        if (model) model->resetMemoryInputs(AppCommandOrigin::player);
    };

    wireCommandDispatched();
    wireStores();
    wireActivities();
}

void OxaAppIntegration::wireLayerEvents() {
    const std::shared_ptr<TelemetryReporting> telemetry = telemetryReporter_;
    // Without a reporter the layer's events stay unset. Command telemetry is wired elsewhere and
    // makes its own check.
    if (!telemetry) return;
    OxaLayerEvents& events = layer_->events;
    events.messageSent = [telemetry](OxaTurnKind kind, OxaParticipationState participation) {
        telemetry->trackOxaMessageSent(kind, participation);
    };
    events.replyReceived = [telemetry](OxaParticipationState participation, int64_t milliseconds,
                                       std::optional<std::string> errorCode) {
        telemetry->trackOxaReplyReceived(participation, milliseconds, std::move(errorCode));
    };
    events.highlightShown = [telemetry](int count) { telemetry->trackOxaHighlightShown(count); };
    events.participationChanged = [telemetry](OxaParticipationState from, OxaParticipationState to,
                                              OxaParticipationChangeTrigger trigger) {
        telemetry->trackOxaParticipationChanged(from, to, trigger);
    };
    events.liveStarted = [telemetry] { telemetry->trackOxaLiveStarted(); };
    events.liveEnded = [telemetry](std::string reason, int64_t seconds) {
        telemetry->trackOxaLiveEnded(std::move(reason), seconds);
    };
}

void OxaAppIntegration::wireCommandDispatched() {
    const QPointer<OxaAppIntegration> self(this);
    commands_->setOnCommandDispatched([self](const AppCommand& command, const CommandResult& result,
                                             const std::optional<std::string>& operationID,
                                             AppCommandOrigin origin) {
        if (!self || !self->layer_) return;
        // A command counts as the player's only if three things hold: its origin is the player, it
        // carries no operation identifier, and the layer is not acting. A player-origin command
        // with an identifier is therefore reported as the coach's.
        OxaLayerModel& layer = *self->layer_;
        // A press the coach makes on an on-screen element is the coach's, even outside a turn.
        const bool fromPlayer = origin == AppCommandOrigin::player && !operationID && !layer.isActing();
        if (self->telemetryReporter_)
            self->telemetryReporter_->trackOxaCommandPerformed(
                std::string(command.name()), result.isSuccess(),
                fromPlayer ? OxaTelemetryCommandOrigin::player : OxaTelemetryCommandOrigin::oxa);
        // The coach's own commands must not clear the highlights, or it would wipe what it has
        // just pointed at.
        if (fromPlayer) layer.highlights().clear();
        // This applies whoever gave the command, but only after success: a failed clear leaves the
        // memory and so the conversation as they were.
        if (command.is<AppCommand::ClearMemory>() && result.isSuccess())
            layer.resetScope(OxaTranscriptResetReason::memoryCleared);
    });
}

void OxaAppIntegration::wireStores() {
    const QPointer<OxaAppIntegration> self(this);
    OxaLayerModel* layer = layer_.get();
    AppModel& appModel = commands_->appModel();

    // Navigation: what the coach pointed at belonged to the old screen, and the coach sees the new one.
    AppRouteStore& routes = commands_->routeStore();
    // Holds the version last handled, starting with the present one. If it is 7, a signal that
    // still reads 7 is ignored; one that reads 8 stores 8, clears the highlights and schedules a
    // push.
    auto routeVersion = std::make_shared<int64_t>(routes.version());
    cancellables_.add(QObject::connect(&routes, &AppRouteStore::changed, layer, [layer, &routes, routeVersion] {
        if (routes.version() == *routeVersion) return;
        *routeVersion = routes.version();
        layer->highlights().clear();
        layer->scheduleSnapshotPush();
    }));

    cancellables_.add(QObject::connect(snapshotSource_.get(), &AppSnapshotSource::changed, layer,
                                       [layer] { layer->scheduleSnapshotPush(); }));

    // The poker account, the hero and the hotkey, each compared with what was last seen.
    const std::shared_ptr<AppSettings> settings = appModel.settings();
    const std::weak_ptr<AppSettings> weakSettings = settings;
    // An account switch moves the account and its screen name in more than one change (the
    // account first, the name after it): the scope is keyed on both, with the name the account
    // itself carries, and reset once the switch is over, so one switch resets it once and
    // what the reset sends (Live's new opening) already names the new screen name. A switch
    // undone before then resets nothing.
    auto scope = std::make_shared<std::pair<std::optional<PokerIdentityID>, std::optional<std::string>>>(scopeKey(*settings));
    auto resetPending = std::make_shared<bool>(false);
    const auto noteScope = [self, weakSettings, scope, resetPending] {
        const std::shared_ptr<AppSettings> current = weakSettings.lock();
        // One pending reset covers a whole switch. Going from account A with "x" to B with "y",
        // the first signal sets the flag, the second returns here, and the timer compares the
        // final pair with A and "x".
        if (!self || !current || *resetPending || scopeKey(*current) == *scope) return;
        *resetPending = true;
        // A zero timeout runs once control is back in the event loop, after the changes made in
        // the current call. With this object as context, the timer is dropped if the integration
        // is destroyed first.
        QTimer::singleShot(0, self.data(), [self, weakSettings, scope, resetPending] {
            *resetPending = false;
            const std::shared_ptr<AppSettings> settled = weakSettings.lock();
            if (!self || !settled || !self->layer_) return;
            // The pair is read again because it may have changed since the timer was set. If it
            // equals the old one, the switch was undone. The new pair is stored before the reset,
            // so a signal raised during the reset already compares with it.
            auto now = scopeKey(*settled);
            if (now == *scope) return;
            *scope = std::move(now);
            self->layer_->resetScope(OxaTranscriptResetReason::heroChanged);
        });
    };
    // Both subscriptions use copies of the same closure, and the copies share one stored pair and
    // one pending flag. A switch that raises both signals still gives a single reset.
    const ChangeSignal::Subscription identitySubscription = settings->activePokerIdentityIDChanged.subscribe(noteScope);
    auto shortcut = std::make_shared<OxaQuickVoiceShortcut>(settings->oxaQuickVoiceShortcut());
    const ChangeSignal::Subscription settingsSubscription =
        settings->changed.subscribe([self, weakSettings, noteScope, shortcut] {
            const std::shared_ptr<AppSettings> current = weakSettings.lock();
            if (!self || !current) return;
            noteScope();
            // The settings signal also comes for changes that do not touch the shortcut; the
            // comparison keeps those from restarting the hotkey.
            if (current->oxaQuickVoiceShortcut() != *shortcut) {
                *shortcut = current->oxaQuickVoiceShortcut();
                self->restartQuickVoice(*shortcut);
            }
        });
    // These signals are not Qt connections and need their subscriptions handed back by hand. The
    // weak pointer keeps this entry from holding the settings alive; if they are gone, their
    // signals went with them.
    cancellables_.add([weakSettings, identitySubscription, settingsSubscription] {
        if (const std::shared_ptr<AppSettings> current = weakSettings.lock()) {
            current->activePokerIdentityIDChanged.unsubscribe(identitySubscription);
            current->changed.unsubscribe(settingsSubscription);
        }
    });

    // Memory edits: the next turn opens a fresh scope.
    auto revision = std::make_shared<int64_t>(appModel.memoryRevision());
    cancellables_.add(QObject::connect(&appModel, &AppModel::changed, layer, [layer, &appModel, revision] {
        // The model's signal covers more than memory, so only a moved revision asks for a new
        // scope start.
        if (appModel.memoryRevision() == *revision) return;
        *revision = appModel.memoryRevision();
        layer->requestScopeStart();
    }));

    // The hotkey is armed at once with the current shortcut.
    restartQuickVoice(*shortcut);
}

void OxaAppIntegration::wireActivities() {
    AppActivities& activities = commands_->activities();
    OxaLayerModel* layer = layer_.get();
    // Seeded with what is open now, so an activity that was open before the wiring is reported
    // when it closes.
    auto endings = std::make_shared<OxaActivityEndings>(activityIdentifiers(activities));
    const auto check = [layer, &activities, endings] {
        for (const std::string& ended : endings->update(activityIdentifiers(activities))) layer->cancelNarration(ended);
    };
    cancellables_.add(QObject::connect(&activities, &AppActivities::changed, layer, check));
    // A lesson's identifier comes from its attempt and a drill's from its attempt's session, both
    // read through the controller. These two signals therefore run the check as well, beside the
    // one for the activities as a whole.
    cancellables_.add(QObject::connect(&activities, &AppActivities::drillChanged, layer, check));
    cancellables_.add(QObject::connect(&activities, &AppActivities::lessonChanged, layer, check));

    // The one place where the lesson, the drill and the practice hand get their narrator: each
    // speaks to the layer from the moment the route shows it (its lines then land in its own
    // thread), whichever control, command or coach tool opened it.
    auto narrated = std::make_shared<OxaActivityNarrators>();
    // Activities get a weak pointer, so narrating does not keep the layer alive after the account
    // is dropped.
    const std::weak_ptr<OxaLayerModel> narrator = layer_;
    AppRouteStore& routes = commands_->routeStore();
    const auto attach = [narrated, narrator, &activities, &routes] { narrated->attach(activities, routes.route(), narrator); };
    // An activity may open before or after the route moves to it, so either signal tries to
    // attach. The narrators' memory of what is attached makes the repeats harmless, and the direct
    // call below serves an activity that is already on screen.
    cancellables_.add(QObject::connect(&activities, &AppActivities::changed, layer, attach));
    cancellables_.add(QObject::connect(&routes, &AppRouteStore::changed, layer, attach));
    attach();
}

void OxaAppIntegration::restartQuickVoice(const OxaQuickVoiceShortcut& shortcut) {
    const QPointer<OxaAppIntegration> self(this);
    // Both callbacks look up the integration and its layer when the hotkey fires, so a late press
    // or release finds nothing to act on once they are gone.
    quickVoice_.start(
        shortcut,
        [self] {
            if (self && self->layer_) self->layer_->beginQuickVoice();
        },
        [self] {
            if (self && self->layer_) self->layer_->endQuickVoice();
        });
}

void OxaAppIntegration::tearDown() {
    if (isTornDown_) return;
    isTornDown_ = true;
    // Subscriptions and the hotkey end first, so the changes made below cannot set off the
    // reactions wired to them.
    cancellables_.cancelAll();
    quickVoice_.stop();
    // Cleared before the reset, so a turn that ends during it cannot ask for memory dreaming on an
    // account that is being signed out.
    layer_->onConversationTurnCompleted = nullptr;
    // The reset callback is still installed: the app model's memory inputs start again too.
    layer_->resetScope(OxaTranscriptResetReason::signedOut);
    layer_->onConversationReset = nullptr;
    // Commands dispatched from here on no longer reach the layer or its telemetry.
    commands_->setOnCommandDispatched(nullptr);
    // The controls installed at the hand-off refer to the layer directly, so the center needs a
    // replacement that does not. It reports silent participation.
    auto silent = std::make_shared<NoopOxaAssistantControls>();
    silent->setStoredParticipation(OxaParticipationState::silent);
    commands_->setAssistantControls(std::move(silent));
    AppModel& appModel = commands_->appModel();
    if (layerReference_) layerReference_->layer = nullptr;
    // The views lose the layer, its registry and the dispatcher with it.
    OxaEnvironment::shared().clearIfLayer(layer_.get());
    appModel.recentOxaChatProvider = nullptr;
}

} // namespace oxa
