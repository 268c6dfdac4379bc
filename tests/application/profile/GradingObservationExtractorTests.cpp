/*
 * Checks how poker hands become grading statistics, each kept as events out of opportunities under
 * a context such as format, stack depth or seat. Hands are scripted action by action with a
 * builder, sometimes altered after building, and then run through one shared extractor. The same
 * list of scripted hands serves the single-hand, reversed-order, long-list and leak-measurer
 * tests, so a change to it reaches all four. The later tests take the parts of that result on
 * their own: the hand's context, flop position, what counts as a steal-sized open, and the
 * continuation bet a hero faces.
 */
#include "application/profile/GradingObservationExtractor.h"

#include "application/leakanalysis/LeakMeasurer.h"

#include "../analysis/AnalysisHandBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace oxa {
namespace {

using testing::AnalysisHandBuilder;
using testing::sixMax;
using A = ActionType;
using S = GradingStat;

// The floor itself is already high stakes: in the context test a big blind of 2 grades as high,
// while 1.99 stays low.
constexpr double highStakesFloor = 2;
// The limit is inclusive and counted in big blinds: an open to 250 at a big blind of 100 is
// exactly 2.5 and still a steal, while 2.6 is not. It binds tournament hands only.
constexpr double stealMaxOpenBB = 2.5;

// Sets just the two policy values these tests depend on; everything else in the rulebook keeps its
// default. The parameter lets the steal-size test move the limit from row to row.
GradingRulebook rulebook(double stealMax = stealMaxOpenBB) {
    GradingRulebook book;
    book.policy.stakes.highFromBigBlind = highStakesFloor;
    book.policy.populations.tournamentStealMaxOpenBB = stealMax;
    return book;
}

// Shared by nearly all tests here. It is const and the counts go into a tally that the caller
// owns, so one test's hands do not show up in another's result.
const GradingObservationExtractor extractor{rulebook()};

// The hand context of a cash six-max hand at a big blind of 1.
GradingContext cashHand() {
    // The stakes are low because a big blind of 1 lies under the floor of 2. Position and opener
    // stay unset, which is what statistics not split by seat expect.
    GradingContext context;
    context.format = GameFormat::cash;
    context.players = GradingPlayers::shortHanded;
    context.stakes = GradingStakes::low;
    return context;
}

// Used for the first-in raise and entry statistics, which are split by the hero's own seat. The
// context comes in by value, so the caller's base context stays as it was.
GradingContext seat(Position position, GradingContext context = cashHand()) {
    context.position = position;
    return context;
}

// Used for the fold-to-steal statistics, which are split by the raiser's seat and not by the
// hero's. A big blind folding to the button is therefore filed under the button.
GradingContext opener(Position position, GradingContext context = cashHand()) {
    context.opener = position;
    return context;
}

// The hand context of the tournament hands below: the hero covers 30 big blinds, no ante.
GradingContext tournamentHand(GradingStack stack = GradingStack::mid) {
    // Stakes are left at their default here, unlike in the cash context, so a tournament hand
    // graded by stakes would no longer compare equal. The default stack of mid belongs to the
    // hero's 30 big blinds.
    GradingContext context;
    context.format = GameFormat::tournament;
    context.players = GradingPlayers::shortHanded;
    context.stack = stack;
    context.ante = false;
    return context;
}

// A six-max hand turned into a tournament hand: the hero holds 30 big blinds, the button 15,
// everyone else 100.
ParsedHand tournament(ParsedHand hand) {
    // Works on a finished hand and overwrites every starting stack, so any special stack a test
    // wants must be set after this call.
    hand.gameFormat = GameFormat::tournament;
    for (HandPlayer& player : hand.players) {
        // The hero is tested before the button, so a hero on the button would get 30 and not 15.
        // The button's 15 is what makes a stack measured against a button opener differ from the
        // hero's own 30.
        player.startingStack = player.username == hand.heroUsername ? 30 : player.position == Position::btn ? 15 : 100;
        // Turns big blinds into chips. At a big blind of 100 the hero would hold 3000. A test that
        // wants a zero big blind must clear it afterwards, or all stacks become zero too.
        player.startingStack *= hand.blinds.big;
    }
    return hand;
}

// One line per statistic and context, sorted, so a failure shows exactly what differs.
std::string describe(const GradingTally& tally) {
    // Each line reads as statistic, context as JSON, then events/opportunities, so a missing or
    // extra context shows up as one differing line in the test output.
    std::vector<std::string> lines;
    for (const auto& [stat, contexts] : tally.counts)
        for (const auto& [context, count] : contexts) {
            const Json json = context;
            lines.push_back(std::string(rawValue(stat)) + " " + json.dump() + " " + std::to_string(count.events) + "/" +
                            std::to_string(count.opportunities));
        }
    // Without the sort, two equal tallies that keep their contexts in a different order would give
    // different texts and fail the comparison.
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// For most statistics the two numbers are how often it happened and how often it could have. The
// aggression factor is the exception: bets and raises go first and calls second, so one raise and
// two calls are written 1, 2, and a lone bet is 1, 0.
struct Expected {
    S stat;
    GradingContext context;
    double events;
    double opportunities;
};

// The expected list must be complete. The whole tally is compared, so a statistic left out of the
// list is a claim that the hand records nothing for it.
struct TallyCase {
    std::string name;
    ParsedHand hand;
    std::vector<Expected> expected;
};

// Some totals in the order test rest on what this list holds: exactly one hand without a hero
// preflop action, two formats, and two cash hands in which the big blind folds to a button steal.
// Adding a case that touches these means adjusting those numbers as well.
std::vector<TallyCase> tallyCases() {
    std::vector<TallyCase> cases;
    const GradingContext hand = cashHand();
    {
        // Everyone folds to the hero, who has no preflop action at all, so not even a VPIP chance
        // is counted.
        auto b = sixMax(Position::bb);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::fold).pre("Sb", A::fold);
        cases.push_back({"a walk in the big blind records nothing", b.finalStreet(Street::preflop).build(), {}});
    }
    {
        // In these scripts a raise carries the total it goes to and a call only the chips added,
        // so the small blind limps with 0.5. Checking behind is no voluntary money and gives 0 of
        // 1 for VPIP. Having played the flop opens a showdown chance, and checks leave no
        // aggression entry.
        auto b = sixMax(Position::bb);
        b.pre("Utg", A::call, 1).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::fold).pre("Sb", A::call, 0.5);
        b.pre("Hero", A::check).flop("Sb", A::check).flop("Hero", A::check).flop("Utg", A::check);
        cases.push_back({"the big blind checks behind limpers",
                         b.finalStreet(Street::turn).build(),
                         {{S::vpip, hand, 0, 1}, {S::pfr, hand, 0, 1}, {S::wentToShowdown, hand, 0, 1}}});
    }
    {
        // Differs from the walk only by the hero's listed check, and that one action is enough to
        // count a VPIP and a PFR chance. The big blind has already paid, so being first in there
        // is not an entry decision.
        auto b = sixMax(Position::bb);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::fold).pre("Sb", A::fold);
        b.pre("Hero", A::check);
        cases.push_back({"first in from the big blind records no first-in statistic",
                         b.finalStreet(Street::preflop).build(),
                         {{S::vpip, hand, 0, 1}, {S::pfr, hand, 0, 1}}});
    }
    {
        // The small blind counts as a steal seat. There is no limp entry, not even 0 of 1, since
        // the limp statistic leaves this seat out.
        auto b = sixMax(Position::sb);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::fold).pre("Hero", A::raise, 3);
        b.pre("Bb", A::fold);
        cases.push_back({"a first-in raise from the small blind is a steal but no limp chance",
                         b.finalStreet(Street::preflop).build(),
                         {{S::vpip, hand, 1, 1},
                          {S::pfr, hand, 1, 1},
                          {S::firstInRaise, seat(Position::sb), 1, 1},
                          {S::firstInEntry, seat(Position::sb), 1, 1},
                          {S::stealAttempt, hand, 1, 1}}});
    }
    {
        // A limp is an entry but not a raise, hence 1 of 1 beside 0 of 1. The hijack is no steal
        // seat, so no steal chance appears. The final street is the flop, yet without any listed
        // flop action no showdown chance is expected.
        auto b = sixMax(Position::hj);
        b.pre("Utg", A::fold).pre("Hero", A::call, 1).pre("Co", A::fold).pre("Btn", A::fold).pre("Sb", A::fold);
        b.pre("Bb", A::check);
        cases.push_back({"a first-in limp from the hijack",
                         b.finalStreet(Street::flop).build(),
                         {{S::vpip, hand, 1, 1},
                          {S::pfr, hand, 0, 1},
                          {S::firstInRaise, seat(Position::hj), 0, 1},
                          {S::firstInEntry, seat(Position::hj), 1, 1},
                          {S::firstInLimp, hand, 1, 1}}});
    }
    {
        // The aggression factor is 1, 0 although the hero also raised preflop: only the flop bet
        // counts. The big blind acts first on the flop and is the only opponent left, so the bet
        // goes to the in-position split as well as the overall one.
        auto b = sixMax(Position::btn);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 2.5).pre("Sb", A::fold);
        b.pre("Bb", A::call, 1.5).flop("Bb", A::check).flop("Hero", A::bet, 3).flop("Bb", A::fold);
        cases.push_back({"a button steal and a continuation bet in position",
                         b.finalStreet(Street::flop).build(),
                         {{S::vpip, hand, 1, 1},
                          {S::pfr, hand, 1, 1},
                          {S::firstInRaise, seat(Position::btn), 1, 1},
                          {S::firstInEntry, seat(Position::btn), 1, 1},
                          {S::firstInLimp, hand, 0, 1},
                          {S::stealAttempt, hand, 1, 1},
                          {S::aggressionFactor, hand, 1, 0},
                          {S::flopCBet, hand, 1, 1},
                          {S::flopCBetInPosition, hand, 1, 1},
                          {S::wentToShowdown, hand, 0, 1}}});
    }
    {
        // Checking as the preflop raiser is a missed chance, 0 of 1, both overall and out of
        // position, because the button still acts behind. The fold to the button's bet is neither
        // aggression nor a call, and it is no fold to a continuation bet since the button did not
        // raise preflop.
        auto b = sixMax(Position::co);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Hero", A::raise, 2.5).pre("Btn", A::call, 2.5);
        b.pre("Sb", A::fold).pre("Bb", A::fold).flop("Hero", A::check).flop("Btn", A::bet, 3).flop("Hero", A::fold);
        cases.push_back({"a checked continuation-bet chance out of position",
                         b.finalStreet(Street::flop).build(),
                         {{S::vpip, hand, 1, 1},
                          {S::pfr, hand, 1, 1},
                          {S::firstInRaise, seat(Position::co), 1, 1},
                          {S::firstInEntry, seat(Position::co), 1, 1},
                          {S::firstInLimp, hand, 0, 1},
                          {S::stealAttempt, hand, 1, 1},
                          {S::flopCBet, hand, 0, 1},
                          {S::flopCBetOutOfPosition, hand, 0, 1},
                          {S::wentToShowdown, hand, 0, 1}}});
    }
    {
        // Only two players see the flop, so the second preflop raise is what keeps the position
        // split out. The hero was not first in, so the first-in and steal entries are missing too.
        // The opener's call of 6 tops his 3 up to 9.
        auto b = sixMax(Position::btn);
        b.pre("Utg", A::raise, 3).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 9).pre("Sb", A::fold);
        b.pre("Bb", A::fold).pre("Utg", A::call, 6).flop("Utg", A::check).flop("Hero", A::bet, 10).flop("Utg", A::fold);
        cases.push_back({"a continuation bet in a three-bet pot has no position split",
                         b.finalStreet(Street::flop).build(),
                         {{S::vpip, hand, 1, 1},
                          {S::pfr, hand, 1, 1},
                          {S::threeBet, hand, 1, 1},
                          {S::aggressionFactor, hand, 1, 0},
                          {S::flopCBet, hand, 1, 1},
                          {S::wentToShowdown, hand, 0, 1}}});
    }
    {
        // Here the pot is raised only once, but two opponents see the flop, and that alone rules
        // out the position split. The limper in front also means the hero's raise is neither first
        // in nor a steal.
        auto b = sixMax(Position::btn);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::call, 1).pre("Hero", A::raise, 4).pre("Sb", A::fold);
        b.pre("Bb", A::call, 3).pre("Co", A::call, 3).flop("Bb", A::check).flop("Co", A::check);
        b.flop("Hero", A::bet, 6).flop("Bb", A::fold).flop("Co", A::fold);
        cases.push_back({"a continuation bet into two players has no position split",
                         b.finalStreet(Street::flop).build(),
                         {{S::vpip, hand, 1, 1},
                          {S::pfr, hand, 1, 1},
                          {S::aggressionFactor, hand, 1, 0},
                          {S::flopCBet, hand, 1, 1},
                          {S::wentToShowdown, hand, 0, 1}}});
    }
    {
        // The cut-off's open would be a steal by seat, but the button's call in between takes away
        // the fold-to-steal chance. The three-bet chance stays.
        auto b = sixMax(Position::bb);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::raise, 2.5).pre("Btn", A::call, 2.5).pre("Sb", A::fold);
        b.pre("Hero", A::fold);
        cases.push_back({"a raise with a caller in is a three-bet chance but no steal",
                         b.finalStreet(Street::flop).build(),
                         {{S::vpip, hand, 0, 1}, {S::pfr, hand, 0, 1}, {S::threeBet, hand, 0, 1}}});
    }
    {
        // One of the two cash hands filed under a button opener; the order test counts on both.
        auto b = sixMax(Position::bb);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::raise, 2.5).pre("Sb", A::fold);
        b.pre("Hero", A::fold);
        cases.push_back({"the big blind folds to a button steal",
                         b.finalStreet(Street::preflop).build(),
                         {{S::vpip, hand, 0, 1},
                          {S::pfr, hand, 0, 1},
                          {S::threeBet, hand, 0, 1},
                          {S::bigBlindFoldToSteal, opener(Position::btn), 1, 1}}});
    }
    {
        // Calling counts as VPIP and as 0 of 1 folds to the steal. The small blind was the last
        // preflop raiser, so the flop fold is 1 of 1 against a continuation bet.
        auto b = sixMax(Position::bb);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::fold).pre("Sb", A::raise, 3);
        b.pre("Hero", A::call, 2).flop("Sb", A::bet, 2).flop("Hero", A::fold);
        cases.push_back({"the big blind defends a small-blind steal and folds to the continuation bet",
                         b.finalStreet(Street::flop).build(),
                         {{S::vpip, hand, 1, 1},
                          {S::pfr, hand, 0, 1},
                          {S::threeBet, hand, 0, 1},
                          {S::bigBlindFoldToSteal, opener(Position::sb), 0, 1},
                          {S::foldToFlopCBet, hand, 1, 1},
                          {S::wentToShowdown, hand, 0, 1}}});
    }
    {
        // The small blind has its own fold-to-steal statistic, again filed under the opener's
        // seat.
        auto b = sixMax(Position::sb);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::raise, 2.5).pre("Btn", A::fold).pre("Hero", A::fold);
        b.pre("Bb", A::fold);
        cases.push_back({"the small blind folds to a cut-off steal",
                         b.finalStreet(Street::preflop).build(),
                         {{S::vpip, hand, 0, 1},
                          {S::pfr, hand, 0, 1},
                          {S::threeBet, hand, 0, 1},
                          {S::smallBlindFoldToSteal, opener(Position::co), 1, 1}}});
    }
    {
        // Same shape as the button steal with the opener one seat before the cut-off, which is
        // enough to drop the fold-to-steal entry.
        auto b = sixMax(Position::bb);
        b.pre("Utg", A::fold).pre("Hj", A::raise, 2.5).pre("Co", A::fold).pre("Btn", A::fold).pre("Sb", A::fold);
        b.pre("Hero", A::fold);
        cases.push_back({"a hijack open is no steal",
                         b.finalStreet(Street::preflop).build(),
                         {{S::vpip, hand, 0, 1}, {S::pfr, hand, 0, 1}, {S::threeBet, hand, 0, 1}}});
    }
    {
        // Facing a three-bet is a separate statistic from making one: the hero opened an unraised
        // pot, so no three-bet chance is recorded for him.
        auto b = sixMax(Position::btn);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 2.5).pre("Sb", A::fold);
        b.pre("Bb", A::raise, 10).pre("Hero", A::fold);
        cases.push_back({"the opener folds to a three-bet",
                         b.finalStreet(Street::preflop).build(),
                         {{S::vpip, hand, 1, 1},
                          {S::pfr, hand, 1, 1},
                          {S::firstInRaise, seat(Position::btn), 1, 1},
                          {S::firstInEntry, seat(Position::btn), 1, 1},
                          {S::firstInLimp, hand, 0, 1},
                          {S::stealAttempt, hand, 1, 1},
                          {S::foldToThreeBet, hand, 1, 1}}});
    }
    {
        // Under the gun is no steal seat, so the steal entry is missing while the first-in ones
        // remain. Calling makes the fold to the three-bet 0 of 1.
        auto b = sixMax(Position::utg);
        b.pre("Hero", A::raise, 3).pre("Hj", A::fold).pre("Co", A::raise, 9).pre("Btn", A::fold).pre("Sb", A::fold);
        b.pre("Bb", A::fold).pre("Hero", A::call, 6);
        cases.push_back({"the opener calls a three-bet",
                         b.finalStreet(Street::flop).build(),
                         {{S::vpip, hand, 1, 1},
                          {S::pfr, hand, 1, 1},
                          {S::firstInRaise, seat(Position::utg), 1, 1},
                          {S::firstInEntry, seat(Position::utg), 1, 1},
                          {S::firstInLimp, hand, 0, 1},
                          {S::foldToThreeBet, hand, 0, 1}}});
    }
    {
        // With two bets and no call the second number of the aggression factor is 0, and the entry
        // must still be kept. No one raised preflop, so the flop bet is no continuation bet.
        auto b = sixMax(Position::bb);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::fold).pre("Sb", A::call, 0.5);
        b.pre("Hero", A::check).flop("Sb", A::check).flop("Hero", A::bet, 1).flop("Sb", A::call, 1);
        b.turn("Sb", A::check).turn("Hero", A::bet, 2).turn("Sb", A::fold);
        cases.push_back({"two postflop bets and no call",
                         b.finalStreet(Street::turn).build(),
                         {{S::vpip, hand, 0, 1},
                          {S::pfr, hand, 0, 1},
                          {S::aggressionFactor, hand, 2, 0},
                          {S::wentToShowdown, hand, 0, 1}}});
    }
    // The same hand played for both outcomes, differing only in the result. The loss of 51 is all
    // the hero put in: 3 + 4 + 24 + 20. Only the showdown win changes, from 1 of 1 to 0 of 1.
    for (const auto& [outcome, result, won] : {std::tuple{"won", 50.0, 1.0}, std::tuple{"lost", -51.0, 0.0}}) {
        auto b = sixMax(Position::co);
        b.pre("Utg", A::raise, 3).pre("Hj", A::fold).pre("Hero", A::call, 3).pre("Btn", A::fold).pre("Sb", A::fold);
        // Calling the flop and the river gives two calls and the turn raise one aggressive action,
        // so 1, 2. The preflop call is not among them.
        b.pre("Bb", A::fold).flop("Utg", A::bet, 4).flop("Hero", A::call, 4).turn("Utg", A::bet, 8);
        b.turn("Hero", A::raise, 24).turn("Utg", A::call, 16).river("Utg", A::bet, 20).river("Hero", A::call, 20);
        cases.push_back({std::string("calls, a turn raise and a showdown ") + outcome,
                         b.result(result).finalStreet(Street::showdown).build(),
                         {{S::vpip, hand, 1, 1},
                          {S::pfr, hand, 0, 1},
                          {S::threeBet, hand, 0, 1},
                          {S::aggressionFactor, hand, 1, 2},
                          {S::foldToFlopCBet, hand, 0, 1},
                          {S::wentToShowdown, hand, 1, 1},
                          {S::wonAtShowdown, hand, won, 1}}});
    }
    {
        // One hand can use two stack classes. The hero's 30 big blinds grade the general
        // statistics as mid, but against the button only 15 can be played for, so the fold to the
        // steal is filed under short.
        auto b = sixMax(Position::bb);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::raise, 2.5).pre("Sb", A::fold);
        b.pre("Hero", A::fold);
        cases.push_back({"a tournament steal of the largest size, stack measured against the opener",
                         tournament(b.finalStreet(Street::preflop).build()),
                         {{S::vpip, tournamentHand(), 0, 1},
                          {S::pfr, tournamentHand(), 0, 1},
                          {S::threeBet, tournamentHand(), 0, 1},
                          {S::bigBlindFoldToSteal, opener(Position::btn, tournamentHand(GradingStack::short_)), 1, 1}}});
    }
    {
        // 2.6 big blinds is over the limit of 2.5, so the steal entry disappears while the
        // three-bet chance stays.
        auto b = sixMax(Position::bb);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::raise, 2.6).pre("Sb", A::fold);
        b.pre("Hero", A::fold);
        cases.push_back({"a tournament open above the steal size",
                         tournament(b.finalStreet(Street::preflop).build()),
                         {{S::vpip, tournamentHand(), 0, 1},
                          {S::pfr, tournamentHand(), 0, 1},
                          {S::threeBet, tournamentHand(), 0, 1}}});
    }
    {
        // The size of 2 is under the steal limit, so it is the all-in itself that rules the steal
        // out.
        auto b = sixMax(Position::bb);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::allIn, 2).pre("Sb", A::fold);
        b.pre("Hero", A::fold);
        cases.push_back({"a tournament shove is no steal",
                         tournament(b.finalStreet(Street::preflop).build()),
                         {{S::vpip, tournamentHand(), 0, 1},
                          {S::pfr, tournamentHand(), 0, 1},
                          {S::threeBet, tournamentHand(), 0, 1}}});
    }
    {
        // In a cash game neither the size of 20 nor the all-in matters. This is the second hand
        // under a cash button opener.
        auto b = sixMax(Position::bb);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::allIn, 20).pre("Sb", A::fold);
        b.pre("Hero", A::fold);
        cases.push_back({"a cash shove from the button is a steal",
                         b.finalStreet(Street::preflop).build(),
                         {{S::vpip, hand, 0, 1},
                          {S::pfr, hand, 0, 1},
                          {S::threeBet, hand, 0, 1},
                          {S::bigBlindFoldToSteal, opener(Position::btn), 1, 1}}});
    }
    return cases;
}

