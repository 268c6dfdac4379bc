/*
 * Checks the text shown after a finished practice hand: the takeaway, the coach prompt beside it,
 * and the policy that ties a focused leak to a preflop error. Hands are either played through an
 * engine dealt from fixed decks, whose result, history and hole cards are then passed on, or
 * written as bare action lists with the result passed by hand. A focused error adds a sentence in
 * front of the general takeaway and swaps the prompt; otherwise both stay general. Most texts are
 * compared word for word, so a change of wording has to be made here too.
 */
#include "application/practice/PlayHandTakeawayPresenter.h"

#include "application/practice/PlayLeakFocusPolicy.h"

#include "PracticeTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using practicetest::deckDealing;
using practicetest::engineDealing;
using A = ActionType;
using practicetest::hero;
using practicetest::bot;
namespace T = PlayHandTakeawayPresenter;

// Builds one history record without an engine. Amounts follow the convention of the engine calls
// in these tests: a raise names the total it goes to, a call the chips it adds. Raising to 2 and
// calling that from the big blind is therefore 2 and then 1.
HURecordedAction entry(int seat, Street street, ActionType action, std::optional<double> amount = std::nullopt) {
    return HURecordedAction{seat, street, action, amount};
}

// Raised and called preflop, checked to the river, the bot bets 2.5 and the hero calls.
HUForwardPlayEngine riverCall(const std::string& heroCards, const std::string& botCards, const std::string& board) {
    // The hero is the button in this first hand, so the hero opens preflop and the bot acts first
    // on later streets. The pot comes to 9: 2 from each player preflop and 2.5 from each on the
    // river.
    HUForwardPlayEngine engine = engineDealing({deckDealing(heroCards, botCards, board)});
    engine.dealNextHand();
    engine.applyHeroAction(A::raise, 2);
    engine.apply(A::call, 1, bot);
    for (int street = 0; street < 3; ++street) {
        engine.dealNextStreet();
        // The third pass only deals the river. Its betting follows the loop, because checks there
        // would end the hand before the bet.
        if (street < 2) {
            engine.apply(A::check, std::nullopt, bot);
            engine.applyHeroAction(A::check, std::nullopt);
        }
    }
    engine.apply(A::bet, 2.5, bot);
    // This call closes the river betting and completes the hand, which is why callers can
    // dereference completedHand on the returned engine without testing it.
    engine.applyHeroAction(A::call, 2.5);
    return engine;
}

