/*
 * Checks how a poker table snapshot and its players are read from loosely typed JSON, written back
 * and queried. Seats, amounts and counts accept numeric text, and most unreadable optional numbers
 * become absent or take a default, whereas a player's seat must be readable and names, flags and
 * lists must have the right type. Encoding writes the normalized values, so a second decode sees
 * numbers where the input had text. Validation warnings live in memory and are not stored.
 * withActivePlayerFlags returns a state in which the active seat and the players' flags agree.
 */
#include "domain/table/GameState.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// The remaining fields keep their defaults, so tests depend on the seat and the flag alone.
Player seated(int64_t seat, bool active = false) {
    Player player;
    player.seat = seat;
    player.isActive = active;
    return player;
}

// Reduces a state to seat and flag pairs in player order, so one comparison covers both the flags
// and the order.
std::vector<std::pair<int64_t, bool>> activeFlags(const GameState& state) {
    std::vector<std::pair<int64_t, bool>> flags;
    for (const Player& p : state.players) flags.emplace_back(p.seat, p.isActive);
    return flags;
}

TEST(TablePlayer, SeatIsReadLeniently) {
    // Text "3" and the whole number 4.0 both count as integers. A fraction is refused, not cut
    // down, and a missing or null seat gives the same error as unreadable text.
    EXPECT_EQ(json::decode<Player>(Json::parse(R"({"seat":"3"})")).seat, 3);
    EXPECT_EQ(json::decode<Player>(Json::parse(R"({"seat":4.0})")).seat, 4);
    for (const char* text : {R"({"seat":3.5})", R"({"seat":"three"})", R"({"username":"Ann"})", R"({"seat":null})"}) {
        try {
            json::decode<Player>(Json::parse(text));
            ADD_FAILURE() << text;
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.debugDescription(), "Expected Int or numeric String") << text;
            EXPECT_EQ(error.codingPath(), "seat") << text;
        }
    }
}

TEST(TablePlayer, DefaultsAndTypeMismatches) {
    // Money text loses its dollar sign and comma, giving 1234.5. Unreadable text such as "lots"
    // makes the bet absent, and a null or missing flag reads as false.
    const Player player = json::decode<Player>(
        Json::parse(R"({"seat":2,"stack":"$1,234.50","currentBet":"lots","isAllIn":null,"holeCards":[]})"));
    EXPECT_EQ(player.stack, 1234.5);
    EXPECT_EQ(player.currentBet, std::nullopt);
    EXPECT_FALSE(player.isAllIn);
    EXPECT_FALSE(player.isFolded);
    ASSERT_TRUE(player.holeCards.has_value());
    EXPECT_TRUE(player.holeCards->empty()); // shown but empty, not absent

    // Leniency covers numbers and not names or flags: a numeric username or a textual flag is a
    // type mismatch.
    for (const char* text : {R"({"seat":1,"username":5})", R"({"seat":1,"isAllIn":"yes"})"}) {
        try {
            json::decode<Player>(Json::parse(text));
            ADD_FAILURE() << text;
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.kind(), JsonDecodingError::Kind::typeMismatch) << text;
        }
    }
    EXPECT_THROW(json::decode<Player>(Json::parse("[1]")), JsonDecodingError);
}

TEST(TablePlayer, EncodingWritesOnlyPresentOptionals) {
    Player player = seated(5);
    const Json bare = json::encode(player);
    // The three flags are written even when false, while absent optionals leave no key.
    EXPECT_EQ(bare, Json::parse(R"({"seat":5,"isAllIn":false,"isFolded":false,"isActive":false})"));

    player.username = "Ann";
    player.stack = 1500;
    player.position = Position::btn;
    player.holeCards = std::vector<Card>{Card{Rank::ace, Suit::spades}, Card{Rank::king, Suit::hearts}};
    player.currentBet = 20;
    player.lastAction = ActionType::raise;
    const Json full = json::encode(player);
    for (const char* key : {"username", "stack", "position", "holeCards", "currentBet", "lastAction"})
        EXPECT_TRUE(full.contains(key)) << key;
    EXPECT_EQ(json::decode<Player>(full), player);
}

