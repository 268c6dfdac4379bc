/*
 * Checks TournamentPostflopLeakEvaluator by playing out small tournament hands and comparing what
 * it excludes, counts and reports. A SetSpot describes one hand by a few knobs, builds it through
 * TournamentTable, and then wraps its last action as the hero's decision and as a leak
 * opportunity. The first test runs a table of spots straight through exclusionReason, and two more
 * feed bare cards and actions to the static helpers. The remaining tests put hands and
 * opportunities into a SnapshotBuilder and read the whole result of evaluate. A hand has to be in
 * its final form before its decision is taken from it, because the decision copies the action and
 * refers to it by index.
 */
#include "application/leakmetric/TournamentPostflopLeakEvaluator.h"

#include "application/leakmetric/TournamentTestSupport.h"
#include "domain/hand/HandActionAccounting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace oxa {
namespace {

using namespace oxa::testing;
using Family = TournamentPostflopLeakEvaluator::Family;
using R = TournamentDiagnosticReason;

// A heads-up single-raised pot, 50 big blinds each, the hero holding a set of sevens on
// 7s Kc 2d (turn 4h). Amounts in big blinds; the defender in the big blind calls the open.
//  - flopStrongHandFold: the villain (CO) opens 2.5, the hero (BB) calls, checks the flop and
//    faces a bet of half the pot. With `heroOpens` the hero opens from the button instead and
//    the villain bets into the hero.
//  - missedFlopValue: the hero (BTN) opens 2.5, the villain (BB) calls and checks the flop.
//  - missedTurnValue: as above, then the hero bets half the pot, the villain calls and checks
//    the turn.
struct SetSpot {
    Family family = Family::flopStrongHandFold;
    // Left empty, the raise is recorded without an amount while the later calls are still sized as
    // if the open were 2.5, so the open is the one thing missing.
    std::optional<double> openBB = 2.5;
    double flopBetShare = 0.5; // of the pot before the bet
    double flopCallDelta = 0;  // the villain's call minus the hero's flop bet
    double heroStack = 50;
    double villainStack = 50;
    // Empty and zero are different inputs with the same outcome: the case table accepts a bounty
    // of 0 and rejects one of 2.
    std::optional<double> bounty;
    std::vector<std::string> heroCards{"7h", "7d"};
    std::vector<std::string> board{"7s", "Kc", "2d", "4h"};
    std::optional<ActionType> heroAction; // fold for the first family, check for the others
    bool heroOpens = false;
    bool limpBeforeOpen = false;
    bool threeBet = false;
    bool multiway = false;
    // Read in the missedTurnValue branch alone; the other two families ignore it, just as
    // missedFlopValue ignores flopBetShare.
    bool flopRaise = false;

    // In the two value families the hero is the opener whatever heroOpens says; the flag matters
    // for flopStrongHandFold, where it takes away the hero's role as big blind caller.
    bool heroOpened() const { return heroOpens || family != Family::flopStrongHandFold; }

    // Builds the unfinished table and replays its actions, so the result is the pot at the moment
    // of the call. The division by 100 turns chips into big blinds. For the default spot after the
    // preflop round that is 0.5 from the folded small blind plus 2.5 from each player, 5.5 in all.
    // A table without actions gives 0.
    static double potBB(const TournamentTable& table) {
        const auto states = HandActionAccounting::states(table.build().actions);
        return states.empty() ? 0 : states.back().potAfterAction / 100;
    }

