#pragma once

#include "domain/table/GameState.h"
#include "domain/table/Player.h"
#include "domain/table/ReplayTableState.h"
#include "support/Date.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Facts that hold for the whole table.
struct TableConfiguration {
    int64_t tableSize = 9;
    std::optional<int64_t> heroSeat;
    std::optional<std::string> tableName;
    std::optional<std::string> stakes;
    std::optional<Blinds> blinds;
    bool isTournament = false;
    bool isLocked = false;
    std::optional<Date> lockedAt;
    // The table's currency; none writes money in dollars.
    std::optional<std::string> currencyCode;
};

// The hand being shown.
struct HandContext {
    std::optional<std::string> handId;
    Street street = Street::preflop;
    double pot = 0;
    std::vector<Card> board;
    std::optional<int64_t> dealerPosition;
    std::optional<int64_t> activePlayerSeat;
    Date startedAt;
    double previousPot = 0;

    // From a loosely filled game state: its active seat, else the first player flagged
    // active, else none.
    static HandContext from(const GameState& state, Date now);
};

// One seated player with bookkeeping about when it was last seen; more than 0 misses draws
// the seat stale.
struct TrackedPlayer {
    Player player;
    Date lastSeenAt;
    int64_t consecutiveMisses = 0;
    double confidence = 1.0;
    std::optional<std::string> confirmedUsername;

    // Seen now, no misses, full confidence, its own user name confirmed.
    static TrackedPlayer confirmed(Player player, Date now);
};

// What the table view draws: configuration, hand and the players by seat (each key equals its
// player's seat).
struct StableGameState {
    TableConfiguration tableConfiguration;
    HandContext handContext;
    std::map<int64_t, TrackedPlayer> trackedPlayers;

    // The players in ascending seat order.
    std::vector<Player> players() const;
};

// A game state's table locked now at `tableSize` seats: its configuration, its hand and every
// player, each confirmed now.
StableGameState lockedStableGameState(const GameState& state, int64_t tableSize, Date now);

// A replay step's table. A seat listed twice keeps its first player and the repeat is logged.
StableGameState replayStableGameState(const ReplayTableState& state, Date now);

} // namespace oxa
