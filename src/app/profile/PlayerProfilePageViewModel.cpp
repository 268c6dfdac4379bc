/*
 * Builds the profile page as one JSON value and renders it again whenever the app model, route
 * store, dashboard store or report loader signals a change. A render gathers the inputs that
 * belong to the scope in force, presents them as a screen model, encodes that with the coach
 * elements and publishes the result only if it differs from the last one. Loading the report has
 * its own triggers: appearance, a changed scope and a published snapshot. Player actions leave as
 * app commands, except a format switch, which goes to the app model and queues an analytics
 * refresh.
 */
#include "app/profile/PlayerProfilePageViewModel.h"

#include "app/appmodel/AppModel.h"
#include "app/appmodel/QueuedAnalyticsRefresh.h"
#include "app/container/ServiceContainer.h"
#include "app/context/AccountCommandPerforming.h"
#include "app/context/AuthenticatedAppContext.h"
#include "app/dashboard/DashboardHomePageContent.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/appmodel/DashboardStore.h"
#include "application/coach/contract/OxaElementJson.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/dashboard/DashboardFooterPresenter.h"
#include "application/dashboard/DashboardSnapshot.h"
#include "application/settings/AppSettings.h"
#include "support/Clock.h"
#include "support/JsonFields.h"
#include "support/Log.h"