// Compares whole tallies, so extra entries fail a case just as missing ones do.
TEST(GradingObservationExtractor, TalliesEveryStatisticOfAHandInItsContext) {
    for (const TallyCase& tallyCase : tallyCases()) {
        SCOPED_TRACE(tallyCase.name);
        GradingTally expected;
        for (const Expected& entry : tallyCase.expected)
            expected.add(entry.stat, entry.context, entry.events, entry.opportunities);
        const GradingTally tally = extractor.tally({tallyCase.hand});
        // The text comparison shows the differing lines; the comparison after it is the actual
        // equality of the tallies.
        EXPECT_EQ(describe(tally), describe(expected));
        EXPECT_EQ(tally, expected);

        // Observing adds to a tally the caller supplies. Starting from an empty one, a single hand
        // must give the same result as the list version.
        GradingTally observed;
        extractor.observe(tallyCase.hand, observed);
        EXPECT_EQ(observed, tally);
    }
}

TEST(GradingObservationExtractor, SumsHandsWhateverTheirOrder) {
    std::vector<ParsedHand> hands;
    for (const TallyCase& tallyCase : tallyCases()) hands.push_back(tallyCase.hand);
    const GradingTally forward = extractor.tally(hands);
    std::reverse(hands.begin(), hands.end());
    EXPECT_EQ(extractor.tally(hands), forward);

    // Every hand with a voluntary preflop action counts once for VPIP, split by format.
    EXPECT_EQ(forward.contexts(S::vpip).size(), 2u);
    // The walk is the single hand left out, since the hero never acts in it.
    EXPECT_EQ(forward.total(S::vpip).opportunities, static_cast<double>(hands.size() - 1));
    // The tournament steal does not add to this count: its context differs in format and stack, so
    // only the cash raise and the cash shove remain.
    EXPECT_EQ(forward.contexts(S::bigBlindFoldToSteal).at(opener(Position::btn)), (GradingCount{2, 2}));
    // The gap gets no counts of its own from these hands, and asking for its contexts must give an
    // empty set.
    EXPECT_TRUE(forward.contexts(S::vpipPfrGap).empty());
}

