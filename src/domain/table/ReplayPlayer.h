#pragma once

#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"
#include "domain/hand/Position.h"
#include "domain/table/Player.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One seat of a replayed hand: unlike `Player`, name, stack and position are always known.
// No JSON form and no equality.
struct ReplayPlayer {
    int64_t seat = 0;
    std::string username;
    double stack = 0;
    Position position = Position::unknown;
    bool isAllIn = false;
    bool isFolded = false;
    bool isActive = false;
    std::optional<std::vector<Card>> holeCards;
    std::optional<double> currentBet;
    std::optional<ActionType> lastAction;
};

// The seat as the table models hold a player.
inline Player asPlayer(const ReplayPlayer& source) {
    Player player;
    player.seat = source.seat;
    player.username = source.username;
    player.stack = source.stack;
    player.position = source.position;
    player.isAllIn = source.isAllIn;
    player.isFolded = source.isFolded;
    player.isActive = source.isActive;
    player.holeCards = source.holeCards;
    player.currentBet = source.currentBet;
    player.lastAction = source.lastAction;
    return player;
}

} // namespace oxa
