// What makes a table scenario drawable and teachable (seat layout, amounts that add up, known
// and distinct cards), and the anchors a step may point at on it.

#include "application/academy/AcademyCatalog.h"

#include "support/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <set>

namespace oxa {
namespace {

// Null when no hero seat is set or nobody sits there; callers have to test the result.
const Player* scenarioHero(const GameState& state) {
    if (!state.heroSeat) return nullptr;
    for (const Player& player : state.players)
        if (player.seat == *state.heroSeat) return &player;
    return nullptr;
}

bool seatIsTaken(const GameState& state, int64_t seat) {
    return std::any_of(state.players.begin(), state.players.end(), [&](const Player& p) { return p.seat == seat; });
}

// Accepts two to nine players on distinct seats numbered 1 to 9, with the hero and the dealer on
// occupied seats, the hero to act and holding exactly two cards, and at most five cards on the
// board.
bool scenarioLayoutHolds(const GameState& state) {
    const auto& players = state.players;
    if (players.size() < 2 || players.size() > 9) return false;
    if (state.playerCount != static_cast<int64_t>(players.size())) return false;
    std::set<int64_t> seats;
    for (const Player& player : players)
        if (!seats.insert(player.seat).second) return false;
    for (const Player& player : players)
        if (player.seat < 1 || player.seat > 9) return false;
    if (!state.heroSeat || !seatIsTaken(state, *state.heroSeat)) return false;
    if (!state.dealerPosition || !seatIsTaken(state, *state.dealerPosition)) return false;
    if (!state.activePlayerSeat || *state.activePlayerSeat != *state.heroSeat) return false;
    if (state.board.size() > 5) return false;
    const Player* hero = scenarioHero(state);
    return hero && hero->holeCards && hero->holeCards->size() == 2;
}

// The pot has to cover the current bets: bets of 1 and 2 need a pot of at least 3. Missing bets
// and stacks count as 0.
bool scenarioAmountsHold(const GameState& state) {
    double bets = 0;
    double highestBet = 0;
    for (const Player& player : state.players) {
        const double bet = player.currentBet.value_or(0);
        bets += bet;
        highestBet = std::max(highestBet, bet);
    }
    if (state.pot < bets) return false;
    if (state.pot < 0) return false;
    for (const Player& player : state.players)
        if (player.stack.value_or(0) < 0 || player.currentBet.value_or(0) < 0) return false;
    // The amount to call is optional, but if given it must match the bets: a hero with 2 in
    // against a highest bet of 6 owes 4, and a hero who already has the highest bet owes 0.
    if (state.currentBetToCall) {
        const Player* hero = scenarioHero(state);
        const double heroBet = hero ? hero->currentBet.value_or(0) : 0;
        const double owed = std::max(highestBet - heroBet, 0.0);
        // The tolerance absorbs floating-point rounding. The negated comparison also rejects NaN,
        // for which a plain "greater or equal" test would be false and let it through.
        if (!(std::fabs(*state.currentBetToCall - owed) < 0.000001)) return false;
    }
    return true;
}

// Pools the board with the hole cards of every player who has them, so a card that is both on the
// board and in a hand counts as a duplicate. A hidden hand has to be left out altogether, since
// one unknown card fails the scenario.
bool scenarioCardsHold(const GameState& state) {
    std::vector<Card> cards = state.board;
    for (const Player& player : state.players)
        if (player.holeCards) cards.insert(cards.end(), player.holeCards->begin(), player.holeCards->end());
    if (std::any_of(cards.begin(), cards.end(), [](const Card& card) { return card.isUnknown(); })) return false;
    std::set<std::pair<Rank, Suit>> distinct;
    for (const Card& card : cards)
        if (!distinct.insert({card.rank, card.suit}).second) return false;
    return true;
}

} // namespace

// The checks run in order and the first failure throws, so a scenario with several faults reports
// only the earliest; label opens the message to identify the scenario.
void AcademyCatalog::validateTableScenario(const AcademyTableScenarioDefinition& scenario, const std::string& label) {
    if (!scenarioLayoutHolds(scenario.state))
        throw AcademyCatalogError::invalid(label + " has an invalid table layout.");
    if (!scenarioAmountsHold(scenario.state))
        throw AcademyCatalogError::invalid(label + " has inconsistent pot or betting amounts.");
    if (!scenarioCardsHold(scenario.state))
        throw AcademyCatalogError::invalid(label + " contains unknown or duplicate cards.");
}

// Builds the anchor names from the state as it stands, without validating it first, so optional
// fields and an empty board simply contribute no names.
std::set<std::string> AcademyTableScenarioDefinition::availableAnchorIDs() const {
    std::set<std::string> anchors{"pot", "visible_pot"};
    if (state.dealerPosition) anchors.insert("dealer_button");
    const size_t boardCards = state.board.size();
    if (boardCards > 0) {
        anchors.insert("visible_board");
        // Only the latest street is named: four board cards give board.turn and board_card.1 to
        // board_card.4, but not board.flop.
        anchors.insert(boardCards <= 3 ? "board.flop" : boardCards == 4 ? "board.turn" : "board.river");
        for (size_t n = 1; n <= boardCards; ++n) anchors.insert(fmt::format("board_card.{}", n));
    }
    bool heroNamed = false;
    for (const Player& player : state.players) {
        const std::string seat = fmt::format("{}", player.seat);
        anchors.insert("seat." + seat);
        anchors.insert("seat_position." + seat);
        // heroNamed limits the hero anchors to the first player on the hero seat; another player
        // on that seat would be named as a villain.
        const bool isHero = state.heroSeat && player.seat == *state.heroSeat && !heroNamed;
        if (isHero) {
            heroNamed = true;
            anchors.insert({"hero_seat", "hero_position", "hero_hole_cards"});
        } else {
            anchors.insert("villain_seat." + seat);
        }
        // Position anchors are in lower case, and a missing or unknown position adds none.
        if (player.position && *player.position != Position::unknown)
            anchors.insert("position." + text::lowercased(rawValue(*player.position)));
        if (player.holeCards) {
            anchors.insert("hole_cards." + seat);
            // Cards count from 1: a hero on seat 3 with two cards yields hole_card.3.1 and
            // hole_card.3.2, plus hero_hole_card.1 and hero_hole_card.2, which stay the same
            // whichever seat the hero has.
            for (size_t k = 1; k <= player.holeCards->size(); ++k) {
                anchors.insert(fmt::format("hole_card.{}.{}", seat, k));
                if (isHero) anchors.insert(fmt::format("hero_hole_card.{}", k));
            }
        }
    }
    return anchors;
}

} // namespace oxa
