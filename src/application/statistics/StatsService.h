#pragma once

#include "application/repositories/HandRepository.h"
#include "domain/hand/HandAction.h"
#include "domain/hand/ParsedHand.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/stats/PlayerStatKind.h"
#include "domain/stats/PlayerStatOpportunityCounts.h"
#include "domain/stats/PlayerStatTrend.h"
#include "domain/stats/PlayerStats.h"
#include "domain/stats/PositionStats.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace oxa {

// The hero's statistics over a list of hands. Rates are unrounded percentages; a rate whose
// denominator is 0 is 0. Everything but `stats` is a pure function of the hands given.
struct StatsService {
    std::shared_ptr<HandRepository> handRepository;

    // The hands of the scope through the repository; its error reaches the caller unchanged.
    PlayerStats stats(const AnalysisScope& scope) const;

    static PlayerStats calculateStats(const std::string& username, const std::vector<ParsedHand>& hands);
    // The statistics of a list of the hands at `selection` (indices into `hands`, in that order),
    // without copying them.
    static PlayerStats calculateStats(const std::string& username, const std::vector<ParsedHand>& hands,
                                      const std::vector<size_t>& selection);
    // One rate per closed block of opportunities, oldest block first, at most twelve blocks.
    static std::map<PlayerStatKind, PlayerStatTrend> statTrends(const std::vector<ParsedHand>& hands);
    // The counts of one hand: totalHands 1, every other count 0 or 1.
    static PlayerStatOpportunityCounts handOpportunityCounts(const ParsedHand& hand);

    struct LineStats {
        double aggression = 0;
        double threeBet = 0;
        double foldTo3Bet = 0;
        double foldToCbet = 0;
        int64_t threeBetHands = 0;
        int64_t threeBetOpportunities = 0;
        int64_t foldToCbetHands = 0;
        int64_t foldToCbetOpportunities = 0;
    };
    static LineStats lineStats(const std::vector<ParsedHand>& hands);
    static std::map<Position, PositionStats> statsByPosition(const std::vector<ParsedHand>& hands);
    // Adds one opportunity when the hero faced a flop continuation bet, one fold when folding.
    static void tallyFoldToContinuationBet(const ParsedHand& hand, int64_t& folds, int64_t& opportunities);
    static int64_t opportunitiesPerBlock(PlayerStatKind kind);

    // The profile layer's `facedFlopContinuationBet`, kept here for the callers that reach it
    // through the statistics.
    static std::optional<std::pair<HandAction, HandAction>> facedFlopContinuationBet(const ParsedHand& hand);
};

} // namespace oxa