namespace oxa {
namespace {

auto profilePageLog() { return log::category("PlayerProfilePage"); }

bool sameProfileScope(const std::optional<AnalysisScope>& a, const std::optional<AnalysisScope>& b) { return a == b; }

// Every hyphen of an abbreviation becomes a non-breaking one, so "3-bet" never breaks there.
std::string unbreakableAbbreviation(const std::string& abbreviation) {
    // The text is rebuilt rather than patched in place, because U+2011 takes three bytes in UTF-8:
    // the 5 bytes of "3-bet" become 7.
    std::string shown;
    for (char c : abbreviation) shown += c == '-' ? std::string("\u2011") : std::string(1, c);
    return shown;
}

// A card's coach element as the page registers it, in the one form of an element.
Json profileElement(std::string_view id, std::string label, Json facts) {
    // A card carries facts and no command; the next-move button below is the one element here with
    // a command.
    return OxaElementJson{id, std::move(label), OxaElementRole::card, std::nullopt, OxaElementPolicy::oxaAllowed, true,
                          std::move(facts)}
        .json();
}

// The cards' coach elements, each under its card's name; the home cards only with a home.
struct ProfileElements {
    Json hero;
    Json statistics;
    std::optional<Json> traits;
    // Stays absent even with a home when that home has no growth arc.
    std::optional<Json> growthArc;
    std::optional<Json> recentChanges;
    std::optional<Json> nextMove;
    // Needs an action on the next move as well as a home.
    std::optional<Json> nextMoveAction;
};
OXA_JSON_ENCODER(ProfileElements, hero, statistics, traits, growthArc, recentChanges, nextMove, nextMoveAction)

ProfileElements profileElements(const PlayerProfileScreenModel& model) {
    ProfileElements elements;
    elements.hero = profileElement(ProfileOxaElementID::hero, std::string(PlayerProfileCopy::summaryElementLabel),
                                   Json{{"state", rawValue(model.state.kind())}});
    // Without statistics the list stays empty but the element is still registered. A row "VPIP"
    // with value "24%" and no trend reads "VPIP 24%". The abbreviation keeps its plain hyphen
    // here; the non-breaking form goes only into the screen's JSON.
    Json stats = Json::array();
    if (model.statistics)
        for (const PlayerProfileStatisticModel& row : model.statistics->rows)
            stats.push_back(row.abbreviation + " " + row.valueText +
                            (row.trend ? " " + row.trend->accessibilityText : std::string()));
    elements.statistics = profileElement(ProfileOxaElementID::statistics, std::string(PlayerProfileCopy::statisticsTitle),
                                         Json{{"stats", std::move(stats)}});
    const PlayerProfileHomeModel* home = model.state.homeModel();
    // Without a home, the hero and the statistics are the whole set.
    if (!home) return elements;

    Json areas = Json::array();
    for (const PlayerProfileTraitRowModel& trait : home->traits.traits) areas.push_back(trait.title + ": " + trait.verdict);
    Json notCompared = Json::array();
    for (const PlayerProfileUnratedTraitRowModel& trait : home->traits.unratedTraits) notCompared.push_back(trait.title);
    elements.traits = profileElement(ProfileOxaElementID::traits, home->traits.title,
                                     Json{{"areas", std::move(areas)}, {"notComparedYet", std::move(notCompared)}});
    if (home->growthArc) {
        Json stages = Json::array();
        for (const PlayerProfileGrowthStageModel& stage : home->growthArc->stages) stages.push_back(stage.label);
        elements.growthArc = profileElement(ProfileOxaElementID::growthArc, home->growthArc->title,
                                            Json{{"stages", std::move(stages)}});
    }
    Json changes = Json::array();
    for (const PlayerProfileRecentChangeRowModel& row : home->recentChanges.rows) changes.push_back(row.title);
    elements.recentChanges = profileElement(ProfileOxaElementID::recentChanges, home->recentChanges.title,
                                            Json{{"changes", std::move(changes)}});
    // A missing body becomes empty text, so the fact is present either way.
    elements.nextMove = profileElement(ProfileOxaElementID::nextMove, home->nextMove.title,
                                       Json{{"body", home->nextMove.body.value_or("")}});
    if (const std::optional<PlayerProfileNextMoveActionModel>& action = home->nextMove.action) {
        // Mirrors the choice in performNextMoveAction: train starts the drill, any other kind
        // opens the review. Change both together, or the coach's button and the player's would do
        // different things.
        const PlayerProfileDestinationAction destination =
            action->kind == PlayerProfileNextMoveActionKind::train
                ? PlayerProfileDestinationAction{PlayerProfileDestinationAction::StartDrill{action->leakId}}
                : PlayerProfileDestinationAction{PlayerProfileDestinationAction::ReviewLeak{action->leakId}};
        elements.nextMoveAction = OxaElementJson{ProfileOxaElementID::nextMoveAction, action->title,
                                                 OxaElementRole::button, destination.command(),
                                                 OxaElementPolicy::oxaAllowed, action->isEnabled}
                                      .json();
    }
    return elements;
}

} // namespace

// The closures capture shared pointers by value, so the services and the command performer live at
// least as long as the dependencies. Absent services or commands leave the matching members unset,
// which the page checks before use. The clock is left unset for the page's constructor to fill.
PlayerProfilePageDependencies playerProfilePageDependencies(const AuthenticatedAppContext& context) {
    PlayerProfilePageDependencies dependencies;
    dependencies.appModel = context.appModel.get();
    if (const std::shared_ptr<ServiceContainer> services = context.services) {
        dependencies.leakCatalog = services->leakCatalog;
        dependencies.tooltip = [services](const HelpTopicID& topic) { return services->helpCatalog.tooltip(topic); };
        dependencies.drillAvailability = services->drillAvailability;
        dependencies.refreshServices = services->appModelServices;
        if (const std::shared_ptr<PlayerProfileService> profiles = services->playerProfileService)
            dependencies.loadReport = [profiles](const AnalysisScope& scope) {
                // Called on a worker thread by PlayerProfileViewModel::load. The captured pointer
                // keeps the service alive if the page goes away while a read is running.
                return profiles->storedProfileReport(scope);
            };
    }
    if (const std::shared_ptr<AccountCommandPerforming> commands = context.commands)
        dependencies.perform = [commands](const AppCommand& command) { commands->perform(command); };
    return dependencies;
}

// The emptiness test must come first, because back() on an empty vector is undefined. An empty
// history gives false.
bool playerProfileReachedFromDashboard(const std::vector<AppRoute>& history) {
    return !history.empty() && history.back().tab == AppTab::dashboard;
}

Json playerProfilePageJson(const PlayerProfileScreenModel& model, bool showsBack) {
    // The model is encoded first and then extended: a statistic row keeps its abbreviation and
    // gains shownAbbreviation beside it. A model encoded without statistics skips the step.
    Json screen = model;
    // Each statistic row's own form with the abbreviation as the screen shows it.
    if (screen.contains("statistics"))
        for (Json& row : screen["statistics"]["rows"])
            row["shownAbbreviation"] = unbreakableAbbreviation(row["abbreviation"].get<std::string>());
    return Json{{"screen", std::move(screen)},
                {"showsBack", showsBack},
                {"title", PlayerProfileCopy::screenTitle},
                {"backLabel", PlayerProfileCopy::backToDashboard},
                {"currentStageBadge", PlayerProfileCopy::currentStageBadge},
                {"formatOptions", gameFormatScopeOptionsJson(model.scopePicker, ProfileOxaElementID::formatSelector)},
                {"elements", profileElements(model)}};
}

PlayerProfilePageViewModel::PlayerProfilePageViewModel(PlayerProfilePageDependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)) {
    // screenModel() calls the clock without a check, so an unset one is replaced before the first
    // update.
    if (!dependencies_.now) dependencies_.now = [] { return SystemClock().now(); };
    // Parented to the page, so Qt deletes it with the page. It must exist before the update() at
    // the end, because inputs() reads it unchecked.
    profile_ = new PlayerProfileViewModel(dependencies_.loadReport, this);
    connect(profile_, &PlayerProfileViewModel::changed, this, &PlayerProfilePageViewModel::update);
    if (AppModel* model = dependencies_.appModel) {
        // Records the starting scope without loading it; the first load waits for appear(), a
        // scope change or a snapshot.
        watchedScope_ = model->settings()->analysisScope();
        // The signal doesn't say what changed, so the scope is compared with the last one seen. An
        // unchanged scope only renders again and keeps the loaded report.
        connect(model, &AppModel::changed, this, [this] {
            const std::optional<AnalysisScope> scope = dependencies_.appModel->settings()->analysisScope();
            if (!sameProfileScope(scope, watchedScope_)) {
                // Recorded so that the next signal with this scope doesn't start the same load
                // again.
                watchedScope_ = scope;
                reloadProfile();
            }
            // A reload already renders through the loader's changed signal; this call covers
            // changes that leave the scope alone, such as another effective format.
            update();
        });
        connect(&model->routeStore(), &AppRouteStore::changed, this, &PlayerProfilePageViewModel::update);
        if (DashboardStore* store = model->dashboardStore()) {
            connect(store, &DashboardStore::changed, this, &PlayerProfilePageViewModel::update);
            // Every published snapshot reloads, whatever its scope.
            connect(store, &DashboardStore::snapshotChanged, this, [this] {
                AppModel* appModel = dependencies_.appModel;
                // If the store holds no snapshot when the signal arrives, nothing is loaded and
                // the report stays as it was.
                if (appModel && appModel->dashboardStore() && appModel->dashboardStore()->snapshot()) reloadProfile();
            });
        }
    }
    // Gives the page its first value without waiting for a signal.
    update();
}

