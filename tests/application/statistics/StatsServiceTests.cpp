/*
 * Checks how StatsService turns parsed poker hands into a player's rates, profit and trend blocks.
 * Small builders make hands whose outcome can be worked out by head, and the tests feed them
 * through calculateStats, handOpportunityCounts, statTrends or the incremental TrendCounter. Two
 * kinds of check appear: known hands compared with literal numbers, and two routes to the same
 * result compared with each other. The second kind uses exact equality on doubles, so the order in
 * which hands are added up is part of what is tested.
 */
#include "application/statistics/StatsService.h"

#include "../analysis/AnalysisHandBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace oxa {
namespace {

using testing::AnalysisHandBuilder;
using testing::sixMax;
using A = ActionType;

// Hero on the big blind; everybody folds.
ParsedHand walk(double result = 0.5) {
    // The hero has no entry in the action list, so the hand counts as played but holds no preflop
    // decision for the rates.
    auto builder = sixMax(Position::bb);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::fold).pre("Sb", A::fold);
    return builder.result(result).finalStreet(Street::preflop).build();
}

// Hero opens on the button, is three-bet by the big blind and answers.
ParsedHand openThreeBet(A answer) {
    auto builder = sixMax(Position::btn);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 3);
    // Amounts are what a player adds, not the total: the hero already has 3 in, so calling the
    // raise to 10 takes 7. A fold carries no amount.
    builder.pre("Sb", A::fold).pre("Bb", A::raise, 10).pre("Hero", answer, answer == A::fold ? std::nullopt : std::optional<double>(7));
    // Ending on the preflop street keeps the called hand out of the flops seen, and the two
    // answers differ in money too: -3 for the fold, 0 for the call.
    return builder.result(answer == A::fold ? -3 : 0).finalStreet(Street::preflop).build();
}

// Hero calls a UTG open in the cut-off and faces the UTG continuation bet.
ParsedHand facesCBet(A answer) {
    auto builder = sixMax(Position::co);
    builder.pre("Utg", A::raise, 3).pre("Hj", A::fold).pre("Hero", A::call, 3).pre("Btn", A::fold).pre("Sb", A::fold);
    builder.pre("Bb", A::fold).flop("Utg", A::bet, 4).flop("Hero", answer, answer == A::fold ? std::nullopt : std::optional<double>(4));
    // The result is -3 for either answer, so tests can tell the two hands apart by their counts
    // but not by their profit.
    return builder.result(-3).finalStreet(Street::flop).build();
}

// Every field, floating-point ones bit for bit: the same hands in the same order must add up to
// exactly the same statistics, whichever way they are handed over.
void expectSameStats(const PlayerStats& actual, const PlayerStats& expected) {
    // The function has to return void because ASSERT_EQ leaves it with a plain return.
    EXPECT_EQ(actual.username, expected.username);
    EXPECT_EQ(actual.handsPlayed, expected.handsPlayed);
    const std::vector<std::pair<double, double>> rates = {
        {actual.vpip, expected.vpip},           {actual.pfr, expected.pfr},
        {actual.aggression, expected.aggression}, {actual.wtsd, expected.wtsd},
        {actual.wmsd, expected.wmsd},           {actual.cbet, expected.cbet},
        {actual.foldToCbet, expected.foldToCbet}, {actual.threeBet, expected.threeBet},
        {actual.foldTo3Bet, expected.foldTo3Bet}, {actual.totalProfit, expected.totalProfit},
        {actual.bb100, expected.bb100}};
    // EXPECT_EQ compares doubles exactly, and a NaN would fail even against another NaN. The
    // printed index is the place in the list above, for example 2 for aggression and 10 for bb100.
    for (size_t index = 0; index < rates.size(); ++index) EXPECT_EQ(rates[index].first, rates[index].second) << index;
    EXPECT_EQ(actual.opportunityCounts, expected.opportunityCounts);
    // With equal sizes, finding every expected position in the actual map proves that both maps
    // hold the same positions. A size mismatch stops here, before the lookups.
    ASSERT_EQ(actual.statsByPosition.size(), expected.statsByPosition.size());
    for (const auto& [position, stats] : expected.statsByPosition) {
        // at() throws when the position is absent, which fails the test rather than inserting an
        // empty entry.
        const PositionStats& other = actual.statsByPosition.at(position);
        EXPECT_EQ(other.handsPlayed, stats.handsPlayed);
        EXPECT_EQ(other.vpip, stats.vpip);
        EXPECT_EQ(other.pfr, stats.pfr);
        EXPECT_EQ(other.profit, stats.profit);
        EXPECT_EQ(other.bb100, stats.bb100);
    }
}