TEST(GradingObservationExtractor, ALongListTalliesAsOneHandAfterAnother) {
    // Long enough to be observed in several runs; the tally must be the one of observing hand
    // after hand, down to the order its contexts are kept in (graded ranges add them up in it).
    std::vector<ParsedHand> hands;
    const std::vector<TallyCase> cases = tallyCases();
    // The list has 23 cases, and 7 shares no factor with 23, so the stride visits every case once
    // in each block of 23 hands while mixing their order.
    for (size_t index = 0; index < 9'001; ++index) hands.push_back(cases[(index * 7) % cases.size()].hand);

    GradingTally expected;
    for (const ParsedHand& hand : hands) extractor.observe(hand, expected);
    const GradingTally tally = extractor.tally(hands);
    EXPECT_EQ(tally, expected);

    using Kept = std::tuple<GradingStat, GradingContext, double, double>;
    // Flattens a tally in iteration order, so two tallies with equal counts but contexts kept in a
    // different order still compare as different. Order matters because sums of floating-point
    // numbers can depend on it.
    auto keptOrder = [](const GradingTally& kept) {
        std::vector<Kept> order;
        for (const auto& [stat, contexts] : kept.counts)
            for (const auto& [context, count] : contexts) order.emplace_back(stat, context, count.events, count.opportunities);
        return order;
    };
    EXPECT_TRUE(keptOrder(tally) == keptOrder(expected));
}

TEST(GradingObservationExtractor, TheLeakMeasurerTalliesUnderTheCatalogueRulebook) {
    std::vector<ParsedHand> hands;
    for (const TallyCase& tallyCase : tallyCases()) hands.push_back(tallyCase.hand);
    // The measurer gets the same rulebook values as the shared extractor; with others the two
    // tallies could differ. The stats service is built from a null pointer, so this tally must do
    // without it.
    const LeakMeasurer measurer(LeakSpecRegistry::build({}, rulebook()),
                                LeakMetricEngine(LeakMetricDefinitionRegistry({}), LeakOpportunityBuilder{}),
                                StatsService{nullptr});
    const GradingTally tally = measurer.gradingTally(hands);
    EXPECT_EQ(tally, extractor.tally(hands));
    // Keeps the test from passing on two empty tallies.
    EXPECT_FALSE(tally.counts.empty());
}

// The whole context is compared, so position and opener must stay unset too: the hand's general
// context does not carry them.
struct ContextCase {
    std::string name;
    ParsedHand hand;
    GradingContext expected;
};

// The hero always sits on the button and the others fill the seats in array order. Up to nine
// players get distinct seats; beyond that the index wraps and seats repeat.
AnalysisHandBuilder table(int players, double bigBlind = 1) {
    AnalysisHandBuilder builder(bigBlind);
    const Position seats[] = {Position::btn, Position::sb,  Position::bb, Position::utg, Position::utg1,
                              Position::mp,  Position::mp1, Position::hj, Position::co};
    for (int i = 0; i < players; ++i)
        builder.seat(i == 0 ? "Hero" : "P" + std::to_string(i), seats[i % 9], 100 * bigBlind);
    return builder;
}

TEST(GradingObservationExtractor, HandContext) {
    GradingContext headsUp = cashHand();
    headsUp.players = GradingPlayers::headsUp;
    GradingContext fullRing = cashHand();
    fullRing.players = GradingPlayers::fullRing;
    GradingContext highStakes = cashHand();
    highStakes.stakes = GradingStakes::high;

    // The table size contradicts the number of listed players here and in the next hand. The
    // expected contexts show that the listed players decide: two give heads-up, seven give full
    // ring.
    ParsedHand twoOfNine = table(2).build();
    twoOfNine.tableSize = 9;
    ParsedHand sevenOfSix = table(7).build();
    sevenOfSix.tableSize = 6;
    ParsedHand withAnte = tournament(sixMax(Position::bb).build());
    // Copies the first action to the front and then turns that copy into an ante, so the original
    // actions all remain. The hand must already hold an action, since reading the front of an
    // empty list is undefined.
    withAnte.actions.insert(withAnte.actions.begin(), withAnte.actions.front());
    withAnte.actions.front().type = A::postAnte;
    GradingContext anteContext = tournamentHand();
    anteContext.ante = true;
    ParsedHand deep = tournament(sixMax(Position::bb).build());
    // Set after the tournament conversion, which would otherwise put the stack back to 30.
    deep.players[5].startingStack = 45; // the hero, in the big blind
    ParsedHand heroUnseated = tournament(sixMax(Position::bb).build());
    // The stack of 30 is still listed, but no player carries the hero's name any more. With no
    // stack to find, the hand falls into the push-or-fold class.
    heroUnseated.heroUsername = "Someone else";
    ParsedHand noBigBlind = tournament(sixMax(Position::bb).build());
    // Cleared after the conversion, so the chips remain but cannot be measured in big blinds. This
    // also ends in the push-or-fold class.
    noBigBlind.blinds.big = 0;

    const std::vector<ContextCase> cases = {
        {"six players at a low big blind", sixMax(Position::co).build(), cashHand()},
        {"two players listed at a nine-seat table", twoOfNine, headsUp},
        {"seven players listed at a six-seat table", sevenOfSix, fullRing},
        {"a big blind at the high-stakes floor", sixMax(Position::co, highStakesFloor).build(), highStakes},
        {"a big blind just under the floor", sixMax(Position::co, 1.99).build(), cashHand()},
        {"a tournament hand at 30 big blinds", tournament(sixMax(Position::bb).build()), tournamentHand()},
        {"a tournament hand with an ante post", withAnte, anteContext},
        {"a tournament hand at 45 big blinds", deep, tournamentHand(GradingStack::deep)},
        {"a tournament hand whose hero is not seated", heroUnseated, tournamentHand(GradingStack::pushFold)},
        {"a tournament hand without a big blind", noBigBlind, tournamentHand(GradingStack::pushFold)},
    };
    for (const ContextCase& contextCase : cases) {
        SCOPED_TRACE(contextCase.name);
        EXPECT_EQ(extractor.gradingContext(contextCase.hand), contextCase.expected);
    }
}

// True means that no remaining opponent acts after the hero on the flop.
struct PositionCase {
    std::string name;
    ParsedHand hand;
    bool inPosition;
};

TEST(GradingObservationExtractor, HeroIsInPositionOnFlop) {
    // Heads-up, the button acts last on the flop. A hero listed in the small blind acts before the
    // big blind instead, so the seat label decides and not just the number of players.
    AnalysisHandBuilder headsUpButton;
    headsUpButton.seat("Hero", Position::btn).seat("Villain", Position::bb);
    AnalysisHandBuilder headsUpBigBlind;
    headsUpBigBlind.seat("Villain", Position::btn).seat("Hero", Position::bb);
    AnalysisHandBuilder headsUpSmallBlind;
    headsUpSmallBlind.seat("Hero", Position::sb).seat("Villain", Position::bb);

    // Players who folded preflop are ignored: with the button gone the cut-off acts last, and with
    // the button calling he does not. The same rule puts even under the gun in position once only
    // the big blind is left.
    auto blindsFolded = sixMax(Position::co);
    blindsFolded.pre("Utg", A::fold).pre("Hj", A::fold).pre("Hero", A::raise, 2.5).pre("Btn", A::fold);
    blindsFolded.pre("Sb", A::fold).pre("Bb", A::call, 1.5);
    auto buttonIn = sixMax(Position::co);
    buttonIn.pre("Utg", A::fold).pre("Hj", A::fold).pre("Hero", A::raise, 2.5).pre("Btn", A::call, 2.5);
    buttonIn.pre("Sb", A::fold).pre("Bb", A::fold);
    auto utgAgainstBigBlind = sixMax(Position::utg);
    utgAgainstBigBlind.pre("Hero", A::raise, 3).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::fold);
    utgAgainstBigBlind.pre("Sb", A::fold).pre("Bb", A::call, 2);
    auto bigBlindAgainstUtg = sixMax(Position::bb);
    bigBlindAgainstUtg.pre("Utg", A::raise, 3).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::fold);
    bigBlindAgainstUtg.pre("Sb", A::fold).pre("Hero", A::call, 2);
    auto everyoneFolded = sixMax(Position::co);
    everyoneFolded.pre("Utg", A::fold).pre("Hj", A::fold).pre("Hero", A::raise, 2.5).pre("Btn", A::fold);
    everyoneFolded.pre("Sb", A::fold).pre("Bb", A::fold);
    ParsedHand unknownSeat = blindsFolded.build();
    // Only the hero's own position field changes; the player list still has him in the cut-off.
    // The expected answer turns to false, so the field is what counts.
    unknownSeat.heroPosition = Position::unknown;
    // Seats the parser could not place rank alike, and an equal rank acts after the hero.
    ParsedHand bothUnknown = unknownSeat;
    for (HandPlayer& player : bothUnknown.players) player.position = Position::unknown;

    const std::vector<PositionCase> cases = {
        {"two listed, hero on the button", headsUpButton.build(), true},
        {"two listed, hero in the big blind", headsUpBigBlind.build(), false},
        {"two listed, hero in the small blind", headsUpSmallBlind.build(), false},
        {"cut-off against the big blind after the button and small blind folded", blindsFolded.build(), true},
        {"cut-off with the button still in", buttonIn.build(), false},
        {"under the gun against the big blind", utgAgainstBigBlind.build(), true},
        {"big blind against under the gun", bigBlindAgainstUtg.build(), false},
        {"no opponent left", everyoneFolded.build(), true},
        {"hero in an unknown seat", unknownSeat, false},
        {"hero and the opponent left in unknown seats", bothUnknown, false},
    };
    for (const PositionCase& positionCase : cases) {
        SCOPED_TRACE(positionCase.name);
        EXPECT_EQ(GradingObservationExtractor::heroIsInPositionOnFlop(positionCase.hand), positionCase.inPosition);
    }
}

