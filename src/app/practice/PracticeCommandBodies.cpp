// The practice play commands' bodies: starting a session against a persona, dealing the next
// hand and taking the player's action. Leaving runs the common exit body.

#include "app/commandcenter/AppCommandCenter.h"
#include "domain/hand/PokerChoiceID.h"
#include "application/command/AppCommandAvailability.h"
#include "application/command/AppCommandMessages.h"
#include "application/practice/PlayLeakFocusPolicy.h"
#include "application/practice/PlayLibraryCopy.h"

namespace oxa {

namespace {
namespace PracticeMessages = AppCommandMessages;
CommandResult practiceFailure(std::string_view reason) { return CommandResult::failed(std::string(reason)); }
CommandResult practiceCompletion(std::string message) { return CommandResult::completed(std::move(message)); }
} // namespace

// Opens the library when no persona is given, otherwise starts a session. Each refusal returns
// before the usage record and the route changes, so a refused command leaves the current screen
// and a running session as they were.
CommandResult AppCommandCenter::startPractice(const AppCommand::StartPractice& command) {
    if (!command.personaID) {
        // The route is set first because `dismissActivities` is given the new one.
        routeStore().clearHistory();
        routeStore().setRoute(AppRoute::forTab(AppTab::play));
        dismissActivities(routeStore().route());
        return practiceCompletion(std::string(PracticeMessages::openedPlayLibrary));
    }
    const std::optional<PlayPersona> persona = playPersonaFromRaw(*command.personaID);
    if (!persona) return practiceFailure(PracticeMessages::opponentUnavailable);
    PlaySessionConfiguration configuration{*persona, std::nullopt};
    std::map<std::string, std::string> metadata{{"persona", std::string(title(*persona))}};
    if (command.focusLeak) {
        // A focus is practised only against the opponent that makes its play cost chips.
        const std::string leakName = services_->leakCatalog.displayName(*command.focusLeak);
        // The leak decides the opponent. If it belongs to the rock and the command names the
        // maniac, the command fails with a message that names the rock; a leak without an opponent
        // cannot be practised at all.
        const std::optional<PlayPersona> focusPersona = PlayLeakFocusPolicy::personaForLeak(*command.focusLeak);
        if (!focusPersona) return practiceFailure(PracticeMessages::practiceFocusNotOffered(leakName));
        if (*focusPersona != *persona)
            return practiceFailure(PracticeMessages::practiceFocusPlaysAgainst(leakName, *focusPersona));
        configuration.focus = PlayLeakFocus{*command.focusLeak, leakName};
        metadata["focus_leak_id"] = *command.focusLeak; // a usage event's metadata key, not a screen's
    }
    // A focused session is recorded under its leak id, any other under its persona id; the
    // persona's title is in the metadata both times.
    if (services_->usageRecorder)
        services_->usageRecorder->record(UsageEventKind::botSessionStarted,
                                         command.focusLeak ? *command.focusLeak : *command.personaID, metadata);

    // The controller and the route's detail get the same id, which ties the screen to this
    // session.
    const Uuid sessionID = Uuid::random();
    auto session = std::make_unique<PlaySessionController>(
        configuration, HUForwardPlayEngine(standardShuffledDeck, DeterministicPlayPersonaPolicy{}), sessionID,
        PlayStreetPace::standard());
    // The order matters. Earlier activities are dismissed before the new session is stored, so it
    // is not among them. Navigation comes last, so whoever reacts to the session route already
    // finds the session in `activities_`.
    routeStore().clearHistory();
    routeStore().setRoute(AppRoute::forTab(AppTab::play));
    dismissActivities(routeStore().route());
    activities_.setPlay(std::move(session));
    routeStore().navigate(AppRoute::forTab(AppTab::play).replacingDetail(AppRoute::Detail::playSession(sessionID.string())));
    return practiceCompletion(PracticeMessages::startedPractice(*persona));
}

// An empty result means that the command is neither of the two handled here, which differs from a
// failure.
std::optional<CommandResult> AppCommandCenter::practiceControlResult(const AppCommand& command) {
    if (!command.is<AppCommand::DealNextHand>() && !command.is<AppCommand::ChoosePlayAction>()) return std::nullopt;
    PlaySessionController* session = activities_.play();
    if (!session) return practiceFailure(AppCommandAvailability::practiceRequired);
    if (command.is<AppCommand::DealNextHand>()) {
        // A dealing error stays in the session's own message.
        session->dealNextHand();
        return practiceCompletion(std::string(PracticeMessages::dealtNextPracticeHand));
    }
    // Only `ChoosePlayAction` is left at this point, so `as` finds its value.
    const PokerChoiceID choice = command.as<AppCommand::ChoosePlayAction>()->choice;
    // Checked before the legal actions, so a finished hand gets its own message instead of "not
    // legal".
    if (session->engine().isHandComplete()) return practiceFailure(PracticeMessages::handIsOver);
    const std::vector<HUActionOption> options = session->heroLegalActions();
    // An offered action without a choice id compares unequal to every choice. `actionButtons` uses
    // the same mapping, so a button's choice finds the action it was made from.
    const auto option = std::find_if(options.begin(), options.end(), [choice](const HUActionOption& offered) {
        return pokerChoiceIDFromActionType(offered.action) == choice;
    });
    if (option == options.end()) return practiceFailure(PracticeMessages::actionNotLegal);
    const HUActionOption chosen = *option;
    // The command names only the choice; the amount comes from the option offered now, so a caller
    // cannot set a bet size.
    session->chooseAction(chosen.action, chosen.amount);
    // A failure shows in the session's message after the call, so it has to be read before
    // reporting success.
    if (const auto& error = session->errorMessage()) return CommandResult::failed(*error);
    return practiceCompletion(PracticeMessages::chose(chosen.title()));
}

} // namespace oxa
