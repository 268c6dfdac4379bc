/*
 * Plays heads-up practice hands from fixed decks and checks the engine after each step. A hand is
 * dealt, seats act in turn from the legal options, and each closed betting round waits for an
 * explicit call to deal the next street. A fold, an all-in call or the last check settles the pot
 * into a completed hand, and the next deal resets the stacks. Amounts are in multiples of a half,
 * which doubles hold exactly, so the tests compare them for equality.
 */
#include "application/practice/HUForwardPlayEngine.h"

#include "PracticeTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using practicetest::cards;
using practicetest::deckDealing;
using practicetest::engineDealing;
using A = ActionType;
using practicetest::hero;
using practicetest::bot;
using Code = HUForwardPlayError::Code;

std::vector<std::string> titles(const std::vector<HUActionOption>& options) {
    std::vector<std::string> result;
    for (const auto& option : options) result.push_back(option.title());
    return result;
}

// Hand 1: the hero deals (the hero's cards first), kings against fives on a dry board.
HUForwardPlayEngine kingsAgainstFives() {
    // In deckDealing the dealer's cards come first. Later tests rely on that: in hand 2 the bot
    // deals, so the first pair named goes to the bot.
    HUForwardPlayEngine engine = engineDealing({deckDealing("Kh Kd", "5c 5d", "2s 7h 9c Jd 3s")});
    engine.dealNextHand();
    return engine;
}

// Catches only the engine's own error type. The value returned at the end merely satisfies the
// signature, since ADD_FAILURE has already failed the test by then.
Code failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const HUForwardPlayError& error) {
        return error.code();
    }
    ADD_FAILURE() << "no error";
    return Code::handComplete;
}

TEST(HUForwardPlayEngineTest, TheFirstHandsDealBlindsAndOptions) {
    HUForwardPlayEngine engine = kingsAgainstFives();
    EXPECT_EQ(engine.handNumber, 1);
    EXPECT_EQ(engine.dealerSeat, hero);
    EXPECT_EQ(engine.heroHoleCards(), cards("Kh Kd"));
    EXPECT_EQ(engine.holeCards.at(bot), cards("5c 5d"));
    // The dealer posts the small blind of 0.5 and the other seat the big blind of 1, both from
    // stacks of 100, which gives the pot of 1.5.
    EXPECT_EQ(engine.stacks, (std::map<int, double>{{hero, 99.5}, {bot, 99}}));
    EXPECT_EQ(engine.pot(), 1.5);
    EXPECT_EQ(engine.activeSeat, hero);
    EXPECT_TRUE(engine.actionHistory.empty());
    // A call names the amount still to add, while a raise names the total in front of the player.
    // With 0.50 posted, the hero calls 0.50 more or raises to 2.00.
    EXPECT_EQ(titles(engine.legalActions(hero)), (std::vector<std::string>{"Fold", "Call $0.50", "Raise to $2.00"}));
    EXPECT_EQ(engine.legalActions(hero)[2].id(), "raise:2.00");
    EXPECT_EQ(engine.legalActions(hero)[1].id(), "call:0.50");
    // A seat that is not to act gets an empty list, so callers need no separate turn check before
    // listing options.
    EXPECT_TRUE(engine.legalActions(bot).empty());

    // Hand 2: the bot deals and acts first; stacks are back to 100.
    engine.applyHeroAction(A::fold, std::nullopt);
    engine.dealNextHand();
    EXPECT_EQ(engine.handNumber, 2);
    EXPECT_EQ(engine.dealerSeat, bot);
    EXPECT_EQ(engine.activeSeat, bot);
    EXPECT_EQ(engine.stacks, (std::map<int, double>{{hero, 99}, {bot, 99.5}}));
}

TEST(HUForwardPlayEngineTest, RaisesDoubleUpToTheStackCap) {
    HUForwardPlayEngine engine = kingsAgainstFives();
    // Each raise is to twice the bet in front until the stack limits it: after 64 the next would
    // be 128, so it becomes 100. The hero starts and the seats alternate, so the seventh raise,
    // the all-in, is the hero's and the bot is left to answer it.
    const std::vector<double> raises{2, 4, 8, 16, 32, 64, 100};
    int seat = hero;
    for (double raise : raises) {
        const auto options = engine.legalActions(seat);
        ASSERT_EQ(options.back(), (HUActionOption{A::raise, raise})) << raise;
        engine.apply(A::raise, raise, seat);
        seat = HUForwardPlayEngine::otherSeat(seat);
    }
    // At 100 in front nothing more can be raised: fold or call the rest.
    EXPECT_EQ(engine.legalActions(seat),
              (std::vector<HUActionOption>{{A::fold, std::nullopt}, {A::call, 36.0}}));
    EXPECT_TRUE(engine.allInSeats.contains(hero));
}