// Results that do not add up exactly in floating point, so that a sum in another order shows.
std::vector<ParsedHand> mixedHands(size_t count) {
    std::vector<ParsedHand> hands;
    for (size_t index = 0; index < count; ++index) {
        // The five kinds of hand rotate, so a list of 12 holds each kind at least twice and covers
        // the big blind, button and cut-off.
        switch (index % 5) {
        case 0: hands.push_back(walk(0.1 * static_cast<double>(index % 7) + 0.01)); break;
        case 1: hands.push_back(openThreeBet(A::fold)); break;
        case 2: hands.push_back(openThreeBet(A::call)); break;
        case 3: hands.push_back(facesCBet(A::fold)); break;
        default: hands.push_back(facesCBet(A::call)); break;
        }
        // Added after build(), so heroResult alone carries the uneven amount. Index 0 becomes 0.01
        // + 1/3 and index 1 becomes -3 + 1/4; thirds, sevenths and the like have no exact binary
        // form, which makes rounding depend on the order of addition.
        hands.back().heroResult += 1.0 / static_cast<double>(index + 3);
    }
    return hands;
}

// The overload with a list of indices must equal copying those hands out and passing the copies.
// An empty selection therefore means no hands, not all of them, a repeated index counts its hand
// twice, and the given order is kept: 7, 1, 1, 4 adds hand 7 first.
TEST(StatsService, StatsOfASelectionAreThoseOfTheSelectedHandsCopied) {
    const std::vector<ParsedHand> hands = mixedHands(12);
    const std::vector<std::pair<const char*, std::vector<size_t>>> selections = {
        {"none", {}},
        {"one", {3}},
        {"every hand", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"every other", {0, 2, 4, 6, 8, 10}},
        {"the last ones", {9, 10, 11}},
        {"out of order, with a repeat", {7, 1, 1, 4}},
    };
    for (const auto& [name, selection] : selections) {
        SCOPED_TRACE(name);
        std::vector<ParsedHand> copies;
        for (const size_t index : selection) copies.push_back(hands[index]);
        expectSameStats(StatsService::calculateStats("Hero", hands, selection),
                        StatsService::calculateStats("Hero", copies));
    }
}