TEST(PlayHandTakeawayPresenterTest, TakeawaysWordForWord) {
    const HUForwardPlayEngine kings = riverCall("Kh Kd", "5c 5d", "2s 7h 9c Jd 3s");
    EXPECT_EQ(T::takeaway(*kings.completedHand, true, kings.actionHistory, kings.holeCards.at(hero), std::nullopt),
              "You won the $9.00 pot at showdown. You made a pair of kings. The opponent made a pair of fives. A pair "
              "of kings beats a pair of fives. Your last decision was to call $2.50 on the river.");

    // The board is itself a straight from ten to ace, so neither player's hole cards count and the
    // pot is split. The text then names the shared hand once and drops the sentence on which hand
    // beats which.
    const HUForwardPlayEngine split = riverCall("2c 3d", "4h 2s", "Ts Jd Qc Kh As");
    EXPECT_EQ(T::takeaway(*split.completedHand, true, split.actionHistory, split.holeCards.at(hero), std::nullopt),
              "You split the $9.00 pot at showdown. Both players made an ace-high straight. Your last decision was to "
              "call $2.50 on the river.");

    const std::vector<HURecordedAction> flopFold{
        entry(hero, Street::preflop, A::raise, 2), entry(bot, Street::preflop, A::call, 1),
        entry(bot, Street::flop, A::bet, 1.5), entry(hero, Street::flop, A::fold)};
    // This overload takes the winner, the pot and the uncalled bet as arguments and prints them as
    // given. The $2.00 is the number passed in, not a sum over the history, whose preflop actions
    // alone would put 4 in the pot.
    EXPECT_EQ(T::takeaway(HUHandWinner::bot, "You folded.", false, flopFold, {}, std::nullopt, 2, 1.5),
              "Uncalled bet $1.50 returned to the opponent. The opponent won the $2.00 pot when you folded. Your last "
              "decision was to fold on the flop.");
    // Without a showdown, a hero whose last action was a fold is asked about that fold, and the
    // prompt names its street.
    const auto foldPrompt = T::takeawayPrompt(false, flopFold, {}, std::nullopt);
    ASSERT_TRUE(foldPrompt);
    EXPECT_EQ(foldPrompt->label(), "Was that fold right?");
    EXPECT_EQ(foldPrompt->promptText(),
              "I folded on the flop in this completed practice hand. Using the action history, was that the right "
              "decision?");

    // The bot folds its small blind before the hero acted.
    const std::vector<HURecordedAction> botFold{entry(bot, Street::preflop, A::fold)};
    // Against a folded small blind of 0.5, half of the big blind of 1 is uncalled and goes back.
    // The pot is the matched 0.5 from each side, so $1.00. No last decision is mentioned, since
    // the history holds no action of the hero.
    EXPECT_EQ(T::takeaway(HUHandWinner::hero, "The opponent folded.", false, botFold, {}, std::nullopt, 1, 0.5),
              "Uncalled bet $0.50 returned to you. You won the $1.00 pot when the opponent folded.");
    // With no decision of the hero to ask about, there is no prompt at all, so a caller has to
    // handle the empty result.
    EXPECT_FALSE(T::takeawayPrompt(false, botFold, {}, std::nullopt));

    // Empty history and hole cards must still give a usable opening. The first 44 characters are
    // exactly this sentence and the space after it; what follows is left open.
    EXPECT_EQ(T::takeaway(HUHandWinner::bot, "x", true, {}, {}, std::nullopt, 9, 0).substr(0, 44),
              "The opponent won the $9.00 pot at showdown. ");
}

TEST(PlayHandTakeawayPresenterTest, AFocusedErrorLeadsTheTakeaway) {
    const PlayLeakFocus limping{"preflop.limping_preflop", "Limping preflop"};
    // The hero completes the small blind as the button, then wins at showdown.
    HUForwardPlayEngine limped = engineDealing({deckDealing("Kh Kd", "5c 5d", "2s 7h 9c Jd 3s")});
    // The kings matter here: a limp counts as an error only with a hand worth raising, so a weak
    // holding would lose the leading sentence this test expects.
    limped.dealNextHand();
    limped.applyHeroAction(A::call, 0.5);
    limped.apply(A::check, std::nullopt, bot);
    for (int street = 0; street < 3; ++street) {
        limped.dealNextStreet();
        limped.apply(A::check, std::nullopt, bot);
        limped.applyHeroAction(A::check, std::nullopt);
    }
    // The explanation goes in front and the general takeaway follows it in full. The pot is $2.00,
    // the completed small blind and the big blind, as the later streets are checked.
    EXPECT_EQ(T::takeaway(*limped.completedHand, true, limped.actionHistory, limped.holeCards.at(hero), limping.leakID),
              "You limped preflop — calling the big blind instead of raising or folding. That is the entry this "
              "session practices. You won the $2.00 pot at showdown. You made a pair of kings. The opponent made a "
              "pair of fives. A pair of kings beats a pair of fives. Your last decision was to check on the river.");
    // The prompt takes the whole focus, while the takeaway takes only its leak id. Both have to
    // reach the same verdict, or the text would name an error the prompt doesn't ask about.
    EXPECT_EQ(T::takeawayPrompt(true, limped.actionHistory, limped.holeCards.at(hero), limping)->label(), "Why not limp?");
    // A leak without an opponent still finds its error when a session carries it.
    EXPECT_TRUE(T::takeaway(*limped.completedHand, true, limped.actionHistory, limped.holeCards.at(hero),
                            std::string("mtt.first_in_limping"))
                    .starts_with("You limped preflop"));

    // The button's opening leaks take the general takeaway, as the postflop focuses do: the
    // limp is no entry of theirs.
    for (const char* buttonLeak : {"preflop.btn_open_too_tight", "position.btn_underexploited"}) {
        const PlayLeakFocus focus{buttonLeak, "Button"};
        EXPECT_TRUE(T::takeaway(*limped.completedHand, true, limped.actionHistory, limped.holeCards.at(hero),
                                focus.leakID)
                        .starts_with("You won the $2.00 pot at showdown."))
            << buttonLeak;
        EXPECT_EQ(T::takeawayPrompt(true, limped.actionHistory, limped.holeCards.at(hero), focus)->label(),
                  "Which decision mattered?")
            << buttonLeak;
    }

    // Raised preflop: no prefix, and the showdown question.
    const HUForwardPlayEngine raised = riverCall("Kh Kd", "5c 5d", "2s 7h 9c Jd 3s");
    EXPECT_TRUE(T::takeaway(*raised.completedHand, true, raised.actionHistory, raised.holeCards.at(hero), limping.leakID).starts_with("You won"));
    const auto prompt = T::takeawayPrompt(true, raised.actionHistory, raised.holeCards.at(hero), limping);
    EXPECT_EQ(prompt->label(), "Which decision mattered?");
    EXPECT_EQ(prompt->promptText(), "In this completed practice hand, which single decision mattered most, and what "
                                    "should I do differently next time?");
}

