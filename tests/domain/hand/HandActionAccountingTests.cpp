/*
 * Pins how a list of actions becomes a running pot. HandActionAccounting::states walks the list in
 * order and gives, for each action, the chips it adds and the pot before and after it;
 * potBeforeAction and heroContribution are checked against the same rules. A raise amount is the
 * player's total for the street, so only the part above what is already in counts, while calls,
 * bets, posts and all-ins add their amount as it stands. The amounts already in are kept per name
 * and position and start again whenever the street changes.
 */
#include "domain/hand/HandActionAccounting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oxa {
namespace {

// Each call draws a new random id, so two actions built from the same arguments are not equal.
// isAllIn is always false, which leaves the type alone to decide how an amount counts.
HandAction act(Street street, const char* name, Position position, ActionType type,
               std::optional<double> amount = std::nullopt, bool isHero = false) {
    return HandAction{Uuid::random(), street, name, position, type, amount, false, isHero};
}

// Reduces the states to the chips each action adds, so a test can compare one plain list.
std::vector<double> contributions(const std::vector<HandAction>& actions) {
    std::vector<double> out;
    for (const auto& state : HandActionAccounting::states(actions)) out.push_back(state.contribution);
    return out;
}

// Blinds 1 and 2, no antes: the pot is 46 after the preflop betting and 106 after the flop.
std::vector<HandAction> workedExample() {
    // Raise amounts below are street totals and call amounts are added chips. Bea has 2 in and
    // raises to 20, adding 18; Uma has 6 in and calls 14, which brings her to the same 20.
    const auto P = Street::preflop;
    const auto F = Street::flop;
    return {
        act(P, "Sam", Position::sb, ActionType::postSmallBlind, 1),
        act(P, "Bea", Position::bb, ActionType::postBigBlind, 2),
        act(P, "Uma", Position::utg, ActionType::raise, 6, true),
        act(P, "Sam", Position::sb, ActionType::call, 5),
        act(P, "Bea", Position::bb, ActionType::raise, 20),
        act(P, "Uma", Position::utg, ActionType::call, 14, true),
        act(P, "Sam", Position::sb, ActionType::fold),
        act(F, "Bea", Position::bb, ActionType::bet, 10),
        act(F, "Uma", Position::utg, ActionType::raise, 30, true),
        act(F, "Bea", Position::bb, ActionType::call, 20),
    };
}

TEST(HandActionAccounting, WorkedExample) {
    // Held in one variable because a second workedExample() call would carry other ids and fail
    // the action comparison below.
    const auto actions = workedExample();
    const auto states = HandActionAccounting::states(actions);
    ASSERT_EQ(states.size(), actions.size());
    // Sam's fold adds 0, so the pot stays at 46. On the flop Uma's raise to 30 adds all 30, since
    // her 20 from preflop no longer counts toward the street.
    const double expectedPotAfter[] = {1, 3, 9, 14, 32, 46, 46, 56, 86, 106};
    const double expectedContribution[] = {1, 2, 6, 5, 18, 14, 0, 10, 30, 20};
    double previous = 0;
    for (size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(states[i].index, static_cast<int>(i));
        EXPECT_EQ(states[i].action, actions[i]);
        // The pot must chain: each action starts from exactly the amount the one before it left.
        EXPECT_EQ(states[i].potBeforeAction, previous) << i;
        EXPECT_EQ(states[i].contribution, expectedContribution[i]) << i;
        EXPECT_EQ(states[i].potAfterAction, expectedPotAfter[i]) << i;
        previous = states[i].potAfterAction;
    }
    EXPECT_EQ(HandActionAccounting::heroContribution(actions), 6 + 14 + 30);
}

TEST(HandActionAccounting, EmptyListGivesNothing) {
    EXPECT_TRUE(HandActionAccounting::states({}).empty());
    // With no actions even index 0 is out of range, so the result is nullopt and not a pot of 0.
    EXPECT_EQ(HandActionAccounting::potBeforeAction(0, {}), std::nullopt);
    EXPECT_EQ(HandActionAccounting::heroContribution({}), 0);
}

TEST(HandActionAccounting, RaiseBelowWhatThePlayerHasInAddsNothing) {
    // The low raise must also leave the amount already in at 10. If it were lowered to 6, the last
    // raise would add 12 - 6 = 6 where 2 is expected.
    const auto P = Street::preflop;
    const std::vector<HandAction> actions{
        act(P, "A", Position::co, ActionType::bet, 10),
        act(P, "A", Position::co, ActionType::raise, 6),  // below the 10 already in
        act(P, "A", Position::co, ActionType::raise, 12), // still measured against 10
    };
    EXPECT_EQ(contributions(actions), (std::vector<double>{10, 0, 2}));
}

TEST(HandActionAccounting, PlayersAreKeyedByNameAndPosition) {
    const auto P = Street::preflop;
    // If the name alone were the key, the second Bob would already have 10 in and his raise to 10
    // would add 0.
    const std::vector<HandAction> sameNameTwoSeats{
        act(P, "Bob", Position::btn, ActionType::bet, 10),
        act(P, "Bob", Position::sb, ActionType::raise, 10),
    };
    EXPECT_EQ(contributions(sameNameTwoSeats), (std::vector<double>{10, 10}));
    // An unknown position is a key of its own. Once the position is known Bob counts as a new
    // player, and his raise adds the full 10.
    const std::vector<HandAction> positionLearnedLater{
        act(P, "Bob", Position::unknown, ActionType::bet, 10),
        act(P, "Bob", Position::btn, ActionType::raise, 10),
    };
    EXPECT_EQ(contributions(positionLearnedLater), (std::vector<double>{10, 10}));
}

TEST(HandActionAccounting, StreetChangesResetOnlyTheStreetAmounts) {
    const std::vector<HandAction> flopFirst{
        act(Street::flop, "A", Position::bb, ActionType::bet, 5),
        act(Street::flop, "A", Position::bb, ActionType::raise, 8),
    };
    EXPECT_EQ(contributions(flopFirst), (std::vector<double>{5, 3}));

    // Amounts are not remembered per street: going back to preflop starts from zero, so the raise
    // to 10 adds 10 and not 0. The pot itself is never reset and reaches 30.
    const std::vector<HandAction> backToPreflop{
        act(Street::preflop, "A", Position::bb, ActionType::bet, 10),
        act(Street::flop, "A", Position::bb, ActionType::bet, 10),
        act(Street::preflop, "A", Position::bb, ActionType::raise, 10),
    };
    EXPECT_EQ(contributions(backToPreflop), (std::vector<double>{10, 10, 10}));
    EXPECT_EQ(HandActionAccounting::states(backToPreflop).back().potAfterAction, 30);
}

TEST(HandActionAccounting, AnteIsNotPartOfTheStreetAmount) {
    // If the ante of 1 counted toward the street, the raise to 6 would add only 5.
    const auto P = Street::preflop;
    const std::vector<HandAction> actions{
        act(P, "A", Position::co, ActionType::postAnte, 1),
        act(P, "A", Position::co, ActionType::raise, 6),
    };
    EXPECT_EQ(contributions(actions), (std::vector<double>{1, 6}));
}

TEST(HandActionAccounting, AllInAddsItsAmountNeverATotal) {
    const auto P = Street::preflop;
    // The all-in of 50 comes on top of the bet of 10, making 60 in, so the raise to 70 adds 10.
    // Read as a total, the all-in would have added only 40.
    const std::vector<HandAction> actions{
        act(P, "A", Position::co, ActionType::bet, 10),
        act(P, "A", Position::co, ActionType::allIn, 50),
        act(P, "A", Position::co, ActionType::raise, 70), // measured against 60
    };
    EXPECT_EQ(contributions(actions), (std::vector<double>{10, 50, 10}));
}

TEST(HandActionAccounting, BlindsCountTowardTheFirstStreet) {
    const auto P = Street::preflop;
    // Unlike an ante, a blind is part of the street amount: the raise to 6 adds 6 - 2 = 4.
    const std::vector<HandAction> actions{
        act(P, "B", Position::bb, ActionType::postBigBlind, 2),
        act(P, "B", Position::bb, ActionType::raise, 6),
    };
    EXPECT_EQ(contributions(actions), (std::vector<double>{2, 4}));
}

TEST(HandActionAccounting, ImpossibleAmountsContributeNothing) {
    const auto P = Street::preflop;
    // Negative, NaN and missing amounts add 0, and so does a check, fold or unknown action that
    // carries a 7. A NaN let into the sum would turn every later pot into NaN.
    const std::vector<HandAction> actions{
        act(P, "A", Position::co, ActionType::bet, -5),
        act(P, "A", Position::co, ActionType::call, std::numeric_limits<double>::quiet_NaN()),
        act(P, "A", Position::co, ActionType::raise, std::nullopt),
        act(P, "A", Position::co, ActionType::postAnte, -1),
        act(P, "A", Position::co, ActionType::check, 7),
        act(P, "A", Position::co, ActionType::fold, 7),
        act(P, "A", Position::co, ActionType::unknown, 7),
    };
    for (const auto& state : HandActionAccounting::states(actions)) {
        EXPECT_EQ(state.contribution, 0) << state.index;
        EXPECT_EQ(state.potAfterAction, 0) << state.index;
    }
}

TEST(HandActionAccounting, PotBeforeAction) {
    const auto actions = workedExample();
    EXPECT_EQ(HandActionAccounting::potBeforeAction(0, actions), 0);
    // Index 4 is Bea's raise, and the four actions before it add 1 + 2 + 6 + 5 = 14.
    EXPECT_EQ(HandActionAccounting::potBeforeAction(4, actions), 14);
    EXPECT_EQ(HandActionAccounting::potBeforeAction(static_cast<int>(actions.size()) - 1, actions), 86);
    // Valid indexes run from 0 to size - 1; one past the end and -1 both give nullopt.
    EXPECT_EQ(HandActionAccounting::potBeforeAction(static_cast<int>(actions.size()), actions), std::nullopt);
    EXPECT_EQ(HandActionAccounting::potBeforeAction(-1, actions), std::nullopt);
}

TEST(HandActionAccounting, HeroContributionIncludesPostsAndIsZeroWithoutHero) {
    const auto P = Street::preflop;
    const std::vector<HandAction> heroPosts{
        act(P, "H", Position::bb, ActionType::postAnte, 0.5, true),
        act(P, "H", Position::bb, ActionType::postBigBlind, 2, true),
        act(P, "V", Position::btn, ActionType::raise, 6),
        act(P, "H", Position::bb, ActionType::call, 4, true),
    };
    // Ante 0.5, blind 2 and call 4 all count; the other player's raise to 6 does not.
    EXPECT_EQ(HandActionAccounting::heroContribution(heroPosts), 6.5);

    // The hero is found by the isHero flag alone: the name "H" is still there, yet the sum drops
    // to 0.
    auto noHero = heroPosts;
    for (auto& action : noHero) action.isHero = false;
    EXPECT_EQ(HandActionAccounting::heroContribution(noHero), 0);
}

} // namespace
} // namespace oxa
