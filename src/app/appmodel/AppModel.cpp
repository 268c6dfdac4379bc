/*
 * Ties the player's settings, the session, the dashboard figures and the automatic hand imports
 * together behind one `changed` signal. Settings changes are compared with a remembered copy and
 * set off import syncs, memory resets or an analytics refresh; a scan in turn ends in an analytics
 * refresh and perhaps a coach card. Long work runs as coroutines that can outlive both the model
 * and the account, so they look at a weak pointer and a generation number after waiting.
 * prepareStartup must have stored the services before syncs, scans or retries do anything, and
 * signing out raises the generation, stops the controllers and lets the services go.
 */
#include "app/appmodel/AppModel.h"

#include "app/design/AppFeedbackCenter.h"
#include "application/appmodel/AutoImportConfigurations.h"
#include "application/appmodel/AutoImportScanPolicy.h"
#include "application/appmodel/CancellationError.h"
#include "application/onboarding/OnboardingCompletionWorkflow.h"
#include "application/command/AppCommandMessages.h"
#include "application/errorreporting/DiagnosticBreadcrumbs.h"
#include "application/leakanalysis/AnalysisScopeResolver.h"
#include "application/leakanalysis/AnalysisSelection.h"
#include "application/service/ServiceErrorDetails.h"
#include "application/service/ServiceErrorMessages.h"
#include "support/Clock.h"
#include "support/ExceptionDispatch.h"
#include "support/Log.h"
#include "application/appmodel/DetachedTask.h"

#include <QTimer>
#include <QVariantMap>

#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

