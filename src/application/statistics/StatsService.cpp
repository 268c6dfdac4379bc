#include "application/statistics/StatsService.h"

#include "application/analysis/HandRuns.h"
#include "application/analysis/PreflopLine.h"
#include "application/profile/GradingObservationExtractor.h"

#include <algorithm>

namespace oxa {
namespace {

bool isAggressive(ActionType type) {
    return type == ActionType::bet || type == ActionType::raise || type == ActionType::allIn;
}

double rate(int64_t numerator, int64_t denominator) {
    return denominator == 0 ? 0.0 : static_cast<double>(numerator) / static_cast<double>(denominator) * 100.0;
}

// A hand without a positive big blind adds nothing to the big blinds won (it still counts as a
// hand), so one malformed hand cannot turn bb/100 into an infinity or a NaN.
double bigBlindsWon(const ParsedHand& hand) { return hand.blinds.big > 0 ? hand.heroResult / hand.blinds.big : 0.0; }

bool wonAtShowdown(const ParsedHand& hand) { return hand.heroShowdownWinnings() > 0.000001; }

struct ThreeBetTally {
    bool opportunity = false;
    bool hit = false;
    bool responded = false;
    bool folded = false;
};

ThreeBetTally threeBetTally(const PreflopLine& line) {
    ThreeBetTally tally;
    tally.opportunity = line.heroFacesOneRaise && line.heroFirstAction.has_value();
    tally.hit = tally.opportunity && isAggressive(line.heroFirstAction->type);
    tally.responded = line.heroResponseToThreeBet.has_value();
    tally.folded = tally.responded && line.heroResponseToThreeBet->action.type == ActionType::fold;
    return tally;
}

} // namespace

PlayerStats StatsService::stats(const AnalysisScope& scope) const {
    const auto hands = handRepository->fetchHands(HandAnalysisQuery{scope});
    return calculateStats(scope.heroUsername, hands);
}

std::optional<std::pair<HandAction, HandAction>> StatsService::facedFlopContinuationBet(const ParsedHand& hand) {
    return oxa::facedFlopContinuationBet(hand);
}

void StatsService::tallyFoldToContinuationBet(const ParsedHand& hand, int64_t& folds, int64_t& opportunities) {
    const std::optional<bool> folded = foldedToFlopContinuationBet(hand);
    if (!folded) return;
    ++opportunities;
    if (*folded) ++folds;
}

namespace {

// What one hand adds to the line counts.
struct LineFacts {
    int64_t postflopAggressive = 0;
    int64_t postflopCalls = 0;
    ThreeBetTally threeBet;
    int64_t foldToCbetHands = 0;
    int64_t foldToCbetOpportunities = 0;

    explicit LineFacts(const ParsedHand& hand) : threeBet(threeBetTally(PreflopLine(hand))) {
        for (const HandAction& action : hand.actions) {
            if (!action.isHero) continue;
            if (action.street != Street::flop && action.street != Street::turn && action.street != Street::river)
                continue;
            if (isAggressive(action.type)) ++postflopAggressive;
            else if (action.type == ActionType::call) ++postflopCalls;
        }
        StatsService::tallyFoldToContinuationBet(hand, foldToCbetHands, foldToCbetOpportunities);
    }
};

// The line counts of a hand list, one hand at a time, so calculateStats can gather them in its
// own pass over the hands instead of walking them again.
struct LineTally {
    StatsService::LineStats result;
    int64_t postflopAggressive = 0;
    int64_t postflopCalls = 0;
    int64_t threeBetResponses = 0;
    int64_t threeBetFolds = 0;

    void add(const ParsedHand& hand) { add(LineFacts(hand)); }

    void add(const LineFacts& facts) {
        postflopAggressive += facts.postflopAggressive;
        postflopCalls += facts.postflopCalls;
        result.threeBetOpportunities += facts.threeBet.opportunity;
        result.threeBetHands += facts.threeBet.hit;
        threeBetResponses += facts.threeBet.responded;
        threeBetFolds += facts.threeBet.folded;
        result.foldToCbetHands += facts.foldToCbetHands;
        result.foldToCbetOpportunities += facts.foldToCbetOpportunities;
    }