// Rebuilds the totals with one plain loop and demands bit-equal results. If the service adds
// partial sums of doubles per run and then joins them, the rounding can differ and this test
// fails; the integer counts would not show it.
TEST(StatsService, ALongListAddsUpAsOnePassInListOrder) {
    // Long enough to be worked on in several runs.
    const std::vector<ParsedHand> hands = mixedHands(9'001);
    PlayerStatOpportunityCounts counts;
    double profit = 0;
    double bigBlinds = 0;
    std::map<Position, double> profitByPosition;
    for (const ParsedHand& hand : hands) {
        const PlayerStatOpportunityCounts one = StatsService::handOpportunityCounts(hand);
        counts.totalHands += one.totalHands;
        counts.preflopDecisionHands += one.preflopDecisionHands;
        counts.vpipHands += one.vpipHands;
        counts.pfrHands += one.pfrHands;
        counts.threeBetHands += one.threeBetHands;
        counts.threeBetOpportunities += one.threeBetOpportunities;
        counts.cbetHands += one.cbetHands;
        counts.cbetOpportunities += one.cbetOpportunities;
        counts.foldToCbetHands += one.foldToCbetHands;
        counts.foldToCbetOpportunities += one.foldToCbetOpportunities;
        counts.flopsSeen += one.flopsSeen;
        counts.showdownHands += one.showdownHands;
        profit += hand.heroResult;
        // Each result is divided by its own hand's big blind before it is summed, so hands at
        // different stakes weigh alike.
        bigBlinds += hand.heroResult / hand.blinds.big;
        profitByPosition[hand.heroPosition] += hand.heroResult;
    }
    const PlayerStats stats = StatsService::calculateStats("Hero", hands);
    EXPECT_EQ(stats.opportunityCounts, counts);
    EXPECT_EQ(stats.totalProfit, profit);
    // The steps must stay in this order, divide by the hand count and then multiply by 100, since
    // another order may round differently and break the exact comparison.
    EXPECT_EQ(stats.bb100, bigBlinds / static_cast<double>(hands.size()) * 100.0);
    for (const auto& [position, sum] : profitByPosition) EXPECT_EQ(stats.statsByPosition.at(position).profit, sum);

    std::vector<size_t> everyHand(hands.size());
    for (size_t index = 0; index < everyHand.size(); ++index) everyHand[index] = index;
    // Selecting every index in order must match the plain list as well, this time for a list of
    // 9,001 hands.
    expectSameStats(StatsService::calculateStats("Hero", hands, everyHand), stats);
}

TEST(StatsService, WalkCountsOnlyInHandsAndMoney) {
    const auto stats = StatsService::calculateStats("Hero", {walk(0.5)});
    EXPECT_EQ(stats.handsPlayed, 1);
    EXPECT_EQ(stats.opportunityCounts.totalHands, 1);
    // The walk is left out of the denominator of vpip and pfr, so folding by the others does not
    // lower those rates.
    EXPECT_EQ(stats.opportunityCounts.preflopDecisionHands, 0);
    EXPECT_EQ(stats.vpip, 0);
    EXPECT_EQ(stats.pfr, 0);
    EXPECT_EQ(stats.totalProfit, 0.5);
    // 0.5 won in one hand at a big blind of 1 gives 0.5 / 1 * 100 = 50.
    EXPECT_EQ(stats.bb100, 50);
}

TEST(StatsService, KnownHands) {
    const std::vector<ParsedHand> hands = {walk(0.5), openThreeBet(A::fold), openThreeBet(A::call),
                                           facesCBet(A::fold), facesCBet(A::call)};
    // The name is only passed through to the result: the hands seat the player as Hero, yet the
    // counts are found under another name.
    const auto stats = StatsService::calculateStats("Someone", hands);
    EXPECT_EQ(stats.username, "Someone");
    EXPECT_EQ(stats.handsPlayed, 5);
    const auto& counts = stats.opportunityCounts;
    // Five hands less the walk. All four others put money in voluntarily, giving vpip 4/4, and the
    // two button opens give pfr 2/4.
    EXPECT_EQ(counts.preflopDecisionHands, 4);
    EXPECT_EQ(counts.vpipHands, 4);
    EXPECT_EQ(counts.pfrHands, 2);
    EXPECT_DOUBLE_EQ(stats.vpip, 100);
    EXPECT_DOUBLE_EQ(stats.pfr, 50);
    // The cut-off hero faced one raise and called twice; the openers faced none.
    EXPECT_EQ(counts.threeBetOpportunities, 2);
    EXPECT_EQ(counts.threeBetHands, 0);
    EXPECT_EQ(stats.threeBet, 0);
    // Both button opens met a three-bet and one of them folded, so 1/2.
    EXPECT_DOUBLE_EQ(stats.foldTo3Bet, 50);
    EXPECT_EQ(counts.foldToCbetOpportunities, 2);
    EXPECT_EQ(counts.foldToCbetHands, 1);
    EXPECT_DOUBLE_EQ(stats.foldToCbet, 50);
    EXPECT_EQ(counts.flopsSeen, 2);
    EXPECT_EQ(counts.showdownHands, 0);
    EXPECT_EQ(stats.aggression, 0); // one postflop call, no bet
    EXPECT_DOUBLE_EQ(stats.totalProfit, 0.5 - 3 + 0 - 3 - 3);
    // The sum is -8.5, so -8.5 / 5 * 100 = -170. The walk counts among the five hands here, unlike
    // in vpip.
    EXPECT_DOUBLE_EQ(stats.bb100, (0.5 - 3 + 0 - 3 - 3) / 5 * 100);

    PlayerStatOpportunityCounts summed;
    // Counts of single hands added with operator+ must give the counts of the whole list, so
    // totals can be built up hand by hand.
    for (const ParsedHand& hand : hands) summed = summed + StatsService::handOpportunityCounts(hand);
    EXPECT_EQ(summed, counts);

    ASSERT_EQ(stats.statsByPosition.size(), 3u);
    const PositionStats& bigBlind = stats.statsByPosition.at(Position::bb);
    EXPECT_EQ(bigBlind.handsPlayed, 1);
    EXPECT_EQ(bigBlind.vpip, 0); // no preflop decision
    EXPECT_EQ(bigBlind.bb100, 50);
    const PositionStats& button = stats.statsByPosition.at(Position::btn);
    EXPECT_EQ(button.handsPlayed, 2);
    // Pfr is taken per position: both button hands were raised by the hero, so 100 here against 50
    // overall.
    EXPECT_DOUBLE_EQ(button.pfr, 100);
    EXPECT_DOUBLE_EQ(button.profit, -3);
}

TEST(StatsService, AggressionFactor) {
    struct Case {
        int bets;
        int calls;
        double expected;
    };
    // The factor is the hero's postflop bets divided by postflop calls: 3 / 2 = 1.5. Without calls
    // it is the number of bets, so 2 and 0 give 2 rather than a division by zero.
    for (const Case& c : {Case{2, 0, 2}, Case{3, 2, 1.5}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.bets * 10 + c.calls);
        auto builder = sixMax(Position::btn);
        // This preflop call must not count: with it, three bets and two calls would give 3 / 3 = 1
        // instead of 1.5.
        builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::call, 1);
        builder.pre("Sb", A::fold).pre("Bb", A::check);
        // The big blind's calls here and its bets on the turn belong to the opponent and must stay
        // out of the hero's factor.
        for (int i = 0; i < c.bets; ++i) builder.river("Hero", A::bet, 2).river("Bb", A::call, 2);
        for (int i = 0; i < c.calls; ++i) builder.turn("Bb", A::bet, 2).turn("Hero", A::call, 2);
        EXPECT_DOUBLE_EQ(StatsService::calculateStats("Hero", {builder.build()}).aggression, c.expected);
    }
}

