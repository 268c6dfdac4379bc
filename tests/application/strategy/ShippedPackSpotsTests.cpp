// The shipped packs' answers in the spots a player meets, held to equity against the range the
// opener plays: a hand well ahead of an opening range continues, a call facing a shove depends
// on the seat that shoved and on the depth, and the big blind defends fewer hands the bigger the
// open.

#include "application/strategy/HandEquity.h"
#include "application/strategy/ShippedPolicyPacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::testing {
namespace {

std::optional<ActionType> answer(GameFormat format, const PreflopStrategySpot& spot, const char* hand) {
    return shippedPacks().recommendedAction(policyIdOf(format), "", format, spot, *StrategyHandRange::parse(hand).hands().begin());
}

int handsPlayed(GameFormat format, const PreflopStrategySpot& spot, std::initializer_list<ActionType> actions) {
    int count = 0;
    for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
        const auto action = shippedPacks().recommendedAction(policyIdOf(format), "", format, spot, hand);
        if (action && std::find(actions.begin(), actions.end(), *action) != actions.end()) ++count;
    }
    return count;
}

// Facing a single open, a hand that wins more than half the time against the opener's whole
// opening range is worth continuing with: folding it gives up the blinds' dead money and a
// hand ahead of the raiser.
TEST(ShippedPacks, AHandAheadOfTheOpeningRangeContinues) {
    using P = Position;
    const auto sixMax = GradingPlayers::shortHanded;
    const auto fullRing = GradingPlayers::fullRing;
    struct Row {
        const char* hand;
        P hero;
        P opener;
        GradingPlayers players;
        ActionType expected;
    };
    const std::vector<Row> rows{
        {"88", P::sb, P::co, sixMax, ActionType::raise},        // 57 % against the cutoff's opens
        {"99", P::sb, P::hj, sixMax, ActionType::raise},        // 59 % against the hijack's
        {"A9o", P::sb, P::btn, sixMax, ActionType::raise},      // 55 % against the button's
        {"AQo", P::hj, P::utg, sixMax, ActionType::call},       // 53 % against under the gun's
        {"AQo", P::hj, P::mp, fullRing, ActionType::call},      // 53 % against the middle seat's
        {"AQs", P::btn, P::mp, fullRing, ActionType::raise},    // 55 %: a three-bet for value
    };
    for (const Row& row : rows) {
        const StrategyHandRange opens =
            rangeThePacksPlay(shippedPacks(), GameFormat::cash, firstIn(row.opener, row.players, 100, false), ActionType::raise);
        const double equity = equityOf(*StrategyHandRange::parse(row.hand).hands().begin(), opens, 40000).equity;
        EXPECT_GT(equity, 0.52) << row.hand << " against " << displayName(row.opener);
        EXPECT_EQ(answer(GameFormat::cash, facing(row.hero, row.opener, 2.5, row.players, 100, false), row.hand),
                  row.expected)
            << row.hand << " in " << displayName(row.hero) << " against " << displayName(row.opener);
    }

    // Every seat against every earlier opener, six-max and full ring: no hand with 55 % or more
    // against the opener's range folds.
    for (const auto& [players, seats] :
         std::vector<std::pair<GradingPlayers, std::vector<P>>>{
             {sixMax, {P::utg, P::hj, P::co, P::btn, P::sb, P::bb}},
             {fullRing, {P::utg, P::utg1, P::mp, P::mp1, P::hj, P::co, P::btn, P::sb, P::bb}}}) {
        for (size_t o = 0; o + 1 < seats.size(); ++o) {
            const StrategyHandRange opens =
                rangeThePacksPlay(shippedPacks(), GameFormat::cash, firstIn(seats[o], players, 100, false), ActionType::raise);
            for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
                const double equity = AllInEquity(combinationsOf(hand), opens).aroundThreshold(0.55, 40000).equity;
                if (equity < 0.56) continue;
                for (size_t h = o + 1; h < seats.size(); ++h) {
                    const auto action = shippedPacks().recommendedAction(
                        "preflop_cash_baseline", "", GameFormat::cash,
                        facing(seats[h], seats[o], 2.5, players, 100, false), hand);
                    EXPECT_TRUE(action && *action != ActionType::fold)
                        << hand.description() << " (" << equity << ") in " << displayName(seats[h]) << " against "
                        << displayName(seats[o]);
                }
            }
        }
    }
}

// The range a shove comes from depends on the seat it comes from and the depth: the big blind
// calls the button's shove of 45 big blinds with jacks and ace-queen, and an early seat's only
// with the top of it; deeper, the shoves and the calls narrow.
TEST(ShippedPacks, CallsFacingAShoveDependOnTheSeatAndTheDepth) {
    using P = Position;
    struct Row {
        const char* hand;
        P shover;
        double stackBB;
        ActionType expected;
    };
    const std::vector<Row> rows{
        {"JJ", P::btn, 45, ActionType::call},   {"AQo", P::btn, 45, ActionType::call},
        {"A9o", P::btn, 15, ActionType::call},  {"55", P::btn, 15, ActionType::call},
        {"JJ", P::utg, 45, ActionType::call},   {"AQo", P::utg, 45, ActionType::fold},
        {"A9o", P::utg, 15, ActionType::fold},  {"55", P::utg, 15, ActionType::fold},
        {"TT", P::co, 45, ActionType::call},    {"A9o", P::co, 45, ActionType::fold},
        // A hundred big blinds deep an open-shove is the top of a range: queens call an early
        // seat's, ace-king folds to it, and the later the seat the more hands call.
        {"QQ", P::utg, 100, ActionType::call},  {"AKo", P::utg, 100, ActionType::fold},
        {"JJ", P::co, 100, ActionType::call},   {"TT", P::btn, 100, ActionType::call},
        {"99", P::btn, 100, ActionType::fold},
    };
    for (const Row& row : rows)
        EXPECT_EQ(answer(GameFormat::cash,
                         facing(P::bb, row.shover, row.stackBB, GradingPlayers::shortHanded, row.stackBB, false, true),
                         row.hand),
                  row.expected)
            << row.hand << " against " << displayName(row.shover) << " at " << row.stackBB;
}