// Heads-up the button is the small blind: its limp, like the big blind's check behind a limp,
// passes up a raise only with a hand worth raising, at least 55 % against a random hand.
// Completing or checking Q4o or T7o is sound and no error of the focused leak.
TEST(PracticeTakeaways, ALimpOrACheckedOptionWithATrashHandIsNoError) {
    // The trailing space belongs to the expected prefix, as the general takeaway continues
    // straight after it.
    const std::string limp = "You limped preflop — calling the big blind instead of raising or folding. That is the "
                             "entry this session practices. ";
    const std::string missedRaise =
        "You checked preflop in an unraised pot instead of taking the lead. That is the entry this session practices. ";
    struct Row {
        const char* heroCards;
        // Says whether the error should be named for this hand. The rows sit close on both sides
        // of the 55 % bar: A2o and K4s at 54.9 % stay below it and K7o at 55.2 % clears it, so
        // moving the bar by half a point changes a result.
        bool worthARaise;
    };
    // Against a random hand: Q4o 49.2 %, T7o 47.9 %, A2o and K4s 54.9 %, K7o 55.2 %, JTs 57.5 %,
    // 55 60.3 %, AKo 65.3 %.
    const std::vector<Row> rows{
        {"Qd 4h", false}, {"Ts 7h", false}, {"Ah 2d", false}, {"Kd 4d", false},
        {"Kc 7h", true},  {"Js Ts", true},  {"5h 5c", true},  {"As Kd", true},
    };
    // Both check to a showdown the hero loses against aces.
    const auto checkDown = [](HUForwardPlayEngine& engine, int first, int second) {
        // The caller passes the order of action, because it depends on who deals: the big blind
        // acts first after the flop. The last check on the river completes the hand.
        for (int street = 0; street < 3; ++street) {
            engine.dealNextStreet();
            engine.apply(A::check, std::nullopt, first);
            engine.apply(A::check, std::nullopt, second);
        }
    };
    // The hero deals and completes the small blind; the bot checks its option.
    const auto buttonLimp = [&](const char* heroCards) {
        // The first cards given to deckDealing go to the button, not to a fixed seat. The hero
        // deals here, so the hero's cards come first.
        HUForwardPlayEngine engine = engineDealing({deckDealing(heroCards, "Ac Ad", "9s 9h 8c 3s 2h")});
        engine.dealNextHand();
        engine.applyHeroAction(A::call, 0.5);
        engine.apply(A::check, std::nullopt, bot);
        checkDown(engine, bot, hero);
        return engine;
    };
    // The hero deals and folds the first hand; in the second the bot on the button limps and the
    // hero checks its option.
    const auto checkedOption = [&](const char* heroCards) {
        // One deck is used per hand. In the second the bot has the button, so its aces come first
        // and the hero's cards second; swapping them would test the wrong holding.
        HUForwardPlayEngine engine = engineDealing(
            {deckDealing("2c 3d", "4h 5s", "6c 7d 8h 9s Tc"), deckDealing("Ac Ad", heroCards, "9s 9h 8c 3s 2h")});
        engine.dealNextHand();
        // The first hand is played only to pass the button to the bot, and a fold is the shortest
        // way to end it.
        engine.applyHeroAction(A::fold, std::nullopt);
        engine.dealNextHand();
        engine.apply(A::call, 0.5, bot);
        engine.applyHeroAction(A::check, std::nullopt);
        // The hero is the big blind in this hand and so checks first on each street, the reverse
        // of the limped hand above.
        checkDown(engine, hero, bot);
        return engine;
    };
    struct Case {
        const char* leak;
        std::function<HUForwardPlayEngine(const char*)> play;
        // A reference to one of the two strings above, which outlive the cases. A string literal
        // in its place would bind to a temporary and leave the reference dangling.
        const std::string& explanation;
        const char* promptLabel;
    };
    // The passive gap leak appears twice because it covers both errors, the limp and the checked
    // option. The other two leaks are each tried with one of them.
    const std::vector<Case> cases{
        {"preflop.limping_preflop", buttonLimp, limp, "Why not limp?"},
        {"preflop.passive_preflop_gap", buttonLimp, limp, "Why not limp?"},
        {"preflop.passive_preflop_gap", checkedOption, missedRaise, "Why raise here?"},
        {"position.too_passive_ip", checkedOption, missedRaise, "Why raise here?"},
    };
    // Inside this loop the name entry means the current case and hides the helper function that
    // builds history records.
    for (const Case& entry : cases) {
        const PlayLeakFocus focus{entry.leak, "Passive"};
        for (const Row& row : rows) {
            const HUForwardPlayEngine engine = entry.play(row.heroCards);
            // Stops the test before the dereference below if the hand has not reached its end.
            ASSERT_TRUE(engine.completedHand) << row.heroCards;
            const std::string text =
                T::takeaway(*engine.completedHand, true, engine.actionHistory, engine.heroHoleCards(), focus.leakID);
            // Tests both directions: a hand worth raising must get the explanation, and a weak one
            // must not.
            EXPECT_EQ(text.starts_with(entry.explanation), row.worthARaise)
                << entry.leak << " " << row.heroCards << ": " << text;
            // Searched for anywhere in the text, since the explanation may or may not stand before
            // it. The result must be reported for each row in either case.
            EXPECT_TRUE(text.find("The opponent won the $2.00 pot at showdown.") != std::string::npos) << text;
            const auto prompt = T::takeawayPrompt(true, engine.actionHistory, engine.heroHoleCards(), focus);
            ASSERT_TRUE(prompt);
            EXPECT_EQ(prompt->label(), row.worthARaise ? entry.promptLabel : "Which decision mattered?")
                << entry.leak << " " << row.heroCards;
        }
    }
}