TEST(HUForwardPlayEngineTest, LimpAndCheckCloseThePreflopRound) {
    HUForwardPlayEngine engine = kingsAgainstFives();
    engine.applyHeroAction(A::call, 0.5);
    EXPECT_EQ(engine.activeSeat, bot); // the big blind still acts after a limp
    EXPECT_EQ(titles(engine.legalActions(bot)), (std::vector<std::string>{"Check", "Raise to $2.00"}));
    engine.apply(A::check, std::nullopt, bot);
    EXPECT_FALSE(engine.activeSeat);
    EXPECT_TRUE(engine.isAwaitingNextStreet);
    // Between streets no seat is active, so even a check is refused until the next street is
    // dealt.
    EXPECT_EQ(failureOf([&] { engine.apply(A::check, std::nullopt, hero); }), Code::notPlayersTurn);

    engine.dealNextStreet();
    EXPECT_EQ(engine.street, Street::flop);
    EXPECT_EQ(engine.board, cards("2s 7h 9c"));
    EXPECT_EQ(engine.activeSeat, bot); // postflop the non-dealer acts first
    EXPECT_EQ(titles(engine.legalActions(bot)), (std::vector<std::string>{"Check", "Bet $1.50"}));
    EXPECT_EQ(engine.collectedPot(), 2);
}

TEST(HUForwardPlayEngineTest, BetsAreTwoThirdsOfThePotToTheHalfUnit) {
    HUForwardPlayEngine engine = kingsAgainstFives();
    engine.applyHeroAction(A::raise, 2);
    engine.apply(A::call, 1, bot);
    engine.dealNextStreet();
    // The pot is 4, and two thirds of it is 2.67, which rounds to 2.5. In the limped hand a pot of
    // 2 gives 1.33, which rounds up to 1.5, so the rounding goes to the nearest half.
    EXPECT_EQ(engine.legalActions(bot).back(), (HUActionOption{A::bet, 2.5}));
    // After a bet the caller closes the round; after a bet and a raise the bettor acts again.
    engine.apply(A::bet, 2.5, bot);
    EXPECT_EQ(engine.legalActions(hero).back(), (HUActionOption{A::raise, 5.0}));
    engine.applyHeroAction(A::raise, 5);
    EXPECT_EQ(engine.activeSeat, bot);
    engine.apply(A::call, 2.5, bot);
    EXPECT_TRUE(engine.isAwaitingNextStreet);
    EXPECT_EQ(engine.lastAction->type, A::call);
}

TEST(HUForwardPlayEngineTest, AnAllInCallOnTheFlopRunsOutToShowdown) {
    HUForwardPlayEngine engine = kingsAgainstFives();
    engine.applyHeroAction(A::call, 0.5);
    engine.apply(A::check, std::nullopt, bot);
    engine.dealNextStreet();
    engine.apply(A::bet, 1.5, bot);
    // The limp cost each seat 1, so 99 is the most either can put in on the flop. Doubling from
    // 1.5 reaches 96, and the next step of 192 is cut to 99. The raise is the hero's, and the bot
    // calls the missing 3.
    for (double raise : {3.0, 6.0, 12.0, 24.0, 48.0, 96.0, 99.0}) {
        const int seat = *engine.activeSeat;
        ASSERT_EQ(engine.legalActions(seat).back(), (HUActionOption{A::raise, raise}));
        engine.apply(A::raise, raise, seat);
    }
    engine.apply(A::call, 3, *engine.activeSeat);
    // No seat can bet any more, so the call itself deals the turn and river and settles the hand.
    // A caller must not ask for those streets.
    EXPECT_EQ(engine.board, cards("2s 7h 9c Jd 3s"));
    EXPECT_EQ(engine.street, Street::showdown);
    EXPECT_EQ(engine.visibleOpponentCards(), cards("5c 5d"));
    ASSERT_TRUE(engine.completedHand);
    // The 200 is the 2 from preflop plus 99 from each seat, so the winner ends with all the chips
    // and the loser with none.
    EXPECT_EQ(*engine.completedHand,
              (HUCompletedHand{HUHandWinner::hero, 200, "You won $200.00",
                               "You made a pair of kings. The opponent made a pair of fives. A pair of kings beats a "
                               "pair of fives."}));
    EXPECT_EQ(engine.stacks.at(hero), 200);
    EXPECT_EQ(engine.stacks.at(bot), 0);
}