PlayerProfilePageViewModel::~PlayerProfilePageViewModel() = default;

void PlayerProfilePageViewModel::appear() {
    // Brings the watched scope up to date first, so the next app model signal doesn't take the
    // scope loaded here for a new one and load it twice.
    if (AppModel* model = dependencies_.appModel) watchedScope_ = model->settings()->analysisScope();
    reloadProfile();
}

// Load and reset both raise the loader's generation, so the outcome of a read already under way is
// dropped, and both emit changed, which leads to update(). Without a scope the old report is
// forgotten rather than kept on screen.
void PlayerProfilePageViewModel::reloadProfile() {
    AppModel* model = dependencies_.appModel;
    if (!model) return;
    if (const std::optional<AnalysisScope> scope = model->settings()->analysisScope())
        profile_->load(*scope);
    else
        profile_->reset();
}

PlayerProfilePageInputs PlayerProfilePageViewModel::inputs() const {
    PlayerProfilePageInputs inputs;
    AppModel* model = dependencies_.appModel;
    if (!model) return inputs;
    inputs.currentScope = model->settings()->analysisScope();
    inputs.selectedFormat = model->effectiveGameFormat();
    DashboardStore* store = model->dashboardStore();
    // After a scope change the old snapshot is withheld until the store has one for the new scope,
    // so figures of two scopes never mix in one render.
    if (store && store->snapshot() && sameProfileScope(store->snapshot()->scope, inputs.currentScope))
        inputs.scopedSnapshot = store->snapshot();
    // scopedReport points into the loader's own storage and dangles once a load or a reset clears
    // the report. The inputs are therefore good for immediate use only; screenModel() copies the
    // report.
    if (profile_->report() && sameProfileScope(profile_->loadedScope(), inputs.currentScope))
        inputs.scopedReport = &*profile_->report();
    // Either source still working counts as loading, even if the other has already delivered.
    inputs.isLoading = (store && store->isLoading()) || profile_->isLoading();
    // The profile's own error wins; the store's shows only when the profile has none.
    inputs.errorMessage = profile_->errorMessage() ? profile_->errorMessage()
                          : store                  ? store->errorMessage()
                                                   : std::nullopt;
    return inputs;
}

