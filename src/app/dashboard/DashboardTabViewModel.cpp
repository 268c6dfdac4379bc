/*
 * Keeps the dashboard tab's QML properties in step with the app model, the route, the store, the
 * open activities and the profile load. Their change signals lead to update(), which gathers the
 * state, lets the router choose a page, brings the replay, review, deep-dive and drill models in
 * line with it, and composes the home page only while that page shows. Properties are compared
 * with what is already shown and announced only on a difference, so update() can run often.
 * Profile and Academy loads run apart from it, and update() reads whatever state they have
 * reached.
 */
#include "app/dashboard/DashboardTabViewModel.h"

#include "app/appmodel/AppModel.h"
#include "app/appmodel/QueuedAnalyticsRefresh.h"
#include "app/commandcenter/AppActivities.h"
#include "app/container/ServiceContainer.h"
#include "app/context/AccountCommandPerforming.h"
#include "app/context/AuthenticatedAppContext.h"
#include "app/dashboard/DashboardHomePageContent.h"
#include "app/profile/PlayerProfileViewModel.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/appmodel/DashboardStore.h"
#include "application/dashboard/DashboardHomeComposer.h"
#include "application/leakdeepdive/LeakWorkflowProvider.h"
#include "application/service/ServiceErrorMessages.h"
#include "application/sessionreview/SessionReviewService.h"
#include "application/settings/AppSettings.h"
#include "support/Clock.h"
#include "support/Log.h"

#include <QtConcurrent/QtConcurrentRun>