// A fold first gives the big blind back the half nobody called; the pot it wins is the matched
// $1.00. A split pot shares the whole pot.
TEST(HUForwardPlayEngineTest, FoldsAndSplitPotsSettleThePot) {
    HUForwardPlayEngine folded = kingsAgainstFives();
    folded.applyHeroAction(A::fold, std::nullopt);
    EXPECT_EQ(*folded.completedHand, (HUCompletedHand{HUHandWinner::bot, 1, "Opponent won $1.00",
                                                      "You folded. Uncalled bet $0.50 returned to the opponent.", 0.5}));
    EXPECT_EQ(folded.pot(), 1);
    // The bot had 99 left after its blind, gets back the uncalled 0.5 and wins the pot of 1, which
    // makes 100.5.
    EXPECT_EQ(folded.stacks.at(bot), 100.5);
    EXPECT_EQ(folded.street, Street::preflop);
    EXPECT_TRUE(folded.visibleOpponentCards().empty());

    // The board alone is a straight from ten to ace and neither hand improves it, so both seats
    // play the same five cards.
    HUForwardPlayEngine split = engineDealing({deckDealing("2c 3d", "4h 2s", "Ts Jd Qc Kh As")});
    split.dealNextHand();
    split.applyHeroAction(A::raise, 2);
    split.apply(A::call, 1, bot);
    // After the flop the non-dealer acts first, so the bot checks before the hero. The third pair
    // of checks, on the river, leads straight to the showdown. Each seat put in 2 and takes back 2
    // of the pot of 4.
    for (int street = 0; street < 3; ++street) {
        split.dealNextStreet();
        split.apply(A::check, std::nullopt, bot);
        split.applyHeroAction(A::check, std::nullopt);
    }
    EXPECT_EQ(*split.completedHand,
              (HUCompletedHand{HUHandWinner::tie, 4, "Split pot", "Both players made an ace-high straight."}));
    EXPECT_EQ(split.stacks, (std::map<int, double>{{hero, 100}, {bot, 100}}));
}