namespace oxa {
namespace {

namespace ScanPolicy = AutoImportScanPolicy;

auto appModelLog() { return log::category("AppModel"); }

// Aborts at the largest value rather than wrapping: signed overflow is undefined, and a counter
// that came round again could make long-finished work look current.
void raise(int64_t& counter) {
    if (counter == std::numeric_limits<int64_t>::max()) std::abort();
    ++counter;
}

// Names are compared in this normalised form, so two spellings that normalise alike count as the
// same player in the guard, the import context and the settling of the format.
std::optional<std::string> trimmedHero(const std::string& name) {
    return AnalysisScopeResolver::normalizedHeroUsername(name);
}

AppRoute onboardingRoute() { return AppRoute::initial().presentingOverlay(AppRoute::Overlay::onboarding()); }

const char* flag(bool value) { return value ? "true" : "false"; }

// No default case, so a compiler can warn when a tone is added; the return after the switch only
// serves a value outside the enumerators.
UXFeedbackTone feedbackTone(HandHistoryAutoImportNoticeTone tone) {
    switch (tone) {
    case HandHistoryAutoImportNoticeTone::info: return UXFeedbackTone::info;
    case HandHistoryAutoImportNoticeTone::success: return UXFeedbackTone::success;
    case HandHistoryAutoImportNoticeTone::warning: return UXFeedbackTone::warning;
    case HandHistoryAutoImportNoticeTone::error: return UXFeedbackTone::error;
    }
    return UXFeedbackTone::info;
}

// An exception_ptr can only be examined by rethrowing it. `failure` must not be null, since
// rethrowing a null pointer is undefined.
bool isCancellation(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// `settings` is used at once and must not be null. The dashboard and session stores may be null,
// and the methods check for that; without a session store the model counts as signed out. A
// missing feedback center is replaced by one this object owns as its Qt parent.
AppModel::AppModel(std::shared_ptr<AppSettings> settings, DashboardStore* dashboardStore, SessionStore* sessionStore,
                   AppFeedbackCenter* feedbackCenter, std::shared_ptr<TelemetryReporting> telemetryReporter,
                   std::shared_ptr<ErrorReporting> errorReporter, WatcherFactory watcherFactory,
                   uint64_t autoImportDebounceNanoseconds, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), dashboardStore_(dashboardStore), sessionStore_(sessionStore),
      feedbackCenter_(feedbackCenter ? feedbackCenter : new AppFeedbackCenter(this)),
      telemetryReporter_(std::move(telemetryReporter)), errorReporter_(std::move(errorReporter)),
      routeStore_(new AppRouteStore(AppRoute::initial(), this)), watcherFactory_(std::move(watcherFactory)),
      autoImportDebounceNanoseconds_(autoImportDebounceNanoseconds), memoryInputStart_(SystemClock().now()) {
    // The reactions skip the values current now: only later changes count.
    seen_ = seeSettings();
    settingsSubscription_ = settings_->changed.subscribe([this] { settingsDidChange(); });
    // A saved setup is synced even when it saved the folders as they were, so a folder whose
    // watching paused is watched again.
    importSourcesSubscription_ = settings_->importSourcesSaved.subscribe([this] { scheduleAutoImportSync(); });
    // The card is removed before `changed` goes out, so a screen that reads the model in answer to
    // the signal no longer finds it.
    connect(routeStore_, &AppRouteStore::changed, this, [this] {
        // Arriving on the dashboard answers "Show Dashboard": the card has done its work.
        if (activeOxaProactiveMoment_ &&
            activeOxaProactiveMoment_->trigger == OxaProactiveMoment::Trigger::importComplete && showsDashboardHome())
            activeOxaProactiveMoment_.reset();
        Q_EMIT changed();
    });
    if (dashboardStore_) connect(dashboardStore_, &DashboardStore::changed, this, &AppModel::changed);
    if (sessionStore_) {
        // The phase at construction is the baseline, so a session that starts signed out does not
        // count as a sign-out.
        seenPhase_ = sessionStore_->phase();
        connect(sessionStore_, &SessionStore::changed, this, &AppModel::sessionDidChange);
    }
}

// Both callbacks capture a bare `this`, and the shared settings can outlive the model, so they
// must be taken off by hand. The Qt connections go with the QObject.
AppModel::~AppModel() {
    settings_->changed.unsubscribe(settingsSubscription_);
    settings_->importSourcesSaved.unsubscribe(importSourcesSubscription_);
}

// --- reactions

AppModel::SettingsSeen AppModel::seeSettings() const {
    // The hero name is kept twice: normalised for the import context and raw for the memory
    // inputs. A change that normalises to the same name therefore resets the memory inputs without
    // scheduling an import sync.
    return {trimmedHero(settings_->activeHeroUsername()),
            settings_->handHistoryDirectory(),
            settings_->pokerImportSources(),
            settings_->oxaMemoryDreamingEnabled(),
            settings_->explicitAnalysisGameFormat(),
            settings_->activeHeroUsername(),
            settings_->activePokerIdentityID()};
}

// Finds out what changed by comparing the remembered values with the current ones, since the
// notification carries no detail. One call can run several reactions: a switch of identity that
// also changes the hero name resets the memory inputs for the name and again inside
// handleActiveIdentityChange.
void AppModel::settingsDidChange() {
    const SettingsSeen before = seen_;
    // Replaced before `changed` goes out, so a settings change made by a listener is compared with
    // this state and not with the older one.
    seen_ = seeSettings();
    Q_EMIT changed();
    const bool importContextChanged = before.importHero != seen_.importHero ||
                                      before.handHistoryDirectory != seen_.handHistoryDirectory;
    if (importContextChanged || before.pokerImportSources != seen_.pokerImportSources) scheduleAutoImportSync();
    const AppCommandOrigin origin = settingsChangeOrigin_;
    if (before.oxaMemoryDreamingEnabled != seen_.oxaMemoryDreamingEnabled) resetMemoryInputs(origin);
    if (before.explicitAnalysisGameFormat != seen_.explicitAnalysisGameFormat) resetMemoryInputs(origin);
    if (before.activeHeroUsername != seen_.activeHeroUsername) resetMemoryInputs(origin);
    if (before.activePokerIdentityID != seen_.activePokerIdentityID) handleActiveIdentityChange(origin);
}

// Every session change is passed on to the screens, but account work stops only when the phase
// itself differs from the last one seen and the new one is not authenticated. Repeated signals
// within one phase do nothing more.
void AppModel::sessionDidChange() {
    Q_EMIT changed();
    const SessionPhase phase = sessionStore_->phase();
    if (seenPhase_ == phase) return;
    seenPhase_ = phase;
    if (!phase.isAuthenticated()) stopAccountWork();
}

void AppModel::scheduleAutoImportSync() {
    // Waits for the next turn of the event loop, so the sync reads the settings after the current
    // change has been handled. With `this` as context the call is dropped if the model is
    // destroyed first.
    QTimer::singleShot(0, this, [this] { syncAutoImportControllers(); });
}

// Clears what belonged to the previous identity before anything is loaded for the new one: memory
// inputs, dashboard, then the import notice. The refresh is started a turn later and only if the
// services still exist.
void AppModel::handleActiveIdentityChange(AppCommandOrigin origin) {
    resetMemoryInputs(origin);
    if (dashboardStore_) dashboardStore_->reset();
    // Notices are kept per import key, so one that arrived while another identity was active
    // appears now, and the previous identity's notice leaves the screen but stays stored.
    const auto stored = importAutomationNotices_.find(activeAutoImportKey());
    importAutomationNotice_ = stored == importAutomationNotices_.end() ? std::nullopt : std::optional(stored->second);
    Q_EMIT changed();
    QTimer::singleShot(0, this, [this] {
        if (const auto services = currentServices_.lock()) startDetached(refreshAnalytics(services, false));
    });
}

// --- analytics

GameFormat AppModel::effectiveGameFormat() const {
    // The player's explicit choice wins, then the format of the figures on display, then that of
    // the scope being worked on, and cash when none is known. A snapshot without a format falls
    // through to the scope.
    if (const auto& chosen = settings_->explicitAnalysisGameFormat()) return *chosen;
    if (dashboardStore_) {
        if (const auto& snapshot = dashboardStore_->snapshot(); snapshot && snapshot->gameFormat)
            return *snapshot->gameFormat;
        if (const auto& scope = dashboardStore_->activeScope()) return scope->gameFormat;
    }
    return GameFormat::cash;
}

// Raising the generation makes every earlier guard fail, so the newest refresh wins. If one
// refresh holds generation 4 and another begins, the counter becomes 5 and the first guard answers
// false from then on.
AppModel::AnalyticsRefreshGuard AppModel::makeAnalyticsRefreshGuard() {
    raise(analyticsRefreshGeneration_);
    return {this,
            analyticsRefreshGeneration_,
            accountWorkGeneration_,
            settings_->activePokerIdentityID(),
            settings_->explicitAnalysisGameFormat(),
            trimmedHero(settings_->activeHeroUsername())};
}

// True only while nothing the refresh was started for has changed: no newer refresh, the same
// account period, identity, explicit format and normalised hero. Changing a setting is thus enough
// to make a running refresh stale, even before its replacement begins.
bool AppModel::AnalyticsRefreshGuard::operator()() const {
    if (!model) return false;
    return model->analyticsRefreshGeneration_ == analyticsRefreshGeneration &&
           model->accountWorkGeneration_ == accountWorkGeneration &&
           model->settings_->activePokerIdentityID() == activePokerIdentityID &&
           model->settings_->explicitAnalysisGameFormat() == explicitAnalysisGameFormat &&
           trimmedHero(model->settings_->activeHeroUsername()) == heroUsername;
}

// Takes the guard before the first wait, then uses the scope from the settings or, when there is
// none, asks the services for a default. Null means no usable result: overtaken, cancelled, failed
// or without a store, and callers can't tell these apart.
QCoro::Task<std::shared_ptr<const DashboardSnapshot>> AppModel::refreshAnalytics(std::shared_ptr<AppModelServices> services,
                                                                         bool forceAnalysisRefresh) {
    const AnalyticsRefreshGuard guard = makeAnalyticsRefreshGuard();
    if (const auto scope = settings_->analysisScope()) {
        auto refreshing = refreshDashboard(services, scope, true, forceAnalysisRefresh, guard);
        co_return co_await std::move(refreshing);
    }

    // The model can be destroyed while a task waits. This pointer turns null then and has to be
    // checked before any member is used again.
    QPointer<AppModel> self(this);
    std::optional<ResolvedDefaultScope> resolved;
    // The exception is carried out of the handler so that the check on `self` comes before
    // capture, which reads a member.
    std::exception_ptr failure;
    try {
        auto resolving = resolveDefaultScope(services);
        resolved.emplace(co_await std::move(resolving));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return std::shared_ptr<const DashboardSnapshot>();
    if (failure) {
        // A cancellation ends the refresh without a report; other failures are reported under
        // their own operation name.
        if (!isCancellation(failure))
            withException(failure,
                          [&](const std::exception& error) { capture(error, {"analytics.resolve_default_scope", {}, {}, {}}); });
        co_return std::shared_ptr<const DashboardSnapshot>();
    }
    if (!guard()) co_return std::shared_ptr<const DashboardSnapshot>();
    auto refreshing =
        refreshDashboard(services, resolved->scope, resolved->commitsSelection, forceAnalysisRefresh, guard);
    co_return co_await std::move(refreshing);
}

// Reads the settings before waiting, so the answer belongs to the identity and hero of the moment
// of the call, and uses no member afterwards. A default scope may settle the format later only if
// an identity was active; without one the figures are shown but the selection is left alone.
QCoro::Task<AppModel::ResolvedDefaultScope> AppModel::resolveDefaultScope(std::shared_ptr<AppModelServices> services) {
    const std::optional<PokerIdentity> identity = settings_->activePokerIdentity();
    const bool requiresIdentity = settings_->hasIdentityRepository();
    const std::optional<std::string> hero = trimmedHero(settings_->activeHeroUsername());
    auto resolving = services->defaultScope(identity, requiresIdentity, hero);
    std::optional<AnalysisScope> scope = co_await std::move(resolving);
    co_return ResolvedDefaultScope{std::move(scope), identity.has_value()};
}

// Runs the refresh through the store, which gets the guard as well and can ask it while the work
// is under way. `commitsSelection` says whether a good result may also write the game format back
// to the settings.
QCoro::Task<std::shared_ptr<const DashboardSnapshot>> AppModel::refreshDashboard(std::shared_ptr<AppModelServices> services,
                                                                         std::optional<AnalysisScope> scope,
                                                                         bool commitsSelection,
                                                                         bool forceAnalysisRefresh,
                                                                         AnalyticsRefreshGuard guard) {
    if (!guard() || !dashboardStore_) co_return std::shared_ptr<const DashboardSnapshot>();
    QPointer<AppModel> self(this);
    // Holds the services by value, so they live as long as the store keeps this operation.
    DashboardRefreshOperation operation = [services](std::optional<AnalysisScope> requested, bool force) {
        return services->refreshDashboard(std::move(requested), force);
    };
    std::shared_ptr<const DashboardSnapshot> snapshot;
    std::exception_ptr failure;
    try {
        auto refreshing = dashboardStore_->refresh(std::move(operation), scope, forceAnalysisRefresh, guard);
        snapshot = co_await std::move(refreshing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return std::shared_ptr<const DashboardSnapshot>();
    if (failure) {
        if (isCancellation(failure)) co_return std::shared_ptr<const DashboardSnapshot>();
        // The tags describe the request, not the result. The game format is added only when there
        // is a scope, so a report without that tag came from a refresh with no scope.
        ErrorReportContext context{"analytics.refresh", {}, {}, {}};
        context.tags = {{"has_scope", flag(scope.has_value())},
                        {"commits_selection", flag(commitsSelection)},
                        {"force_analysis_refresh", flag(forceAnalysisRefresh)}};
        // A telemetry tag named by the error reports, not a screen model.
        if (scope) context.tags["game_format"] = std::string(rawValue(scope->gameFormat));
        withException(failure, [&](const std::exception& error) { capture(error, context); });
        co_return std::shared_ptr<const DashboardSnapshot>();
    }
    // The write here may change the explicit format and so make this refresh's own guard false.
    // The guard is not asked again, and the snapshot is still returned.
    if (commitsSelection && scope) settleAnalysisGameFormat(*scope, *snapshot);
    co_return snapshot;
}

// Lets the policy decide, from the scope and its number of hands, which format the selection
// should hold after a refresh. A scope for another hero than the active one decides nothing.
void AppModel::settleAnalysisGameFormat(const AnalysisScope& scope, const DashboardSnapshot& snapshot) {
    if (trimmedHero(scope.heroUsername) != trimmedHero(settings_->activeHeroUsername())) return;
    const AnalysisSelection selection{settings_->activePokerIdentityID(), settings_->explicitAnalysisGameFormat()};
    const AnalysisSelection settled =
        AnalysisSelectionPolicy::selectionAfterRefresh(scope, snapshot.totalHands, selection);
    // An undecided or unchanged format is not written, because settingsDidChange resets the memory
    // inputs when the explicit format changes.
    if (!settled.gameFormat || settled.gameFormat == settings_->explicitAnalysisGameFormat()) return;
    try {
        // The player did not ask for this write, so a failure is reported and not shown;
        // setAnalysisGameFormat, which carries out a direct choice, shows a toast.
        settings_->setAnalysisGameFormat(*settled.gameFormat);
    } catch (const std::exception& error) {
        capture(error, {"analytics.settle_format", {}, {{"game_format", std::string(rawValue(*settled.gameFormat))}}, {}});
    }
}

// Returns whether the format was saved. On false the settings' error has already been turned into
// a toast, so the caller need not tell the player again.
bool AppModel::setAnalysisGameFormat(GameFormat format) {
    try {
        settings_->setAnalysisGameFormat(format);
        return true;
    } catch (const std::exception&) {
        if (feedbackCenter_)
            feedbackCenter_->show(UXToastModel{Uuid::random(), UXFeedbackTone::error, "Settings couldn't be saved",
                                               AppCommandMessages::analysisFormatSwitchFailed(format), 3});
        return false;
    }
}

// Academy opens its own tab and any other destination the initial route. Either one replaces the
// route that carried the onboarding overlay.
void AppModel::completeOnboarding(const OnboardingDestination& destination) {
    const bool toAcademy = std::holds_alternative<OnboardingDestination::Academy>(destination.value);
    showRoute(toAcademy ? AppRoute::forTab(AppTab::academy) : AppRoute::initial());
}

// Brings the dashboard up to date after an import and returns a copy of the figures, or nothing if
// the account period or the identity is no longer the one the scan began with. A scan with 0 new
// hands keeps the figures on display and rereads only the import facts; one with 3 new hands runs
// a full refresh.
QCoro::Task<std::optional<DashboardSnapshot>> AppModel::handleImportedSnapshot(
    std::shared_ptr<AppModelServices> services, HandHistoryAutoImportConfiguration configuration,
    int64_t accountWorkGeneration, int handsImported) {
    if (!isStillCurrent(accountWorkGeneration)) co_return std::nullopt;
    // A configuration without an identity passes this check, since there is nothing to compare.
    if (configuration.pokerIdentity && configuration.pokerIdentity->id != settings_->activePokerIdentityID())
        co_return std::nullopt;
    if (handsImported <= 0 && dashboardStore_) {
        const std::shared_ptr<const DashboardSnapshot> shown = dashboardStore_->snapshot();
        // With nothing shown, or figures of another scope, keeping them would be wrong even
        // without new hands, so the full refresh below runs.
        if (shown && shown->scope == settings_->analysisScope()) {
            // The figures stay; the footer's import line follows the scan (a failed file, the time).
            const QPointer<AppModel> self(this);
            // Starts out as the shown snapshot, so a failed reading leaves the figures as they are
            // and still gives the import a result.
            std::shared_ptr<const DashboardSnapshot> current = shown;
            try {
                auto reading = services->withCurrentImportFacts(shown);
                current = co_await std::move(reading);
            } catch (const std::exception& error) {
                appModelLog()->warn("The import facts could not be read again: {}", error.what());
            }
            if (!self || !self->isStillCurrent(accountWorkGeneration)) co_return std::nullopt;
            // Compares the pointers, not the contents: getting the same object back means there is
            // nothing to amend.
            if (current != shown && self->dashboardStore_) self->dashboardStore_->amendSnapshot(shown, current);
            co_return std::optional<DashboardSnapshot>(*current);
        }
    }
    auto refreshing = refreshAnalytics(std::move(services), false);
    // The import's result keeps its own copy of what the store shares.
    const std::shared_ptr<const DashboardSnapshot> snapshot = co_await std::move(refreshing);
    // Only local values are used after the wait, so no check on the model is needed here.
    co_return snapshot ? std::optional<DashboardSnapshot>(*snapshot) : std::nullopt;
}

// --- coach prompts and notices

bool AppModel::showsDashboardHome() const {
    // All three must hold. Help opened over the dashboard, or a detail page within it, counts as
    // being elsewhere.
    const AppRoute& route = routeStore_->route();
    return route.tab == AppTab::dashboard && route.detail.as<AppRoute::Detail::Home>() && !route.overlay;
}

void AppModel::presentProactiveMoment(OxaProactiveMoment moment) {
    // An import is told once: on the dashboard its own figures show what changed (and the
    // scan's toast says so where the scan has one), so "Show Dashboard" is not offered there.
    if (moment.trigger == OxaProactiveMoment::Trigger::importComplete && showsDashboardHome()) return;
    // Taken before the move below, which leaves `moment` without dependable contents. Telemetry
    // comes last and so counts only cards that were put up, not the ones turned away above.
    const std::string trigger(rawValue(moment.trigger));
    activeOxaProactiveMoment_ = std::move(moment);
    Q_EMIT changed();
    telemetryReporter_->trackOxaProactiveShown(trigger);
}

void AppModel::dismissProactiveMoment() {
    if (!activeOxaProactiveMoment_) return;
    activeOxaProactiveMoment_.reset();
    Q_EMIT changed();
}

// Takes the card down and returns the command its button stands for; the caller has to run it.
// Nothing is returned when no card is up, so a second press has no effect.
std::optional<AppCommand> AppModel::acceptProactiveMoment() {
    if (!activeOxaProactiveMoment_) return std::nullopt;
    // Moved to a local first, because the reset destroys the stored moment while its action is
    // still needed.
    const OxaProactiveMoment moment = std::move(*activeOxaProactiveMoment_);
    activeOxaProactiveMoment_.reset();
    Q_EMIT changed();
    if (const auto* leak = std::get_if<OxaProactiveMoment::Action::OpenLeak>(&moment.action.value))
        return AppCommand{AppCommand::OpenLeak{leak->leakID}};
    // Any action other than opening a leak leads to the dashboard.
    return AppCommand{AppCommand::OpenRoute{AppTab::dashboard}};
}

// The question is created on first use and then kept, so the returned reference stays good while
// the model holds it.
OxaLiveConsentQuestion& AppModel::oxaLiveConsent() {
    if (!oxaLiveConsent_) {
        oxaLiveConsent_ = std::make_unique<OxaLiveConsentQuestion>();
        QPointer<AppModel> self(this);
        OxaLiveConsentQuestion* question = oxaLiveConsent_.get();
        // The question owns this callback, so its bare pointer is valid whenever the callback
        // runs, while the model is held weakly. The prompt is copied into the model before
        // `changed`, as screens read that copy.
        question->onChange = [self, question] {
            if (!self) return;
            self->oxaLiveConsentPrompt_ = question->prompt();
            Q_EMIT self->changed();
        };
    }
    return *oxaLiveConsent_;
}

// The stored copy has to go along with the shown one; otherwise the notice would be back after a
// switch to another identity and return.
void AppModel::dismissImportAutomationNotice() {
    importAutomationNotices_.erase(activeAutoImportKey());
    importAutomationNotice_.reset();
    Q_EMIT changed();
}

void AppModel::recordMemoryDreamEvent(const std::string& message, const std::string& trigger,
                                      const std::map<std::string, std::string>& properties) {
    std::map<std::string, Json> data;
    for (const auto& [key, value] : properties) data.emplace(key, value);
    data.emplace("trigger", trigger); // a property named "trigger" wins
    addDiagnosticBreadcrumb("memory.dream", message, data);
}

// --- automatic import

std::string AppModel::activeAutoImportKey() const { return autoImportKey(settings_->activePokerIdentityID()); }

// Makes the running controllers match the configurations in the settings. With controllers for A
// and B and configurations for B and C, A is stopped, B is configured anew and C is created.
// Nothing happens while signed out or before services are known.
void AppModel::syncAutoImportControllers() {
    if (currentServices_.expired() || !isAuthenticated()) return;
    const std::vector<HandHistoryAutoImportConfiguration> configurations = autoImportConfigurations(*settings_);
    std::set<std::string> keys;
    for (const auto& configuration : configurations) keys.insert(autoImportKey(configuration));

    for (auto entry = autoImportControllers_.begin(); entry != autoImportControllers_.end();) {
        if (keys.contains(entry->first)) {
            ++entry;
            continue;
        }
        // The entry leaves the map before stop is called, so whatever stop sets off no longer
        // finds it. The controller itself is destroyed at the end of this pass.
        const std::unique_ptr<HandHistoryAutoImportController> removed = std::move(entry->second);
        entry = autoImportControllers_.erase(entry);
        removed->stop();
    }

    for (const auto& configuration : configurations) {
        const std::string key = autoImportKey(configuration);
        // Indexing adds an empty pointer for a new key, which is filled at once, so no entry stays
        // null after this pass.
        auto& controller = autoImportControllers_[key];
        if (!controller) {
            // The controller's callbacks can run late, so they hold the model weakly and their own
            // copy of the key.
            QPointer<AppModel> self(this);
            controller = std::make_unique<HandHistoryAutoImportController>(
                watcherFactory_, autoImportDebounceNanoseconds_,
                [self, key](const std::optional<HandHistoryAutoImportNotice>& notice) {
                    if (self) self->applyAutoImportNotice(notice, key);
                },
                [self](HandHistoryAutoImportConfiguration scanned,
                       HandHistoryAutoImportTrigger trigger) -> QCoro::Task<HandHistoryAutoImportScanOutcome> {
                    // The outer lambda only returns a task and is no coroutine itself. The inner
                    // one captures nothing, so its task doesn't depend on a lambda object that is
                    // gone by the time it is awaited.
                    if (!self) return []() -> QCoro::Task<HandHistoryAutoImportScanOutcome> {
                        co_return HandHistoryAutoImportScanOutcome::stopWatching(std::nullopt);
                    }();
                    return self->performAutoImportScan(std::move(scanned), trigger);
                });
        }
        // Existing controllers are configured again too, which is how a saved setup takes up
        // watching that had paused.
        controller->configure(configuration);
    }
}

// Needs syncAutoImportControllers to have run first, because a configuration without a controller
// is passed over.
QCoro::Task<void> AppModel::runLaunchScans() {
    QPointer<AppModel> self(this);
    std::vector<QCoro::Task<void>> scans;
    for (const auto& configuration : autoImportConfigurations(*settings_)) {
        const auto controller = autoImportControllers_.find(autoImportKey(configuration));
        if (controller == autoImportControllers_.end()) continue;
        // Started at once, so the folders are scanned side by side.
        scans.push_back(controller->second->runLaunchScan(configuration));
    }
    // Waiting in order costs no extra time, since the scans are already running. The loop uses
    // only the local list, not the model.
    for (auto& scan : scans) co_await std::move(scan);
}

// Checks the folder, imports it, then turns the result into telemetry, a card and the outcome the
// controller acts on. If the model, its services or the account period is gone, the outcome is to
// stop watching without a notice.
QCoro::Task<HandHistoryAutoImportScanOutcome> AppModel::performAutoImportScan(
    HandHistoryAutoImportConfiguration configuration, HandHistoryAutoImportTrigger trigger) {
    const auto stopQuietly = [] { return HandHistoryAutoImportScanOutcome::stopWatching(std::nullopt); };
    const std::shared_ptr<AppModelServices> services = currentServices_.lock();
    if (!services) co_return stopQuietly();
    // Remembered before the first wait. A sign-out in between raises the member, and
    // isStillCurrent then rejects this scan even if someone has signed in again.
    const int64_t generation = accountWorkGeneration_;
    const ImportTelemetrySource source = ScanPolicy::telemetrySource(trigger);
    QPointer<AppModel> self(this);

    std::optional<ImportWorkflowOutput<DashboardSnapshot>> output;
    std::exception_ptr failure;
    try {
        auto preflighting = services->preflightDirectory(configuration.directory, configuration.heroUsername,
                                                         configuration.pokerIdentity);
        const ImportPreflightResult preflight = co_await std::move(preflighting);
        // The order matters: isStillCurrent reads members and may only be called once `self` is
        // known to be alive.
        if (!self || !isStillCurrent(generation)) co_return stopQuietly();

        // A folder the policy blocks is counted as blocked, never as started, and the policy's own
        // outcome decides what the controller does next.
        if (auto blocked = ScanPolicy::blockedScan(preflight.status, configuration, trigger)) {
            telemetryReporter_->trackImportScanBlocked(source, blocked->reason);
            co_return std::move(blocked->outcome);
        }

        telemetryReporter_->trackImportScanStarted(source);
        auto importing = runAutoImport(services, configuration, generation);
        output.emplace(co_await std::move(importing));
    } catch (...) {
        // Covers the folder check as well as the import, so a failed scan can be counted without
        // having been counted as started.
        failure = std::current_exception();
    }
    if (!self) co_return stopQuietly();

    if (failure) {
        std::string errorText;
        withException(failure, [&](const std::exception& error) {
            telemetryReporter_->trackImportScanFailed(source, apiErrorCode(error), apiRequestID(error));
            capture(error, {ScanPolicy::reportOperation(trigger), apiRequestID(error),
                            {{"poker_site", ScanPolicy::siteTag(configuration)}}, {}});
            errorText = userFacingServiceErrorMessage(error);
        });
        // Fills in a text when the callback above gave none, so the policy is given a message made
        // from the failure itself.
        if (errorText.empty()) errorText = userFacingServiceErrorMessage(failure);
        co_return ScanPolicy::failedScan(errorText, trigger);
    }

    if (!isStillCurrent(generation)) co_return stopQuietly();
    const DirectoryScanSummary& summary = output->summary;
    telemetryReporter_->trackImportScanCompleted(source, summary.scannedFiles, summary.importedFiles,
                                                 summary.handsImported, summary.duplicatesSkipped, summary.failedFiles,
                                                 summary.skippedFiles, summary.unchangedFiles, summary.rejectedHands);
    // Checked once more because the telemetry call runs code outside this class, which could have
    // ended the account or the model.
    if (!self || !isStillCurrent(generation)) co_return stopQuietly();

    ScanPolicy::Completed completed =
        ScanPolicy::completedScan(summary, trigger, configuration, settings_->activePokerIdentityID());
    if (completed.announcesHands) {
        // Slots run inside this call and may destroy the model, hence the check right after it.
        Q_EMIT autoImportStoredHands(summary);
        if (!self) co_return stopQuietly();
        // The card is put up before the outcome is returned, so a success notice made from that
        // outcome finds it in applyAutoImportNotice and adds no toast.
        presentProactiveMoment(OxaProactiveMoment::importComplete(summary.handsImported, summary.failedFiles));
        if (const auto current = currentServices_.lock()) signalMemoryDream(current, MemoryDreamTrigger::postImport);
    }
    co_return std::move(completed.outcome);
}

QCoro::Task<ImportWorkflowOutput<DashboardSnapshot>> AppModel::runAutoImport(
    std::shared_ptr<AppModelServices> services, HandHistoryAutoImportConfiguration configuration, int64_t generation) {
    // The refresh after the import holds the model and the services only weakly.
    QPointer<AppModel> self(this);
    std::weak_ptr<AppModelServices> weakServices = services;
    // Called with the scan's summary once there are figures to read. It carries the identity and
    // generation from the start of the scan, so handleImportedSnapshot can refuse to refresh for
    // an account or identity that has since changed.
    AppModelServices::SnapshotReader readSnapshot =
        [self, weakServices, configuration,
         generation](DirectoryScanSummary summary) -> QCoro::Task<std::optional<DashboardSnapshot>> {
        const auto held = weakServices.lock();
        if (!self || !held) return []() -> QCoro::Task<std::optional<DashboardSnapshot>> { co_return std::nullopt; }();
        return self->handleImportedSnapshot(held, configuration, generation, summary.handsImported);
    };
    return services->importDirectory(configuration.directory, configuration.heroUsername, configuration.pokerIdentity,
                                     std::move(readSnapshot));
}

// Success and absence clear the standing notice for the key; info, warning and error replace it
// and stay until dismissed or cleared. A warning for identity B while A is active is only stored,
// and handleActiveIdentityChange shows it once B becomes active.
void AppModel::applyAutoImportNotice(const std::optional<HandHistoryAutoImportNotice>& notice,
                                     const std::string& key) {
    const bool isActive = key == activeAutoImportKey();
    if (!notice || notice->tone == HandHistoryAutoImportNoticeTone::success) {
        importAutomationNotices_.erase(key);
        if (isActive) {
            importAutomationNotice_.reset();
            Q_EMIT changed();
        }
        // The coach's "Done importing" card, where it shows, already tells of the new hands.
        const bool told = activeOxaProactiveMoment_ &&
                          activeOxaProactiveMoment_->trigger == OxaProactiveMoment::Trigger::importComplete;
        // A success for an inactive identity gives no toast, though it has cleared that identity's
        // stored notice.
        if (notice && isActive && feedbackCenter_ && !told)
            feedbackCenter_->show(
                UXToastModel{Uuid::random(), UXFeedbackTone::success, notice->title, notice->message, 3.0});
        return;
    }
    UXInlineFeedbackModel model{feedbackTone(notice->tone), notice->title, notice->message, {}, false};
    // Stored as a copy first, because the shown notice then takes the original by move.
    importAutomationNotices_[key] = model;
    if (isActive) {
        importAutomationNotice_ = std::move(model);
        Q_EMIT changed();
    }
}

// --- account lifecycle

bool AppModel::isAuthenticated() const {
    return sessionStore_ && sessionStore_->lifecycle() && sessionStore_->lifecycle()->isAuthenticated();
}

// Being signed in is not enough. Work begun at generation 3 is stale after a sign-out has raised
// it to 4, even when the next sign-in makes isAuthenticated true again.
bool AppModel::isStillCurrent(int64_t generation) const {
    return accountWorkGeneration_ == generation && isAuthenticated();
}

void AppModel::capture(const std::exception& error, ErrorReportContext context) {
    if (errorReporter_) errorReporter_->capture(error, context);
}

// The generation is raised first, so a task that resumes because of the steps below already finds
// itself stale. The services are let go last, and later syncs do nothing until prepareStartup
// supplies new ones.
void AppModel::stopAccountWork() {
    raise(accountWorkGeneration_);
    if (dashboardStore_) dashboardStore_->reset();
    // The controllers are moved to a local map, so a stop that leads back into the model can't
    // disturb the loop. The clear gives the member a definite empty state, which a moved-from map
    // does not promise.
    auto controllers = std::move(autoImportControllers_);
    autoImportControllers_.clear();
    for (auto& [key, controller] : controllers) controller->stop();
    resetMemoryInputs(AppCommandOrigin::player);
    if (memoryDreamScheduler_) memoryDreamScheduler_->stop();
    currentServices_.reset();
}

void AppModel::resetRouteStore() { routeStore_->restart(AppRoute::initial()); }

// Also records the route as the startup destination, after which prepareStartup treats startup as
// settled and returns early.
void AppModel::showRoute(const AppRoute& route) {
    routeStore_->restart(route);
    startupDestination_ = route;
    Q_EMIT changed();
}

// Brings the screen state in line with the session, while stopAccountWork deals with the running
// work. Clearing the startup destination is what lets prepareStartup run in full after the next
// sign-in.
void AppModel::reconcileWithSession() {
    if (!isAuthenticated()) {
        startupDestination_.reset();
        startupErrorMessage_.reset();
        if (feedbackCenter_) feedbackCenter_->dismissAll();
        resetRouteStore();
        importAutomationNotices_.clear();
        importAutomationNotice_.reset();
        activeOxaProactiveMoment_.reset();
        Q_EMIT changed();
        // An open question is answered with no, so consent asked of one account can't be given by
        // the next.
        if (oxaLiveConsent().prompt()) oxaLiveConsent().answer(false);
    }
    // Someone without admin rights must not stay on the admin tab, for example after the role has
    // changed during the session.
    if (sessionStore_ && sessionStore_->isAdmin()) return;
    if (routeStore_->route().tab == AppTab::admin) resetRouteStore();
}

void AppModel::applyStartupDestination(bool onboardingNotNeeded) {
    showRoute(onboardingNotNeeded ? AppRoute::initial() : onboardingRoute());
}

// Sets up identities, imports and the first route, in that order, since the later steps read the
// active identity. On an error the destination stays empty and the preparing flag is cleared,
// which is what allows retryStartupPreparation to try again.
QCoro::Task<void> AppModel::prepareStartup(std::shared_ptr<AppModelServices> services) {
    // Stored even when the next line returns, so a later call with new services still makes them
    // current.
    currentServices_ = services;
    if (!isAuthenticated() || startupDestination_ || isPreparingStartup_) co_return;
    // Set before the first wait; a second call that arrives during the scans is turned away by it.
    isPreparingStartup_ = true;
    startupErrorMessage_.reset();
    Q_EMIT changed();
    QPointer<AppModel> self(this);

    try {
        settings_->configurePokerIdentities(services->pokerIdentityRepository());
    } catch (const std::exception& error) {
        capture(error, {"app.configure_poker_identities", {}, {}, {}});
        startupErrorMessage_ = userFacingServiceErrorMessage(error);
        isPreparingStartup_ = false;
        Q_EMIT changed();
        co_return;
    }

    // Called directly and not through scheduleAutoImportSync, because the launch scans on the next
    // line need the controllers to exist already.
    syncAutoImportControllers();
    auto scanning = runLaunchScans();
    co_await std::move(scanning);
    if (!self) co_return;
    // Dreams fall back to idle runs once the launch scans are in, and only where a dream can run.
    if (services->memorySynthesisProvider()) memoryDreamScheduler().startIdleLoop();

    // Zero stands for no active identity and so no sessions, while an empty value stands for a
    // count that failed. The onboarding decision receives the two as different inputs.
    std::optional<int64_t> sessionCount = 0;
    if (const auto identity = settings_->activePokerIdentity()) {
        try {
            auto counting = countActiveIdentitySessions(services, *identity);
            sessionCount = co_await std::move(counting);
        } catch (...) {
            sessionCount.reset(); // a failed count is passed on as unknown, unreported
        }
        if (!self) co_return;
    }

    OnboardingCompletionWorkflow onboarding;
    onboarding.preferences = settings_;
    onboarding.memories = services->userMemoryRepository();
    // Captures the reporter itself and not the model, so recording an event does not depend on the
    // model's life.
    onboarding.record = [reporter = telemetryReporter_](const OnboardingTelemetryEvent& event) {
        if (reporter) reporter->trackOnboarding(event);
    };
    onboarding.now = [] { return SystemClock().now(); };
    try {
        applyStartupDestination(onboarding.resolveStartup(trimmedHero(settings_->activeHeroUsername()), sessionCount));
    } catch (const std::exception& error) {
        capture(error, {"app.prepare_startup", {}, {}, {}});
        startupErrorMessage_ = userFacingServiceErrorMessage(error);
    }
    isPreparingStartup_ = false;
    Q_EMIT changed();
}

QCoro::Task<void> AppModel::retryStartupPreparation() {
    const std::shared_ptr<AppModelServices> services = currentServices_.lock();
    if (!services) co_return;
    // Cleared here as well because prepareStartup can return before its own reset, for instance
    // when signed out, and would leave the old message on screen.
    startupErrorMessage_.reset();
    Q_EMIT changed();
    auto preparing = prepareStartup(services);
    co_await std::move(preparing);
}

// --- what the screens read

QObject* AppModel::feedbackCenterObject() const { return feedbackCenter_.data(); }

QString AppModel::currentTabName() const {
    const std::string_view tab = rawValue(routeStore_->route().tab);
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(tab.data(), static_cast<qsizetype>(tab.size()));
}

QString AppModel::routeOverlayName() const {
    const auto& overlay = routeStore_->route().overlay;
    // No overlay gives an empty name, and any overlay other than onboarding is named as the help
    // center.
    if (!overlay) return {};
    if (std::holds_alternative<AppRoute::Overlay::Onboarding>(overlay->value)) return QStringLiteral("onboarding");
    return QStringLiteral("helpCenter");
}

QString AppModel::helpTopicIDText() const {
    const auto& overlay = routeStore_->route().overlay;
    const auto* help = overlay ? std::get_if<AppRoute::Overlay::HelpCenter>(&overlay->value) : nullptr;
    // Falls back to the overview topic when help is not open or was opened without a topic, so the
    // result is never empty.
    if (!help || help->topicID.empty()) return QStringLiteral("overview");
    return QString::fromStdString(help->topicID);
}

QString AppModel::startupErrorMessageText() const {
    return startupErrorMessage_ ? QString::fromStdString(*startupErrorMessage_) : QString();
}

QVariant AppModel::activeOxaProactiveMomentValue() const {
    // An invalid QVariant tells the screen there is no card. The action is left out of the map;
    // the button goes through acceptProactiveMoment instead.
    if (!activeOxaProactiveMoment_) return {};
    const OxaProactiveMoment& moment = *activeOxaProactiveMoment_;
    return QVariantMap{{QStringLiteral("id"), QString::fromStdString(moment.id.string())},
                       {QStringLiteral("title"), QString::fromStdString(moment.title)},
                       {QStringLiteral("message"), QString::fromStdString(moment.message)},
                       {QStringLiteral("primaryActionTitle"), QString::fromStdString(moment.primaryActionTitle)}};
}

QVariant AppModel::oxaLiveConsentPromptValue() const {
    // Reads the copy kept by the callback in oxaLiveConsent, so asking for the prompt does not
    // create the question.
    if (!oxaLiveConsentPrompt_) return {};
    return QVariantMap{{QStringLiteral("title"), QString::fromStdString(oxaLiveConsentPrompt_->title)},
                       {QStringLiteral("message"), QString::fromStdString(oxaLiveConsentPrompt_->message)},
                       {QStringLiteral("acceptTitle"), QString::fromStdString(oxaLiveConsentPrompt_->acceptTitle)},
                       {QStringLiteral("declineTitle"), QString::fromStdString(oxaLiveConsentPrompt_->declineTitle)}};
}

// Adds up both formats, one after the other: 12 cash and 3 tournament sessions give 15. If either
// count throws, the whole count fails and no partial sum is returned. No member is used, so the
// model may be gone by the time it ends.
QCoro::Task<int> AppModel::countActiveIdentitySessions(std::shared_ptr<AppModelServices> services,
                                                       PokerIdentity identity) {
    int total = 0;
    for (const GameFormat format : {GameFormat::cash, GameFormat::tournament}) {
        auto counting = services->countImportedSessions(AnalysisScope::forIdentity(identity, format));
        total += co_await std::move(counting);
    }
    co_return total;
}

} // namespace oxa