TEST(StatsService, PreflopAllInIsOutsideFlopsSeen) {
    auto builder = sixMax(Position::btn);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::allIn, 100);
    builder.pre("Sb", A::fold).pre("Bb", A::call, 99);
    // The hand ends at showdown with a win of 101, yet neither showdown rate may move, because the
    // hero's last decision came before the flop. With no flops seen the rates are 0, not NaN.
    const auto stats = StatsService::calculateStats("Hero", {builder.result(101).finalStreet(Street::showdown).build()});
    EXPECT_EQ(stats.opportunityCounts.flopsSeen, 0);
    EXPECT_EQ(stats.opportunityCounts.showdownHands, 0);
    EXPECT_EQ(stats.wtsd, 0);
    EXPECT_EQ(stats.wmsd, 0);
}

TEST(StatsService, WonAtShowdownNeedsMoreThanAMillionth) {
    // The limit is strict: a result of exactly 0.000001 is not a win, while 0.0000011 is. This
    // keeps rounding dust in a break-even result from counting as money won.
    for (const auto& [result, won] : {std::pair{0.000001, false}, std::pair{0.0000011, true}}) {
        AnalysisHandBuilder builder;
        builder.seat("Hero", Position::btn).seat("Villain", Position::bb);
        // The flop checks make this a seen flop, so reaching showdown gives wtsd 1/1 = 100
        // whichever way the money goes.
        builder.flop("Villain", A::check).flop("Hero", A::check);
        const auto stats = StatsService::calculateStats("Hero", {builder.result(result).finalStreet(Street::showdown).build()});
        EXPECT_EQ(stats.wtsd, 100);
        EXPECT_EQ(stats.wmsd, won ? 100 : 0) << result;
    }
}