namespace oxa {
namespace {

auto dashboardLog() { return log::category("DashboardTab"); }

} // namespace

// The loaders capture shared pointers, so a load still running on a worker keeps its services
// alive after the context is gone. Without a service container the loaders stay unset, which the
// view model's own loads treat as nothing to load.
DashboardTabDependencies dashboardTabDependencies(const AuthenticatedAppContext& context) {
    DashboardTabDependencies dependencies;
    dependencies.appModel = context.appModel.get();
    if (const std::shared_ptr<ServiceContainer> services = context.services) {
        dependencies.composer = DashboardHomeComposer{
            services->leakCatalog,
            [services](const HelpTopicID& topic) { return services->helpCatalog.tooltip(topic); },
            [academy = services->academyService](std::string_view leakID) -> std::optional<std::string> {
                // Without an Academy service every leak simply has no lesson; this is not an
                // error.
                return academy ? academy->lessonIDForLeak(std::string(leakID)) : std::nullopt;
            }};
        dependencies.refreshServices = services->appModelServices;
    }
    dependencies.activities = context.activities.get();
    if (const std::shared_ptr<AccountCommandPerforming> commands = context.commands)
        dependencies.perform = [commands](const AppCommand& command) { commands->perform(command); };
    if (context.services) {
        if (const std::shared_ptr<PlayerProfileService> profiles = context.services->playerProfileService) {
            // If the first call throws, the stored report is not read and the whole load fails.
            dependencies.loadProfile = [profiles](const AnalysisScope& scope) {
                profiles->loadProfileReport(scope); // brings the stored profile up to date first
                return profiles->storedProfileReport(scope);
            };
        }
    }
    if (const std::shared_ptr<ServiceContainer> services = context.services) {
        dependencies.loadSessionHands = [services](const LeakSessionOccurrence& occurrence, const AnalysisScope& scope) {
            return SessionReviewService{services->handRepository, services->sessionRepository}.loadHands(occurrence,
                                                                                                         scope);
        };
    }
    dependencies.deepDive = dashboardDeepDiveDependencies(context);
    if (context.services && context.services->academyService) {
        dependencies.loadAcademy = [academy = context.services->academyService] {
            return DashboardAcademySource{academy->overview(AcademyLessonAccess::standard),
                                          academy->completedLessonDates()};
        };
    }
    return dependencies;
}

DashboardTabViewModel::DashboardTabViewModel(DashboardTabDependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)) {
    if (!dependencies_.now) dependencies_.now = [] { return SystemClock().now(); };
    // These gaps are filled before the destination below is built, because it receives the
    // deep-dive dependencies at construction.
    if (!dependencies_.deepDive.appModel) dependencies_.deepDive.appModel = dependencies_.appModel;
    if (!dependencies_.deepDive.activities) dependencies_.deepDive.activities = dependencies_.activities;
    // The destination and the profile model must exist before the first update(), which uses them
    // without a null check. Both are given this object as parent.
    deepDive_ = new DashboardDeepDiveDestination(dependencies_.deepDive, this);
    profile_ = new PlayerProfileViewModel(dependencies_.loadProfile, this);
    connect(profile_, &PlayerProfileViewModel::changed, this, &DashboardTabViewModel::update);
    if (AppModel* model = dependencies_.appModel) {
        connect(model, &AppModel::changed, this, &DashboardTabViewModel::update);
        connect(&model->routeStore(), &AppRouteStore::changed, this, &DashboardTabViewModel::update);
        if (DashboardStore* store = model->dashboardStore()) {
            connect(store, &DashboardStore::changed, this, &DashboardTabViewModel::update);
            // Two separate signals: changed only redraws, while snapshotChanged also reloads what
            // depends on the snapshot.
            connect(store, &DashboardStore::snapshotChanged, this, &DashboardTabViewModel::snapshotPublished);
        }
    }
    if (AppActivities* activities = dependencies_.activities)
        connect(activities, &AppActivities::changed, this, &DashboardTabViewModel::update);
    // Nothing else republishes while the player only looks: the footer's "1 min. ago" would
    // stay as it was first written.
    clock_.setInterval(30'000);
    connect(&clock_, &QTimer::timeout, this, &DashboardTabViewModel::tick);
    clock_.start();
    // Gives the properties their first values, so they are right before anyone has connected to
    // the signals.
    update();
}

DashboardTabViewModel::~DashboardTabViewModel() = default;

void DashboardTabViewModel::tick() {
    // Only the home page writes times relative to now; what did not change is not announced.
    if (page_.kind == DashboardTabPageKind::home) update();
}

// data() is read up to a terminating null, which holds because rawValue returns views of whole
// string literals. A view cut from a longer string would break this.
QString DashboardTabViewModel::page() const { return QString::fromUtf8(rawValue(page_.kind).data()); }

// Recomputes everything the tab shows from the current sources, so it does not matter which signal
// led here. Without an app model it leaves the properties as they are.
void DashboardTabViewModel::update() {
    AppModel* model = dependencies_.appModel;
    if (!model) return;
    const AppSettings& settings = *model->settings();
    DashboardStore* store = model->dashboardStore();
    // Held for the whole call: state.snapshot and current are raw pointers to this object and
    // could dangle if the store replaced its snapshot during one of the signals below.
    const std::shared_ptr<const DashboardSnapshot> snapshot = store ? store->snapshot() : nullptr;

    const DashboardTabPage shownPage = page_;
    const QVariant shownNotice = importNotice_;
    DashboardTabState state;
    state.snapshot = snapshot.get();
    state.currentScope = settings.analysisScope();
    state.activeHeroUsername = settings.activeHeroUsername();
    state.handHistoryDirectory = settings.handHistoryDirectory();
    state.storeIsLoading = store && store->isLoading();
    state.storeErrorMessage = store ? store->errorMessage() : std::nullopt;
    state.routeDetail = model->routeStore().route().detail;
    state.hasSessionReview = dependencies_.activities && dependencies_.activities->sessionReview().has_value();
    state.hasReplay = dependencies_.activities && dependencies_.activities->replay() != nullptr;
    page_ = chooseDashboardTabPage(state);
    // These four read page_, so they run after it is set. They run before changed() goes out, so
    // that QML finds the new page's model in place when it reads the new page name.
    showReplay();
    showSessionReview();
    showDeepDive();
    showDrill();

    const std::optional<UXInlineFeedbackModel>& notice = model->importAutomationNotice();
    importNotice_ = page_.showsImportNotice && notice ? screenModelVariant(*notice) : QVariant();

    // Only what differs is announced: the page redraws whatever its signal touches, and every
    // published snapshot reaches this method several times.
    if (page_.kind != shownPage.kind || page_.allowsVerticalScroll != shownPage.allowsVerticalScroll ||
        importNotice_ != shownNotice)
        Q_EMIT changed();
    // Without a composer there is no catalogue to compose with (never so in the app).
    if (page_.kind != DashboardTabPageKind::home || !dependencies_.composer) {
        // Clears the home content, so returning to the home page always announces it afresh.
        showHome(std::nullopt);
        return;
    }
    // Null when the snapshot belongs to another scope. Example: while the shown scope refreshes,
    // snapshotIsLoading is true but current is set, so the loading flag passed below is false;
    // after a scope switch current is null and the flag stays true.
    const DashboardSnapshot* current = page_.snapshotIsCurrent ? state.snapshot : nullptr;
    // A refresh of the scope shown keeps its figures on screen until the new ones are ready:
    // the store holds the shown snapshot until it publishes the next.
    const auto snapshotState = DashboardSourceState<DashboardSnapshot>::make(
        current ? snapshot : nullptr, page_.snapshotIsLoading && !current, state.storeErrorMessage);
    const auto profileState = shownProfileState();
    const std::vector<GameFormat> formats = current ? current->availableGameFormats : std::vector<GameFormat>{};
    const DashboardHomeComposer& composer = *dependencies_.composer;
    LeakWorkflowProvider workflows{
        [&composer](std::string_view leakId) { return composer.leakCatalog.spec(leakId); }};
    // The workflow callback refers to locals of this call, so it must not be used after update()
    // returns.
    const DashboardHomeModel home =
        composer.compose(model->effectiveGameFormat(), formats, page_.setupState, snapshotState,
                                   academyState_, profileState, dependencies_.now(),
                                   [&](const Leak& leak) { return workflows.workflow(leak, current); });
    showHome(dashboardHomePageJson(home));
}

void DashboardTabViewModel::showReplay() {
    ReplayActivity* open = page_.kind == DashboardTabPageKind::replay && dependencies_.activities
                               ? dependencies_.activities->replay()
                               : nullptr;
    // Two nulls match as well, so nothing is announced while no replay is shown.
    if (open == (replay_ ? replay_->replay() : nullptr)) return;
    // Deletion waits for the event loop, so QML can let go of the old model on replayChanged
    // before it is destroyed.
    if (replay_) replay_->deleteLater();
    replay_ = open ? new HandReplayViewModel(open, dependencies_.perform, this) : nullptr;
    Q_EMIT replayChanged();
}

void DashboardTabViewModel::showSessionReview() {
    // Null when the review page is not showing; otherwise it points to an optional that may itself
    // be empty. Both cases mean there is no review to show.
    const std::optional<SessionReviewActivity>* open =
        page_.kind == DashboardTabPageKind::sessionReview && dependencies_.activities
            ? &dependencies_.activities->sessionReview()
            : nullptr;
    // The occurrence id decides identity: new data for the same occurrence goes into the existing
    // model, which keeps its object in QML, and only another id builds a new one.
    if (open && *open && sessionReview_ && sessionReview_->review().occurrence.id == (*open)->occurrence.id) {
        sessionReview_->setReview(**open);
        return;
    }
    if (!sessionReview_ && !(open && *open)) return;
    if (sessionReview_) sessionReview_->deleteLater();
    sessionReview_ = open && *open ? new DashboardSessionReviewViewModel(**open, dependencies_.loadSessionHands,
                                                                         dependencies_.perform, this)
                                   : nullptr;
    Q_EMIT sessionReviewChanged();
}

// The controller is watched whichever page shows. It is connected only when it differs from the
// one watched, since a second connection would run update() twice per change.
void DashboardTabViewModel::showDeepDive() {
    LeakDeepDiveController* open = dependencies_.activities ? dependencies_.activities->deepDive() : nullptr;
    if (open != watchedDeepDive_.data()) {
        // The watched pointer becomes null by itself when its controller is destroyed, and Qt has
        // then already dropped the connection.
        if (watchedDeepDive_) disconnect(watchedDeepDive_, nullptr, this, nullptr);
        watchedDeepDive_ = open;
        if (open) connect(open, &LeakDeepDiveController::changed, this, &DashboardTabViewModel::update);
    }
    deepDive_->update(page_.kind == DashboardTabPageKind::leakDeepDive);
}

void DashboardTabViewModel::showDrill() {
    AppActivities* activities = dependencies_.activities;
    const bool onDrillPage = page_.kind == DashboardTabPageKind::drill && activities;
    DrillActivityController* open = onDrillPage ? activities->drill() : nullptr;
    // The drill page can show without an open drill, so its status is built from the drill flow
    // and not from the drill.
    const QVariant status =
        onDrillPage ? variantFromJson(drillStatusCardJson(activities->drillFlow().isGenerating(),
                                                          activities->drillFlow().errorMessage()))
                    : QVariant();
    // The drill and its status share one signal but change separately. Example: with no drill open
    // before or after, null equals null and sameDrill is true, so a differing status is announced
    // without touching the model.
    const bool sameDrill = open == (drill_ ? drill_->drill() : nullptr);
    if (sameDrill && status == drillStatus_) return;
    drillStatus_ = status;
    if (!sameDrill) {
        if (drill_) drill_->deleteLater();
        drill_ = open ? new DrillViewModel(open, dependencies_.perform, &activities->drillFlow(), this) : nullptr;
    }
    Q_EMIT drillChanged();
}

void DashboardTabViewModel::showHome(std::optional<Json> home) {
    // Compared in JSON form before the conversion to a variant, so an unchanged page costs no
    // conversion and no redraw. Two absent values are equal too.
    if (home == homeJson_) return;
    // Converted before home is moved from on the next line.
    home_ = home ? variantFromJson(*home) : QVariant();
    homeJson_ = std::move(home);
    Q_EMIT homeChanged();
}

void DashboardTabViewModel::appear() {
    AppModel* model = dependencies_.appModel;
    if (!model) return;
    DashboardStore* store = model->dashboardStore();
    // The raw pointer is needed only during the call: refreshProfile copies the scope out of it
    // and keeps no pointer.
    refreshProfile(store ? store->snapshot().get() : nullptr);
    loadAcademy();
    // The page follows the store's signals.
    queueAnalyticsRefresh(this, *model, dependencies_.refreshServices);
    // loadAcademy sets its loading or empty state without announcing it; this call brings that
    // state to the page.
    update();
}

void DashboardTabViewModel::snapshotPublished() {
    AppModel* model = dependencies_.appModel;
    DashboardStore* store = model ? model->dashboardStore() : nullptr;
    if (!store || !store->snapshot()) return; // an absent snapshot reloads nothing
    // The deep dive is refreshed whichever page shows.
    deepDive_->refresh(*store->snapshot());
    // The store's `changed` follows and composes the page once, the profile's loading included.
    refreshProfile(store->snapshot().get());
}

void DashboardTabViewModel::refreshProfile(const DashboardSnapshot* snapshot) {
    // The snapshot's own scope comes before the one in the settings, so the profile matches the
    // figures it is shown with. With neither scope there is no load, and the earlier profile state
    // stays.
    std::optional<AnalysisScope> scope = snapshot ? snapshot->scope : std::nullopt;
    if (!scope && dependencies_.appModel) scope = dependencies_.appModel->settings()->analysisScope();
    if (!scope || !dependencies_.loadProfile) return;
    profile_->load(*scope);
}

// Maps the profile load to a source state and keeps the last finished report in shownProfile_. The
// kept report stands in during a load only if its scope matches; otherwise the card shows loading,
// so one account's style never appears under another scope.
DashboardSourceState<PlayerProfileReport> DashboardTabViewModel::shownProfileState() {
    using State = DashboardSourceState<PlayerProfileReport>;
    const PlayerProfileViewModel& profile = *profile_;
    if (profile.isLoading()) {
        if (shownProfile_ && profile.loadedScope() == shownProfile_->scope) return State::loaded(shownProfile_->report);
        return State::loading();
    }
    if (!profile.report() || !profile.loadedScope()) {
        // A load that ended without a report drops the kept one, so the next load starts from the
        // loading state.
        shownProfile_.reset();
        return profile.errorMessage() ? State::error(*profile.errorMessage()) : State::empty();
    }
    // Copied once per finished load, not on every redraw.
    if (!shownProfile_ || shownProfile_->loadGeneration != profile.loadGeneration())
        shownProfile_ = ShownProfile{*profile.loadedScope(), profile.loadGeneration(),
                                     std::make_shared<const PlayerProfileReport>(*profile.report())};
    // An error wins over a report that is present. The copy was already taken above, so a later
    // load of the same scope can still show it.
    if (profile.errorMessage()) return State::error(*profile.errorMessage());
    return State::loaded(shownProfile_->report);
}

void DashboardTabViewModel::loadAcademy() {
    // Counted up even when there is no loader, so a load still running from before can no longer
    // write its result.
    const int64_t loadID = ++academyLoadID_;
    if (!dependencies_.loadAcademy) {
        // No Academy source to ask: the card says no lesson is available.
        academyState_ = DashboardSourceState<DashboardAcademySource>::empty();
        return;
    }
    academyState_ = DashboardSourceState<DashboardAcademySource>::loading();
    // The worker gets its own copy of the loader and must not touch this object, which may be
    // destroyed while the load runs.
    auto load = dependencies_.loadAcademy;
    using Outcome = std::pair<std::optional<DashboardAcademySource>, std::optional<std::string>>;
    // A standard exception becomes a message inside the outcome, so exactly one half of the pair
    // is set, and the continuation relies on this when it reads the second.
    QtConcurrent::run([load]() -> Outcome {
        try {
            return {load(), std::nullopt};
        } catch (const std::exception& error) {
            return {std::nullopt, userFacingServiceErrorMessage(error)};
        }
    }).then(this, [this, loadID](Outcome outcome) {
        // Runs on this object's thread because of the context argument, so the members need no
        // lock. Example: if load 4 finishes after load 5 was started, 4 differs from 5 and its
        // outcome is dropped.
        if (loadID != academyLoadID_) return; // only the newest load writes
        academyState_ = outcome.first ? DashboardSourceState<DashboardAcademySource>::loaded(std::move(*outcome.first))
                                      : DashboardSourceState<DashboardAcademySource>::error(*outcome.second);
        update();
    });
}

void DashboardTabViewModel::perform(const QVariant& command) {
    // QML hands over an untyped value, so it is decoded here and only a complete, known command
    // gets further.
    const std::optional<AppCommand> decoded = dashboardCommandFromJson(jsonFromVariant(command));
    if (!decoded) {
        dashboardLog()->warn("A dashboard control asked for a command that does not exist; nothing ran.");
        return;
    }
    if (dependencies_.perform) dependencies_.perform(*decoded);
}

void DashboardTabViewModel::dismissImportNotice() {
    // The notice shown is not cleared here; update() reads it from the model again on its next
    // run.
    if (AppModel* model = dependencies_.appModel) model->dismissImportAutomationNotice();
}

} // namespace oxa