    // Plays the hand street by street and ends on the hero's decision, which decision() relies on.
    // Call amounts are what the player adds, not the total: the big blind calls an open of 2.5
    // with 1.5.
    ParsedHand hand() const {
        TournamentTable t;
        const bool heroOpen = heroOpened();
        const char* opener = heroOpen ? "Hero" : "Villain";
        const char* defender = heroOpen ? "Villain" : "Hero";
        t.seat("Utg", Position::utg, 50);
        // The opener's seat depends on who opens: the villain opens from the cutoff, the hero from
        // the button. The seat left over gets a filler player with 50 big blinds who folds, so
        // five players are dealt in either way.
        t.seat(heroOpen ? "Co" : "Villain", Position::co, heroOpen ? 50 : villainStack);
        t.seat(heroOpen ? "Hero" : "Btn", Position::btn, heroOpen ? heroStack : 50);
        t.seat("Sb", Position::sb, 50);
        t.seat(defender, Position::bb, heroOpen ? villainStack : heroStack);
        t.blinds().heroCards(heroCards).board(board);

        if (limpBeforeOpen) {
            t.pre("Utg", ActionType::call, 1);
        } else {
            t.pre("Utg", ActionType::fold);
        }
        t.pre(heroOpen ? "Co" : "Btn", ActionType::fold);
        t.pre(opener, ActionType::raise, openBB);
        // Stands in for a missing open so that the calls below still have a finite size.
        const double open = openBB.value_or(2.5);
        if (multiway) {
            // The small blind already has 0.5 in, so matching an open of 2.5 takes 2 more.
            t.pre("Sb", ActionType::call, open - 0.5);
        } else {
            t.pre("Sb", ActionType::fold);
        }
        if (threeBet) {
            // The raise is given as the total of 8 and the opener adds the difference, 5.5 after
            // an open of 2.5, which leaves both players level.
            t.pre(defender, ActionType::raise, 8).pre(opener, ActionType::call, 8 - open);
        } else {
            t.pre(defender, ActionType::call, open - 1);
        }
        // The limper gives up after the big blind has called, so the flop is still heads-up and
        // the limp remains the departure that the case is about.
        if (limpBeforeOpen) t.pre("Utg", ActionType::fold);

        // Has to stand after the last preflop action and before the first flop action, since potBB
        // reads the table as it is now. With the default pot of 5.5 and a share of 0.5 the bet is
        // 2.75.
        const double flopBet = flopBetShare * potBB(t);
        switch (family) {
        case Family::flopStrongHandFold: {
            const ActionType action = heroAction.value_or(ActionType::fold);
            // The big blind acts before the cutoff after the flop, so the hero checks first. When
            // the hero opened from the button, the villain is first to act and bets without a
            // check before it.
            if (!heroOpen) t.flop("Hero", ActionType::check);
            t.flop("Villain", ActionType::bet, flopBet).flop("Hero", action, amountFor(action, flopBet));
            break;
        }
        case Family::missedFlopValue: {
            const ActionType action = heroAction.value_or(ActionType::check);
            t.flop("Villain", ActionType::check).flop("Hero", action, amountFor(action, 3));
            break;
        }
        case Family::missedTurnValue: {
            const ActionType action = heroAction.value_or(ActionType::check);
            // By default both players put in 2.75, so the turn pot is 11 with 44.75 behind, a
            // ratio of about 4.1 that lies well inside the limits of 2 and 12.
            t.flop("Villain", ActionType::check).flop("Hero", ActionType::bet, flopBet);
            if (flopRaise) {
                // The villain raises to twice the bet and the hero adds one more bet, so the money
                // is level again before the turn.
                t.flop("Villain", ActionType::raise, flopBet * 2).flop("Hero", ActionType::call, flopBet);
            } else {
                // A delta of -0.25 makes the villain call 2.5 against a bet of 2.75, a mismatch
                // the evaluator has to notice.
                t.flop("Villain", ActionType::call, flopBet + flopCallDelta);
            }
            t.turn("Villain", ActionType::check).turn("Hero", action, amountFor(action, 4));
            break;
        }
        }
        return t.build(bounty);
    }

    // Folds and checks carry no amount; any other type gets the given one, because an action of
    // such a type without an amount counts as incomplete.
    static std::optional<double> amountFor(ActionType type, double amount) {
        if (type == ActionType::fold || type == ActionType::check) return std::nullopt;
        return amount;
    }

    // The hero's decision: the hand's last action.
    DecisionOpportunity decision(const ParsedHand& hand) const {
        // The index is worked out from the hand passed in, so it stays right when a case has
        // inserted an action at the front. The hand must not be empty, or the index would be -1.
        return decisionAt(hand, static_cast<int64_t>(hand.actions.size()) - 1);
    }

