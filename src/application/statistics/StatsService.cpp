/*
 * Turns hands into the hero's statistics and into trends over time. For the full statistics, each
 * hand is first reduced to HandStatFacts, the facts are summed in a StatsSum, and finish derives
 * the rates from the sums. Rates are left to the end because percentages of separate groups cannot
 * simply be added. Trends take a separate path: opportunity counts, newest first, fill fixed-size
 * blocks in a TrendCounter.
 */
#include "application/statistics/StatsService.h"

#include "application/analysis/HandRuns.h"
#include "application/profile/GradingObservationExtractor.h"

#include <algorithm>

namespace oxa {
namespace {

// Gives a percentage, so 3 out of 12 is 25.0. With no opportunities the result is 0.0, which a
// caller can tell from a real zero just by looking at the counts.
double rate(int64_t numerator, int64_t denominator) {
    return denominator == 0 ? 0.0 : static_cast<double>(numerator) / static_cast<double>(denominator) * 100.0;
}

// A hand without a positive big blind adds nothing to the big blinds won (it still counts as a
// hand), so one malformed hand cannot turn bb/100 into an infinity or a NaN.
double bigBlindsWon(const ParsedHand& hand) { return hand.blinds.big > 0 ? hand.heroResult / hand.blinds.big : 0.0; }

} // namespace

// The scope chooses the hands; the username is passed along to label the result and does not
// filter anything here.
PlayerStats StatsService::stats(const AnalysisScope& scope) const {
    const auto hands = handRepository->fetchHands(HandAnalysisQuery{scope});
    return calculateStats(scope.heroUsername, hands);
}

std::optional<std::pair<HandAction, HandAction>> StatsService::facedFlopContinuationBet(const ParsedHand& hand) {
    // The oxa:: prefix is needed: without it the name would resolve to this member function, which
    // would call itself.
    return oxa::facedFlopContinuationBet(hand);
}

// Adds to the caller's running counters without resetting them. A hand where the question did not
// arise changes neither.
void StatsService::tallyFoldToContinuationBet(const ParsedHand& hand, int64_t& folds, int64_t& opportunities) {
    const std::optional<bool> folded = foldedToFlopContinuationBet(hand);
    if (!folded) return;
    ++opportunities;
    if (*folded) ++folds;
}

namespace {

// The line counts of a hand list, one hand at a time, so calculateStats can gather them in its
// own pass over the hands instead of walking them again.
struct LineTally {
    // While hands are being added, this holds counts alone; its rates are filled in by finish.
    StatsService::LineStats result;
    int64_t postflopAggressive = 0;
    int64_t postflopCalls = 0;
    int64_t threeBetResponses = 0;
    int64_t threeBetFolds = 0;

    void add(const HandStatFacts& facts) {
        postflopAggressive += facts.postflopAggressive;
        postflopCalls += facts.postflopCalls;
        result.threeBetOpportunities += facts.threeBetOpportunity;
        result.threeBetHands += facts.threeBetHit;
        threeBetResponses += facts.threeBetResponded;
        threeBetFolds += facts.threeBetFolded;
        result.foldToCbetHands += facts.foldedToCbet;
        result.foldToCbetOpportunities += facts.foldToCbetOpportunity;
    }

