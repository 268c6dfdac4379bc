#pragma once

#include "domain/hand/Position.h"
#include "domain/stats/PlayerStatOpportunityCounts.h"
#include "domain/stats/PositionStats.h"

#include <cstdint>
#include <map>
#include <string>

namespace oxa {

// The hero's overall statistics as the statistics layer fills them. Rates are percentages
// from 0 to 100; an empty hand list gives zeros, an empty map and zero counts. No equality
// and no JSON form.
struct PlayerStats {
    std::string username;
    int64_t handsPlayed = 0;
    double vpip = 0;
    double pfr = 0;
    double aggression = 0;
    double wtsd = 0;
    double wmsd = 0;
    double cbet = 0;
    double foldToCbet = 0;
    double threeBet = 0;
    double foldTo3Bet = 0;
    double totalProfit = 0; // in the hands' amount units
    double bb100 = 0;       // big blinds won per 100 hands
    std::map<Position, PositionStats> statsByPosition;
    PlayerStatOpportunityCounts opportunityCounts;
};

} // namespace oxa