// With the focus on calling three-bets, the big blind's call of the bot's open is a defence, not
// the practised mistake; the button's call of a three-bet of its own open is.
TEST(PracticeFocus, TheBigBlindsCallOfAnOpenIsNoFlatCallMistake) {
    const PlayLeakFocus focus{"preflop.call_3bet_too_often", "Calling 3-bets too often"};
    // In the first hand the hero deals, opens to 2, the bot three-bets to 4 and the hero calls;
    // in the second the bot deals and opens to 2 and the hero calls in the big blind. Both are
    // checked down to a showdown.
    HUForwardPlayEngine engine = engineDealing({deckDealing("Ts 9s", "Kc Qd", "2c 7d 8h Js 4c"),
                                                deckDealing("Kc Qd", "Ts 9s", "2c 7d 8h Js 4c")});
    // Captures the engine by reference, so both hands below are checked down on the same one.
    const auto checkDown = [&](int first, int second) {
        for (int street = 0; street < 3; ++street) {
            engine.dealNextStreet();
            engine.apply(A::check, std::nullopt, first);
            engine.apply(A::check, std::nullopt, second);
        }
    };
    engine.dealNextHand();
    engine.applyHeroAction(A::raise, 2);
    engine.apply(A::raise, 4, bot);
    // Calling adds 2 to the 2 already raised, which matches the three-bet to 4 and makes the $8.00
    // pot expected below.
    engine.applyHeroAction(A::call, 2);
    checkDown(bot, hero);
    ASSERT_TRUE(engine.completedHand);
    EXPECT_EQ(T::takeaway(*engine.completedHand, true, engine.actionHistory, engine.heroHoleCards(), focus.leakID),
              "You called the preflop raise instead of re-raising or folding. That is the entry this session "
              "practices. You won the $8.00 pot at showdown. You made a jack-high straight. The opponent made king "
              "high. A straight beats a high card. Your last decision was to check on the river.");
    EXPECT_EQ(T::takeawayPrompt(true, engine.actionHistory, engine.heroHoleCards(), focus)->label(),
              "Why not flat call?");

    // The same engine deals on, so this also shows that the three-bet call of the first hand
    // doesn't colour the takeaway of the second. The open to 2 is called with 1 more, for a pot of
    // $4.00.
    engine.dealNextHand();
    engine.apply(A::raise, 2, bot);
    engine.applyHeroAction(A::call, 1);
    checkDown(hero, bot);
    ASSERT_TRUE(engine.completedHand);
    const std::string defended =
        T::takeaway(*engine.completedHand, true, engine.actionHistory, engine.heroHoleCards(), focus.leakID);
    EXPECT_EQ(defended, "You won the $4.00 pot at showdown. You made a jack-high straight. The opponent made king "
                        "high. A straight beats a high card. Your last decision was to check on the river.");
    EXPECT_EQ(T::takeawayPrompt(true, engine.actionHistory, engine.heroHoleCards(), focus)->label(),
              "Which decision mattered?");
}

