/*
 * Copies a game state into plain values ready for JSON, deriving the pot figures on the way. The
 * table constructor first makes a copy of the state with active flags set, then reads everything
 * from it, including the players handed to the Seat constructor.
 */
#include "application/coach/perception/VisibleTableFacts.h"

#include "domain/hand/HoleCards.h"
#include "support/JsonFields.h"

namespace oxa {

namespace {
std::vector<std::string> visibleCardTexts(const std::vector<Card>& cards) {
    std::vector<std::string> texts;
    texts.reserve(cards.size());
    for (const Card& card : cards) texts.push_back(card.displayText());
    return texts;
}
} // namespace

VisibleTableFacts::Seat::Seat(const Player& player)
    : seat(player.seat), name(player.username), stack(player.stack), bet(player.currentBet), folded(player.isFolded),
      allIn(player.isAllIn), acting(player.isActive) {
    if (player.position) position = std::string(displayName(*player.position));
    if (player.lastAction) lastAction = std::string(rawValue(*player.lastAction));
    // Cards are listed highest first, whatever order the player holds them in.
    if (player.holeCards) cards = visibleCardTexts(highCardFirst(*player.holeCards));
}

VisibleTableFacts::VisibleTableFacts(const GameState& unflagged, TablePotDisplay potDisplay) {
    // The seats below must be built from this copy, since their acting flag is read from the
    // player's active flag.
    const GameState state = unflagged.withActivePlayerFlags();
    street = std::string(rawValue(state.street));
    format = state.isTournament ? "tournament" : "cash";
    double streetBets = 0;
    for (const Player& player : state.players)
        if (player.currentBet) streetBets += *player.currentBet;
    totalPot = state.pot;
    // With a pot of 30 and bets of 10 and 5, the collected pot is 15; bets larger than the pot
    // give 0.
    collectedPot = std::max(0.0, state.pot - streetBets);
    displayedPot = potDisplay == TablePotDisplay::collectedOnly ? collectedPot : totalPot;
    toCall = state.currentBetToCall;
    board = visibleCardTexts(state.board);
    heroSeat = state.heroSeat;
    dealerSeat = state.dealerPosition;
    actingSeat = state.activePlayerSeat;
    if (state.blinds) {
        smallBlind = state.blinds->small;
        bigBlind = state.blinds->big;
    }
    seats.reserve(state.players.size());
    for (const Player& player : state.players) seats.emplace_back(player);
}

// A member added to either struct must also be named in these lists to be encoded.
OXA_JSON_ENCODER(VisibleTableFacts::Seat, seat, name, position, stack, bet, lastAction, cards, folded, allIn, acting)
OXA_JSON_ENCODER(VisibleTableFacts, street, format, displayedPot, collectedPot, totalPot, toCall, board, heroSeat,
                 dealerSeat, actingSeat, smallBlind, bigBlind, seats)

} // namespace oxa
