/*
 * Checks how a table snapshot or a replay step becomes confirmed table state, and how that state
 * becomes a scene. A replay step is taken as fully certain: its players are keyed by seat, with no
 * misses and full confidence. The scene then takes over the seats, dealer and currency and marks
 * seats with misses as stale.
 */
#include "application/table/StableGameState.h"
#include "application/table/TableSceneState.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

Player trackedTestPlayer(int64_t seat, bool active = false) {
    Player player;
    player.seat = seat;
    player.username = "S" + std::to_string(seat);
    player.isActive = active;
    return player;
}

TEST(StableGameStateTests, HandContextActiveSeat) {
    GameState state;
    state.players = {trackedTestPlayer(4), trackedTestPlayer(2)};
    EXPECT_FALSE(HandContext::from(state, Date{}).activePlayerSeat);
    // With two players flagged active, the first in list order wins: seat 4, not the lower seat 2.
    // A seat given on the state itself overrides the flags, as the 7 below does even though nobody
    // sits there.
    state.players = {trackedTestPlayer(4, true), trackedTestPlayer(2, true)};
    EXPECT_EQ(HandContext::from(state, Date{}).activePlayerSeat, 4);
    state.activePlayerSeat = 7;
    EXPECT_EQ(HandContext::from(state, Date{}).activePlayerSeat, 7);
}

TEST(StableGameStateTests, ReplayStepBecomesAConfirmedTable) {
    ReplayTableState replay;
    replay.tableSize = 6;
    replay.heroSeat = 1;
    replay.dealerPosition = 3;
    replay.currencyCode = "EUR";
    for (int64_t seat : {6, 1, 3, 3}) {
        ReplayPlayer player;
        player.seat = seat;
        // The second player at seat 3 is added when three are already listed, so it alone gets the
        // "-copy" name and shows which of the two was kept.
        player.username = "R" + std::to_string(seat) + (seat == 3 && replay.players.size() == 3 ? "-copy" : "");
        player.stack = 50;
        replay.players.push_back(player);
    }
    const Date now{1000};
    const StableGameState stable = replayStableGameState(replay, now);
    // The replay sets no street, pot or active player. The first two get definite defaults, while
    // the active seat stays absent.
    EXPECT_EQ(stable.handContext.street, Street::preflop);
    EXPECT_EQ(stable.handContext.pot, 0);
    EXPECT_FALSE(stable.handContext.activePlayerSeat);
    ASSERT_EQ(stable.trackedPlayers.size(), 3u);
    EXPECT_EQ(stable.trackedPlayers.at(3).player.username, "R3") << "the first of a repeated seat";
    std::vector<int64_t> seats;
    for (const Player& player : stable.players()) seats.push_back(player.seat);
    // Players come back in seat order, though the replay listed 6 before 1.
    EXPECT_EQ(seats, (std::vector<int64_t>{1, 3, 6}));
    for (const auto& [seat, tracked] : stable.trackedPlayers) {
        EXPECT_EQ(tracked.consecutiveMisses, 0);
        EXPECT_EQ(tracked.confidence, 1.0);
        EXPECT_EQ(tracked.confirmedUsername, tracked.player.username);
    }

    // A copy is changed, so seats 1 and 3 keep zero misses and show that staleness is decided seat
    // by seat.
    StableGameState withMiss = stable;
    withMiss.trackedPlayers.at(6).consecutiveMisses = 2;
    const TableSceneState scene = tableSceneState(withMiss);
    EXPECT_EQ(scene.seats.size(), 3u);
    EXPECT_TRUE(scene.seats.at(6).isStale);
    EXPECT_FALSE(scene.seats.at(1).isStale);
    EXPECT_EQ(scene.currencyCode, "EUR");
    EXPECT_EQ(scene.dealerSeat, 3);

    const StableGameState empty;
    EXPECT_EQ(empty.tableConfiguration.tableSize, 9);
    EXPECT_TRUE(empty.trackedPlayers.empty());
}

} // namespace
} // namespace oxa