TEST(HUForwardPlayEngineTest, EachErrorInItsSituation) {
    struct Row {
        const char* situation;
        std::function<void(HUForwardPlayEngine&)> operation;
        Code code;
        const char* sentence;
    };
    // The first two rows end the hand the same way but fail differently. The general apply reports
    // a completed hand, while the hero's entry point checks the turn first and reports that
    // instead. An amount has to match the offered option too: the legal call is 0.5, so a call of
    // 1 is refused.
    const std::vector<Row> rows{
        {"an action after the hand", [](auto& e) { e.applyHeroAction(A::fold, std::nullopt); e.apply(A::check, std::nullopt, hero); },
         Code::handComplete, "Start the next hand before choosing another action."},
        {"a hero action after the hand", [](auto& e) { e.applyHeroAction(A::fold, std::nullopt); e.applyHeroAction(A::check, std::nullopt); },
         Code::notPlayersTurn, "Wait for the opponent to act."},
        {"the bot's seat on the hero's turn", [](auto& e) { e.apply(A::call, 0.5, bot); }, Code::notPlayersTurn,
         "Wait for the opponent to act."},
        {"a call of another amount", [](auto& e) { e.applyHeroAction(A::call, 1); }, Code::illegalAction,
         "That action is not available in this decision."},
        {"a check facing the big blind", [](auto& e) { e.applyHeroAction(A::check, std::nullopt); }, Code::illegalAction,
         "That action is not available in this decision."},
        {"the next street during the betting", [](auto& e) { e.dealNextStreet(); }, Code::bettingStillOpen,
         "Finish the betting on this street before the next card."},
        {"the next street after the hand", [](auto& e) { e.applyHeroAction(A::fold, std::nullopt); e.dealNextStreet(); },
         Code::handComplete, "Start the next hand before choosing another action."},
    };
    for (const Row& row : rows) {
        // A new engine per row keeps one refused operation from affecting the next.
        HUForwardPlayEngine engine = kingsAgainstFives();
        try {
            row.operation(engine);
            ADD_FAILURE() << row.situation;
        } catch (const HUForwardPlayError& error) {
            EXPECT_EQ(error.code(), row.code) << row.situation;
            EXPECT_EQ(error.description(), row.sentence) << row.situation;
        }
    }

    // Decks of 8 cards or with a card twice: the hand is reset and dealt nothing.
    for (const std::vector<Card>& deck : {cards("2c 3c 4c 5c 6c 7c 8c 9c"), cards("2c 3c 4c 5c 6c 7c 8c 9c 2c")}) {
        HUForwardPlayEngine engine = engineDealing({deck});
        EXPECT_EQ(failureOf([&] { engine.dealNextHand(); }), Code::invalidDeck);
        // The hand number has already moved on when the deck is rejected, so a failed deal still
        // uses up a number.
        EXPECT_EQ(engine.handNumber, 1);
        EXPECT_TRUE(engine.holeCards.empty());
    }
    // Nine distinct cards deal a whole hand; the hole cards are the last four.
    HUForwardPlayEngine nine = engineDealing({cards("2c 3c 4c 5c 6c 7c 8c 9c Tc")});
    nine.dealNextHand();
    // Cards come off the back of the deck: the dealer takes Tc and 9c, then the other seat 8c and
    // 7c.
    EXPECT_EQ(nine.heroHoleCards(), cards("Tc 9c"));
    EXPECT_EQ(nine.holeCards.at(bot), cards("8c 7c"));
    // A deck that runs out on the turn fails and leaves nothing half-dealt to the caller.
    HUForwardPlayEngine shortDeck = engineDealing({cards("2c 3c 4c 5c 6c 7c 8c 9c Tc")});
    shortDeck.dealNextHand();
    // Three cards are exactly a flop, so the flop deals normally and the turn is the first draw to
    // find nothing.
    shortDeck.deck.resize(3);
    shortDeck.applyHeroAction(A::call, 0.5);
    shortDeck.apply(A::check, std::nullopt, bot);
    shortDeck.dealNextStreet();
    shortDeck.apply(A::check, std::nullopt, bot);
    shortDeck.applyHeroAction(A::check, std::nullopt);
    EXPECT_EQ(failureOf([&] { shortDeck.dealNextStreet(); }), Code::invalidDeck);
}

TEST(HUForwardPlayEngineTest, ResolvingOptionsAndThePersonasChoices) {
    const HUActionOption fold{A::fold, std::nullopt}, check{A::check, std::nullopt}, call{A::call, 2.0},
        bet{A::bet, 1.5}, raise{A::raise, 4.0};
    // When the wanted action is not among the options, the passive ones are preferred: check in
    // the first case, call over fold in the second, and fold only when it is all there is. An
    // empty list gives no option.
    EXPECT_EQ(HUForwardPlayEngine::resolveOption(A::raise, {check, bet}), check);
    EXPECT_EQ(HUForwardPlayEngine::resolveOption(A::bet, {fold, call}), call);
    EXPECT_EQ(HUForwardPlayEngine::resolveOption(A::unknown, {fold}), fold);
    EXPECT_EQ(HUForwardPlayEngine::resolveOption(A::raise, {}), std::nullopt);

    struct Row {
        const char* spot;
        std::vector<HUActionOption> options;
        ActionType callingStation, rock, maniac;
    };
    // The calling station never folds here, the rock puts in no chips, and the maniac raises or
    // bets when it can and otherwise calls. With no options each persona answers unknown, so a
    // caller has to handle that value.
    const std::vector<Row> rows{
        {"facing a bet", {fold, call, raise}, A::call, A::fold, A::raise},
        {"an unopened street", {check, bet}, A::check, A::check, A::bet},
        {"facing an all-in", {fold, call}, A::call, A::fold, A::call},
        {"no options", {}, A::unknown, A::unknown, A::unknown},
    };
    const DeterministicPlayPersonaPolicy policy;
    for (const Row& row : rows) {
        EXPECT_EQ(policy.chooseAction(PlayPersona::callingStation, row.options), row.callingStation) << row.spot;
        EXPECT_EQ(policy.chooseAction(PlayPersona::rock, row.options), row.rock) << row.spot;
        EXPECT_EQ(policy.chooseAction(PlayPersona::maniac, row.options), row.maniac) << row.spot;
    }
    // The bot plays the engine's amount for its choice.
    HUForwardPlayEngine engine = kingsAgainstFives();
    engine.applyHeroAction(A::call, 0.5);
    // The policy picks only the type of action, and the amount comes from the matching legal
    // option, here the raise to 2 after a limp.
    EXPECT_EQ(engine.actForBot(PlayPersona::maniac), (HURecordedAction{bot, Street::preflop, A::raise, 2.0}));
    EXPECT_EQ(engine.actionHistory.back().text(), "Opponent: Raise to $2.00");
    EXPECT_EQ(engine.actionHistory.front().text(), "You: Call $0.50");
    // The bot's raise has passed the turn to the hero, so a second bot move is refused.
    EXPECT_EQ(failureOf([&] { engine.actForBot(PlayPersona::rock); }), Code::notPlayersTurn);
}

