/*
 * Builds the Play library and decides whether the tab shows it or the open practice table.
 * `playTabDependencies` reduces the account context to pointers and callbacks, and the view model
 * works through those. Changes of the dashboard store, the route and the activities all lead to
 * `update`, which asks for the focus card again, publishes the library if it differs and then
 * matches `session_` to the open session. A start button only sends a command; the table appears
 * when the resulting route and activity changes run `update` again.
 */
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
    // Reached only by a value outside the enum. Without a `default` the compiler can warn when a
    // new persona lacks a tone.
    return "accent";
}

// What a persona's "Play" starts: that opponent, no focus.
AppCommand personaStartCommand(PlayPersona persona) {
    // With no leak, `startPractice` skips its check that the opponent suits the focus.
    return AppCommand{AppCommand::StartPractice{std::string(rawValue(persona)), std::nullopt}};
}

// What "Start focused practice" starts: the card's opponent on the card's leak.
AppCommand focusedStartCommand(const PlayFocusCardModel& card) {
    // Opponent and leak are taken from the same configuration, because `startPractice` refuses a
    // leak that belongs to another opponent.
    const PlaySessionConfiguration& configuration = card.configuration;
    return AppCommand{AppCommand::StartPractice{std::string(rawValue(configuration.persona)),
                                                configuration.focus ? std::optional(configuration.focus->leakID)
                                                                    : std::nullopt}};
}

// The focus card: its element (with the leak, the persona and the note, when there is one, as
// facts), the words it shows and its start button.
struct PlayFocusCard {
    Json element;
    std::string eyebrow;
    std::string displayName;
    std::string personaLine;
    // Null when the card has no such line; the element then has no "note" fact either.
    Nullable<std::string> supportingLine;
    PlayLabelledElement start;
};
OXA_SCREEN_MODEL_EXTENDING(PlayFocusCard, element, eyebrow, displayName, personaLine, supportingLine, start)

struct PlayPersonaCard {
    Json element;
    std::string id;
    std::string title;
    std::string style;
    std::string icon;
    std::string tone;
    PlayLabelledElement start;
};
OXA_SCREEN_MODEL_EXTENDING(PlayPersonaCard, element, id, title, style, icon, tone, start)

struct PlayLibrary {
    std::string title;
    std::string subtitle;
    std::string heading;
    // Null when no help text was passed in.
    Nullable<std::string> headingHelp;
    std::string isolationNote;
    Nullable<PlayFocusCard> focusCard;
    std::vector<PlayPersonaCard> personas;
};
OXA_JSON_ENCODER(PlayLibrary, title, subtitle, heading, headingHelp, isolationNote, focusCard, personas)

} // namespace

// Reads no view model state: the changing parts come from the two arguments, so `update` can
// compare results to see whether the library has changed.
Json playLibraryJson(const std::optional<PlayFocusCardModel>& focusCard, const std::optional<std::string>& headingHelp) {
    PlayLibrary library;
    library.title = std::string(PlayLibraryCopy::title);
    library.subtitle = std::string(PlayLibraryCopy::subtitle);
    library.heading = std::string(PlayLibraryCopy::opponentListHeading(focusCard.has_value()));
    library.headingHelp = headingHelp;
    library.isolationNote = std::string(PlayLibraryCopy::isolationNote);
    if (focusCard) {
        Json facts{{"leak", focusCard->displayName}, {"persona", std::string(title(focusCard->configuration.persona))}};
        // Added only when there is a line, so the coach is not given an empty note.
        if (focusCard->supportingLine) facts["note"] = *focusCard->supportingLine;
        // The card's own element has no command; starting belongs to the button inside it, which
        // has a separate element id. The coach can therefore refer to the card without starting
        // anything.
        library.focusCard = PlayFocusCard{
            OxaElementJson{PlayOxaElementID::focusCard, focusCard->cardLabel(), OxaElementRole::card, std::nullopt,
                           OxaElementPolicy::oxaAllowed, true, std::move(facts)}
                .json(),
            focusCard->eyebrow,
            focusCard->displayName,
            focusCard->personaLine(),
            focusCard->supportingLine,
            PlayLabelledElement{OxaElementJson{PlayOxaElementID::focusStart, std::string(PlayLibraryCopy::focusedStart),
                                               OxaElementRole::button, focusedStartCommand(*focusCard)}
                                    .json(),
                                std::string(PlayLibraryCopy::focusedStart)}};
    }
    // The cards appear in the order of `allPlayPersonas`.
    for (PlayPersona persona : allPlayPersonas) {
        const std::string id(rawValue(persona));
        // The persona's raw value serves as the card's id, its "persona" fact and the base of both
        // element ids. It is also the form that `startPersona` parses, so a button can pass the
        // card's id straight back.
        library.personas.push_back(PlayPersonaCard{
            OxaElementJson{PlayOxaElementID::persona(id), std::string(title(persona)), OxaElementRole::card,
                           std::nullopt, OxaElementPolicy::oxaAllowed, true,
                           Json{{"persona", id}, {"style", std::string(styleLine(persona))}}}
                .json(),
            id,
            std::string(title(persona)),
            std::string(styleLine(persona)),
            DashboardCards::playPersonaIcon(id),
            std::string(personaTone(persona)),
            PlayLabelledElement{OxaElementJson{PlayOxaElementID::personaStart(id), PlayLibraryCopy::playAgainst(persona),
                                               OxaElementRole::button, personaStartCommand(persona)}
                                    .json(),
                                std::string(PlayLibraryCopy::playButton)}});
    }
    return library;
}