// The all-in mark is separate from the action type, because a plain raise can also put a player
// all in. Both forms must rule out a tournament steal.
struct StealCase {
    std::string name;
    GameFormat format;
    A type;
    std::optional<double> amount;
    bool allInMark;
    double bigBlind;
    double stealMax;
    bool stealSized;
};

TEST(GradingObservationExtractor, StealSizedOpen) {
    // In tournaments the amount is divided by the big blind: 250 / 100 = 2.5 passes a limit of 2.5
    // and fails one of 2.4. A missing amount or a zero big blind leaves no size to judge and gives
    // false. Cash opens pass in every row, even without an amount.
    const std::vector<StealCase> cases = {
        {"any cash open", GameFormat::cash, A::raise, 40, false, 1, 2.5, true},
        {"a cash shove", GameFormat::cash, A::allIn, 100, true, 1, 2.5, true},
        {"a cash open without an amount", GameFormat::cash, A::raise, std::nullopt, false, 1, 2.5, true},
        {"a tournament open at the largest steal size", GameFormat::tournament, A::raise, 250, false, 100, 2.5, true},
        {"the same open under a smaller steal size", GameFormat::tournament, A::raise, 250, false, 100, 2.4, false},
        {"a tournament min-raise", GameFormat::tournament, A::raise, 200, false, 100, 2.5, true},
        {"a tournament shove", GameFormat::tournament, A::allIn, 200, true, 100, 2.5, false},
        {"a tournament raise marked all in", GameFormat::tournament, A::raise, 200, true, 100, 2.5, false},
        {"a tournament open without an amount", GameFormat::tournament, A::raise, std::nullopt, false, 100, 2.5, false},
        {"a tournament hand without a big blind", GameFormat::tournament, A::raise, 200, false, 0, 2.5, false},
    };
    for (const StealCase& stealCase : cases) {
        SCOPED_TRACE(stealCase.name);
        // The hand supplies only the format and the blinds; the open is handed over separately and
        // is not among the hand's actions.
        ParsedHand hand = sixMax(Position::bb, stealCase.bigBlind).build();
        hand.gameFormat = stealCase.format;
        HandAction open;
        open.street = Street::preflop;
        open.playerName = "Btn";
        open.position = Position::btn;
        open.type = stealCase.type;
        open.amount = stealCase.amount;
        open.isAllIn = stealCase.allInMark;
        // The rulebook is given at construction, so each steal limit needs an extractor of its
        // own.
        const GradingObservationExtractor withStealMax{rulebook(stealCase.stealMax)};
        EXPECT_EQ(withStealMax.isStealSizedOpen(open, hand), stealCase.stealSized);
    }
}

