/*
 * Pins the JSON of a small poker table by comparing whole key lists and a few values, so an added,
 * renamed or dropped key fails. One state becomes a scene, which feeds the scene JSON directly and
 * the layout JSON through fitLayout for a view of 1120 by 700. Both also take the table elements,
 * or an empty set where the test wants the keys that do not depend on them.
 */
#include "app/table/TableSceneModel.h"
#include "support/JsonKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace oxa {
namespace {

// The seat number also makes the name, so seat 2 is P2. The bet stays unset unless one is given.
Player scenePlayer(int64_t seat, std::optional<double> bet = std::nullopt) {
    Player player;
    player.seat = seat;
    player.username = "P" + std::to_string(seat);
    player.stack = 100;
    player.currentBet = bet;
    return player;
}

using testing::jsonKeys;

// The one form of the table QML draws: the scene, whatever its size, and the layout fitted to
// the view, each seat its presentation's keys and the keys the seat view adds.
TEST(TableSceneModelTests, JsonKeyLists) {
    TableSceneState state;
    state.tableSize = 6;
    // Seat 1 bets 2.0 and seat 2 nothing, so there is a bet behind the marker whose keys are read
    // below.
    for (Player player : {scenePlayer(1, 2.0), scenePlayer(2)})
        state.seats.emplace(player.seat, TableSceneState::Seat{player, false});
    state.board = {{Rank::ace, Suit::spades}, {Rank::king, Suit::hearts}, {Rank::two, Suit::clubs}};
    state.dealerSeat = 1;
    const TableScene scene = buildTableScene(state, TableStageEmphasis::neutral());
    const TableElementsJson elements = tableElementsJson(scene, state);

    const Json json = tableSceneJson(scene, elements);
    EXPECT_EQ(jsonKeys(json),
              (std::vector<std::string>{"board", "canvas", "chrome", "felt", "markerMetrics", "pot", "profile"}));
    EXPECT_EQ(jsonKeys(json["board"]), (std::vector<std::string>{"cards", "isShown"}));
    // With empty elements the pot still has to carry its full set of keys, and so does the board
    // card in the next check.
    EXPECT_EQ(jsonKeys(tableSceneJson(scene, {})["pot"]),
              (std::vector<std::string>{"accessibilityLabel", "amount", "label", "text"}));
    EXPECT_EQ(jsonKeys(tableSceneJson(scene, {})["board"]["cards"][0]),
              (std::vector<std::string>{"rank", "suit", "text"}));
    EXPECT_EQ(json["chrome"]["tableFeltInset"], 36);
    EXPECT_EQ(json["chrome"]["innerRailDash"], Json::array({5, 7}));
    EXPECT_EQ(json["markerMetrics"]["betMarkerReservedSize"], (Json{{"width", 120}, {"height", 26}}));

    const Json layout = tableLayoutJson(scene.fitLayout(1120, 700), state, elements);
    EXPECT_EQ(jsonKeys(layout), (std::vector<std::string>{"betMarkers", "boardCardHeight", "boardCardSize",
                                                           "boardCardWidth", "canvasOrigin", "dealerButton",
                                                           "fittedSceneSize", "layoutProfile", "minimumScale", "scale",
                                                           "sceneOrigin", "seats"}));
    EXPECT_TRUE(layout["dealerButton"].is_object());
    EXPECT_EQ(jsonKeys(layout["betMarkers"][0]), (std::vector<std::string>{"opacity", "point", "seat", "stacks", "text"}));
    // Empty elements leave the seat with the keys of its presentation alone.
    const Json plainSeat = tableLayoutJson(scene.fitLayout(1120, 700), state, {})["seats"][0];
    EXPECT_EQ(jsonKeys(plainSeat),
              (std::vector<std::string>{"backCardSize", "cardCount", "cardOpacity", "cards", "cardsRowWidth", "center",
                                        "detail", "displayName", "emphasis", "holeCardsWidth", "isActive",
                                        "isAllIn", "isFolded", "isHero", "isStale", "panelOffset", "panelOffsetY",
                                        "panelWidth", "profile", "seat", "seatHeight", "seatOpacity", "seatWidth",
                                        "showsCards", "stackText", "visibleCardHeight", "visibleCardSize",
                                        "visibleCardWidth"}));

    // Without a dealer the button is null, never left out.
    state.dealerSeat.reset();
    // The scene and the elements were built while seat 1 was the dealer, so the null has to follow
    // from the state passed to this call.
    EXPECT_TRUE(tableLayoutJson(scene.fitLayout(1120, 700), state, elements)["dealerButton"].is_null());
}

} // namespace
} // namespace oxa