    StatsService::LineStats finish() {
        // This is a ratio, not a percentage: 6 aggressive actions and 3 calls give 2.0. Without
        // calls the aggressive count itself is used, so 6 and 0 give 6.0.
        result.aggression = postflopCalls == 0
                                ? static_cast<double>(postflopAggressive)
                                : static_cast<double>(postflopAggressive) / static_cast<double>(postflopCalls);
        result.threeBet = rate(result.threeBetHands, result.threeBetOpportunities);
        // The base is the hands in which the hero responded to a 3-bet, unlike the line above,
        // whose base is the hero's own chances to 3-bet.
        result.foldTo3Bet = rate(threeBetFolds, threeBetResponses);
        result.foldToCbet = rate(result.foldToCbetHands, result.foldToCbetOpportunities);
        return result;
    }
};

// Field order matters, because StatsSum::finish fills this struct by position.
struct PositionTally {
    int64_t hands = 0;
    int64_t preflopDecisionHands = 0;
    int64_t vpipHands = 0;
    int64_t pfrHands = 0;
    double profit = 0;
    double bigBlindsWon = 0;
};

// Every tally must hold at least one hand, since the win rate divides by the hand count unchecked;
// callers create an entry when they count a hand for it. A position that won 15 big blinds over 60
// hands gets 25.0 per 100 hands.
std::map<Position, PositionStats> positionStats(const std::map<Position, PositionTally>& tallies) {
    std::map<Position, PositionStats> result;
    for (const auto& [position, tally] : tallies)
        result.emplace(position, PositionStats{position, tally.hands, rate(tally.vpipHands, tally.preflopDecisionHands),
                                               rate(tally.pfrHands, tally.preflopDecisionHands), tally.profit,
                                               tally.bigBlindsWon / static_cast<double>(tally.hands) * 100.0});
    return result;
}

} // namespace

StatsService::LineStats StatsService::lineStats(const std::vector<ParsedHand>& hands) {
    LineTally tally;
    for (const ParsedHand& hand : hands) tally.add(HandStatFacts::of(hand));
    return tally.finish();
}

// Asks the hand directly for the few facts needed, without building a full HandStatFacts and its
// preflop line. These calls must stay the same as those in HandStatFacts::of, or this result would
// differ from the positions in calculateStats.
std::map<Position, PositionStats> StatsService::statsByPosition(const std::vector<ParsedHand>& hands) {
    std::map<Position, PositionTally> tallies;
    for (const ParsedHand& hand : hands) {
        // The first hand at a position creates a zeroed tally, so positions that never occur are
        // absent from the result.
        PositionTally& tally = tallies[hand.heroPosition];
        ++tally.hands;
        tally.preflopDecisionHands += hand.heroHadPreflopDecision();
        tally.vpipHands += hand.heroVPIP();
        tally.pfrHands += hand.heroPFR();
        tally.profit += hand.heroResult;
        tally.bigBlindsWon += bigBlindsWon(hand);
    }
    return positionStats(tallies);
}

namespace {

// The statistics of the `handCount` hands handAt(0), handAt(1), ...: large lists have their
// hands' facts worked out side by side, then added up in list order.
template <typename HandAt>
PlayerStats statsOfHands(const std::string& username, size_t handCount, const HandAt& handAt) {
    // The vector gets its full size up front, so the runs write to separate elements and never
    // cause a reallocation. handAt can be called from several runs at once and must therefore only
    // read.
    std::vector<HandStatFacts> facts(handCount);
    HandRuns::run(handCount, HandRuns::countFor(handCount), [&](size_t, size_t begin, size_t end) {
        for (size_t index = begin; index < end; ++index) facts[index] = HandStatFacts::of(handAt(index));
    });
    // Adding up starts after the facts are complete and goes by index, because the order of
    // floating-point additions can change the last digits of a sum.
    return StatsService::statsOfFacts(username, handCount, [&facts](size_t index) -> const HandStatFacts& {
        return facts[index];
    });
}

} // namespace

// Changes nothing in the sum, so a result can be taken midway and more hands added afterwards.
PlayerStats StatsService::StatsSum::finish(const std::string& username) const {
    PlayerStats stats;
    stats.username = username;
    stats.handsPlayed = counts.totalHands;
    stats.totalProfit = totalProfit;
    // The sums are handed to a LineTally so that aggression and the 3-bet and c-bet fold rates
    // have one formula, shared with lineStats.
    LineTally lineTally;
    lineTally.postflopAggressive = postflopAggressive;
    lineTally.postflopCalls = postflopCalls;
    lineTally.threeBetResponses = threeBetResponses;
    lineTally.threeBetFolds = threeBetFolds;
    lineTally.result.threeBetHands = counts.threeBetHands;
    lineTally.result.threeBetOpportunities = counts.threeBetOpportunities;
    lineTally.result.foldToCbetHands = counts.foldToCbetHands;
    lineTally.result.foldToCbetOpportunities = counts.foldToCbetOpportunities;
    const StatsService::LineStats line = lineTally.finish();

    // The base is hands with a preflop decision, not hands played: 45 voluntary entries in 200
    // hands, of which 180 had a decision, give 25.0.
    stats.vpip = rate(counts.vpipHands, counts.preflopDecisionHands);
    stats.pfr = rate(counts.pfrHands, counts.preflopDecisionHands);
    stats.aggression = line.aggression;
    stats.wtsd = rate(counts.showdownHands, counts.flopsSeen);
    // Won showdowns are measured against showdowns reached, while the line above measures
    // showdowns against flops seen.
    stats.wmsd = rate(showdownsWon, counts.showdownHands);
    stats.cbet = rate(counts.cbetHands, counts.cbetOpportunities);
    stats.foldToCbet = line.foldToCbet;
    stats.threeBet = line.threeBet;
    stats.foldTo3Bet = line.foldTo3Bet;
    // The divisor is the full hand count, including hands that added no big blinds: 30 big blinds
    // over 400 hands give 7.5.
    stats.bb100 = counts.totalHands == 0 ? 0.0 : bigBlinds / static_cast<double>(counts.totalHands) * 100.0;
    std::map<Position, PositionTally> tallies;
    for (const auto& [position, sum] : positions)
        tallies.emplace(position, PositionTally{sum.hands, sum.preflopDecisionHands, sum.vpipHands, sum.pfrHands,
                                                sum.profit, sum.bigBlindsWon});
    stats.statsByPosition = positionStats(tallies);
    stats.opportunityCounts = counts;
    return stats;
}

// The other sum must cover the hands that follow this one's. Integer counts come out the same in
// any grouping, but the profit and big-blind sums may differ in their last digits from adding the
// hands one by one.
void StatsService::StatsSum::append(const StatsSum& later) {
    counts = counts + later.counts;
    showdownsWon += later.showdownsWon;
    postflopAggressive += later.postflopAggressive;
    postflopCalls += later.postflopCalls;
    threeBetResponses += later.threeBetResponses;
    threeBetFolds += later.threeBetFolds;
    totalProfit += later.totalProfit;
    bigBlinds += later.bigBlinds;
    for (const auto& [position, sum] : later.positions) {
        // A position seen only in the later sum gets a new entry here.
        PositionSum& into = positions[position];
        into.hands += sum.hands;
        into.preflopDecisionHands += sum.preflopDecisionHands;
        into.vpipHands += sum.vpipHands;
        into.pfrHands += sum.pfrHands;
        into.profit += sum.profit;
        into.bigBlindsWon += sum.bigBlindsWon;
    }
}

// One pass: each hand's flags feed the totals, the line counts and the hand's position alike,
// every sum (the floating-point ones included) added in list order.
void StatsService::StatsSum::add(const HandStatFacts& fact) {
    // Worked out once and added both to the overall sum and to the position's sum, so the two rest
    // on the same value.
    const double handBigBlinds = fact.bigBlindsWon();
    ++counts.totalHands;
    counts.preflopDecisionHands += fact.preflopDecision;
    counts.vpipHands += fact.vpip;
    counts.pfrHands += fact.pfr;
    // A showdown counts only beneath a seen flop, and a win only beneath a showdown. This is the
    // same condition opportunityCounts applies, and it keeps showdowns from exceeding flops seen.
    if (fact.sawFlop) {
        ++counts.flopsSeen;
        if (fact.showdown) {
            ++counts.showdownHands;
            showdownsWon += fact.wonShowdown;
        }
    }
    if (fact.cbet) {
        ++counts.cbetOpportunities;
        counts.cbetHands += *fact.cbet;
    }
    totalProfit += fact.heroResult;
    bigBlinds += handBigBlinds;
    postflopAggressive += fact.postflopAggressive;
    postflopCalls += fact.postflopCalls;
    counts.threeBetOpportunities += fact.threeBetOpportunity;
    counts.threeBetHands += fact.threeBetHit;
    threeBetResponses += fact.threeBetResponded;
    threeBetFolds += fact.threeBetFolded;
    counts.foldToCbetHands += fact.foldedToCbet;
    counts.foldToCbetOpportunities += fact.foldToCbetOpportunity;

    PositionSum& position = positions[fact.heroPosition];
    ++position.hands;
    position.preflopDecisionHands += fact.preflopDecision;
    position.vpipHands += fact.vpip;
    position.pfrHands += fact.pfr;
    position.profit += fact.heroResult;
    position.bigBlindsWon += handBigBlinds;
}

PlayerStats StatsService::calculateStats(const std::string& username, const std::vector<ParsedHand>& hands) {
    return statsOfHands(username, hands.size(), [&hands](size_t index) -> const ParsedHand& { return hands[index]; });
}

// The selection holds indexes into hands and sets the order of adding: {4, 1} adds hand 4, then
// hand 1. Indexes are not checked against the size, and a repeated index counts its hand again.
PlayerStats StatsService::calculateStats(const std::string& username, const std::vector<ParsedHand>& hands,
                                         const std::vector<size_t>& selection) {
    return statsOfHands(username, selection.size(),
                        [&](size_t index) -> const ParsedHand& { return hands[selection[index]]; });
}

PlayerStatOpportunityCounts StatsService::handOpportunityCounts(const ParsedHand& hand) {
    return HandStatFacts::of(hand).opportunityCounts();
}

int64_t StatsService::opportunitiesPerBlock(PlayerStatKind kind) {
    switch (kind) {
    case PlayerStatKind::vpip:
    case PlayerStatKind::pfr: return 200;
    case PlayerStatKind::threeBet: return 100;
    case PlayerStatKind::cbet:
    case PlayerStatKind::foldToCbet:
    case PlayerStatKind::wtsd: return 50;
    }
    // Reached just for a value that none of the cases names.
    return 50;
}

std::map<PlayerStatKind, PlayerStatTrend> StatsService::statTrends(const std::vector<ParsedHand>& hands) {
    // Sorting pointers leaves the caller's list untouched and avoids moving whole hands; they stay
    // valid because the list outlives this call.
    std::vector<const ParsedHand*> newestFirst;
    newestFirst.reserve(hands.size());
    for (const ParsedHand& hand : hands) newestFirst.push_back(&hand);
    // The stable sort keeps hands with equal timestamps in list order, so the block borders are
    // the same on every run.
    std::stable_sort(newestFirst.begin(), newestFirst.end(), [](const ParsedHand* a, const ParsedHand* b) {
        return a->timestamp.secondsSinceReferenceDate > b->timestamp.secondsSinceReferenceDate;
    });
    std::vector<PlayerStatOpportunityCounts> counts;
    counts.reserve(newestFirst.size());
    for (const ParsedHand* hand : newestFirst) counts.push_back(handOpportunityCounts(*hand));
    return statTrendsOfCounts(counts);
}

// The counts must arrive newest first, since the blocks are filled from the front and older hands
// are dropped once there are enough.
std::map<PlayerStatKind, PlayerStatTrend>
StatsService::statTrendsOfCounts(const std::vector<PlayerStatOpportunityCounts>& counts) {
    TrendCounter counter;
    for (const PlayerStatOpportunityCounts& hand : counts) {
        if (counter.complete()) break;
        counter.add(hand);
    }
    return counter.trends();
}

namespace {
// The limit applies to each statistic separately: at 200 opportunities per block, twelve blocks
// use at least 2,400 opportunities.
constexpr size_t maximumTrendBlocks = 12;
}

StatsService::TrendCounter::TrendCounter() {
    for (PlayerStatKind kind : allPlayerStatKinds)
        kinds_.push_back(Kind{kind, PlayerStatTrend{{}, opportunitiesPerBlock(kind)}});
}

// Hands must be added newest first, as trends reverses the blocks at the end. Each statistic fills
// its blocks at its own pace, so their borders fall at different hands.
void StatsService::TrendCounter::add(const PlayerStatOpportunityCounts& hand) {
    for (Kind& kind : kinds_) {
        // A statistic with all its blocks ignores further hands while the others go on collecting.
        if (kind.trend.rates.size() >= maximumTrendBlocks) continue;
        const auto [hits, opportunities] = hand.counts(kind.kind);
        kind.numerator += hits;
        kind.denominator += opportunities;
        // The check comes after the whole hand is added, so a hand is never split between blocks,
        // and the rate divides by the real total even if it passes the block size. With 30 hits in
        // 50 c-bet opportunities the block's rate is 60.0.
        if (kind.denominator >= kind.trend.opportunitiesPerBlock) {
            kind.trend.rates.push_back(static_cast<double>(kind.numerator) * 100.0 /
                                       static_cast<double>(kind.denominator));
            kind.numerator = 0;
            kind.denominator = 0;
        }
    }
}

// Progress inside an unfinished block counts as a change, even when the hand would not close that
// block. Hands that touch only full statistics, or none, give false.
bool StatsService::TrendCounter::wouldChange(const PlayerStatOpportunityCounts& counts) const {
    return std::any_of(kinds_.begin(), kinds_.end(), [&counts](const Kind& kind) {
        if (kind.trend.rates.size() >= maximumTrendBlocks) return false;
        const auto [hits, opportunities] = counts.counts(kind.kind);
        return hits != 0 || opportunities != 0;
    });
}

// The slowest statistic decides: one with rare opportunities keeps this false long after the
// others are full.
bool StatsService::TrendCounter::complete() const {
    return std::all_of(kinds_.begin(), kinds_.end(),
                       [](const Kind& kind) { return kind.trend.rates.size() >= maximumTrendBlocks; });
}

std::map<PlayerStatKind, PlayerStatTrend> StatsService::TrendCounter::trends() const {
    std::map<PlayerStatKind, PlayerStatTrend> trends;
    for (const Kind& kind : kinds_) {
        // Works on a copy so that the counter keeps its newest-first order and can take more
        // hands.
        PlayerStatTrend trend = kind.trend;
        // Rates were collected newest block first and leave oldest first: 60 then 40 becomes 40,
        // 60. An unfinished last block is not included, so with too few opportunities the list is
        // empty.
        std::reverse(trend.rates.begin(), trend.rates.end());
        trends.emplace(kind.kind, std::move(trend));
    }
    return trends;
}

} // namespace oxa