// Each part of the context may be absent. Without services there is no focus card and no help
// text; without a command performer `perform` stays empty, and the view model's constructor
// replaces it.
PlayTabDependencies playTabDependencies(const AuthenticatedAppContext& context) {
    PlayTabDependencies dependencies;
    dependencies.appModel = context.appModel.get();
    dependencies.activities = context.activities.get();
    if (const std::shared_ptr<ServiceContainer> services = context.services) {
        // The callback outlives this function. It shares ownership of the services, which keeps
        // the leak catalogue alive, but holds the app model through a `QPointer`, so a destroyed
        // model gives no card instead of a dangling pointer.
        dependencies.focusCard = [services, model = dependencies.appModel]() -> std::optional<PlayFocusCardModel> {
            DashboardStore* store = model ? model->dashboardStore() : nullptr;
            // Held for the whole build, so the leaks stay valid even if the store moves on to
            // another snapshot.
            const std::shared_ptr<const DashboardSnapshot> snapshot = store ? store->snapshot() : nullptr;
            if (!snapshot) return std::nullopt;
            return buildPlayFocusCard(
                snapshot->prioritizedLeaks(),
                [services](const std::string& leakID) { return services->leakCatalog.spec(leakID); },
                [services](const std::string& leakID) { return services->leakCatalog.displayName(leakID); });
        };
        if (const auto tooltip = services->helpCatalog.tooltip(HelpTopicID::playVsBot))
            dependencies.opponentsHelp = tooltip->overview;
        dependencies.refreshServices = services->appModelServices;
    }
    // The callback keeps the performer alive for as long as the view model holds its dependencies.
    if (const std::shared_ptr<AccountCommandPerforming> commands = context.commands)
        dependencies.perform = [commands](const AppCommand& command) { commands->perform(command); };
    return dependencies;
}

PlayTabViewModel::PlayTabViewModel(PlayTabDependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)) {
    // The start buttons and the session's view model call `perform` without checking it.
    if (!dependencies_.perform) dependencies_.perform = [](const AppCommand&) {};
    if (AppModel* model = dependencies_.appModel) {
        // A model without a dashboard store still has its route followed.
        if (DashboardStore* store = model->dashboardStore())
            connect(store, &DashboardStore::changed, this, &PlayTabViewModel::update);
        connect(&model->routeStore(), &AppRouteStore::changed, this, &PlayTabViewModel::update);
    }
    if (AppActivities* activities = dependencies_.activities)
        connect(activities, &AppActivities::changed, this, &PlayTabViewModel::update);
    // The signals report only later changes, so the first library and a session that is already
    // open are picked up here.
    update();
}

void PlayTabViewModel::update() {
    AppModel* model = dependencies_.appModel;
    // Stored even when the library turns out unchanged, because `startFocused` builds its command
    // from this card.
    focusCard_ = dependencies_.focusCard ? dependencies_.focusCard() : std::nullopt;
    Json json = playLibraryJson(focusCard_, dependencies_.opponentsHelp);
    // A route change that leaves the library's content alone emits nothing, so QML does not
    // rebuild the cards. `libraryJson_` is empty before the first run, which therefore publishes
    // in any case.
    if (json != libraryJson_) {
        library_ = variantFromJson(json);
        libraryJson_ = std::move(json);
        Q_EMIT libraryChanged();
    }

    // The table shows while the route is at a practice session and one is open.
    PlaySessionController* open = nullptr;
    // Both conditions are needed. `startPractice` stores the session while the route is still at
    // the library, so `open` stays null at that point; the later navigation to the session makes
    // it non-null.
    if (model && dependencies_.activities && model->routeStore().route().tab == AppTab::play &&
        model->routeStore().route().detail.as<AppRoute::Detail::PlaySession>())
        open = dependencies_.activities->play();
    // The same session keeps its view model, so unrelated changes neither rebuild the table nor
    // split its telemetry into two sessions.
    if (open == (session_ ? session_->session() : nullptr)) return;
    if (session_) {
        session_->removed(); // the session-end event, while the session can still be read
        // QML may still be bound to the old object until `sessionChanged` is emitted, so deletion
        // waits for the event loop. Its destructor calls `removed` again, which by then has no
        // effect.
        session_->deleteLater();
    }
    session_ = open ? new PlaySessionViewModel(open, dependencies_.perform,
                                               model ? model->telemetryReporter() : nullptr, this)
                    : nullptr;
    // Emitted once `session_` holds its new value, since QML reads the property again on this
    // signal.
    Q_EMIT sessionChanged();
}

void PlayTabViewModel::appear() {
    AppModel* model = dependencies_.appModel;
    if (!model) return;
    DashboardStore* store = model->dashboardStore();
    // A snapshot that is present or on its way makes a refresh needless, so coming back to the tab
    // does not queue another one. A new snapshot reaches the library through the store's `changed`
    // signal.
    if (!store || store->snapshot() || store->isLoading()) return;
    queueAnalyticsRefresh(this, *model, dependencies_.refreshServices);
}

void PlayTabViewModel::startPersona(const QString& personaID) {
    // An id that names no persona is ignored.
    if (const auto persona = playPersonaFromRaw(personaID.toStdString())) dependencies_.perform(personaStartCommand(*persona));
}

void PlayTabViewModel::startFocused() {
    // Starts from the card of the last `update`, the one the library shows; without a card nothing
    // happens.
    if (focusCard_) dependencies_.perform(focusedStartCommand(*focusCard_));
}

} // namespace oxa