// Both optionals are empty together when the hero faced no continuation bet. That differs from a
// folded value of false, which means he faced one and stayed in.
struct FacedBetCase {
    std::string name;
    ParsedHand hand;
    // Indices in the hand's actions of the continuation bet and the hero's answer.
    std::optional<std::pair<int64_t, int64_t>> faced;
    std::optional<bool> folded;
};

TEST(GradingObservationExtractor, FacedFlopContinuationBet) {
    std::vector<FacedBetCase> cases;
    // Stops before the big blind acts, so each case must add that decision itself before the flop:
    // a fold leaves two players, a call brings in a third who acts first.
    auto utgOpenCalled = [] {
        auto b = sixMax(Position::co);
        b.pre("Utg", A::raise, 3).pre("Hj", A::fold).pre("Hero", A::call, 3).pre("Btn", A::fold).pre("Sb", A::fold);
        return b;
    };
    for (const auto& [answer, folded] : {std::pair{A::fold, true}, std::pair{A::call, false}, std::pair{A::raise, false}}) {
        auto b = utgOpenCalled();
        b.pre("Bb", A::fold).flop("Utg", A::bet, 4);
        // Reads the index of the action just added, so it has to be taken before the hero's answer
        // is appended.
        const int64_t bet = b.last();
        b.flop("Hero", answer, answer == A::fold ? std::nullopt : std::optional<double>(answer == A::call ? 4 : 12));
        cases.push_back({std::string("the hero answers with ") + std::string(rawValue(answer)), b.build(),
                         std::pair{bet, b.last()}, folded});
    }
    {
        // A check in front of the aggressor does not spoil the continuation bet; it is still the
        // first bet of the flop.
        auto b = utgOpenCalled();
        b.pre("Bb", A::call, 2).flop("Bb", A::check).flop("Utg", A::bet, 6);
        const int64_t bet = b.last();
        b.flop("Hero", A::fold);
        cases.push_back({"a check before the aggressor's bet", b.build(), std::pair{bet, b.last()}, true});
    }
    {
        // A call in between leaves the bet as the one the hero answers, so the pair skips over
        // that call.
        auto b = utgOpenCalled();
        b.pre("Bb", A::call, 2).flop("Bb", A::check).flop("Utg", A::bet, 6);
        const int64_t bet = b.last();
        b.flop("Bb", A::call, 6).flop("Hero", A::fold);
        cases.push_back({"a call between the bet and the hero", b.build(), std::pair{bet, b.last()}, true});
    }
    {
        // The preflop raiser only calls here, so the hero's fold answers another player's bet.
        auto b = utgOpenCalled();
        b.pre("Bb", A::call, 2).flop("Bb", A::bet, 4).flop("Utg", A::call, 4).flop("Hero", A::fold);
        cases.push_back({"someone bets before the aggressor", b.build(), std::nullopt, std::nullopt});
    }
    {
        // Unlike a call, a raise in between replaces the bet: the hero folds to 12 and not to the
        // continuation bet of 4.
        auto b = sixMax(Position::co);
        b.pre("Utg", A::raise, 3).pre("Hj", A::call, 3).pre("Hero", A::call, 3).pre("Btn", A::fold);
        b.pre("Sb", A::fold).pre("Bb", A::fold).flop("Utg", A::bet, 4).flop("Hj", A::raise, 12).flop("Hero", A::fold);
        cases.push_back({"a raise before the hero answers", b.build(), std::nullopt, std::nullopt});
    }
    {
        auto b = utgOpenCalled();
        b.pre("Bb", A::fold).flop("Utg", A::check).flop("Hero", A::check);
        cases.push_back({"the aggressor checks", b.build(), std::nullopt, std::nullopt});
    }
    {
        // The last preflop raiser counts as the aggressor, not the first. The hijack made it 9, so
        // the opener's flop bet is no continuation bet.
        auto b = sixMax(Position::co);
        b.pre("Utg", A::raise, 3).pre("Hj", A::raise, 9).pre("Hero", A::call, 9).pre("Btn", A::fold);
        b.pre("Sb", A::fold).pre("Bb", A::fold).pre("Utg", A::call, 6).flop("Utg", A::bet, 10).flop("Hj", A::call, 10);
        b.flop("Hero", A::fold);
        cases.push_back({"the opener bets into the three-bettor", b.build(), std::nullopt, std::nullopt});
    }
    {
        auto b = sixMax(Position::btn);
        b.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 2.5).pre("Sb", A::fold);
        b.pre("Bb", A::call, 1.5).flop("Bb", A::check).flop("Hero", A::bet, 3).flop("Bb", A::fold);
        cases.push_back({"the hero is the aggressor", b.build(), std::nullopt, std::nullopt});
    }
    {
        // Without a preflop raise there is no aggressor whose bet could continue anything.
        auto b = sixMax(Position::co);
        b.pre("Utg", A::call, 1).pre("Hj", A::fold).pre("Hero", A::call, 1).pre("Btn", A::fold).pre("Sb", A::fold);
        b.pre("Bb", A::check).flop("Utg", A::bet, 2).flop("Hero", A::fold);
        cases.push_back({"an unraised pot", b.build(), std::nullopt, std::nullopt});
    }
    {
        // The bet alone is not enough; a hand that ends before the hero's answer counts neither as
        // a fold nor as a chance.
        auto b = utgOpenCalled();
        b.pre("Bb", A::fold).flop("Utg", A::bet, 4);
        cases.push_back({"the hero never answers", b.build(), std::nullopt, std::nullopt});
    }

    for (const FacedBetCase& facedCase : cases) {
        SCOPED_TRACE(facedCase.name);
        const auto faced = facedFlopContinuationBet(facedCase.hand);
        // Must stop the test on a mismatch, because the lines below read the expected pair, which
        // is empty if only the found one has a value.
        ASSERT_EQ(faced.has_value(), facedCase.faced.has_value());
        if (faced) {
            EXPECT_EQ(faced->first, facedCase.hand.actions[static_cast<size_t>(facedCase.faced->first)]);
            EXPECT_EQ(faced->second, facedCase.hand.actions[static_cast<size_t>(facedCase.faced->second)]);
        }
        EXPECT_EQ(foldedToFlopContinuationBet(facedCase.hand), facedCase.folded);

        const GradingTally tally = extractor.tally({facedCase.hand});
        // The full tally has to agree with the two helper functions: a fold gives 1 of 1, any
        // other answer 0 of 1, and no faced bet gives 0 of 0 and so no chance at all.
        const GradingCount expected =
            facedCase.folded ? GradingCount{*facedCase.folded ? 1.0 : 0.0, 1.0} : GradingCount{};
        EXPECT_EQ(tally.total(S::foldToFlopCBet), expected);
    }
}

} // namespace
} // namespace oxa