TEST(StatsService, NoFoldToCBetOpportunity) {
    std::vector<std::pair<const char*, ParsedHand>> cases;
    {
        auto builder = sixMax(Position::co);
        builder.pre("Utg", A::raise, 3).pre("Hj", A::call, 3).pre("Hero", A::call, 3).pre("Btn", A::fold);
        // Utg raised preflop but Hj makes the first flop bet, so the hero's fold does not answer a
        // continuation bet.
        builder.pre("Sb", A::fold).pre("Bb", A::fold).flop("Hj", A::bet, 4).flop("Hero", A::fold);
        cases.emplace_back("a bet by another player before the aggressor", builder.build());
    }
    {
        auto builder = sixMax(Position::co);
        builder.pre("Utg", A::raise, 3).pre("Hj", A::call, 3).pre("Hero", A::call, 3).pre("Btn", A::fold);
        // Utg does make a continuation bet, but the hero has to answer Hj's raise to 12, which is
        // a different decision.
        builder.pre("Sb", A::fold).pre("Bb", A::fold).flop("Utg", A::bet, 4).flop("Hj", A::raise, 12).flop("Hero", A::fold);
        cases.emplace_back("a raise before the hero", builder.build());
    }
    {
        auto builder = sixMax(Position::co);
        builder.pre("Utg", A::call, 1).pre("Hj", A::fold).pre("Hero", A::call, 1).pre("Btn", A::fold);
        // Nobody raised preflop, so there is no aggressor whose betting the flop bet could
        // continue.
        builder.pre("Sb", A::fold).pre("Bb", A::check).flop("Utg", A::bet, 2).flop("Hero", A::fold);
        cases.emplace_back("an unraised pot", builder.build());
    }
    for (const auto& [name, hand] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(StatsService::facedFlopContinuationBet(hand));
        EXPECT_EQ(StatsService::calculateStats("Hero", {hand}).opportunityCounts.foldToCbetOpportunities, 0);
    }
}

TEST(StatsService, EmptyList) {
    const auto stats = StatsService::calculateStats("Hero", {});
    EXPECT_EQ(stats.handsPlayed, 0);
    EXPECT_EQ(stats.bb100, 0);
    EXPECT_EQ(stats.aggression, 0);
    EXPECT_TRUE(stats.statsByPosition.empty());
    EXPECT_EQ(stats.opportunityCounts, PlayerStatOpportunityCounts{});
    const auto trends = StatsService::statTrends({});
    // The map holds an entry for each of the six statistics even without hands; only the lists of
    // rates are empty, so callers can look up a kind without checking first.
    ASSERT_EQ(trends.size(), 6u);
    for (const auto& [kind, trend] : trends) EXPECT_TRUE(trend.rates.empty());
}

TEST(StatsService, ZeroBigBlindNeverMakesBigBlindsPer100Infinite) {
    ParsedHand broken = walk(5);
    broken.blinds.big = 0;
    const auto stats = StatsService::calculateStats("Hero", {broken, walk(1)});
    EXPECT_TRUE(std::isfinite(stats.bb100));
    // (0 + 1) / 2 * 100 = 50.
    EXPECT_DOUBLE_EQ(stats.bb100, 50); // the broken hand adds no big blinds but counts as a hand
    EXPECT_TRUE(std::isfinite(stats.statsByPosition.at(Position::bb).bb100));
}