std::optional<PlayerProfileScreenModel> PlayerProfilePageViewModel::screenModel() const {
    if (!dependencies_.appModel) return std::nullopt;
    const PlayerProfilePageInputs in = inputs();
    // Read once, so the footer text and the presenter work from the same moment.
    const Date now = dependencies_.now();
    const DashboardSnapshot* snapshot = in.scopedSnapshot.get();
    // An unset source gives no help content; calling an empty std::function would throw
    // std::bad_function_call.
    const auto tooltip = [this](const char* topic) -> std::optional<HelpTooltipContent> {
        return dependencies_.tooltip ? dependencies_.tooltip(HelpTopicID(topic)) : std::nullopt;
    };
    PlayerProfilePresenterContext context;
    if (snapshot)
        if (std::optional<std::string> text = DashboardFooterPresenter{}.present(*snapshot, now))
            context.footer.lastImportText = std::move(text);
    context.helpHero = tooltip("player-profile-overview");
    context.helpTraits = tooltip("player-profile-dimensions");
    // With a catalogue there is a presentation even before a snapshot arrives, made from an empty
    // plan.
    if (dependencies_.leakCatalog)
        context.focusPlanPresentation = PlayerFocusPlanPresenter{*dependencies_.leakCatalog}.present(
            snapshot ? snapshot->focusPlan : PlayerFocusPlan::empty(), 3);
    // The resolver keeps the snapshot of this render, whatever the store publishes later.
    context.nextMoveActionResolver = [this, held = in.scopedSnapshot](const PlayerFocusPresentationItem& item) {
        // The closure also holds the page by bare pointer, so it may be called only while the page
        // lives.
        return std::optional(resolveNextMoveAction(item, held.get()));
    };
    context.helpStatistics = tooltip("player-profile-statistics");
    std::vector<GameFormat> formats = snapshot ? snapshot->availableGameFormats : std::vector<GameFormat>{};
    // Absent means not known yet, which is different from a snapshot that says there is no data.
    std::optional<bool> hasAnyData = snapshot ? std::optional(snapshot->hasAnyData) : std::nullopt;
    std::optional<PlayerProfileReport> report =
        in.scopedReport ? std::optional(*in.scopedReport) : std::nullopt;
    return PlayerProfilePresenter::present(in.selectedFormat, formats, hasAnyData, report, in.isLoading,
                                           in.errorMessage, context, now);
}

