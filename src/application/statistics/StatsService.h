#pragma once

#include "application/repositories/HandRepository.h"
#include "application/statistics/HandStatFacts.h"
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
    // The same from the hands' one-hand counts, newest hand first.
    static std::map<PlayerStatKind, PlayerStatTrend>
    statTrendsOfCounts(const std::vector<PlayerStatOpportunityCounts>& newestFirst);

    // The trends of hands given one at a time, newest first, so that a reader stops as soon as
    // no older hand can change them.
    class TrendCounter {
    public:
        TrendCounter();
        void add(const PlayerStatOpportunityCounts& hand);
        // Whether hands whose counts add up to `counts`, given next, could change a trend: some
        // trend still open has hits or opportunities among them (counts never go below 0).
        bool wouldChange(const PlayerStatOpportunityCounts& counts) const;
        bool complete() const;
        std::map<PlayerStatKind, PlayerStatTrend> trends() const;

    private:
        struct Kind {
            PlayerStatKind kind;
            PlayerStatTrend trend;
            int64_t numerator = 0;
            int64_t denominator = 0;
        };
        std::vector<Kind> kinds_;
    };

    // The running sums of calculateStats, one hand's facts at a time in list order (every sum,
    // the floating-point ones included, added in that order).
    struct StatsSum {
        struct PositionSum {
            int64_t hands = 0;
            int64_t preflopDecisionHands = 0;
            int64_t vpipHands = 0;
            int64_t pfrHands = 0;
            double profit = 0;
            double bigBlindsWon = 0;
        };
        PlayerStatOpportunityCounts counts;
        int64_t showdownsWon = 0;
        int64_t postflopAggressive = 0;
        int64_t postflopCalls = 0;
        int64_t threeBetResponses = 0;
        int64_t threeBetFolds = 0;
        double totalProfit = 0;
        double bigBlinds = 0;
        std::map<Position, PositionSum> positions;

        void add(const HandStatFacts& facts);
        // Adds the sums of the hands that follow. The counts come out as one pass gives them;
        // the money sums may differ from one pass in their last digits.
        void append(const StatsSum& later);
        PlayerStats finish(const std::string& username) const;
    };
    // calculateStats of the `count` hands whose facts are factsAt(0), factsAt(1), ...
    template <typename FactsAt>
    static PlayerStats statsOfFacts(const std::string& username, size_t count, const FactsAt& factsAt) {
        StatsSum sum;
        for (size_t index = 0; index < count; ++index) sum.add(factsAt(index));
        return sum.finish(username);
    }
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