TEST(StatsService, TrendBlocks) {
    // 250 limps: one vpip and pfr block from the newest 200 hands; no three-bet opportunity.
    std::vector<ParsedHand> limps;
    for (int i = 0; i < 250; ++i) {
        auto builder = sixMax(Position::btn);
        builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::call, 1).at(i);
        limps.push_back(builder.build());
    }
    const auto limpTrends = StatsService::statTrends(limps);
    // 250 / 200 leaves one full block; the 50 hands left over make no partial block. The second
    // member is the block size, which is reported even when there are no rates, as for threeBet
    // below.
    EXPECT_EQ(limpTrends.at(PlayerStatKind::vpip), (PlayerStatTrend{{100}, 200}));
    EXPECT_EQ(limpTrends.at(PlayerStatKind::pfr), (PlayerStatTrend{{0}, 200}));
    EXPECT_EQ(limpTrends.at(PlayerStatKind::threeBet), (PlayerStatTrend{{}, 100}));

    // 1,000 continuation-bet chances: 12 blocks of 50 from the newest 600; the newest 50 bet.
    std::vector<ParsedHand> cbets;
    for (int i = 0; i < 1000; ++i) {
        auto builder = sixMax(Position::btn);
        builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 3);
        builder.pre("Sb", A::fold).pre("Bb", A::call, 2).flop("Bb", A::check);
        builder.flop("Hero", i >= 950 ? A::bet : A::check, i >= 950 ? std::optional<double>(3) : std::nullopt).at(i);
        cbets.push_back(builder.build());
    }
    const auto cbetTrend = StatsService::statTrends(cbets).at(PlayerStatKind::cbet);
    // 1,000 / 50 would make 20 blocks, but a trend keeps at most 12, so hands 0 to 399 drop out.
    ASSERT_EQ(cbetTrend.rates.size(), 12u);
    EXPECT_EQ(cbetTrend.opportunitiesPerBlock, 50);
    // Rates run from oldest to newest: the last block holds hands 950 to 999, all bets, and the
    // first holds 400 to 449, all checks.
    EXPECT_EQ(cbetTrend.rates.back(), 100);
    EXPECT_EQ(cbetTrend.rates.front(), 0);
}

// A reader that feeds hands newest first may pass over older hands only while they cannot change
// a trend: once a statistic's twelve blocks are closed its counts no longer matter, but any count
// of a statistic still open does, a hit without an opportunity included.
TEST(StatsService, TrendCounterSaysWhenOlderHandsStillMatter) {
    StatsService::TrendCounter counter;
    PlayerStatOpportunityCounts preflop;
    preflop.totalHands = 1;
    preflop.preflopDecisionHands = 1;
    preflop.vpipHands = 1;
    // Twelve blocks of 200 decisions close both vpip and pfr. Pfr closes without a single raise
    // because blocks fill by opportunities, not by hits. The other statistics got no opportunities
    // and stay open, so the counter is not complete.
    for (int hand = 0; hand < 12 * 200; ++hand) counter.add(preflop);
    EXPECT_FALSE(counter.complete());

    PlayerStatOpportunityCounts threeBetHit;
    threeBetHit.threeBetHands = 1;
    PlayerStatOpportunityCounts flop;
    flop.flopsSeen = 3;
    const struct {
        const char* name;
        PlayerStatOpportunityCounts counts;
        bool changes;
    } cases[] = {
        {"only closed statistics", PlayerStatOpportunityCounts(5, 5, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0), false},
        {"nothing at all", PlayerStatOpportunityCounts{}, false},
        {"an open statistic's opportunities", flop, true},
        {"an open statistic's hit alone", threeBetHit, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(counter.wouldChange(testCase.counts), testCase.changes);
    }
    // Adding hand by hand must end in the same trends as handing over all counts at once, and the
    // wouldChange questions asked in between must have left no trace.
    EXPECT_EQ(counter.trends(), StatsService::statTrendsOfCounts(std::vector(12 * 200, preflop)));
}

} // namespace
} // namespace oxa
