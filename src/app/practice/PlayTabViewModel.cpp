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

struct PlayFocusFacts {
    std::string leak;
    std::string persona;
    std::optional<std::string> note;
};
OXA_JSON_ENCODER(PlayFocusFacts, leak, persona, note)

// The focus card: its element, the words it shows and its start button.
struct PlayFocusCard {
    PlayCoachElement element;
    PlayFocusFacts oxaFacts;
    std::string eyebrow;
    std::string displayName;
    std::string personaLine;
    Nullable<std::string> supportingLine;
    PlayLabelledElement start;
};
OXA_SCREEN_MODEL_EXTENDING(PlayFocusCard, element, oxaFacts, eyebrow, displayName, personaLine, supportingLine, start)

struct PlayPersonaFacts {
    std::string persona;
    std::string style;
};
OXA_JSON_ENCODER(PlayPersonaFacts, persona, style)

struct PlayPersonaCard {
    PlayCoachElement element;
    PlayPersonaFacts oxaFacts;
    std::string id;
    std::string title;
    std::string style;
    std::string icon;
    std::string tone;
    PlayLabelledElement start;
};
OXA_SCREEN_MODEL_EXTENDING(PlayPersonaCard, element, oxaFacts, id, title, style, icon, tone, start)

struct PlayLibrary {
    std::string title;
    std::string subtitle;
    std::string heading;
    Nullable<std::string> headingHelp;
    std::string isolationNote;
    Nullable<PlayFocusCard> focusCard;
    std::vector<PlayPersonaCard> personas;
};
OXA_JSON_ENCODER(PlayLibrary, title, subtitle, heading, headingHelp, isolationNote, focusCard, personas)

} // namespace

Json playLibraryJson(const std::optional<PlayFocusCardModel>& focusCard, const std::optional<std::string>& headingHelp) {
    PlayLibrary library;
    library.title = std::string(PlayLibraryCopy::title);
    library.subtitle = std::string(PlayLibraryCopy::subtitle);
    library.heading = std::string(PlayLibraryCopy::opponentListHeading(focusCard.has_value()));
    library.headingHelp = headingHelp;
    library.isolationNote = std::string(PlayLibraryCopy::isolationNote);
    if (focusCard) {
        const PlaySessionConfiguration& configuration = focusCard->configuration;
        const std::string personaID(rawValue(configuration.persona));
        const std::optional<std::string> focusLeakID =
            configuration.focus ? std::optional(configuration.focus->leakID) : std::nullopt;
        library.focusCard = PlayFocusCard{
            playCoachElement(PlayOxaElementID::focusCard, focusCard->cardLabel(), "card", std::nullopt),
            PlayFocusFacts{focusCard->displayName, std::string(title(configuration.persona)), focusCard->supportingLine},
            focusCard->eyebrow,
            focusCard->displayName,
            focusCard->personaLine(),
            focusCard->supportingLine,
            PlayLabelledElement{playCoachElement(PlayOxaElementID::focusStart, std::string(PlayLibraryCopy::focusedStart),
                                                 "button", AppCommand{AppCommand::StartPractice{personaID, focusLeakID}}),
                                std::string(PlayLibraryCopy::focusedStart)}};
    }
    for (PlayPersona persona : allPlayPersonas) {
        const std::string id(rawValue(persona));
        library.personas.push_back(PlayPersonaCard{
            playCoachElement(PlayOxaElementID::persona(id), std::string(title(persona)), "card", std::nullopt),
            PlayPersonaFacts{id, std::string(styleLine(persona))},
            id,
            std::string(title(persona)),
            std::string(styleLine(persona)),
            DashboardCards::playPersonaIcon(id),
            std::string(personaTone(persona)),
            PlayLabelledElement{playCoachElement(PlayOxaElementID::personaStart(id), PlayLibraryCopy::playAgainst(persona),
                                                 "button", AppCommand{AppCommand::StartPractice{id, std::nullopt}}),
                                std::string(PlayLibraryCopy::playButton)}});
    }
    return library;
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
