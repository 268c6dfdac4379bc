#include "app/practice/PlayTabViewModel.h"

#include "app/appmodel/AppModel.h"
#include "app/appmodel/QueuedAnalyticsRefresh.h"
#include "app/commandcenter/AppActivities.h"
#include "app/commandcenter/AppCommandCenter.h"
#include "app/context/AccountCommandPerforming.h"
#include "app/context/AuthenticatedAppContext.h"
#include "app/dashboard/cards/DashboardCards.h"
#include "app/practice/PlayCoachElementJson.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/appmodel/DashboardStore.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "app/container/ServiceContainer.h"

namespace oxa {

namespace {

// The tone of a persona's icon tile; its icon is the opponent icon the dashboard uses too.
std::string_view personaTone(PlayPersona persona) {
    switch (persona) {
    case PlayPersona::callingStation: return "accent";
    case PlayPersona::rock: return "information";
    case PlayPersona::maniac: return "warning";
    }
    return "accent";
}

} // namespace

Json playLibraryJson(const std::optional<PlayFocusCardModel>& focusCard, const std::optional<std::string>& headingHelp) {
    Json json = Json::object();
    json["title"] = std::string(PlayLibraryCopy::title);
    json["subtitle"] = std::string(PlayLibraryCopy::subtitle);
    json["heading"] = std::string(PlayLibraryCopy::opponentListHeading(focusCard.has_value()));
    json["headingHelp"] = headingHelp ? Json(*headingHelp) : Json(nullptr);
    json["isolationNote"] = std::string(PlayLibraryCopy::isolationNote);
    if (focusCard) {
        const PlaySessionConfiguration& configuration = focusCard->configuration;
        const std::string personaID(rawValue(configuration.persona));
        const std::optional<std::string> focusLeakID =
            configuration.focus ? std::optional(configuration.focus->leakID) : std::nullopt;
        Json card = playCoachElementJson(PlayOxaElementID::focusCard, focusCard->cardLabel(), "card", std::nullopt);
        Json facts{{"leak", focusCard->displayName}, {"persona", std::string(title(configuration.persona))}};
        if (focusCard->supportingLine) facts["note"] = *focusCard->supportingLine;
        card["oxaFacts"] = std::move(facts);
        card["eyebrow"] = focusCard->eyebrow;
        card["displayName"] = focusCard->displayName;
        card["personaLine"] = focusCard->personaLine();
        card["supportingLine"] = focusCard->supportingLine ? Json(*focusCard->supportingLine) : Json(nullptr);
        Json start = playCoachElementJson(PlayOxaElementID::focusStart, std::string(PlayLibraryCopy::focusedStart), "button",
                                    AppCommand{AppCommand::StartPractice{personaID, focusLeakID}});
        start["label"] = std::string(PlayLibraryCopy::focusedStart);
        card["start"] = std::move(start);
        json["focusCard"] = std::move(card);
    } else {
        json["focusCard"] = nullptr;
    }
    Json personas = Json::array();
    for (PlayPersona persona : allPlayPersonas) {
        const std::string id(rawValue(persona));
        Json card = playCoachElementJson(PlayOxaElementID::persona(id), std::string(title(persona)), "card", std::nullopt);
        card["oxaFacts"] = Json{{"persona", id}, {"style", std::string(styleLine(persona))}};
        card["id"] = id;
        card["title"] = std::string(title(persona));
        card["style"] = std::string(styleLine(persona));
        card["icon"] = DashboardCards::playPersonaIcon(id);
        card["tone"] = std::string(personaTone(persona));
        Json start = playCoachElementJson(PlayOxaElementID::personaStart(id), PlayLibraryCopy::playAgainst(persona), "button",
                                    AppCommand{AppCommand::StartPractice{id, std::nullopt}});
        start["label"] = std::string(PlayLibraryCopy::playButton);
        card["start"] = std::move(start);
        personas.push_back(std::move(card));
    }
    json["personas"] = std::move(personas);
    return json;
}

PlayTabDependencies playTabDependencies(const AuthenticatedAppContext& context) {
    PlayTabDependencies dependencies;
    dependencies.appModel = context.appModel.get();
    dependencies.activities = context.activities.get();
    if (const std::shared_ptr<ServiceContainer> services = context.services) {
        dependencies.specFor = [services](const std::string& leakID) { return services->leakCatalog.spec(leakID); };
        dependencies.displayNameFor = [services](const std::string& leakID) {
            return services->leakCatalog.displayName(leakID);
        };
        if (const auto tooltip = services->helpCatalog.tooltip(HelpTopicID::playVsBot))
            dependencies.opponentsHelp = tooltip->overview;
        dependencies.refreshServices = services->appModelServices;
    }
    if (const std::shared_ptr<AccountCommandPerforming> commands = context.commands)
        dependencies.perform = [commands](const AppCommand& command) { commands->perform(command); };
    return dependencies;
}

PlayTabViewModel::PlayTabViewModel(PlayTabDependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)) {
    if (!dependencies_.perform) dependencies_.perform = [](const AppCommand&) {};
    if (!dependencies_.displayNameFor) dependencies_.displayNameFor = [](const std::string& leakID) { return leakID; };
    if (AppModel* model = dependencies_.appModel) {
        if (DashboardStore* store = model->dashboardStore())
            connect(store, &DashboardStore::changed, this, &PlayTabViewModel::update);
        connect(&model->routeStore(), &AppRouteStore::changed, this, &PlayTabViewModel::update);
    }
    if (AppActivities* activities = dependencies_.activities)
        connect(activities, &AppActivities::changed, this, &PlayTabViewModel::update);
    update();
}

