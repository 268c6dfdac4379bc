#pragma once

#include "domain/hand/Card.h"
#include "domain/hand/Position.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One seated player of a parsed hand; identified by seat and name ("3-Alice").
struct HandPlayer {
    std::string username;
    int seat = 0;
    Position position = Position::unknown;
    double startingStack = 0;
    std::optional<std::vector<Card>> holeCards;
    // What the player took from the pot by the file's collection lines (side and main pots
    // summed); none when the file shows no collection for the player, or the hand was stored
    // before collections were kept.
    std::optional<double> collected = std::nullopt;

    std::string id() const;

    friend bool operator==(const HandPlayer&, const HandPlayer&) = default;
};

void to_json(Json& json, const HandPlayer& player);
void from_json(const Json& json, HandPlayer& player);

} // namespace oxa