PlayerProfileNextMoveActionModel
PlayerProfilePageViewModel::resolveNextMoveAction(const PlayerFocusPresentationItem& item,
                                                  const DashboardSnapshot* snapshot) const {
    // Found by id in the snapshot's plan, the first match winning. If nothing matches, leak, spec
    // and availability all stay absent and the presenter decides from the item alone.
    std::optional<Leak> leak;
    if (snapshot)
        for (const PrioritizedLeak& prioritized : snapshot->focusPlan.prioritizedLeaks)
            if (prioritized.leak.leakId == item.leakId) {
                leak = prioritized.leak;
                break;
            }
    std::optional<LeakSpec> spec;
    std::optional<DrillAvailability> availability;
    if (leak) {
        if (dependencies_.leakCatalog) spec = dependencies_.leakCatalog->spec(leak->leakId);
        // The snapshot holds the same provider's answer, read on a worker when it was built.
        if (const auto known = snapshot->drillAvailabilityByLeakID.find(leak->leakId);
            known != snapshot->drillAvailabilityByLeakID.end()) {
            availability = known->second;
        } else if (dependencies_.drillAvailability) {
            // Asked only when the snapshot has no entry for this leak, because the call runs on
            // the main thread in the middle of a render.
            try {
                availability = dependencies_.drillAvailability->availability(*leak);
            } catch (const std::exception& error) {
                // Logged and swallowed: an exception let through would abandon the whole page's
                // render for the state of one button.
                profilePageLog()->info("No drill availability for the next move: {}", error.what());
            }
        }
    }
    return PlayerProfileNextMovePresenter::resolveAction(item, leak, spec, availability);
}

void PlayerProfilePageViewModel::update() {
    std::optional<Json> json;
    if (const std::optional<PlayerProfileScreenModel> model = screenModel()) {
        // The app model needs no check here, since screenModel() gives a model only when there is
        // one.
        const bool showsBack = playerProfileReachedFromDashboard(dependencies_.appModel->routeStore().history());
        json = playerProfilePageJson(*model, showsBack);
    }
    // Several signals lead here and many renders come out the same; stopping now spares QML a
    // needless rebinding. Two absent pages are equal too.
    if (json == pageJson_) return;
    // The variant is made before json is moved away, and both members are set before the signal,
    // because its handlers may read the page at once.
    page_ = json ? variantFromJson(*json) : QVariant();
    pageJson_ = std::move(json);
    Q_EMIT pageChanged();
}

void PlayerProfilePageViewModel::selectGameFormat(const QString& formatText) {
    AppModel* model = dependencies_.appModel;
    const std::optional<GameFormat> format = gameFormatFromRaw(formatText.toStdString());
    if (!model || !format) return;
    // Choosing the format in force is ignored only if it is already the explicit setting. Cash
    // picked while cash is merely in effect still goes through and is set.
    if (*format == model->effectiveGameFormat() && model->settings()->explicitAnalysisGameFormat()) return;
    if (!model->setAnalysisGameFormat(*format)) return; // the app model has told the player
    // Removes the old report at once and drops any load that the scope change has just started
    // through the app model's signal.
    profile_->reset();
    // The snapshot the refresh publishes brings the next load.
    queueAnalyticsRefresh(this, *model, dependencies_.refreshServices);
}

void PlayerProfilePageViewModel::performNextMoveAction(const QVariant& action) {
    AppModel* model = dependencies_.appModel;
    if (!model) return;
    // The button belongs to a profile that is no longer the one in force.
    if (!sameProfileScope(profile_->loadedScope(), model->settings()->analysisScope())) return;
    // The action comes back from QML as a loose value, so its shape is checked before use; one
    // without a text leakId is dropped.
    const Json json = jsonFromVariant(action);
    if (!json.is_object() || !json.contains("leakId") || !json["leakId"].is_string()) return;
    const std::string leakId = json["leakId"].get<std::string>();
    // A missing kind counts as a review: {leakId: "a"} opens the leak, and {leakId: "a", kind:
    // "train"} starts its drill.
    if (json.value("kind", std::string()) == "train")
        perform({PlayerProfileDestinationAction::StartDrill{leakId}});
    else
        perform({PlayerProfileDestinationAction::ReviewLeak{leakId}});
}

void PlayerProfilePageViewModel::goBackToDashboard() { perform({PlayerProfileDestinationAction::Dashboard{}}); }

// The one way out for all three actions; without a performer they are silently dropped.
void PlayerProfilePageViewModel::perform(const PlayerProfileDestinationAction& action) {
    if (dependencies_.perform) dependencies_.perform(action.command());
}

} // namespace oxa
