/*
 * Builds the state the table view draws, from either a live game state or a replay step. Both
 * builders copy table facts into the configuration, fill the hand context and wrap each player
 * through `TrackedPlayer::confirmed`, keyed by seat. The caller passes in the time, so every stamp
 * in one result is the same instant. Only the live path marks the table locked.
 */
#include "application/table/StableGameState.h"

#include "support/Log.h"

namespace oxa {

HandContext HandContext::from(const GameState& state, Date now) {
    HandContext context;
    context.handId = state.handId;
    context.street = state.street;
    context.pot = state.pot;
    context.board = state.board;
    context.dealerPosition = state.dealerPosition;
    context.activePlayerSeat = state.activePlayerSeat;
    // A seat named by the state wins. The flags are searched only without one, and the first
    // flagged player in list order is taken, not the lowest seat.
    if (!context.activePlayerSeat) {
        for (const Player& player : state.players) {
            if (player.isActive) {
                context.activePlayerSeat = player.seat;
                break;
            }
        }
    }
    context.startedAt = now;
    return context;
}

TrackedPlayer TrackedPlayer::confirmed(Player player, Date now) {
    TrackedPlayer tracked;
    // The name is copied before the move on the next line; after it, `player` may no longer hold
    // its name.
    tracked.confirmedUsername = player.username;
    tracked.player = std::move(player);
    tracked.lastSeenAt = now;
    return tracked;
}

std::vector<Player> StableGameState::players() const {
    std::vector<Player> list;
    list.reserve(trackedPlayers.size());
    // The map iterates by ascending key, which gives the seat order.
    for (const auto& [seat, tracked] : trackedPlayers) list.push_back(tracked.player);
    return list;
}

StableGameState lockedStableGameState(const GameState& state, int64_t tableSize, Date now) {
    StableGameState stable;
    stable.tableConfiguration.tableSize = tableSize;
    stable.tableConfiguration.heroSeat = state.heroSeat;
    stable.tableConfiguration.tableName = state.tableName;
    stable.tableConfiguration.stakes = state.stakes;
    stable.tableConfiguration.blinds = state.blinds;
    stable.tableConfiguration.isTournament = state.isTournament;
    stable.tableConfiguration.isLocked = true;
    stable.tableConfiguration.lockedAt = now;
    stable.handContext = HandContext::from(state, now);
    // `emplace` leaves an existing key alone, so with two players on seat 3 the first stays.
    for (const Player& player : state.players) stable.trackedPlayers.emplace(player.seat, TrackedPlayer::confirmed(player, now));
    return stable;
}

StableGameState replayStableGameState(const ReplayTableState& state, Date now) {
    StableGameState stable;
    TableConfiguration& configuration = stable.tableConfiguration;
    configuration.tableSize = state.tableSize;
    configuration.heroSeat = state.heroSeat;
    configuration.tableName = state.tableName;
    configuration.stakes = state.stakes;
    configuration.blinds = state.blinds;
    configuration.isTournament = state.isTournament;
    configuration.currencyCode = state.currencyCode;

    HandContext& context = stable.handContext;
    context.handId = state.handID;
    context.street = state.street;
    context.pot = state.pot;
    context.board = state.board;
    context.dealerPosition = state.dealerPosition;
    context.startedAt = now;

    for (const ReplayPlayer& source : state.players) {
        Player player = asPlayer(source);
        // Checked before inserting so that the repeat can be logged; `emplace` alone would drop it
        // silently.
        if (stable.trackedPlayers.contains(source.seat)) {
            log::category("TableState")->warn("Seat {} is listed twice; the first player is kept", source.seat);
            continue;
        }
        stable.trackedPlayers.emplace(source.seat, TrackedPlayer::confirmed(std::move(player), now));
    }
    return stable;
}

} // namespace oxa