    // Of the spot itself just the family is used, to choose the category and its matching payload;
    // everything else comes from the hand. Tests can therefore describe one hand as the
    // opportunity of another family.
    LeakOpportunity opportunity(const ParsedHand& hand) const {
        LeakOpportunity opportunity;
        opportunity.handId = hand.id;
        opportunity.heroPosition = hand.heroPosition;
        opportunity.decision = decision(hand);
        switch (family) {
        case Family::flopStrongHandFold:
            opportunity.category = LeakOpportunityCategory::facingAggression;
            opportunity.payload = AggressionOpportunityContext{};
            break;
        case Family::missedFlopValue:
            opportunity.category = LeakOpportunityCategory::cbet;
            opportunity.payload = CBetOpportunityContext{2};
            break;
        case Family::missedTurnValue:
            opportunity.category = LeakOpportunityCategory::turnBarrel;
            opportunity.payload = TurnBarrelPayload{true};
            break;
        }
        return opportunity;
    }
};

SetSpot spotOf(Family family) {
    SetSpot spot;
    spot.family = family;
    return spot;
}

// One row of the exclusion table. An empty reason means that the decision must be accepted.
struct PostflopReasonCase {
    const char* name;
    Family family;
    // Runs before the hand is built, so bets and pots are sized from the changed values.
    std::function<void(SetSpot&)> arrange;
    // Runs on the finished hand, for states the table builder does not produce by itself. Amounts
    // and stacks are in chips here, 100 to the big blind.
    std::function<void(ParsedHand&)> adjust;
    std::optional<R> reason;
};

// Rows that change nothing need a real function here, since the test calls both hooks without a
// check and an empty std::function would throw.
void keepSpot(SetSpot&) {}
void keepPostflopHand(ParsedHand&) {}

// Returns a reference into the hand so that a case can edit the action in place. The first match
// wins: on a turn-family flop, the villain's check is found before the call. A name that matches
// nothing throws, so a mistyped case fails instead of passing unchanged.
HandAction& actionOf(ParsedHand& hand, const std::string& name, Street street) {
    for (auto& action : hand.actions)
        if (action.playerName == name && action.street == street) return action;
    throw std::logic_error(name);
}

HandPlayer& playerOf(ParsedHand& hand, const std::string& name) {
    for (auto& player : hand.players)
        if (player.username == name) return player;
    throw std::logic_error(name);
}

constexpr auto fold = Family::flopStrongHandFold;
constexpr auto flopValue = Family::missedFlopValue;
constexpr auto turnValue = Family::missedTurnValue;

// Has neither a known type nor an amount. Inserted at the front of a hand, it moves every later
// action up by one index.
HandAction unknownAction() {
    HandAction action;
    action.id = Uuid::random();
    action.street = Street::preflop;
    action.playerName = "Utg";
    action.type = ActionType::unknown;
    return action;
}

// The rows follow the order in which the reasons are tested, and some break two rules to pin that
// order: a bounty of 2 with a zero big blind must report the bounty. Limits are tested from both
// sides, such as opens of 2 and 1.99, because the accepted ranges include their ends.
const PostflopReasonCase postflopReasonCases[] = {
    {"fold to a half-pot bet", fold, keepSpot, keepPostflopHand, std::nullopt},
    {"check back on the flop", flopValue, keepSpot, keepPostflopHand, std::nullopt},
    {"check back on a safe turn", turnValue, keepSpot, keepPostflopHand, std::nullopt},
    // 1, 2: format and blinds
    {"bounty of zero", fold, [](SetSpot& s) { s.bounty = 0; }, keepPostflopHand, std::nullopt},
    {"no tournament context", turnValue, keepSpot, [](ParsedHand& h) { h.tournamentContext.reset(); }, std::nullopt},
    {"a bounty, even without blinds", fold, [](SetSpot& s) { s.bounty = 2; }, [](ParsedHand& h) { h.blinds.big = 0; },
     R::unsupportedBountyFormat},
    {"zero big blind", flopValue, keepSpot, [](ParsedHand& h) { h.blinds.big = 0; }, R::missingBlinds},
    // 3, 4: the preflop line
    {"limp before the open", fold, [](SetSpot& s) { s.limpBeforeOpen = true; }, keepPostflopHand, R::notFirstInSingleRaisedPot},
    {"three-bet after the open", flopValue, [](SetSpot& s) { s.threeBet = true; }, keepPostflopHand,
     R::notFirstInSingleRaisedPot},
    {"open of exactly 2", fold, [](SetSpot& s) { s.openBB = 2; }, keepPostflopHand, std::nullopt},
    {"open of exactly 4", flopValue, [](SetSpot& s) { s.openBB = 4; }, keepPostflopHand, std::nullopt},
    {"open of 1.99", fold, [](SetSpot& s) { s.openBB = 1.99; }, keepPostflopHand, R::unsupportedOpenSize},
    {"open of 4.01", flopValue, [](SetSpot& s) { s.openBB = 4.01; }, keepPostflopHand, R::unsupportedOpenSize},
    {"open without amount", fold, [](SetSpot& s) { s.openBB.reset(); }, keepPostflopHand, R::unsupportedOpenSize},
    // 5 to 8: players, positions, stacks
    {"three players see the flop", fold, [](SetSpot& s) { s.multiway = true; }, keepPostflopHand, R::notHeadsUpFlop},
    {"hero not among the players", flopValue, keepSpot, [](ParsedHand& h) { h.heroUsername = "Somebody"; },
     R::notHeadsUpFlop},
    {"villain position unknown", fold, keepSpot, [](ParsedHand& h) { playerOf(h, "Villain").position = Position::unknown; },
     R::missingPosition},
    {"hero stack not finite", flopValue, keepSpot,
     [](ParsedHand& h) { playerOf(h, "Hero").startingStack = std::numeric_limits<double>::infinity(); },
     R::missingEffectiveStack},
    {"effective stack of exactly 20", flopValue, [](SetSpot& s) { s.heroStack = 20; }, keepPostflopHand, std::nullopt},
    {"effective stack of exactly 100", flopValue,
     [](SetSpot& s) {
         s.heroStack = 100; // 96 behind over a pot of 8.5
         // The smaller stack is the effective one, so the villain gets more than the hero's 100.
         s.villainStack = 120;
         // The larger open is needed to reach acceptance: 96 over 8.5 is about 11.3, while an open
         // of 2.5 would leave 97.5 over 5.5, about 17.7, and fail the ratio limit of 12.
         s.openBB = 4;
     },
     keepPostflopHand, std::nullopt},
    {"effective stack of 19.9", fold, [](SetSpot& s) { s.heroStack = 19.9; }, keepPostflopHand,
     R::effectiveStackOutsidePostflopRange},
    {"effective stack of 100.1", flopValue,
     [](SetSpot& s) {
         // The stack-to-pot ratio is out of range as well, 97.6 over 5.5 or about 17.7, so the row
         // also shows that the stack range is tested first.
         s.heroStack = 100.1;
         s.villainStack = 100.1;
     },
     keepPostflopHand, R::effectiveStackOutsidePostflopRange},
    // 9, 10: earlier all-ins and amounts
    {"an earlier action flagged all in", flopValue, keepSpot,
     [](ParsedHand& h) { actionOf(h, "Hero", Street::preflop).isAllIn = true; }, R::priorAllIn},
    {"an earlier all-in action", fold, keepSpot,
     [](ParsedHand& h) { actionOf(h, "Villain", Street::flop).type = ActionType::allIn; }, R::priorAllIn},
    {"a post without amount", fold, keepSpot, [](ParsedHand& h) { h.actions[0].amount.reset(); },
     R::missingActionAmountOrKind},
    {"an unknown earlier action", flopValue, keepSpot,
     [](ParsedHand& h) { h.actions.insert(h.actions.begin(), unknownAction()); }, R::missingActionAmountOrKind},
    // 11, 12: chips behind and stack-to-pot ratio
    {"hero bet more than the stack", turnValue,
     [](SetSpot& s) {
         s.heroStack = 20;
         // Six times the pot of 5.5 is a bet of 33, but the hero has 17.5 left after the open. The
         // size is also far above the accepted flop bets, yet the impossible stack must be
         // reported before the line is judged.
         s.flopBetShare = 6;
     },
     keepPostflopHand, R::unavailableBettingOrPot},
    {"stack-to-pot ratio of exactly 2", flopValue,
     [](SetSpot& s) {
         s.heroStack = 21; // 17 behind over a pot of 8.5
         s.villainStack = 30;
         s.openBB = 4;
     },
     keepPostflopHand, std::nullopt},
    {"stack-to-pot ratio below 2", flopValue,
     [](SetSpot& s) {
         // Leaves 16.9 behind over a pot of 8.5, about 1.99, while the effective stack of 20.9
         // still passes its own minimum of 20.
         s.heroStack = 20.9;
         s.villainStack = 30;
         s.openBB = 4;
     },
     keepPostflopHand, R::decisionSPROutsideRange},
    {"stack-to-pot ratio of exactly 12", flopValue,
     [](SetSpot& s) {
         s.heroStack = 68.5; // 66 behind over a pot of 5.5
         // Must exceed the hero's stack; the default of 50 would become the effective stack and
         // lower the ratio.
         s.villainStack = 80;
     },
     keepPostflopHand, std::nullopt},
    {"stack-to-pot ratio above 12", flopValue,
     [](SetSpot& s) {
         // Leaves 66.5 behind over a pot of 5.5, about 12.09.
         s.heroStack = 69;
         s.villainStack = 80;
     },
     keepPostflopHand, R::decisionSPROutsideRange},
    // 13: hand and board
    {"paired board", fold,
     [](SetSpot& s) {
         // The seven of hearts moves to the board, so the hero takes the seven of clubs. Otherwise
         // one card would appear twice, which is a ground for rejection of its own.
         s.heroCards = {"7c", "7d"};
         s.board = {"7s", "7h", "Kc", "4h"};
     },
     keepPostflopHand, R::unsupportedHandOrBoard},
    {"no set", flopValue,
     [](SetSpot& s) {
         // Still a pocket pair, but no eight is on the board, so what is missing is the set.
         s.heroCards = {"8c", "8d"};
     },
     keepPostflopHand, R::unsupportedHandOrBoard},
    {"board too short for the turn", turnValue, keepSpot, [](ParsedHand& h) { h.board.resize(3); },
     R::unsupportedHandOrBoard},
    // 14: the lines
    {"bet of 51 percent", fold, [](SetSpot& s) { s.flopBetShare = 0.51; }, keepPostflopHand, R::notSmallNonAllInFlopCBet},
    {"hero raised first in", fold, [](SetSpot& s) { s.heroOpens = true; }, keepPostflopHand, R::notSmallNonAllInFlopCBet},
    {"hero checks facing the bet", fold, [](SetSpot& s) { s.heroAction = ActionType::check; }, keepPostflopHand,
     R::notSmallNonAllInFlopCBet},
    {"hero calls the bet", fold, [](SetSpot& s) { s.heroAction = ActionType::call; }, keepPostflopHand, std::nullopt},
    {"hero shoves over the bet", fold, [](SetSpot& s) { s.heroAction = ActionType::allIn; }, keepPostflopHand, std::nullopt},
    {"hero bets after being checked to", flopValue, [](SetSpot& s) { s.heroAction = ActionType::bet; }, keepPostflopHand,
     std::nullopt},
    {"hero out of position", flopValue, keepSpot,
     [](ParsedHand& h) {
         // Both seats change together: the button acts after the cutoff once the flop is dealt, so
         // the hero loses position although the recorded actions stay the same.
         playerOf(h, "Hero").position = Position::co;
         playerOf(h, "Villain").position = Position::btn;
     },
     R::notCheckedToInPosition},
    {"hero folds when checked to", flopValue, [](SetSpot& s) { s.heroAction = ActionType::fold; }, keepPostflopHand,
     R::notCheckedToInPosition},
    {"villain bets the turn", turnValue, keepSpot,
     [](ParsedHand& h) {
         HandAction& check = actionOf(h, "Villain", Street::turn);
         check.type = ActionType::bet;
         // Three big blinds in chips. Without an amount the changed action would be excluded
         // earlier, as one with a missing amount.
         check.amount = 300;
     },
     R::notCheckedToInPosition},
    {"flop bet of 25 percent", turnValue, [](SetSpot& s) { s.flopBetShare = 0.25; }, keepPostflopHand, std::nullopt},
    {"flop bet of 75 percent", turnValue, [](SetSpot& s) { s.flopBetShare = 0.75; }, keepPostflopHand, std::nullopt},
    {"flop bet of 80 percent", turnValue, [](SetSpot& s) { s.flopBetShare = 0.8; }, keepPostflopHand,
     R::notSupportedFlopBetCall},
    {"call differs from the bet", turnValue, [](SetSpot& s) { s.flopCallDelta = -0.25; }, keepPostflopHand,
     R::notSupportedFlopBetCall},
    {"flop raised", turnValue, [](SetSpot& s) { s.flopRaise = true; }, keepPostflopHand, R::notSupportedFlopBetCall},
    {"set made on the turn", turnValue,
     [](SetSpot& s) {
         // With the 4h on the turn this is a set on an accepted four-card board, so the hand and
         // board test passes. On the flop the hero had just a pair of fours, and the reason
         // therefore comes from the flop line.
         s.heroCards = {"4c", "4d"};
         s.board = {"7s", "Kc", "2d", "4h"};
     },
     keepPostflopHand, R::notSupportedFlopBetCall},
};

TEST(TournamentPostflopLeakEvaluatorTests, ExclusionReasonRunsTheTestsInOrder) {
    for (const PostflopReasonCase& c : postflopReasonCases) {
        SetSpot spot = spotOf(c.family);
        c.arrange(spot);
        ParsedHand hand = spot.hand();
        c.adjust(hand);
        // The decision is taken after both hooks have run, so it copies the edited action and its
        // current index. The hand goes in directly, without a snapshot, so the filtering done by
        // evaluate plays no part.
        EXPECT_EQ(TournamentPostflopLeakEvaluator::exclusionReason(hand, spot.decision(hand), c.family), c.reason)
            << c.name;
    }
}

TEST(TournamentPostflopLeakEvaluatorTests, SetOnSafeBoard) {
    struct Case {
        std::vector<std::string> hero;
        std::vector<std::string> board;
        bool safe;
    };
    // A board is unsafe for straights when three of its values fit into five neighbouring ranks.
    // The 2, 4 and 7 of the accepted turn span six ranks, from 2 to 7, and pass; 4, 5 and 7 fit
    // into 3 to 7 and fail. An ace counts at both ends, and boards of three or four cards are the
    // lengths accepted.
    const Case cases[] = {
        {{"Kh", "Kd"}, {"As", "Kc", "7d"}, true},
        {{"7c", "7d"}, {"7s", "7h", "Kc"}, false},             // paired board
        {{"Qs", "Qc"}, {"Qh", "8h", "3h"}, false},             // three of a suit
        {{"5h", "5d"}, {"5s", "7c", "9d"}, false},             // three values within 5 to 9
        {{"4h", "4d"}, {"As", "2c", "4c"}, false},             // the ace plays as 1
        {{"Kh", "Kd"}, {"Ks", "Qc", "Jd"}, false},             // broadway window
        {{"7h", "7d"}, {"7s", "Kc", "2d", "4h"}, true},        // safe turn
        {{"7h", "7d"}, {"7s", "Kc", "4d", "5h"}, false},       // 4, 5 and 7 within 3 to 7
        {{"7h", "7d"}, {"7h", "Kc", "2d"}, false},             // the hero's card twice
        {{"7h", "8d"}, {"7s", "Kc", "2d"}, false},             // no pocket pair
        {{"8h", "8d"}, {"7s", "Kc", "2d"}, false},             // no set
        {{"7h"}, {"7s", "Kc", "2d"}, false},                   // one hero card
        {{"7h", "7d"}, {"7s", "Kc"}, false},                   // two board cards
        {{"7h", "7d"}, {"7s", "Kc", "2d", "4h", "Ac"}, false}, // a river board
        {{"7h", "7d"}, {"7s", "Kc", "2?"}, false},             // an unknown suit
    };
    for (const Case& c : cases) {
        // cards() turns the unreadable suit of the last row into Suit::unknown instead of failing,
        // so it is the evaluator that has to reject it.
        EXPECT_EQ(TournamentPostflopLeakEvaluator::isSetOnSafeBoard(TournamentTable::cards(c.hero),
                                                                    TournamentTable::cards(c.board)),
                  c.safe)
            << c.hero[0] << " on " << c.board[0];
    }
}

TEST(TournamentPostflopLeakEvaluatorTests, AmountsAndHeroChecks) {
    const auto action = [](ActionType type, std::optional<double> amount, bool hero = false) {
        HandAction a;
        a.type = type;
        a.amount = amount;
        a.isHero = hero;
        return a;
    };
    // With no earlier actions there is nothing incomplete, so the empty list passes.
    EXPECT_TRUE(TournamentPostflopLeakEvaluator::hasCompleteAmounts({}));
    EXPECT_TRUE(TournamentPostflopLeakEvaluator::hasCompleteAmounts(
        {action(ActionType::postAnte, 0.1), action(ActionType::fold, std::nullopt),
         action(ActionType::check, std::nullopt), action(ActionType::raise, 3)}));
    // Each of these types needs a positive amount. NaN has its own check because it compares false
    // with every number, so a test for zero or less would let it through.
    for (const ActionType type : {ActionType::call, ActionType::bet, ActionType::raise, ActionType::allIn,
                                  ActionType::postSmallBlind, ActionType::postBigBlind, ActionType::postAnte}) {
        EXPECT_FALSE(TournamentPostflopLeakEvaluator::hasCompleteAmounts({action(type, std::nullopt)}));
        EXPECT_FALSE(TournamentPostflopLeakEvaluator::hasCompleteAmounts({action(type, 0)}));
        EXPECT_FALSE(TournamentPostflopLeakEvaluator::hasCompleteAmounts({action(type, std::nan(""))}));
    }
    // An amount does not rescue an action of unknown type.
    EXPECT_FALSE(TournamentPostflopLeakEvaluator::hasCompleteAmounts({action(ActionType::unknown, 1)}));

    // Both conditions must hold for each action, being a check and being the hero's; an empty list
    // meets them trivially.
    EXPECT_TRUE(TournamentPostflopLeakEvaluator::areHeroChecks({}));
    EXPECT_TRUE(TournamentPostflopLeakEvaluator::areHeroChecks({action(ActionType::check, std::nullopt, true)}));
    EXPECT_FALSE(TournamentPostflopLeakEvaluator::areHeroChecks({action(ActionType::check, std::nullopt, false)}));
    EXPECT_FALSE(TournamentPostflopLeakEvaluator::areHeroChecks({action(ActionType::bet, 1, true)}));
}

// Adds eleven opportunities, of which six are candidates and three eligible, to tell apart what is
// silently skipped from what is excluded with a reason.
TEST(TournamentPostflopLeakEvaluatorTests, CountsEventsOverEligibleDecisionsWithSortedExclusions) {
    SetSpot foldSpot = spotOf(fold);
    const ParsedHand folded = foldSpot.hand();
    SetSpot callSpot = spotOf(fold);
    callSpot.heroAction = ActionType::call;
    const ParsedHand called = callSpot.hand();
    SetSpot bigOpen = spotOf(fold);
    bigOpen.openBB = 5;
    const ParsedHand wrongSize = bigOpen.hand();
    SetSpot three = spotOf(fold);
    three.multiway = true;
    const ParsedHand multiway = three.hand();
    // Built anew rather than copied from the folded hand: a copy would share its id, and the
    // snapshot keeps the first hand stored under an id.
    ParsedHand cash = foldSpot.hand();
    cash.gameFormat = GameFormat::cash;

    SnapshotBuilder snapshot;
    for (const ParsedHand* hand :
         std::initializer_list<const ParsedHand*>{&folded, &called, &wrongSize, &multiway, &cash})
        snapshot.hand(*hand);
    snapshot.opportunity(foldSpot.opportunity(folded));
    // The repeat counts again in the sample and in the events, but its evidence must appear once.
    snapshot.opportunity(foldSpot.opportunity(folded)); // the same decision twice
    snapshot.opportunity(callSpot.opportunity(called));
    snapshot.opportunity(three.opportunity(multiway));
    snapshot.opportunity(bigOpen.opportunity(wrongSize));
    snapshot.opportunity(three.opportunity(multiway));
    snapshot.opportunity(foldSpot.opportunity(cash));
    LeakOpportunity undecided = foldSpot.opportunity(folded);
    // This and the other variants below are not candidates at all, so they must show up neither in
    // the sample nor among the exclusions.
    undecided.decision.reset();
    snapshot.opportunity(undecided);
    LeakOpportunity preflopDecision = foldSpot.opportunity(folded);
    // Index 2 still lies in the preflop action, so the category fits but the street does not.
    preflopDecision.decision = decisionAt(folded, 2);
    snapshot.opportunity(preflopDecision);
    LeakOpportunity otherCategory = spotOf(flopValue).opportunity(folded);
    // Keeps the same qualifying flop fold, so that the category and payload are what sets this
    // opportunity apart.
    otherCategory.decision = foldSpot.decision(folded);
    snapshot.opportunity(otherCategory);
    ParsedHand unknownHand = folded;
    // The new id is never added to the snapshot, so the opportunity points to a hand that cannot
    // be looked up.
    unknownHand.id = Uuid::random();
    snapshot.opportunity(foldSpot.opportunity(unknownHand));

    // The evidence stays with the events even on a floor-only target.
    for (const LeakSpec& spec : {tournamentSpec(), tournamentSpec({}, 40, 100)}) {
        const auto result = TournamentPostflopLeakEvaluator(fold).evaluate(spec, snapshot.build());
        // Two folds among three eligible decisions: the folded hand twice and the called hand
        // once.
        EXPECT_NEAR(result.frequency, 200.0 / 3.0, 1e-12);
        EXPECT_EQ(result.sampleSize, 3);
        EXPECT_EQ(result.eventCount, 2);
        ASSERT_EQ(result.evidenceSpots.size(), 1u);
        EXPECT_EQ(result.evidenceSpots[0].handId, folded.id);
        // The kind is the default set by decisionAt, which shows that the evidence spot is passed
        // on as it was given.
        EXPECT_EQ(result.evidenceSpots[0].kind, DecisionOpportunityKind::passivePreflopEntry);
        EXPECT_FALSE(result.policyCoverage.has_value());
        ASSERT_TRUE(result.diagnostics.has_value());
        // The folded hand twice, the called hand once, the multiway hand twice and the oversized
        // open once.
        EXPECT_EQ(result.diagnostics->candidateOpportunities, 6);
        EXPECT_EQ(result.diagnostics->eligibleOpportunities, 3);
        EXPECT_EQ(result.diagnostics->denominatorOpportunities, 3);
        EXPECT_EQ(result.diagnostics->eventCount, 2);
        EXPECT_FALSE(result.diagnostics->policySupportedOpportunities.has_value());
        const std::vector<LeakMetricExclusionCount> expected{{"not_heads_up_flop", 2}, {"unsupported_open_size", 1}};
        EXPECT_EQ(result.diagnostics->exclusions, expected);
    }
}

// For each family, one event and one non-event are mixed with the same event decision filed under
// the other two families' categories.
TEST(TournamentPostflopLeakEvaluatorTests, EachFamilyReadsItsOwnCategoryAndStreet) {
    for (const Family family : {fold, flopValue, turnValue}) {
        SetSpot event = spotOf(family);
        const ParsedHand eventHand = event.hand();
        SetSpot other = spotOf(family);
        // The opposite of the leak: raising instead of folding, or betting instead of checking
        // back. It stays in the sample without being an event.
        other.heroAction = family == fold ? ActionType::raise : ActionType::bet;
        const ParsedHand otherHand = other.hand();
        SnapshotBuilder snapshot;
        snapshot.hand(eventHand).hand(otherHand);
        snapshot.opportunity(event.opportunity(eventHand)).opportunity(other.opportunity(otherHand));
        for (const Family another : {fold, flopValue, turnValue}) {
            if (another == family) continue;
            LeakOpportunity foreign = spotOf(another).opportunity(eventHand);
            // Only the category and payload are foreign. If the evaluator ignored them, the sample
            // would be 4 instead of 2 and the frequency 75.
            foreign.decision = event.decision(eventHand);
            snapshot.opportunity(foreign);
        }

        const auto result = TournamentPostflopLeakEvaluator(family).evaluate(tournamentSpec(), snapshot.build());
        EXPECT_EQ(result.sampleSize, 2) << static_cast<int>(family);
        EXPECT_DOUBLE_EQ(result.frequency, 50) << static_cast<int>(family);
        EXPECT_EQ(handsOf(result.evidenceSpots), std::vector<Uuid>{eventHand.id}) << static_cast<int>(family);
    }
}

// With nothing to divide by, the frequency must be 0 and not NaN. Diagnostics are still present,
// equal to a default-constructed value, so an empty funnel differs from a missing one.
TEST(TournamentPostflopLeakEvaluatorTests, EmptySnapshotGivesAnEmptyFunnel) {
    const auto result = TournamentPostflopLeakEvaluator(turnValue).evaluate(tournamentSpec(), LeakAnalysisSnapshot{});
    EXPECT_EQ(result.frequency, 0);
    EXPECT_EQ(result.sampleSize, 0);
    EXPECT_TRUE(result.evidenceSpots.empty());
    ASSERT_TRUE(result.diagnostics.has_value());
    EXPECT_EQ(*result.diagnostics, LeakMetricDiagnostics{});
}

} // namespace
} // namespace oxa
