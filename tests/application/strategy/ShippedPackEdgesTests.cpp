// The plays the shipped cash pack accepts where a strong coach accepts more than one, and the
// depths and opens it answers at all.

#include "application/strategy/ShippedPolicyPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace oxa::testing {
namespace {

using enum ActionType;
using P = Position;
constexpr auto sixMax = GradingPlayers::shortHanded;
constexpr auto fullRing = GradingPlayers::fullRing;
constexpr auto headsUp = GradingPlayers::headsUp;

// Every play the cash pack accepts for a hand in a spot, in a set; empty without an answer.
std::set<ActionType> plays(const PreflopStrategySpot& spot, const std::string& hand) {
    const auto accepted = acceptedPlays(GameFormat::cash, spot, *StrategyHandRange::parse(hand).hands().begin());
    return {accepted.begin(), accepted.end()};
}

PreflopStrategySpot open(P hero, GradingPlayers players = sixMax) { return firstIn(hero, players, 100, false); }
PreflopStrategySpot facingOpen(P hero, P opener, double openBB, GradingPlayers players = sixMax) {
    return facing(hero, opener, openBB, players, 100, false);
}

TEST(ShippedPackEdges, HandsAStrongCoachPlaysEitherWayAreAnsweredWithBothPlays) {
    const struct {
        const char* spot;
        PreflopStrategySpot at;
        std::vector<std::string> hands;
        std::set<ActionType> accepted;
    } rows[] = {
        // The big blind three-bets as strong regulars do: the top of the range always from the
        // hijack on, at least at the edge against the early seats, and bluffs beside it.
        {"BB against a 3bb UTG open", facingOpen(P::bb, P::utg, 3), {"KK", "AA"}, {raise}},
        {"BB against a 3bb UTG open", facingOpen(P::bb, P::utg, 3), {"QQ", "JJ", "AKs", "AKo"}, {call, raise}},
        {"BB against a 3bb hijack open", facingOpen(P::bb, P::hj, 3), {"QQ", "KK", "AKs", "AKo"}, {raise}},
        {"BB against a 3bb hijack open", facingOpen(P::bb, P::hj, 3), {"JJ", "AQs", "AQo"}, {call, raise}},
        {"BB against a 4.5bb full-ring UTG open", facingOpen(P::bb, P::utg, 4.5, fullRing), {"QQ", "AKo"},
         {call, raise}},
        {"BB against a 3bb button open", facingOpen(P::bb, P::btn, 3), {"QQ", "KK", "AKo", "AKs", "AQs", "A5s"}, {raise}},
        {"BB against a 3bb button open", facingOpen(P::bb, P::btn, 3), {"99", "TT", "JJ", "AJs", "AQo"},
         {call, raise}},
        {"BB against a 3bb button open", facingOpen(P::bb, P::btn, 3), {"A2s", "54s", "65s", "76s"}, {call, raise}},
        {"BB against a 3bb cutoff open", facingOpen(P::bb, P::co, 3), {"99", "AQo", "A5s"}, {call, raise}},
        {"BB against a 3bb small blind open", facingOpen(P::bb, P::sb, 3), {"TT", "65s"}, {call, raise}},
        {"BB against a 3bb small blind open", facingOpen(P::bb, P::sb, 3), {"AJs", "A4s"}, {raise}},
        {"BB heads-up against a 3bb open", facingOpen(P::bb, P::btn, 3, headsUp), {"88", "AQo", "AJo", "QJo"},
         {call, raise}},
        // Flats and three-bets in position, each priced against its opener's range.
        {"CO against a hijack open", facingOpen(P::co, P::hj, 2.5), {"AQo"}, {call, raise}},
        {"CO against a hijack open", facingOpen(P::co, P::hj, 2.5), {"KQo", "A9o"}, {call}},
        {"CO against a 3bb hijack open", facingOpen(P::co, P::hj, 3), {"KQo"}, {call}},
        {"HJ against a middle open", facingOpen(P::hj, P::mp1, 2.5, fullRing), {"ATs"}, {call}},
        {"CO against a middle open", facingOpen(P::co, P::mp1, 2.5, fullRing), {"ATo", "A9s", "A8s"}, {call}},
        {"BTN against a cutoff open", facingOpen(P::btn, P::co, 2.5), {"AQo", "AJo"}, {call, raise}},
        {"BTN against a cutoff open", facingOpen(P::btn, P::co, 2.5), {"99", "ATo", "A9o", "A7o"}, {call}},
        {"BTN against a cutoff open", facingOpen(P::btn, P::co, 2.5), {"33", "A6o"}, {call, fold}},
        {"BTN against a hijack open", facingOpen(P::btn, P::hj, 2.5), {"99", "AJo", "ATo"}, {call}},
        {"SB against a button open", facingOpen(P::sb, P::btn, 2.5), {"K9o"}, {fold, raise}},
        {"SB against a button open", facingOpen(P::sb, P::btn, 2.5), {"KJo", "KQo", "ATo", "A9o"}, {raise}},
        // First in: standard opens always open; the small blind folds the bottom against a big
        // blind that three-bets it.
        {"UTG six-handed first in", open(P::utg), {"22", "K8s", "K7s", "98s"}, {fold, raise}},
        {"UTG six-handed first in", open(P::utg), {"K6s", "K5s", "T8s"}, {fold}},
        {"HJ first in", open(P::hj), {"KJo", "ATo", "A2s", "98s"}, {raise}},
        {"HJ first in", open(P::hj), {"K6s", "K5s"}, {fold, raise}},
        {"CO first in", open(P::co), {"KTo", "QTo", "JTo"}, {raise}},
        {"SB first in", open(P::sb), {"K6o", "K5o", "Q8o", "J9o", "T9o"}, {fold, raise}},
        {"SB first in", open(P::sb), {"J2o", "T4o", "95o", "85o", "Q3o"}, {fold}},
        {"SB first in, a full ring", open(P::sb, fullRing), {"K6o", "K5o", "Q8o", "J9o", "T9o"}, {fold, raise}},
        {"heads-up button first in", open(P::btn, headsUp), {"86o", "75o", "64o", "54o"}, {fold, raise}},
    };
    for (const auto& row : rows)
        for (const std::string& hand : row.hands) EXPECT_EQ(plays(row.at, hand), row.accepted) << row.spot << ": " << hand;
}

// A cash row answers the depths it is written for, 60 to 150 big blinds effective, and a spot
// outside them is answered by no row (the calls facing an all-in keep depths of their own); a
// facing-open row answers opens of up to 5 big blinds.
TEST(ShippedPackEdges, ACashSpotOutsideTheRowsDepthsOrFacingABiggerOpenGetsNoAnswer) {
    const auto at = [](PreflopStrategySpot spot, double effectiveBB) {
        spot.heroStackBB = spot.effectiveStackBB = effectiveBB;
        return spot;
    };
    PreflopStrategySpot threeBet = facing(P::btn, P::bb, 9, sixMax, 100, false);
    threeBet.kind = DecisionOpportunityKind::facingThreeBetAfterOpen;
    const struct {
        const char* name;
        PreflopStrategySpot spot;
    } spots[] = {
        {"SB first in", open(P::sb)},
        {"heads-up button first in", open(P::btn, headsUp)},
        {"BB against a button open", facingOpen(P::bb, P::btn, 2.5)},
        {"SB against a cutoff open", facingOpen(P::sb, P::co, 3)},
        {"BTN facing a three-bet", threeBet},
    };
    for (const auto& [name, spot] : spots)
        for (const char* hand : {"AA", "72o", "T9s"}) {
            EXPECT_TRUE(plays(at(spot, 59.9), hand).empty()) << name << " at 59.9bb with " << hand;
            EXPECT_FALSE(plays(at(spot, 60), hand).empty()) << name << " at 60bb with " << hand;
            EXPECT_FALSE(plays(at(spot, 149.9), hand).empty()) << name << " at 149.9bb with " << hand;
            EXPECT_TRUE(plays(at(spot, 150), hand).empty()) << name << " at 150bb with " << hand;
        }
    for (const char* hand : {"AA", "72o", "T9s"}) {
        EXPECT_FALSE(plays(facingOpen(P::bb, P::btn, 5), hand).empty()) << hand;
        EXPECT_TRUE(plays(facingOpen(P::bb, P::btn, 5.01), hand).empty()) << hand;
        EXPECT_TRUE(plays(facingOpen(P::co, P::hj, 6), hand).empty()) << hand;
    }
    // Facing a shove 200 big blinds deep, beyond every call row's window, aces still call.
    EXPECT_EQ(plays(facing(P::bb, P::btn, 200, sixMax, 200, false, true), "AA"), (std::set{call}));
}

// Openings widen seat by seat at each table size: a hand one seat always opens, every later seat
// up to the button always opens, and a hand at one seat's edge is at least at every later seat's.
// The small blind is outside the chain: it opens against the big blind alone.
TEST(ShippedPackEdges, EveryOpeningRowHoldsTheOneBeforeIt) {
    const struct {
        GradingPlayers players;
        std::vector<P> seats;
    } tables[] = {
        {sixMax, {P::utg, P::hj, P::co, P::btn}},
        {fullRing, {P::utg, P::utg1, P::mp, P::mp1, P::hj, P::co, P::btn}},
    };
    for (const auto& [players, seats] : tables)
        for (size_t i = 0; i + 1 < seats.size(); ++i)
            for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
                const auto earlier = plays(open(seats[i], players), hand.description());
                const auto later = plays(open(seats[i + 1], players), hand.description());
                const std::string where = hand.description() + " from " + std::string(displayName(seats[i])) + " to " +
                                          std::string(displayName(seats[i + 1])) + " " + std::string(rawValue(players));
                if (earlier == std::set{raise}) {
                    EXPECT_EQ(later, std::set{raise}) << where;
                }
                if (earlier.contains(raise)) {
                    EXPECT_TRUE(later.contains(raise)) << where;
                }
            }
}

} // namespace
} // namespace oxa::testing