TEST(PlayHandTakeawayPresenterTest, LastDecisionSentences) {
    struct Row {
        Street street;
        ActionType action;
        // Without an amount the sentence leaves the figure out, as in the river call row. With
        // one, a raise reads "to $4.00" and a bet just "$2.50".
        std::optional<double> amount;
        const char* sentence;
    };
    const std::vector<Row> rows{
        {Street::preflop, A::raise, 4, "Your last decision was to raise to $4.00 preflop."},
        {Street::turn, A::bet, 2.5, "Your last decision was to bet $2.50 on the turn."},
        {Street::river, A::call, std::nullopt, "Your last decision was to call on the river."},
        {Street::showdown, A::allIn, std::nullopt, "Your last decision was to go all-in at showdown."},
        {Street::unknown, A::postBigBlind, std::nullopt, "Your last decision was to post bb during the hand."},
    };
    for (const Row& row : rows) EXPECT_EQ(T::lastDecisionSentence(row.street, row.action, row.amount), row.sentence);
}

// Tests the policy directly, without engine or cards: which errors a leak covers, which error a
// history shows, and the wording for each.
TEST(PlayLeakFocusBehaviorTest, BehavioursOfLeaksAndHands) {
    using B = PlayFocusedLeakBehavior;
    namespace P = PlayLeakFocusPolicy;
    EXPECT_EQ(P::behaviorsForLeak("preflop.passive_preflop_gap"), (std::set<B>{B::limp, B::missedRaise}));
    EXPECT_EQ(P::behaviorsForLeak("mtt.first_in_limping"), (std::set<B>{B::limp}));
    EXPECT_EQ(P::behaviorsForLeak("mtt.short_stack_flat_calls"), (std::set<B>{B::coldCall}));
    // A postflop leak maps to no preflop error, and the empty set is what leaves its takeaways
    // general.
    EXPECT_TRUE(P::behaviorsForLeak("cbet.cbet_too_often").empty());

    struct Row {
        const char* hand;
        std::vector<HURecordedAction> history;
        // Empty when the history shows none of the known errors. Detection sees the actions alone,
        // so a limp is reported here whatever the hand; whether the cards were worth a raise is
        // decided outside this call.
        std::optional<B> behavior;
    };
    // For the hero's calls the number of preflop raises before them decides. After one raise it is
    // the defence against an open, after two the flat call of a three-bet, also when the pot began
    // with a limp, and after three the call of a four-bet, which is no match. Postflop calls don't
    // count.
    const std::vector<Row> rows{
        {"limp", {entry(hero, Street::preflop, A::call, 0.5), entry(bot, Street::preflop, A::check)}, B::limp},
        {"the big blind calls the open", {entry(bot, Street::preflop, A::raise, 2), entry(hero, Street::preflop, A::call, 1)},
         std::nullopt},
        {"the button calls a three-bet of its open",
         {entry(hero, Street::preflop, A::raise, 2), entry(bot, Street::preflop, A::raise, 4),
          entry(hero, Street::preflop, A::call, 2)},
         B::coldCall},
        {"the big blind calls a three-bet of its raise over a limp",
         {entry(bot, Street::preflop, A::call, 0.5), entry(hero, Street::preflop, A::raise, 4),
          entry(bot, Street::preflop, A::raise, 12), entry(hero, Street::preflop, A::call, 8)},
         B::coldCall},
        {"the open is called", {entry(hero, Street::preflop, A::raise, 2), entry(bot, Street::preflop, A::call, 1)},
         std::nullopt},
        {"a four-bet of the three-bet", {entry(hero, Street::preflop, A::raise, 2), entry(bot, Street::preflop, A::raise, 4),
          entry(hero, Street::preflop, A::raise, 8)},
         std::nullopt},
        {"a call of a four-bet", {entry(bot, Street::preflop, A::raise, 2), entry(hero, Street::preflop, A::raise, 4),
          entry(bot, Street::preflop, A::raise, 8), entry(hero, Street::preflop, A::call, 4)},
         std::nullopt},
        {"a call of the open's flop bet", {entry(hero, Street::preflop, A::raise, 2), entry(bot, Street::preflop, A::call, 1),
          entry(bot, Street::flop, A::bet, 2), entry(hero, Street::flop, A::call, 2)},
         std::nullopt},
        {"missed raise", {entry(bot, Street::preflop, A::call, 0.5), entry(hero, Street::preflop, A::check)}, B::missedRaise},
        {"three-bet", {entry(bot, Street::preflop, A::raise, 2), entry(hero, Street::preflop, A::raise, 4)}, std::nullopt},
        {"no hero action", {entry(bot, Street::preflop, A::fold)}, std::nullopt},
        {"only postflop", {entry(hero, Street::flop, A::call, 1.5)}, std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(P::detectBehavior(row.history), row.behavior) << row.hand;

    EXPECT_EQ(P::explanation(B::coldCall),
              "You called the preflop raise instead of re-raising or folding. That is the entry this session practices.");
    EXPECT_EQ(P::explanation(B::missedRaise), "You checked preflop in an unraised pot instead of taking the lead. That "
                                              "is the entry this session practices.");
    EXPECT_EQ(P::coachPrompt(B::coldCall).label(), "Why not flat call?");
    EXPECT_EQ(P::coachPrompt(B::coldCall).promptText(),
              "I called the preflop raise in this completed practice hand. When should I re-raise or fold instead?");
    EXPECT_EQ(P::coachPrompt(B::missedRaise).label(), "Why raise here?");
    EXPECT_EQ(P::coachPrompt(B::limp).promptText(), "I limped preflop in this completed practice hand. Why is calling "
                                                    "the big blind a mistake there, and what should I do instead?");
    // Two prompts for the same error still get different ids, so compare prompts by label and
    // text, as the checks above do.
    EXPECT_NE(P::coachPrompt(B::limp).id(), P::coachPrompt(B::limp).id());
}

} // namespace
} // namespace oxa
