#pragma once

#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"
#include "domain/hand/Position.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One seat of a loosely filled table snapshot; the seat number is its identity.
struct Player {
    int64_t seat = 0;
    std::optional<std::string> username;
    std::optional<double> stack;
    std::optional<Position> position;
    bool isAllIn = false;
    bool isFolded = false;
    bool isActive = false; // it is this player's turn
    std::optional<std::vector<Card>> holeCards; // absent: not shown; empty is distinct
    std::optional<double> currentBet;           // put in on the current street
    std::optional<ActionType> lastAction;

    int64_t id() const { return seat; }

    // "$1.50K", "$2.50M", "$12.00"; empty when the stack is unknown. Always a dollar sign,
    // whatever the table's currency or format.
    std::string stackText() const;

    friend bool operator==(const Player&, const Player&) = default;
};

// "seat" is required and read leniently ("3" reads as 3); the stack and bet accept numeric
// text; missing flags are false.
void to_json(Json& json, const Player& player);
void from_json(const Json& json, Player& player);

} // namespace oxa
