/*
 * Checks VisibleTableFacts, which is built from a GameState and a TablePotDisplay and holds the
 * values a player can read off the table. tablePlayer and tableState supply a flop with fixed
 * numbers, and each test changes only what it is about. The last test is separate and pins the IDs
 * that SettingsOxaElementID derives for settings controls.
 */
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/coach/perception/VisibleTableFacts.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// An empty bet means the player has no bet on this street, which the pot arithmetic has to treat
// as zero.
Player tablePlayer(int64_t seat, std::optional<double> bet, std::optional<Position> position = Position::btn) {
    Player player;
    player.seat = seat;
    player.username = "P" + std::to_string(seat);
    player.stack = 100;
    player.position = position;
    player.currentBet = bet;
    return player;
}

// Seat 2 is to act and seat 1 is the hero, so tests number their players 1 and 2 to meet these
// roles. Blinds and the tournament flag are left at their defaults.
GameState tableState(double pot, std::vector<Player> players) {
    GameState state;
    state.pot = pot;
    state.players = std::move(players);
    state.street = Street::flop;
    state.activePlayerSeat = 2;
    state.heroSeat = 1;
    state.dealerPosition = 3;
    state.currentBetToCall = 4;
    state.board = {{Rank::ace, Suit::spades}, {Rank::ten, Suit::hearts}, {Rank::two, Suit::clubs}};
    return state;
}

// The collected pot is the reported pot less the current bets, and not below zero: 12 - (2 + 4) =
// 6, while 5 - (4 + 4) gives 0 and not -3. The display setting chooses whether displayedPot is the
// collected or the reported amount; totalPot stays the reported one in both.
TEST(VisibleTableFactsTests, ThePotShownFollowsThePotDisplay) {
    const struct {
        std::string name;
        double pot;
        std::optional<double> firstBet, secondBet;
        TablePotDisplay display;
        double displayed, collected;
    } cases[] = {
        {"collected only leaves out the street's bets", 12, 2, 4, TablePotDisplay::collectedOnly, 6, 6},
        {"as reported shows the whole pot", 12, 2, 4, TablePotDisplay::asReported, 12, 6},
        {"bets larger than the pot collect nothing", 5, 4, 4, TablePotDisplay::collectedOnly, 0, 0},
        {"players without a bet add nothing", 12, std::nullopt, std::nullopt, TablePotDisplay::collectedOnly, 12, 12},
    };
    for (const auto& c : cases) {
        const VisibleTableFacts facts(tableState(c.pot, {tablePlayer(1, c.firstBet), tablePlayer(2, c.secondBet)}), c.display);
        EXPECT_EQ(facts.displayedPot, c.displayed) << c.name;
        EXPECT_EQ(facts.collectedPot, c.collected) << c.name;
        EXPECT_EQ(facts.totalPot, c.pot) << c.name;
    }
}

TEST(VisibleTableFactsTests, SeatsShowWhatThePlayerSees) {
    // This player has no stack, bet, cards or known position, yet is the one to act, so the acting
    // flag is checked apart from the other values.
    Player hidden = tablePlayer(2, std::nullopt, Position::unknown);
    hidden.stack.reset();
    hidden.lastAction = ActionType::allIn;
    Player hero = tablePlayer(1, 2.0);
    hero.holeCards = std::vector<Card>{{Rank::king, Suit::diamonds}, {Rank::queen, Suit::diamonds}};
    const VisibleTableFacts facts(tableState(12, {hero, hidden}), TablePotDisplay::asReported);
    EXPECT_EQ(facts.street, "flop");
    EXPECT_EQ(facts.format, "cash");
    EXPECT_EQ(facts.board, (std::vector<std::string>{"A♠", "T♥", "2♣"}));
    EXPECT_EQ(facts.actingSeat, 2);
    EXPECT_EQ(facts.toCall, 4);
    EXPECT_FALSE(facts.smallBlind || facts.bigBlind) << "a state without blinds names neither";
    ASSERT_EQ(facts.seats.size(), 2u);
    EXPECT_EQ(facts.seats[0].cards, (std::vector<std::string>{"K♦", "Q♦"}));
    EXPECT_FALSE(facts.seats[0].acting);
    EXPECT_EQ(facts.seats[1].position, "?") << "an unknown position";
    EXPECT_FALSE(facts.seats[1].stack);
    EXPECT_TRUE(facts.seats[1].cards.empty());
    EXPECT_EQ(facts.seats[1].lastAction, "allIn");
    EXPECT_TRUE(facts.seats[1].acting);

    GameState withBlinds = tableState(12, {hero});
    withBlinds.blinds = Blinds{0.5, 1};
    withBlinds.isTournament = true;
    const VisibleTableFacts tournament(withBlinds, TablePotDisplay::asReported);
    EXPECT_EQ(tournament.smallBlind, 0.5);
    EXPECT_EQ(tournament.bigBlind, 1);
    EXPECT_EQ(tournament.format, "tournament");
    // Searching the serialised text covers all members at once: an empty optional written as null
    // would show up here.
    EXPECT_EQ(Json(tournament).dump().find("null"), std::string::npos) << "absent members are left out";
}

// Names are lowercased, and a space or hyphen becomes an underscore, so "Clear Memory" and
// "clear_memory" give the same ID and "ABC-123" ends in abc_123. The fixed liveConversation
// constant has to agree with what section() derives for the same name.
TEST(VisibleTableFactsTests, SettingsControlsAreNamedBySanitisedIDs) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {SettingsOxaElementID::section("clear_memory"), "settings.clear_memory"},
        {SettingsOxaElementID::section("Clear Memory"), "settings.clear_memory"},
        {SettingsOxaElementID::section("live_conversation"), std::string(SettingsOxaElementID::liveConversation)},
        {SettingsOxaElementID::pokerAccount("ABC-123"), "settings.poker_account.abc_123"},
        {SettingsOxaElementID::textSize(AppTextSize::standard), "settings.text_size.standard"},
    };
    for (const auto& [id, expected] : cases) EXPECT_EQ(id, expected);
}

} // namespace
} // namespace oxa