TEST(HUForwardPlayEngineTest, CopiesPlayOnTheirOwn) {
    HUForwardPlayEngine engine = engineDealing({deckDealing("Kh Kd", "5c 5d", "2s 7h 9c Jd 3s"),
                                                deckDealing("As Ad", "2c 7d", "3s 8h 9c Jd 4s")});
    engine.dealNextHand();
    // The copy carries its own cards, stacks and position among the decks. When it deals its
    // second hand, the original is still in the middle of its first.
    HUForwardPlayEngine copy = engine;
    copy.applyHeroAction(A::fold, std::nullopt);
    copy.dealNextHand();
    EXPECT_EQ(copy.holeCards.at(bot), cards("As Ad"));
    EXPECT_FALSE(engine.isHandComplete());
    EXPECT_EQ(engine.heroHoleCards(), cards("Kh Kd"));
    // The original deals its own second hand from its own provider.
    engine.dealNextHand();
    EXPECT_EQ(engine.holeCards.at(bot), cards("As Ad"));
}

TEST(HUForwardPlayEngineTest, TheTableStateOfAHand) {
    HUForwardPlayEngine engine = kingsAgainstFives();
    engine.applyHeroAction(A::raise, 2);
    const GameState state = engine.tableState(PlayPersona::rock);
    EXPECT_EQ(state.tableName, "Practice vs The Rock");
    EXPECT_EQ(state.stakes, "$0.50/$1");
    EXPECT_EQ(state.handId, "practice-1");
    EXPECT_EQ(state.activePlayerSeat, bot);
    // The bot is to act and has 1 more to call, so this zero is not the active seat's amount; the
    // hero, who has just raised, owes nothing.
    EXPECT_EQ(state.currentBetToCall, 0);
    ASSERT_EQ(state.players.size(), 2u);
    EXPECT_EQ(state.players[0].username, "You");
    EXPECT_EQ(state.players[0].position, Position::btn);
    EXPECT_EQ(state.players[0].holeCards, cards("Kh Kd"));
    EXPECT_EQ(state.players[0].currentBet, 2);
    EXPECT_EQ(state.players[0].lastAction, A::raise);
    EXPECT_EQ(state.players[1].username, "The Rock");
    EXPECT_EQ(state.players[1].position, Position::bb);
    EXPECT_FALSE(state.players[1].holeCards); // the bot's cards stay hidden before showdown
    EXPECT_TRUE(state.players[1].isActive);
    // The blind appears here as the seat's last action, although posting blinds adds nothing to
    // the action history.
    EXPECT_EQ(state.players[1].lastAction, A::postBigBlind);
}

TEST(HUForwardPlayEngineTest, TheStandardDeckIsAShuffledFullDeck) {
    const std::vector<Card> first = standardShuffledDeck();
    ASSERT_EQ(first.size(), 52u);
    std::set<std::pair<int, int>> distinct;
    // Rank and suit are turned into integers so that a pair of them can be ordered in the set; a
    // repeated card would leave fewer than 52 entries.
    for (const Card& card : first) distinct.insert({static_cast<int>(card.rank), static_cast<int>(card.suit)});
    EXPECT_EQ(distinct.size(), 52u);
    // Two shuffles agree only by an astronomically rare chance.
    EXPECT_NE(first, standardShuffledDeck());
}

} // namespace
} // namespace oxa
