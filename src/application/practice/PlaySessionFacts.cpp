#include "application/practice/PlaySessionFacts.h"

#include "domain/hand/PokerChoiceID.h"

namespace oxa {

namespace {
constexpr size_t visibleHistoryLength = 16;

std::vector<std::string> cardTexts(const std::vector<Card>& cards) {
    std::vector<std::string> texts;
    for (const Card& card : cards) texts.push_back(card.displayText());
    return texts;
}

template <class Value>
void putIfPresent(Json& json, const char* key, const std::optional<Value>& value) {
    if (value) json[key] = *value;
}
} // namespace

void to_json(Json& json, const VisibleHandActionFacts& facts) {
    json = Json::object();
    json["street"] = facts.street;
    json["player"] = facts.player;
    json["action"] = facts.action;
    putIfPresent(json, "amount", facts.amount);
}

void to_json(Json& json, const PlaySessionFacts& facts) {
    json = Json::object();
    json["sessionID"] = facts.sessionID;
    json["persona"] = facts.persona;
    putIfPresent(json, "focusLeakID", facts.focusLeakID);
    json["handNumber"] = facts.handNumber;
    json["phase"] = facts.phase;
    json["street"] = facts.street;
    json["collectedPot"] = facts.collectedPot;
    json["totalPot"] = facts.totalPot;
    json["board"] = facts.board;
    json["heroCards"] = facts.heroCards;
    json["visibleOpponentCards"] = facts.visibleOpponentCards;
    json["legalActions"] = facts.legalActions;
    json["history"] = facts.history;
    putIfPresent(json, "completedHandTitle", facts.completedHandTitle);
    putIfPresent(json, "completedHandSummary", facts.completedHandSummary);
    putIfPresent(json, "takeaway", facts.takeaway);
    json["table"] = facts.table;
}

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
    if (const auto& focus = configuration.focus) facts.focusLeakID = focus->leakID;
    facts.handNumber = engine.handNumber;
    facts.phase = engine.isHandComplete() ? "between_hands" : "playing";
    facts.street = std::string(displayName(engine.street));
    facts.collectedPot = engine.collectedPot();
    facts.totalPot = engine.pot();
    facts.board = cardTexts(engine.board);
    facts.heroCards = cardTexts(engine.heroHoleCards());
    facts.visibleOpponentCards = cardTexts(engine.visibleOpponentCards());
    for (const HUActionOption& option : engine.legalActions(HUForwardPlayEngine::heroSeat))
        facts.legalActions.push_back(option.title());
    const auto& history = engine.actionHistory;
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
    facts.table = VisibleTableFacts(engine.tableState(persona), TablePotDisplay::collectedOnly);
    return facts;
}

PlayActivityState playActivityState(const PlaySessionController& controller) {
    PlayActivityState state;
    state.sessionID = controller.sessionID().string();
    state.isHandComplete = controller.engine().isHandComplete();
    if (state.isHandComplete) return state;
    for (const HUActionOption& option : controller.heroLegalActions())
        if (const auto choice = pokerChoiceIDFromActionType(option.action))
            state.choices.push_back(CommandChoice{std::string(rawValue(*choice)), option.title()});
    return state;
}

StableGameState practiceStableGameState(const HUForwardPlayEngine& engine, PlayPersona persona, Date now) {
    const GameState state = engine.tableState(persona);
    StableGameState stable;
    stable.tableConfiguration.tableSize = 9;
    stable.tableConfiguration.heroSeat = state.heroSeat;
    stable.tableConfiguration.tableName = state.tableName;
    stable.tableConfiguration.stakes = state.stakes;
    stable.tableConfiguration.blinds = state.blinds;
    stable.tableConfiguration.isTournament = state.isTournament;
    stable.tableConfiguration.isLocked = true;
    stable.tableConfiguration.lockedAt = now;
    stable.handContext = HandContext::from(state, now);
    for (const Player& player : state.players) stable.trackedPlayers.emplace(player.seat, TrackedPlayer::confirmed(player, now));
    return stable;
}

} // namespace oxa
