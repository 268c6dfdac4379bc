#pragma once

#include "domain/hand/Action.h"
#include "domain/hand/Card.h"
#include "domain/table/Player.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One moment at a table, loosely filled: the Academy's table scenarios carry it in JSON, the
// practice-play engine builds it, the table, lesson and practice screens show it. No
// equality: its blinds and last action have none.
struct GameState {
    std::optional<std::string> tableName;
    std::optional<std::string> stakes; // as the source gives it
    std::optional<Blinds> blinds;
    std::optional<std::string> handId;
    std::optional<int64_t> dealerPosition; // seat of the button
    std::optional<int64_t> activePlayerSeat;
    int64_t playerCount = 0;
    bool isTournament = false;
    Street street = Street::preflop;
    double pot = 0;
    std::optional<double> currentBetToCall;
    std::vector<Card> board;
    std::vector<Player> players; // in the order given
    std::optional<int64_t> heroSeat;
    std::optional<Action> lastAction;
    // Kept in memory only: never encoded, empty after decoding.
    std::vector<std::string> validationWarnings;

    // The first player sitting at `heroSeat`.
    std::optional<Player> heroPlayer() const;
    bool hasValidationWarnings() const { return !validationWarnings.empty(); }
    // A copy whose players' `isActive` flags and `activePlayerSeat` agree: the named seat
    // wins when somebody sits there, else the first flagged player, else nobody.
    GameState withActivePlayerFlags() const;
};

// Lenient about numbers (numeric text reads as numbers); missing keys take the defaults of
// the no-argument state, and a missing "playerCount" is the number of players.
void to_json(Json& json, const GameState& state);
void from_json(const Json& json, GameState& state);

} // namespace oxa
