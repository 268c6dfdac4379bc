/*
 * Checks the list of elements that TableSceneOxaElements::elements builds from two inputs: a
 * TableScene, which holds what is drawn, and a TableSceneState, which holds the game behind the
 * drawing. sceneSeat makes one drawn seat, sceneOf wraps seats, board and a fixed pot into a
 * scene, and elementIDsOf reduces the result to IDs so that the order can be compared in one step.
 * The tests pin order, labels and roles first, then the facts of every element, then scenes where
 * seats or cards are missing.
 */
#include "application/coach/perception/TableSceneOxaElements.h"

#include "../practice/PracticeTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using practicetest::cards;

// Without a holeCards text the presentation's optional stays unset; a given text is parsed by the
// practice helper. Cards and isHero are independent, so a seat can show cards without being the
// hero's.
TableSeatScene sceneSeat(int64_t seat, const std::string& name, const std::string& stack,
                         std::optional<Position> position = Position::co, bool isHero = false,
                         std::optional<std::string> holeCards = std::nullopt) {
    TableSeatScene scene;
    scene.presentation.seat = seat;
    scene.presentation.displayName = name;
    scene.presentation.stackText = stack;
    scene.presentation.position = position;
    scene.presentation.isHero = isHero;
    if (holeCards) scene.presentation.holeCards = cards(*holeCards);
    return scene;
}

// Seats go into a single variant in the order given, unsorted. The board cards are stored even
// when boardShown is false, so a hidden board still holds cards that must not come out as
// elements.
TableScene sceneOf(std::vector<TableSeatScene> seats, const std::string& board, bool boardShown) {
    TableScene scene;
    scene.variants.push_back(TableSceneVariant{});
    scene.variants.front().seats = std::move(seats);
    scene.board.cards = cards(board);
    scene.board.isShown = boardShown;
    scene.pot.text = "$12.50";
    scene.pot.amount = 12.5;
    return scene;
}

std::vector<std::string> elementIDsOf(const std::vector<OxaElement>& elements) {
    std::vector<std::string> ids;
    for (const OxaElement& element : elements) ids.push_back(element.id);
    return ids;
}

// Seats go in as 6, 2, 9 and must come out as 2, 6, 9. The state passed is empty, so IDs, labels
// and roles have to come from the scene alone.
TEST(TableSceneOxaElementsTests, SeatsComeInSeatOrderEachWithItsStackAndTheHerosCardsAfterTheHerosStack) {
    // Seat 2's cards are face up on the table but they are not the hero's.
    const TableScene scene =
        sceneOf({sceneSeat(6, "Hero", "$98", Position::btn, true, "As Kd"), sceneSeat(2, "Vic", "$101", Position::bb,
                                                                                     false, "7c 7d"),
                 sceneSeat(9, "Lou", "$40", std::nullopt)},
                "Qh 7c 2d", true);
    const auto elements = TableSceneOxaElements::elements(scene, TableSceneState{});
    EXPECT_EQ(elementIDsOf(elements),
              (std::vector<std::string>{"table.seat.2", "table.stack.2", "table.seat.6", "table.stack.6",
                                        "table.hero_card.1", "table.hero_card.2", "table.seat.9", "table.stack.9",
                                        "table.board_card.1", "table.board_card.2", "table.board_card.3",
                                        "table.pot"}));
    std::vector<std::string> labels;
    for (const OxaElement& element : elements) {
        labels.push_back(element.label);
        EXPECT_FALSE(element.activates) << element.id;
        EXPECT_EQ(element.policy, OxaElementPolicy::oxaAllowed) << element.id;
        EXPECT_TRUE(element.isAvailable) << element.id;
        // Here facts is only tested for being set, because it is a callable; the next test calls
        // it and compares the result.
        EXPECT_TRUE(element.facts) << element.id;
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Seat 2: Vic", "Vic stack $101", "Your seat (Hero)", "Hero stack $98",
                                                "Your card 1: A♠", "Your card 2: K♦", "Seat 9: Lou", "Lou stack $40",
                                                "Board card 1: Q♥", "Board card 2: 7♣", "Board card 3: 2♦",
                                                "Pot $12.50"}));
    const std::vector<OxaElementRole> roles{
        OxaElementRole::seat,      OxaElementRole::stack,     OxaElementRole::seat,      OxaElementRole::stack,
        OxaElementRole::tableCard, OxaElementRole::tableCard, OxaElementRole::seat,      OxaElementRole::stack,
        OxaElementRole::tableCard, OxaElementRole::tableCard, OxaElementRole::tableCard, OxaElementRole::pot};
    for (size_t i = 0; i < roles.size(); ++i) EXPECT_EQ(elements[i].role, roles[i]) << elements[i].id;
}

