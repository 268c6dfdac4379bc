/*
 * Answers seat questions about a table snapshot and converts it to and from JSON. Seats link the
 * parts: the hero and the active player are held as seat numbers and resolved by searching the
 * player list. Encoding goes through a field list, while decoding reads key by key into a fresh
 * state that replaces the target at the end.
 */
#include "domain/table/GameState.h"

#include "domain/hand/LenientNumberDecoding.h"
#include "support/JsonFields.h"

#include <algorithm>

namespace oxa {

std::optional<Player> GameState::heroPlayer() const {
    if (!heroSeat) return std::nullopt;
    // A hero seat that nobody occupies gives an empty result, just like an unset one; the player
    // returned is a copy.
    auto it = std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.seat == *heroSeat; });
    if (it == players.end()) return std::nullopt;
    return *it;
}

GameState GameState::withActivePlayerFlags() const {
    GameState copy = *this;
    auto seated = [&](int64_t seat) {
        return std::any_of(players.begin(), players.end(), [&](const Player& p) { return p.seat == seat; });
    };
    std::optional<int64_t> active;
    // The named seat counts only if occupied: with seat 5 named but empty and the player at seat 3
    // flagged, seat 3 becomes active.
    if (activePlayerSeat && seated(*activePlayerSeat)) {
        active = activePlayerSeat;
    } else {
        auto flagged = std::find_if(players.begin(), players.end(), [](const Player& p) { return p.isActive; });
        if (flagged != players.end()) active = flagged->seat;
    }
    // Also clears a named seat that is empty when no player is flagged.
    copy.activePlayerSeat = active;
    // Without an active seat the flags need no change, because the search above has just found
    // none set.
    if (active)
        for (Player& player : copy.players) player.isActive = player.seat == *active;
    return copy;
}

// validationWarnings is left off this list, which keeps it out of the JSON.
OXA_JSON_ENCODER(GameState, tableName, stakes, blinds, handId, dealerPosition, activePlayerSeat, playerCount,
                 isTournament, street, pot, currentBetToCall, board, players, heroSeat, lastAction)

// Live-table numbers and labels are read leniently, so the decoder is written by hand.
void from_json(const Json& json, GameState& state) {
    // The keys are read in this order so that the first failing key is the one reported.
    GameState decoded;
    decoded.tableName = json::optional<std::string>(json, "tableName");
    decoded.stakes = json::optional<std::string>(json, "stakes");
    decoded.blinds = json::optional<Blinds>(json, "blinds");
    decoded.handId = json::optional<std::string>(json, "handId");
    decoded.lastAction = json::optional<Action>(json, "lastAction");
    decoded.dealerPosition = decodeLenientIntIfPresent(json, "dealerPosition");
    decoded.activePlayerSeat = decodeLenientIntIfPresent(json, "activePlayerSeat");
    decoded.heroSeat = decodeLenientIntIfPresent(json, "heroSeat");
    decoded.currentBetToCall = decodeLenientDoubleIfPresent(json, "currentBetToCall");
    decoded.isTournament = json::valueOr<bool>(json, "isTournament", false);
    decoded.street = json::valueOr<Street>(json, "street", Street::preflop);
    // A missing pot becomes 0, whereas a missing currentBetToCall stays absent.
    decoded.pot = decodeLenientDoubleIfPresent(json, "pot").value_or(0);
    decoded.board = json::valueOr<std::vector<Card>>(json, "board", {});
    decoded.players = json::valueOr<std::vector<Player>>(json, "players", {});
    // Must follow the players, whose number is the fallback: three players and no key give 3, but
    // an explicit 9 is kept even with three players listed.
    decoded.playerCount = decodeLenientIntIfPresent(json, "playerCount")
                              .value_or(static_cast<int64_t>(decoded.players.size()));
    // Assigned only after every key has been read, so a decoding error thrown earlier leaves the
    // caller's state untouched.
    state = std::move(decoded);
}

} // namespace oxa
