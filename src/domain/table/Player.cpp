#include "domain/table/Player.h"

#include "domain/hand/LenientNumberDecoding.h"
#include "support/JsonFields.h"
#include "support/NumberText.h"

namespace oxa {

std::string Player::stackText() const {
    if (!stack) return "";
    if (*stack >= 1'000'000) return "$" + number::fixed(*stack / 1'000'000, 2) + "M";
    if (*stack >= 1'000) return "$" + number::fixed(*stack / 1'000, 2) + "K";
    return "$" + number::fixed(*stack, 2);
}

OXA_JSON_ENCODER(Player, seat, username, stack, position, isAllIn, isFolded, isActive, holeCards, currentBet,
                 lastAction)

// Live-table numbers and labels are read leniently, so the decoder is written by hand.
void from_json(const Json& json, Player& player) {
    json::requireObject(json);
    // The keys are read in this order so that the first failing key is the one reported.
    Player decoded;
    decoded.seat = decodeLenientInt(json, "seat");
    decoded.username = json::optional<std::string>(json, "username");
    decoded.position = json::optional<Position>(json, "position");
    decoded.holeCards = json::optional<std::vector<Card>>(json, "holeCards");
    decoded.lastAction = json::optional<ActionType>(json, "lastAction");
    decoded.stack = decodeLenientDoubleIfPresent(json, "stack");
    decoded.currentBet = decodeLenientDoubleIfPresent(json, "currentBet");
    decoded.isAllIn = json::valueOr<bool>(json, "isAllIn", false);
    decoded.isFolded = json::valueOr<bool>(json, "isFolded", false);
    decoded.isActive = json::valueOr<bool>(json, "isActive", false);
    player = std::move(decoded);
}

} // namespace oxa