    StatsService::LineStats finish() {
        result.aggression = postflopCalls == 0
                                ? static_cast<double>(postflopAggressive)
                                : static_cast<double>(postflopAggressive) / static_cast<double>(postflopCalls);
        result.threeBet = rate(result.threeBetHands, result.threeBetOpportunities);
        result.foldTo3Bet = rate(threeBetFolds, threeBetResponses);
        result.foldToCbet = rate(result.foldToCbetHands, result.foldToCbetOpportunities);
        return result;
    }
};

struct PositionTally {
    int64_t hands = 0;
    int64_t preflopDecisionHands = 0;
    int64_t vpipHands = 0;
    int64_t pfrHands = 0;
    double profit = 0;
    double bigBlindsWon = 0;
};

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
    for (const ParsedHand& hand : hands) tally.add(hand);
    return tally.finish();
}

std::map<Position, PositionStats> StatsService::statsByPosition(const std::vector<ParsedHand>& hands) {
    std::map<Position, PositionTally> tallies;
    for (const ParsedHand& hand : hands) {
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

// Everything calculateStats reads of one hand. Working these out is nearly all of its cost and
// depends on the hand alone; adding them up stays one pass in list order, so every sum, the
// floating-point ones included, is added in the same order as before.
struct HandFacts {
    bool preflopDecision = false;
    bool vpip = false;
    bool pfr = false;
    bool sawFlop = false;
    bool showdown = false;
    bool wonShowdown = false;
    std::optional<bool> cbet;
    LineFacts line;

    explicit HandFacts(const ParsedHand& hand)
        : preflopDecision(hand.heroHadPreflopDecision()), vpip(hand.heroVPIP()), pfr(hand.heroPFR()),
          sawFlop(hand.heroSawFlop()), cbet(hand.heroCBet()), line(hand) {
        if (sawFlop) {
            showdown = hand.heroWentToShowdown();
            wonShowdown = showdown && wonAtShowdown(hand);
        }
    }
};

// The statistics of the `handCount` hands handAt(0), handAt(1), ...: large lists have their
// hands' facts worked out side by side, then added up in list order.
template <typename HandAt>
PlayerStats statsOfHands(const std::string& username, size_t handCount, const HandAt& handAt) {
    std::vector<std::optional<HandFacts>> facts(handCount);
    HandRuns::run(handCount, HandRuns::countFor(handCount), [&](size_t, size_t begin, size_t end) {
        for (size_t index = begin; index < end; ++index) facts[index].emplace(handAt(index));
    });

    PlayerStats stats;
    stats.username = username;
    stats.handsPlayed = static_cast<int64_t>(handCount);

    PlayerStatOpportunityCounts counts;
    counts.totalHands = stats.handsPlayed;
    int64_t showdownsWon = 0;
    double bigBlinds = 0;
    LineTally lineTally;
    std::map<Position, PositionTally> positionTallies;
    // One pass: each hand's flags feed the totals, the line counts and the hand's position alike.
    for (size_t index = 0; index < handCount; ++index) {
        const ParsedHand& hand = handAt(index);
        const HandFacts& fact = *facts[index];
        const double handBigBlinds = bigBlindsWon(hand);
        counts.preflopDecisionHands += fact.preflopDecision;
        counts.vpipHands += fact.vpip;
        counts.pfrHands += fact.pfr;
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
        stats.totalProfit += hand.heroResult;
        bigBlinds += handBigBlinds;
        lineTally.add(fact.line);

        PositionTally& position = positionTallies[hand.heroPosition];
        ++position.hands;
        position.preflopDecisionHands += fact.preflopDecision;
        position.vpipHands += fact.vpip;
        position.pfrHands += fact.pfr;
        position.profit += hand.heroResult;
        position.bigBlindsWon += handBigBlinds;
    }
    const StatsService::LineStats line = lineTally.finish();
    counts.threeBetHands = line.threeBetHands;
    counts.threeBetOpportunities = line.threeBetOpportunities;
    counts.foldToCbetHands = line.foldToCbetHands;
    counts.foldToCbetOpportunities = line.foldToCbetOpportunities;

    stats.vpip = rate(counts.vpipHands, counts.preflopDecisionHands);
    stats.pfr = rate(counts.pfrHands, counts.preflopDecisionHands);
    stats.aggression = line.aggression;
    stats.wtsd = rate(counts.showdownHands, counts.flopsSeen);
    stats.wmsd = rate(showdownsWon, counts.showdownHands);
    stats.cbet = rate(counts.cbetHands, counts.cbetOpportunities);
    stats.foldToCbet = line.foldToCbet;
    stats.threeBet = line.threeBet;
    stats.foldTo3Bet = line.foldTo3Bet;
    stats.bb100 = handCount == 0 ? 0.0 : bigBlinds / static_cast<double>(handCount) * 100.0;
    stats.statsByPosition = positionStats(positionTallies);
    stats.opportunityCounts = counts;
    return stats;
}

} // namespace

PlayerStats StatsService::calculateStats(const std::string& username, const std::vector<ParsedHand>& hands) {
    return statsOfHands(username, hands.size(), [&hands](size_t index) -> const ParsedHand& { return hands[index]; });
}

PlayerStats StatsService::calculateStats(const std::string& username, const std::vector<ParsedHand>& hands,
                                         const std::vector<size_t>& selection) {
    return statsOfHands(username, selection.size(),
                        [&](size_t index) -> const ParsedHand& { return hands[selection[index]]; });
}

PlayerStatOpportunityCounts StatsService::handOpportunityCounts(const ParsedHand& hand) {
    PlayerStatOpportunityCounts counts;
    counts.totalHands = 1;
    counts.preflopDecisionHands = hand.heroHadPreflopDecision();
    counts.vpipHands = hand.heroVPIP();
    counts.pfrHands = hand.heroPFR();
    const ThreeBetTally tally = threeBetTally(PreflopLine(hand));
    counts.threeBetHands = tally.hit;
    counts.threeBetOpportunities = tally.opportunity;
    if (const auto cbet = hand.heroCBet()) {
        counts.cbetOpportunities = 1;
        counts.cbetHands = *cbet;
    }
    tallyFoldToContinuationBet(hand, counts.foldToCbetHands, counts.foldToCbetOpportunities);
    counts.flopsSeen = hand.heroSawFlop();
    counts.showdownHands = counts.flopsSeen && hand.heroWentToShowdown();
    return counts;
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
    return 50;
}

std::map<PlayerStatKind, PlayerStatTrend> StatsService::statTrends(const std::vector<ParsedHand>& hands) {
    std::vector<const ParsedHand*> newestFirst;
    newestFirst.reserve(hands.size());
    for (const ParsedHand& hand : hands) newestFirst.push_back(&hand);
    std::stable_sort(newestFirst.begin(), newestFirst.end(), [](const ParsedHand* a, const ParsedHand* b) {
        return a->timestamp.secondsSinceReferenceDate > b->timestamp.secondsSinceReferenceDate;
    });
    std::vector<PlayerStatOpportunityCounts> counts;
    counts.reserve(newestFirst.size());
    for (const ParsedHand* hand : newestFirst) counts.push_back(handOpportunityCounts(*hand));

    constexpr size_t maximumBlocks = 12;
    std::map<PlayerStatKind, PlayerStatTrend> trends;
    for (PlayerStatKind kind : allPlayerStatKinds) {
        const int64_t blockSize = opportunitiesPerBlock(kind);
        PlayerStatTrend trend{{}, blockSize};
        int64_t numerator = 0;
        int64_t denominator = 0;
        for (const PlayerStatOpportunityCounts& hand : counts) {
            if (trend.rates.size() >= maximumBlocks) break;
            const auto [hits, opportunities] = hand.counts(kind);
            numerator += hits;
            denominator += opportunities;
            if (denominator >= blockSize) {
                trend.rates.push_back(static_cast<double>(numerator) * 100.0 / static_cast<double>(denominator));
                numerator = 0;
                denominator = 0;
            }
        }
        std::reverse(trend.rates.begin(), trend.rates.end());
        trends.emplace(kind, std::move(trend));
    }
    return trends;
}

} // namespace oxa