TEST(TablePlayer, StackText) {
    // The suffix is chosen from the unrounded value. 999.999 is below 1000, so it stays in plain
    // form and then rounds to $1000.00, whereas exactly 1000 becomes $1.00K.
    const std::pair<std::optional<double>, const char*> cases[] = {
        {std::nullopt, ""}, {999.999, "$1000.00"}, {1'000, "$1.00K"}, {2'500'000, "$2.50M"}, {12, "$12.00"},
    };
    for (const auto& [stack, text] : cases) {
        Player player = seated(1);
        player.stack = stack;
        EXPECT_EQ(player.stackText(), text);
    }
}

TEST(GameState, OnlyPlayersTakesTheDefaults) {
    const GameState state = json::decode<GameState>(Json::parse(R"({"players":[{"seat":1},{"seat":"2"}]})"));
    // With no playerCount key, the count comes from the length of the player list.
    EXPECT_EQ(state.playerCount, 2);
    EXPECT_EQ(state.street, Street::preflop);
    EXPECT_EQ(state.pot, 0);
    EXPECT_FALSE(state.isTournament);
    EXPECT_TRUE(state.board.empty());
    EXPECT_FALSE(state.hasValidationWarnings());
    EXPECT_EQ(state.activePlayerSeat, std::nullopt);
}

TEST(GameState, LenientKeysNeverFail) {
    // A readable playerCount wins over the list, so "6" gives 6 with two players present, while
    // "six" falls back to 2. "12 chips" gives a pot of 0 and not 12, because text must be numeric
    // as a whole. With no players, 2.5 falls back to 0.
    const struct {
        const char* text;
        int64_t playerCount;
        double pot;
    } cases[] = {
        {R"({"players":[{"seat":1},{"seat":2}],"playerCount":"6"})", 6, 0},
        {R"({"players":[{"seat":1},{"seat":2}],"playerCount":"six"})", 2, 0},
        {R"({"pot":"$1,234.50"})", 0, 1234.5},
        {R"({"pot":"12 chips"})", 0, 0},
        {R"({"pot":true,"playerCount":2.5})", 0, 0},
    };
    for (const auto& c : cases) {
        const GameState state = json::decode<GameState>(Json::parse(c.text));
        EXPECT_EQ(state.playerCount, c.playerCount) << c.text;
        EXPECT_EQ(state.pot, c.pot) << c.text;
    }
    // Leading space in " 4" is accepted. An unreadable hero seat becomes absent here, although the
    // same fault in a player's own seat would throw.
    const GameState seats = json::decode<GameState>(
        Json::parse(R"({"dealerPosition":" 4","heroSeat":"x","activePlayerSeat":7,"currentBetToCall":"2.5"})"));
    EXPECT_EQ(seats.dealerPosition, 4);
    EXPECT_EQ(seats.heroSeat, std::nullopt);
    EXPECT_EQ(seats.activePlayerSeat, 7);
    EXPECT_EQ(seats.currentBetToCall, 2.5);
}

TEST(GameState, FailuresInsideReportTheirPath) {
    try {
        json::decode<GameState>(Json::parse(R"({"players":[{"seat":1},{"seat":"three"}]})"));
        FAIL();
    } catch (const JsonDecodingError& error) {
        // List positions in the path count from zero, so the second player is players.1.
        EXPECT_EQ(error.codingPath(), "players.1.seat");
    }
    // A wrong type for a flag, list or name throws, as does a document that is not an object.
    for (const char* text : {R"({"isTournament":"yes"})", R"({"board":5})", R"({"tableName":3})", R"([])"})
        EXPECT_THROW(json::decode<GameState>(Json::parse(text)), JsonDecodingError) << text;
}

TEST(GameState, EncodingWritesDefaultsButNeverWarnings) {
    // Pot, seat and stack are given as text on purpose, to show below that they are written back
    // as numbers.
    GameState state = json::decode<GameState>(
        Json::parse(R"({"pot":"$10","players":[{"seat":"1","stack":"200"}],"blinds":{"small":1,"big":2},
                        "lastAction":{"seat":1,"type":"call","amount":2},"street":"flop"})"));
    state.validationWarnings.push_back("kept in memory");
    const Json encoded = json::encode(state);
    EXPECT_FALSE(encoded.contains("validationWarnings"));
    // Some of these keys were not in the input: playerCount, isTournament and board are filled
    // from defaults, with a count of 1 taken from the player list.
    for (const char* key : {"playerCount", "isTournament", "street", "pot", "board", "players", "blinds", "lastAction"})
        EXPECT_TRUE(encoded.contains(key)) << key;
    for (const char* key : {"tableName", "stakes", "handId", "dealerPosition", "activePlayerSeat",
                            "currentBetToCall", "heroSeat"})
        EXPECT_FALSE(encoded.contains(key)) << key;
    EXPECT_EQ(encoded["pot"], 10.0);
    EXPECT_EQ(encoded["playerCount"], 1);
    EXPECT_EQ(encoded["players"][0]["seat"], 1);
    EXPECT_EQ(encoded["players"][0]["stack"], 200.0);
    EXPECT_FALSE(encoded["players"][0].contains("currentBet"));

    const GameState again = json::decode<GameState>(encoded);
    // Players and street are compared one by one, not as whole states, because the warning added
    // above is lost on the way.
    EXPECT_EQ(again.players, state.players);
    EXPECT_EQ(again.street, Street::flop);
    EXPECT_TRUE(again.validationWarnings.empty());
}

TEST(GameState, HeroPlayerIsTheFirstAtTheHeroSeat) {
    GameState state;
    Player first = seated(3);
    first.username = "first";
    Player second = seated(3);
    second.username = "second";
    state.players = {seated(1), first, second};
    // No hero seat is set yet, so nobody is returned even though players are seated.
    EXPECT_EQ(state.heroPlayer(), std::nullopt);
    // Two players share seat 3, and list order decides between them.
    state.heroSeat = 3;
    EXPECT_EQ(state.heroPlayer()->username, "first");
    // A hero seat that nobody occupies gives the same empty answer as no hero seat.
    state.heroSeat = 9;
    EXPECT_EQ(state.heroPlayer(), std::nullopt);
}

TEST(GameState, WithActivePlayerFlags) {
    using Flags = std::vector<std::pair<int64_t, bool>>;
    GameState state;
    state.tableName = "T";

    // A named seat with nobody there yields to the first flagged player.
    state.activePlayerSeat = 4;
    state.players = {seated(1), seated(2, true), seated(3, true)};
    GameState fixed = state.withActivePlayerFlags();
    EXPECT_EQ(fixed.activePlayerSeat, 2);
    // Seat 3 was flagged too, but its flag is cleared so that a single player stays active.
    EXPECT_EQ(activeFlags(fixed), (Flags{{1, false}, {2, true}, {3, false}}));
    // Fields unrelated to the active player are carried over.
    EXPECT_EQ(fixed.tableName, "T");

    // Nobody flagged: no active seat, players untouched.
    state.players = {seated(1), seated(2)};
    fixed = state.withActivePlayerFlags();
    EXPECT_EQ(fixed.activePlayerSeat, std::nullopt);
    EXPECT_EQ(activeFlags(fixed), (Flags{{1, false}, {2, false}}));

    // A seated active seat wins over other flags.
    state.activePlayerSeat = 5;
    state.players = {seated(5, true), seated(7, true), seated(8)};
    fixed = state.withActivePlayerFlags();
    EXPECT_EQ(fixed.activePlayerSeat, 5);
    EXPECT_EQ(activeFlags(fixed), (Flags{{5, true}, {7, false}, {8, false}}));

    // The active seat is still 5, and its player is not flagged this time. The occupied seat
    // number decides, so the flag moves from seat 7 to seat 5. Flags are consulted when the named
    // seat is empty.
    state.players = {seated(5), seated(7, true)};
    fixed = state.withActivePlayerFlags();
    EXPECT_EQ(activeFlags(fixed), (Flags{{5, true}, {7, false}}));
}

} // namespace
} // namespace oxa
