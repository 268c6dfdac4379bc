#pragma once

#include "domain/hand/Card.h"
#include "domain/table/ReplayPlayer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The fully filled table that the hand replay builds for every step of a stored hand and
// that the drills show as their decision table. No JSON form and no equality.
struct ReplayTableState {
    int64_t tableSize = 0;
    int64_t heroSeat = 0;
    std::string tableName;
    std::string stakes;
    Blinds blinds;
    bool isTournament = false;
    std::string handID;
    Street street = Street::preflop;
    double pot = 0;
    std::vector<Card> board;
    int64_t dealerPosition = 0;
    std::vector<ReplayPlayer> players;
    // The hand's currency, so that the table writes its money in it; none keeps dollars.
    std::optional<std::string> currencyCode;
};

} // namespace oxa