// Each element's facts mix both inputs. Stack text, position and isActing follow the scene, while
// amount, lastAction and currentBet follow the state. A value that is not known is left out of the
// object instead of being written as null.
TEST(TableSceneOxaElementsTests, EachElementGivesTheFactsOfWhatItShows) {
    TableScene scene = sceneOf({sceneSeat(6, "Hero", "$98", Position::btn, true, "As"),
                                sceneSeat(2, "Vic", "$101", Position::unknown), sceneSeat(9, "Lou", "$40", std::nullopt)},
                               "Qh", true);
    // These indices follow the order passed to sceneOf, not the seat numbers: 0 is Hero, 1 is Vic
    // and 2 is Lou.
    scene.variants.front().seats[0].presentation.isActive = true;
    scene.variants.front().seats[1].presentation.isFolded = true;
    scene.variants.front().seats[2].presentation.isAllIn = true;
    // The state behind the drawing, on the turn: Hero raised to 6 with 98 behind, Vic folded,
    // Lou is all in for 40 and his stack is not known.
    TableSceneState state;
    state.street = Street::turn;
    const auto seat = [&](int64_t number, std::optional<double> stack, std::optional<double> bet,
                          std::optional<ActionType> last) {
        Player player;
        player.seat = number;
        player.stack = stack;
        player.currentBet = bet;
        player.lastAction = last;
        state.seats.emplace(number, TableSceneState::Seat{player, false});
    };
    seat(6, 98, 6, ActionType::raise);
    seat(2, 101, std::nullopt, ActionType::fold);
    seat(9, std::nullopt, 40, ActionType::allIn);
    const auto elements = TableSceneOxaElements::elements(scene, state);
    // Missing keys matter as much as present ones. Lou's stack text "$40" is given without an
    // amount, because the state has no stack for him and the text is not parsed in its place. His
    // unset position is dropped, while Vic's unknown one is reported as "unknown".
    const std::vector<std::pair<std::string, OxaJSONValue::Object>> expected{
        {"table.seat.2", {{"seat", 2}, {"name", "Vic"}, {"isHero", false}, {"isActing", false}, {"folded", true},
                          {"allIn", false}, {"position", "unknown"}, {"lastAction", "fold"}}},
        {"table.stack.2", {{"seat", 2}, {"text", "$101"}, {"amount", 101.0}}},
        {"table.seat.6", {{"seat", 6}, {"name", "Hero"}, {"isHero", true}, {"isActing", true}, {"folded", false},
                          {"allIn", false}, {"position", "BTN"}, {"lastAction", "raise"}, {"currentBet", 6.0}}},
        {"table.stack.6", {{"seat", 6}, {"text", "$98"}, {"amount", 98.0}}},
        {"table.hero_card.1", {{"card", "A♠"}, {"position", 1}}},
        {"table.seat.9", {{"seat", 9}, {"name", "Lou"}, {"isHero", false}, {"isActing", false}, {"folded", false},
                          {"allIn", true}, {"lastAction", "allIn"}, {"currentBet", 40.0}}},
        {"table.stack.9", {{"seat", 9}, {"text", "$40"}}},
        {"table.board_card.1", {{"card", "Q♥"}, {"position", 1}}},
        {"table.pot", {{"amount", 12.5}, {"text", "$12.50"}, {"street", "Turn"}}},
    };
    // A fatal check, since the loop below indexes elements by the length of expected.
    ASSERT_EQ(elements.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(elements[i].id, expected[i].first);
        // Whole objects are compared, so an extra fact fails the test just as a missing one does.
        EXPECT_EQ(elements[i].facts(), expected[i].second) << expected[i].first;
    }
}

// The default TableScene has no variant at all and must still give the pot element. The last case
// shows a board that has no cards, with a hero whose hole cards are unset, so neither kind of card
// element appears.
TEST(TableSceneOxaElementsTests, AHiddenBoardOffersNoCardsAndThePotIsAlwaysLast) {
    const std::vector<std::tuple<const char*, TableScene, std::vector<std::string>>> cases{
        {"board hidden", sceneOf({sceneSeat(1, "Hero", "$98", Position::sb, true)}, "Qh 7c 2d", false),
         {"table.seat.1", "table.stack.1", "table.pot"}},
        {"no layout variant", TableScene{}, {"table.pot"}},
        {"hero without shown cards", sceneOf({sceneSeat(1, "Hero", "$98", Position::sb, true)}, "", true),
         {"table.seat.1", "table.stack.1", "table.pot"}},
    };
    for (const auto& [name, scene, ids] : cases)
        EXPECT_EQ(elementIDsOf(TableSceneOxaElements::elements(scene, TableSceneState{})), ids) << name;
}

} // namespace
} // namespace oxa
