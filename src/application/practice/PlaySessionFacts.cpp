/*
 * Turns the state of a practice session into plain data for three uses: the facts given to the
 * coach, the session's entry in the app state, and the drawn table. The controller overload of
 * makePlaySessionFacts only unpacks the session and hands its parts to the engine overload, which
 * does the work. Everything is read through const references, so building a snapshot leaves the
 * session as it was. Opponent cards come from visibleOpponentCards alone, which keeps the decision
 * about what may be seen in the engine.
 */
#include "application/practice/PlaySessionFacts.h"

#include "domain/hand/HoleCards.h"
#include "domain/hand/PokerChoiceID.h"
#include "support/JsonFields.h"

namespace oxa {

namespace {
constexpr size_t visibleHistoryLength = 16;

std::vector<std::string> cardTexts(const std::vector<Card>& cards) {
    std::vector<std::string> texts;
    for (const Card& card : cards) texts.push_back(card.displayText());
    return texts;
}
} // namespace

// A field added to either struct must be listed here as well to reach the JSON.
OXA_JSON_ENCODER(VisibleHandActionFacts, street, player, action, amount)
OXA_JSON_ENCODER(PlaySessionFacts, sessionID, persona, focusLeakID, handNumber, phase, street, collectedPot, totalPot,
                 board, heroCards, visibleOpponentCards, legalActions, history, completedHandTitle,
                 completedHandSummary, takeaway, table)

PlaySessionFacts makePlaySessionFacts(const PlaySessionController& controller) {
    return makePlaySessionFacts(controller.engine(), controller.configuration(), controller.sessionID(),
                                controller.takeawayText());
}

PlaySessionFacts makePlaySessionFacts(const HUForwardPlayEngine& engine, const PlaySessionConfiguration& configuration,
                                      const Uuid& sessionID, std::optional<std::string> takeaway) {
    const PlayPersona persona = configuration.persona;
    PlaySessionFacts facts;
    facts.sessionID = sessionID.string();
    facts.persona = std::string(title(persona));
    // Without a focus the leak ID stays empty and the encoder leaves its key out.
    if (const auto& focus = configuration.focus) facts.focusLeakID = focus->leakID;
    facts.handNumber = engine.handNumber;
    facts.phase = engine.isHandComplete() ? "between_hands" : "playing";
    facts.street = std::string(displayName(engine.street));
    facts.collectedPot = engine.collectedPot();
    facts.totalPot = engine.pot();
    facts.board = cardTexts(engine.board);
    facts.heroCards = cardTexts(highCardFirst(engine.heroHoleCards()));
    facts.visibleOpponentCards = cardTexts(highCardFirst(engine.visibleOpponentCards()));
    for (const HUActionOption& option : engine.legalActions(HUForwardPlayEngine::heroSeat))
        facts.legalActions.push_back(option.title());
    const auto& history = engine.actionHistory;
    // The length is compared before subtracting because size_t is unsigned: a short history would
    // wrap to a huge index. With 20 actions the loop starts at 4 and keeps 16; with 5 it starts at
    // 0.
    const size_t first = history.size() > visibleHistoryLength ? history.size() - visibleHistoryLength : 0;
    for (size_t i = first; i < history.size(); ++i) {
        const HURecordedAction& entry = history[i];
        facts.history.push_back(VisibleHandActionFacts{
            std::string(rawValue(entry.street)),
            entry.seat == HUForwardPlayEngine::heroSeat ? std::string("You") : std::string(title(persona)),
            std::string(rawValue(entry.action)), entry.amount});
    }
    if (engine.completedHand) {
        facts.completedHandTitle = engine.completedHand->title;
        facts.completedHandSummary = engine.completedHand->summary;
    }
    facts.takeaway = std::move(takeaway);
    facts.table = VisibleTableFacts(engine.tableState(persona), TablePotDisplay::asReported);
    return facts;
}

PlayActivityState playActivityState(const PlaySessionController& controller) {
    PlayActivityState state;
    state.sessionID = controller.sessionID().string();
    state.isHandComplete = controller.engine().isHandComplete();
    // A finished hand offers nothing to choose, so the choices stay empty.
    if (state.isHandComplete) return state;
    // Options whose action type has no choice ID are skipped, so there can be fewer choices than
    // legal actions.
    for (const HUActionOption& option : controller.heroLegalActions())
        if (const auto choice = pokerChoiceIDFromActionType(option.action))
            state.choices.push_back(CommandChoice{std::string(rawValue(*choice)), option.title()});
    return state;
}

// The caller supplies the time, so no clock is read here.
StableGameState practiceStableGameState(const HUForwardPlayEngine& engine, PlayPersona persona, Date now) {
    return lockedStableGameState(engine.tableState(persona), 9, now);
}

} // namespace oxa