void PlayTabViewModel::update() {
    AppModel* model = dependencies_.appModel;
    DashboardStore* store = model ? model->dashboardStore() : nullptr;
    const std::shared_ptr<const DashboardSnapshot> snapshot = store ? store->snapshot() : nullptr;
    focusCard_ = snapshot && dependencies_.specFor
                     ? buildPlayFocusCard(snapshot->prioritizedLeaks(), dependencies_.specFor, dependencies_.displayNameFor)
                     : std::nullopt;
    Json json = playLibraryJson(focusCard_, dependencies_.opponentsHelp);
    if (json != libraryJson_) {
        library_ = variantFromJson(json);
        libraryJson_ = std::move(json);
        Q_EMIT libraryChanged();
    }

    // The table shows while the route is at a practice session and one is open.
    PlaySessionController* open = nullptr;
    if (model && dependencies_.activities && model->routeStore().route().tab == AppTab::play &&
        model->routeStore().route().detail.as<AppRoute::Detail::PlaySession>())
        open = dependencies_.activities->play();
    if (open == (session_ ? session_->session() : nullptr)) return;
    if (session_) {
        session_->removed(); // the session-end event, while the session can still be read
        session_->deleteLater();
    }
    session_ = open ? new PlaySessionViewModel(open, dependencies_.perform,
                                               model ? model->telemetryReporter() : nullptr, this)
                    : nullptr;
    Q_EMIT sessionChanged();
}

void PlayTabViewModel::appear() {
    AppModel* model = dependencies_.appModel;
    if (!model) return;
    DashboardStore* store = model->dashboardStore();
    if (!store || store->snapshot() || store->isLoading()) return;
    queueAnalyticsRefresh(this, *model, dependencies_.refreshServices);
}

void PlayTabViewModel::startPersona(const QString& personaID) {
    dependencies_.perform(AppCommand{AppCommand::StartPractice{personaID.toStdString(), std::nullopt}});
}

void PlayTabViewModel::startFocused() {
    if (!focusCard_) return;
    const PlaySessionConfiguration& configuration = focusCard_->configuration;
    dependencies_.perform(AppCommand{AppCommand::StartPractice{
        std::string(rawValue(configuration.persona)),
        configuration.focus ? std::optional(configuration.focus->leakID) : std::nullopt}});
}

} // namespace oxa