// Facing a min-raise in a tournament, the shorter the stack the more hands re-shove: the dead
// money is a bigger share of it. From 15 big blinds a hand that plays well in position flats.
TEST(ShippedPacks, TheReShoveRangeWidensAsTheStackShortens) {
    const auto spotAt = [](double stackBB) {
        return facing(Position::btn, Position::co, 2, GradingPlayers::fullRing, stackBB, true);
    };
    const int at8 = handsPlayed(GameFormat::tournament, spotAt(8), {ActionType::allIn});
    const int at12 = handsPlayed(GameFormat::tournament, spotAt(12), {ActionType::allIn});
    const int at22 = handsPlayed(GameFormat::tournament, spotAt(22), {ActionType::allIn});
    EXPECT_GT(at8, at12);
    EXPECT_GT(at12, at22);
    for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
        if (shippedPacks().recommendedAction("preflop_mtt_baseline", "", GameFormat::tournament, spotAt(22), hand) ==
            ActionType::allIn) {
            EXPECT_EQ(shippedPacks().recommendedAction("preflop_mtt_baseline", "", GameFormat::tournament, spotAt(8), hand),
                      ActionType::allIn)
                << hand.description();
        }
    }
    EXPECT_EQ(answer(GameFormat::tournament, spotAt(22), "K9s"), ActionType::call);
    EXPECT_EQ(answer(GameFormat::tournament, spotAt(8), "K9s"), ActionType::allIn);
    // Out of position in the small blind there is no flat: re-shove or fold.
    EXPECT_EQ(answer(GameFormat::tournament, facing(Position::sb, Position::co, 2, GradingPlayers::fullRing, 22, true),
                     "K9s"),
              ActionType::fold);
}

// The big blind's price worsens with the open's size (calling 1.5 to win 5.5 at 2.5x, 4 to win
// 10.5 at 5x): it defends fewer hands, and each hand it still calls with wins more than the
// price against the opener's range. An open larger than 5 big blinds is answered by no row.
TEST(ShippedPacks, TheBigBlindDefendsFewerHandsAgainstABiggerOpen) {
    const GradingPlayers sixMax = GradingPlayers::shortHanded;
    const auto cashOpen = [&](double size) { return facing(Position::bb, Position::btn, size, sixMax, 100, false); };
    const std::initializer_list<ActionType> defends{ActionType::call, ActionType::raise, ActionType::allIn};
    const int at25 = handsPlayed(GameFormat::cash, cashOpen(2.5), defends);
    const int at4 = handsPlayed(GameFormat::cash, cashOpen(4), defends);
    const int at5 = handsPlayed(GameFormat::cash, cashOpen(5), defends);
    EXPECT_GT(at25, at4);
    EXPECT_GT(at4, at5);
    EXPECT_GT(at5, 0);
    const StrategyHandRange buttonOpens =
        rangeThePacksPlay(shippedPacks(), GameFormat::cash, firstIn(Position::btn, sixMax, 100, false), ActionType::raise);
    const double price = potOdds(4, 6.5);
    for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
        if (shippedPacks().recommendedAction("preflop_cash_baseline", "", GameFormat::cash, cashOpen(5), hand) ==
            ActionType::call) {
            EXPECT_GT(AllInEquity(combinationsOf(hand), buttonOpens).run(20000).equity, price + 0.05)
                << hand.description();
        }
        EXPECT_FALSE(shippedPacks().recommendedAction("preflop_cash_baseline", "", GameFormat::cash, cashOpen(5.01), hand))
            << hand.description() << " is answered facing an open above 5 big blinds";
    }
    // The same hand the chart defends against a standard open folds against a big one.
    EXPECT_EQ(answer(GameFormat::cash, cashOpen(2.5), "K4s"), ActionType::call);
    EXPECT_EQ(answer(GameFormat::cash, cashOpen(5), "K4s"), ActionType::fold);

    const auto tournamentOpen = [&](double size) {
        return facing(Position::bb, Position::btn, size, GradingPlayers::fullRing, 40, true);
    };
    EXPECT_GT(handsPlayed(GameFormat::tournament, tournamentOpen(2.2), defends),
              handsPlayed(GameFormat::tournament, tournamentOpen(5), defends));
    // At 15 big blinds a big open is answered by a shove or a fold.
    EXPECT_EQ(handsPlayed(GameFormat::tournament,
                          facing(Position::bb, Position::btn, 4, GradingPlayers::fullRing, 15, true),
                          {ActionType::call}),
              0);
}

// A fold's reason says "weak hands" only of weak hands; no fold row calls a strong hand weak.
TEST(ShippedPacks, NoFoldCallsAStrongHandWeak) {
    const StrategyHandRange strong = StrategyHandRange::parse("TT+, AQs+, AQo+");
    for (const StrategyPolicyPack& pack : shippedPacks().packs()) {
        for (const StrategyPolicyRow& row : pack.rows) {
            if (row.recommendedAction == ActionType::fold &&
                std::ranges::find(row.reasonCodes, StrategyReasonCode::clearFold) != row.reasonCodes.end()) {
                EXPECT_FALSE(row.parsedRange->overlaps(strong)) << row.id;
            }
        }
    }
}

} // namespace
} // namespace oxa::testing
