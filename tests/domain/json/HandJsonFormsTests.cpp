/*
 * Fixes the JSON text of a parsed hand and of a live table state, together with the players,
 * actions and tournament details they contain. The builders fill in one hand, one table and one
 * tournament context, and the test sets them beside default-constructed values. All cases go to
 * expectForms in one call under the name hand.
 */
#include "domain/hand/ParsedHand.h"
#include "domain/table/GameState.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {


// Used twice: inside fullHand and as a case by itself, so a change to these values alters two
// expected texts.
TournamentContext fullTournament() {
    return TournamentContext{"T-42", "Level 7", 25, 10.5, 5, 1.5, "EUR"};
}

// The parts refer to one another: hero seat 2 and the big blind match the first player, button
// seat 4 matches the second, and three board cards go with the flop.
ParsedHand fullHand() {
    ParsedHand hand;
    hand.id = json_forms::uuid(1);
    hand.pokerIdentityID = PokerIdentityID{json_forms::uuid(2)};
    hand.site = "PokerStars";
    hand.handNumber = "254878";
    hand.timestamp = Date{86400.5};
    // West of UTC is negative: -18000 seconds is minus five hours.
    hand.sourceTimeZoneOffsetSeconds = -18000;
    hand.sourceTimeZoneAbbreviation = "ET";
    hand.tableName = "Table 1";
    hand.tableSize = 6;
    hand.currencyCode = "USD";
    hand.gameFormat = GameFormat::tournament;
    hand.tournamentContext = fullTournament();
    hand.blinds = Blinds{0.5, 1};
    hand.buttonSeat = 4;
    hand.heroUsername = "Hero";
    hand.heroSeat = 2;
    hand.heroPosition = Position::bb;
    hand.heroHoleCards = std::vector<Card>{{Rank::ace, Suit::spades}, {Rank::ten, Suit::hearts}};
    hand.board = {{Rank::two, Suit::clubs}, {Rank::seven, Suit::diamonds}, {Rank::king, Suit::spades}};
    hand.finalStreet = Street::flop;
    hand.pot = 12.5;
    hand.rake = 0.5;
    // A loss, so the sign has to survive the round trip.
    hand.heroResult = -3;
    // One player has known cards and the other has nullopt, which puts both forms of the optional
    // into one array.
    hand.players = {HandPlayer{"Hero", 2, Position::bb, 100, std::vector<Card>{{Rank::ace, Suit::spades}}},
                    HandPlayer{"Villain", 4, Position::btn, 98.5, std::nullopt}};
    // The raise carries an amount and the call has none. Their flags are opposite too, so both
    // values of each flag are written.
    hand.actions = {HandAction{json_forms::uuid(3), Street::preflop, "Villain", Position::btn, ActionType::raise, 2.5, false, false},
                    HandAction{json_forms::uuid(4), Street::preflop, "Hero", Position::bb, ActionType::call, std::nullopt, true, true}};
    return hand;
}

// Only the coding of these values matters, not whether they describe a playable table: the street
// is the turn with two board cards, and playerCount is 2 beside a single listed player.
GameState fullTable() {
    GameState state;
    state.tableName = "Table 1";
    state.stakes = "$0.50/$1";
    state.blinds = Blinds{0.5, 1};
    state.handId = "254878";
    state.dealerPosition = 4;
    state.activePlayerSeat = 2;
    state.playerCount = 2;
    state.isTournament = true;
    state.street = Street::turn;
    state.pot = 12.5;
    state.currentBetToCall = 3;
    state.board = {{Rank::two, Suit::clubs}, {Rank::seven, Suit::diamonds}};
    // Three flags in a row are set by position as true, false, true; exchanging the middle one
    // with a neighbour would compile and change the text.
    state.players = {Player{2, "Hero", 97.5, Position::bb, true, false, true,
                            std::vector<Card>{{Rank::ace, Suit::spades}}, 2.5, ActionType::call}};
    state.heroSeat = 2;
    state.lastAction = Action{4, ActionType::bet, 3};
    return state;
}

TEST(HandJsonForms, WriteTheTextsTheyAlwaysWrote) {
    // Blinds and cards have no cases of their own and are covered through the hand and the table.
    // The other nested types are also coded empty, to fix the text of their defaults.
    json_forms::expectForms("hand", {
                                        json_forms::coded("ParsedHand", fullHand()),
                                        json_forms::coded("ParsedHand empty", ParsedHand{}),
                                        json_forms::coded("HandPlayer empty", HandPlayer{}),
                                        json_forms::coded("HandAction empty", HandAction{}),
                                        json_forms::coded("TournamentContext", fullTournament()),
                                        json_forms::coded("TournamentContext empty", TournamentContext{}),
                                        json_forms::coded("GameState", fullTable()),
                                        json_forms::coded("GameState empty", GameState{}),
                                        json_forms::coded("Player empty", Player{}),
                                        json_forms::coded("Action empty", Action{}),
                                    });
}

} // namespace
} // namespace oxa
