/*
 * Feeds small hand-made poker hands to HandReplayBuilder and checks the timeline that comes back,
 * one snapshot per step. replayHand supplies a fixed table of three players and a known board,
 * while each test varies the actions, the stated pot and the number of board cards. The builder
 * adds steps of its own around the actions, such as dealt streets, a returned bet, a showdown and
 * a pot summary, so an action's index and its step index drift apart. Tests therefore pick
 * snapshots by counting these steps, and look players up by seat through playerAt.
 */
#include "application/replay/HandReplayBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

Card replayCard(Rank rank, Suit suit) { return Card{rank, suit}; }

// The aggregate takes position before stack, the reverse of this helper's parameters, so swapping
// them in either place would break the initialiser.
HandPlayer replaySeat(std::string name, int seat, double stack, Position position) {
    return HandPlayer{std::move(name), seat, position, stack, std::nullopt};
}

// An empty amount stays empty rather than becoming 0, which lets a test ask what the builder puts
// in when the hand names no figure.
HandAction replayAction(Street street, std::string player, ActionType type, std::optional<double> amount = std::nullopt,
                        bool isAllIn = false) {
    HandAction action;
    action.id = Uuid::random();
    action.street = street;
    action.playerName = std::move(player);
    action.type = type;
    action.amount = amount;
    action.isAllIn = isAllIn;
    return action;
}

// Hero on the button against two blinds, cash in dollars, the first `boardCards` of a board.
ParsedHand replayHand(std::vector<HandAction> actions, double pot, std::size_t boardCards = 5) {
    ParsedHand hand;
    hand.id = Uuid::random();
    hand.handNumber = "4242";
    hand.tableName = "Aquila";
    hand.tableSize = 6;
    hand.currencyCode = "USD";
    hand.blinds = {1, 2};
    hand.buttonSeat = 1;
    hand.heroUsername = "Hero";
    hand.heroSeat = 1;
    hand.heroPosition = Position::btn;
    hand.heroHoleCards = std::vector<Card>{replayCard(Rank::ace, Suit::spades), replayCard(Rank::king, Suit::hearts)};
    hand.board = {replayCard(Rank::two, Suit::clubs), replayCard(Rank::seven, Suit::diamonds),
                  replayCard(Rank::jack, Suit::spades), replayCard(Rank::ten, Suit::hearts),
                  replayCard(Rank::three, Suit::spades)};
    // Taking the smaller of the two sizes means resize can cut the board but never pad it with
    // default cards when a test asks for more than five.
    hand.board.resize(std::min(boardCards, hand.board.size()));
    // The order is part of the fixture: tests reach Villain as players[0] and Hero as players[1],
    // and the seats are deliberately not ascending in this list. Villain's stack of 5 is smaller
    // than several bets used below, so it drives the capped and all-in cases.
    hand.players = {replaySeat("Villain", 3, 5, Position::bb), replaySeat("Hero", 1, 100, Position::btn),
                    replaySeat("Blind", 2, 100, Position::sb)};
    hand.actions = std::move(actions);
    hand.pot = pot;
    return hand;
}

// Searches by seat so that no test depends on the order of players in the snapshot. The result
// refers into the snapshot, so the timeline that owns it must stay alive while the reference is
// used.
const ReplayPlayer& playerAt(const ReplaySnapshot& snapshot, int64_t seat) {
    for (const ReplayPlayer& player : snapshot.tableState.players)
        if (player.seat == seat) return player;
    // Throwing makes a missing seat fail the test at once instead of returning a reference to
    // nothing.
    throw std::runtime_error("no such seat");
}

// Reduces a timeline to its label list, so a single comparison covers the number of steps, their
// order and their wording.
std::vector<std::string> labels(const ReplayTimeline& timeline) {
    std::vector<std::string> list;
    for (const ReplaySnapshot& snapshot : timeline.snapshots) list.push_back(snapshot.actionLabel);
    return list;
}

TEST(HandReplayBuilderTests, StepLabelsFollowTheActions) {
    struct Case {
        const char* name;
        std::vector<HandAction> actions;
        // The pot the hand itself states. With no actions the running pot is 0, and a stated 0.01
        // is still taken as equal while 0.011 adds a summary step.
        double pot;
        // How many cards of 2♣ 7♦ J♠ T♥ 3♠ the hand has. Cards still undealt after the last action
        // get their own street steps, which is why the same single flop check yields three steps
        // with 3 cards and five steps with 5.
        std::size_t boardCards;
        std::vector<std::string> labels;
    };
    // In the blinds case Villain has posted 2 of a stack of 5, so the raise to 6 asks for 4 more
    // but only 3 remain. Villain's street total is then 5 against Hero's 6, and 1 goes back to
    // Hero. The pot runs 1 + 2 + 6 + 3 - 1 = 11, equal to the stated pot, so no summary step
    // follows. In the ante case the call still adds the full 2, because the 0.5 does not count
    // towards matching the blind.
    const std::vector<Case> cases{
        {"no actions and no pot", {}, 0, 0, {"Initial table state"}},
        {"no actions, pot just within 0.01", {}, 0.01, 0, {"Initial table state"}},
        {"no actions, pot just above 0.01", {}, 0.011, 0, {"Initial table state", "Summary pot +$0.01"}},
        {"first action on the flop",
         {replayAction(Street::flop, "Hero", ActionType::check)},
         0,
         3,
         {"Initial table state", "Flop dealt 2♣ 7♦ J♠", "Hero checks"}},
        {"the rest of the board after the last action",
         {replayAction(Street::flop, "Hero", ActionType::check)},
         0,
         5,
         {"Initial table state", "Flop dealt 2♣ 7♦ J♠", "Hero checks", "Turn dealt 2♣ 7♦ J♠ T♥",
          "River dealt 2♣ 7♦ J♠ T♥ 3♠"}},
        {"blinds, a raise from 2 to 6 puts in 4",
         {replayAction(Street::preflop, "Blind", ActionType::postSmallBlind, 1),
          replayAction(Street::preflop, "Villain", ActionType::postBigBlind, 2),
          replayAction(Street::preflop, "Hero", ActionType::raise, 6),
          replayAction(Street::preflop, "Blind", ActionType::fold),
          replayAction(Street::preflop, "Villain", ActionType::raise, 6)},
         11,
         0,
         {"Initial table state", "Blind posts small blind +$1.00", "Villain posts big blind +$2.00",
          "Hero raises +$6.00", "Blind folds", "Villain raises +$3.00", "Uncalled bet +$1.00 returned to Hero"}},
        {"an ante grows the pot but not the street's bets",
         {replayAction(Street::preflop, "Hero", ActionType::postAnte, 0.5),
          replayAction(Street::preflop, "Villain", ActionType::postBigBlind, 2),
          replayAction(Street::preflop, "Hero", ActionType::call, 2)},
         4.5,
         0,
         {"Initial table state", "Hero posts ante +$0.50", "Villain posts big blind +$2.00", "Hero calls +$2.00"}},
        {"an unseated player keeps the action's own amount",
         {replayAction(Street::preflop, "Ghost", ActionType::bet, 3, true)},
         0,
         0,
         {"Initial table state", "Ghost bets +$3.00 (all-in)"}},
        {"the turn and river list four and five cards",
         {replayAction(Street::turn, "Hero", ActionType::check), replayAction(Street::river, "Hero", ActionType::check),
          replayAction(Street::showdown, "Hero", ActionType::unknown)},
         0,
         5,
         {"Initial table state", "Turn dealt 2♣ 7♦ J♠ T♥", "Hero checks", "River dealt 2♣ 7♦ J♠ T♥ 3♠",
          "Hero checks", "Showdown", "Hero acts"}},
    };
    for (const Case& row : cases) {
        const ReplayTimeline timeline =
            HandReplayBuilder().buildTimeline(replayHand(row.actions, row.pot, row.boardCards));
        EXPECT_EQ(labels(timeline), row.labels) << row.name;
        for (std::size_t index = 0; index < timeline.snapshots.size(); ++index) {
            // A snapshot's stored index must equal its place in the vector, inserted steps
            // included.
            EXPECT_EQ(timeline.snapshots[index].index, static_cast<int64_t>(index)) << row.name;
            // The action and its index are either both set or both empty; a step that carried one
            // without the other could not be traced back to the hand.
            EXPECT_EQ(timeline.snapshots[index].action.has_value(), timeline.snapshots[index].actionIndex.has_value())
                << row.name;
        }
    }
}

// A raise amount is the player's total for the street, not the chips added. With 2 already posted,
// a raise to 6 adds 4, leaving a stack of 100 - 2 - 4 = 94 and a current bet of 6.
TEST(HandReplayBuilderTests, RaiseCountsWhatTheStreetAlreadyHolds) {
    const ReplayTimeline timeline = HandReplayBuilder().buildTimeline(
        replayHand({replayAction(Street::preflop, "Blind", ActionType::postBigBlind, 2),
                    replayAction(Street::preflop, "Blind", ActionType::raise, 6)},
                   0, 0));
    // Step 0 is the initial table and step 1 the blind, so the raise is step 2.
    const ReplaySnapshot& raise = timeline.snapshots[2];
    EXPECT_EQ(raise.actionLabel, "Blind raises +$4.00");
    EXPECT_EQ(playerAt(raise, 2).currentBet, 6);
    EXPECT_EQ(playerAt(raise, 2).stack, 94);
    EXPECT_EQ(raise.tableState.pot, 6);
    // Nobody matched any of it, so all of it comes back.
    EXPECT_EQ(labels(timeline), (std::vector<std::string>{"Initial table state", "Blind posts big blind +$2.00",
                                                          "Blind raises +$4.00",
                                                          "Uncalled bet +$6.00 returned to Blind"}));
    // The refund undoes the whole bet: the stack is back at 100 and the current bet becomes empty,
    // not 0. The pot also falls to 0, which agrees with the stated pot, so the refund is the last
    // step.
    const ReplaySnapshot& returned = timeline.snapshots.back();
    EXPECT_EQ(playerAt(returned, 2).stack, 100);
    EXPECT_FALSE(playerAt(returned, 2).currentBet.has_value());
    EXPECT_TRUE(playerAt(returned, 2).isActive);
    EXPECT_EQ(returned.tableState.pot, 0);
}

// A call is limited to what the caller has left: Villain faces 50 with 5 chips, so 5 goes in and
// the pot is 50 + 5 = 55.
TEST(HandReplayBuilderTests, CallBeyondTheStackGoesAllIn) {
    const ReplayTimeline timeline = HandReplayBuilder().buildTimeline(
        replayHand({replayAction(Street::preflop, "Hero", ActionType::bet, 50),
                    replayAction(Street::preflop, "Villain", ActionType::call, 50)},
                   55));
    const ReplaySnapshot& call = timeline.snapshots[2];
    EXPECT_EQ(call.actionLabel, "Villain calls +$5.00");
    const ReplayPlayer& villain = playerAt(call, 3);
    EXPECT_EQ(villain.stack, 0);
    EXPECT_TRUE(villain.isAllIn);
    // The recorded last action turns into allIn once the stack is empty, although the label keeps
    // the verb of the original call.
    EXPECT_EQ(villain.lastAction, ActionType::allIn);
    EXPECT_TRUE(villain.isActive);
    // The active flag marks the player this step is about, not everybody still in the hand: Hero
    // has bet and not folded, yet is inactive here.
    EXPECT_FALSE(playerAt(call, 1).isActive);
    EXPECT_EQ(call.tableState.pot, 55);
}

// With no amount given, the whole remaining stack is used, here Villain's 5.
TEST(HandReplayBuilderTests, AllInWithoutAmountPutsInTheStack) {
    const ReplayTimeline timeline =
        HandReplayBuilder().buildTimeline(replayHand({replayAction(Street::preflop, "Villain", ActionType::allIn)}, 5));
    EXPECT_EQ(timeline.snapshots[1].actionLabel, "Villain moves all-in +$5.00");
    EXPECT_EQ(playerAt(timeline.snapshots[1], 3).stack, 0);
}

// An ante leaves the stack and enters the pot without becoming a current bet. Hero goes from 100
// to 99.5 with no bet shown, then the call of 2 gives a bet of 2 and a stack of 97.5.
TEST(HandReplayBuilderTests, AnteAloneShowsNoCurrentBet) {
    const ReplayTimeline timeline = HandReplayBuilder().buildTimeline(
        replayHand({replayAction(Street::preflop, "Hero", ActionType::postAnte, 0.5),
                    replayAction(Street::preflop, "Villain", ActionType::postBigBlind, 2),
                    replayAction(Street::preflop, "Hero", ActionType::call, 2)},
                   4.5));
    EXPECT_FALSE(playerAt(timeline.snapshots[1], 1).currentBet.has_value());
    EXPECT_EQ(playerAt(timeline.snapshots[1], 1).stack, 99.5);
    EXPECT_EQ(playerAt(timeline.snapshots[3], 1).currentBet, 2);
    EXPECT_EQ(playerAt(timeline.snapshots[3], 1).stack, 97.5);
    // The board steps dealt after the call come last, so this also checks that the pot of 0.5 + 2
    // + 2 is carried through them unchanged.
    EXPECT_EQ(timeline.snapshots.back().tableState.pot, 4.5);
}

// Two kinds of clearing are told apart: a fold removes that player's bet but keeps fold as the
// last action, while a new street removes both values for everyone.
TEST(HandReplayBuilderTests, FoldAndStreetChangeClearTheTable) {
    const ReplayTimeline timeline = HandReplayBuilder().buildTimeline(
        replayHand({replayAction(Street::preflop, "Blind", ActionType::postSmallBlind, 1),
                    replayAction(Street::preflop, "Blind", ActionType::fold),
                    replayAction(Street::flop, "Hero", ActionType::bet, 4)},
                   5));
    const ReplaySnapshot& fold = timeline.snapshots[2];
    const ReplayPlayer& folded = playerAt(fold, 2);
    EXPECT_TRUE(folded.isFolded);
    EXPECT_FALSE(folded.currentBet.has_value());
    EXPECT_EQ(folded.lastAction, ActionType::fold);
    // A fold step leaves nobody marked active, not even the player who folded.
    for (const ReplayPlayer& player : fold.tableState.players) EXPECT_FALSE(player.isActive);

    // Dealing the flop takes a step of its own ahead of Hero's bet, so index 3 shows the cleared
    // table before any flop chips go in.
    const ReplaySnapshot& flop = timeline.snapshots[3];
    EXPECT_EQ(flop.actionLabel, "Flop dealt 2♣ 7♦ J♠");
    EXPECT_EQ(flop.tableState.board.size(), 3u);
    for (const ReplayPlayer& player : flop.tableState.players) {
        EXPECT_FALSE(player.currentBet.has_value());
        EXPECT_FALSE(player.lastAction.has_value());
    }
    EXPECT_EQ(playerAt(timeline.snapshots[0], 1).holeCards->size(), 2u) << "the hero's cards from step 0";
}

TEST(HandReplayBuilderTests, ShownCardsTurnFaceUpAtTheOneShowdownStep) {
    const std::vector<Card> queens{replayCard(Rank::queen, Suit::clubs), replayCard(Rank::queen, Suit::diamonds)};
    struct Case {
        const char* name;
        std::vector<HandAction> actions;
        // The hand's own claim of how far it went. The last case stops at the river, and its known
        // cards alone are enough to add the showdown step.
        Street finalStreet;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases{
        {"the file's showdown actions open it",
         {replayAction(Street::river, "Hero", ActionType::check), replayAction(Street::showdown, "Villain", ActionType::unknown)},
         Street::showdown,
         {"Initial table state", "River dealt 2♣ 7♦ J♠ T♥ 3♠", "Hero checks", "Showdown", "Villain acts"}},
        {"after the last action",
         {replayAction(Street::river, "Hero", ActionType::check), replayAction(Street::river, "Villain", ActionType::check)},
         Street::showdown,
         {"Initial table state", "River dealt 2♣ 7♦ J♠ T♥ 3♠", "Hero checks", "Villain checks", "Showdown"}},
        {"cards shown without a showdown street",
         {replayAction(Street::river, "Hero", ActionType::check)},
         Street::river,
         {"Initial table state", "River dealt 2♣ 7♦ J♠ T♥ 3♠", "Hero checks", "Showdown"}},
    };
    for (const Case& row : cases) {
        ParsedHand hand = replayHand(row.actions, 0);
        hand.finalStreet = row.finalStreet;
        // Index 0 is Villain, who sits in seat 3, the seat the loop below looks up.
        hand.players[0].holeCards = queens;
        const ReplayTimeline timeline = HandReplayBuilder().buildTimeline(hand);
        EXPECT_EQ(labels(timeline), row.labels) << row.name;
        bool faceUp = false;
        for (const ReplaySnapshot& step : timeline.snapshots) {
            // The flag latches at the showdown label, so the cards must be hidden at every step
            // before it and must stay visible at every step from it onwards.
            faceUp = faceUp || step.actionLabel == "Showdown";
            EXPECT_EQ(playerAt(step, 3).holeCards.has_value(), faceUp) << row.name << " at " << step.actionLabel;
            if (faceUp) {
                EXPECT_EQ(playerAt(step, 3).holeCards, queens) << row.name;
            }
            EXPECT_EQ(playerAt(step, 1).holeCards->size(), 2u) << "the hero's own cards from the start";
        }
        // Had no showdown step appeared, the loop would have checked nothing but hidden cards.
        EXPECT_TRUE(faceUp) << row.name;
    }
}

TEST(HandReplayBuilderTests, TournamentAmountsAreWholeChips) {
    // The bet of 1500 goes back since nobody calls it, which leaves a running pot of 0 against a
    // stated 2500 and so produces the summary step. Chip labels carry no plus sign and no
    // decimals, even though the fixture's currency code is still set.
    ParsedHand hand = replayHand({replayAction(Street::preflop, "Hero", ActionType::bet, 1500)}, 2500, 0);
    hand.gameFormat = GameFormat::tournament;
    // Hero's usual 100 would cap the bet, so the stack is raised well above 1500.
    hand.players[1].startingStack = 10000;
    const ReplayTimeline timeline = HandReplayBuilder().buildTimeline(hand);
    EXPECT_EQ(labels(timeline),
              (std::vector<std::string>{"Initial table state", "Hero bets 1,500 chips",
                                        "Uncalled bet 1,500 chips returned to Hero", "Summary pot 2,500 chips"}));
    EXPECT_TRUE(timeline.snapshots[0].tableState.isTournament);
    EXPECT_EQ(timeline.snapshots[0].tableState.stakes, "1/2 chips");
}

// One extra entry repeats seat 3 under a new name and the other repeats the name Hero in a new
// seat. Both are dropped, leaving three players, and Hero's check still lands on seat 1 rather
// than seat 5.
TEST(HandReplayBuilderTests, RepeatedSeatOrNameKeepsTheFirstPlayer) {
    ParsedHand hand = replayHand({replayAction(Street::preflop, "Hero", ActionType::check)}, 0);
    hand.players.push_back(replaySeat("Copy", 3, 77, Position::co));
    hand.players.push_back(replaySeat("Hero", 5, 66, Position::co));
    const ReplayTimeline timeline = HandReplayBuilder().buildTimeline(hand);
    ASSERT_EQ(timeline.snapshots[0].tableState.players.size(), 3u);
    EXPECT_EQ(playerAt(timeline.snapshots[0], 3).username, "Villain");
    EXPECT_EQ(playerAt(timeline.snapshots[1], 1).lastAction, ActionType::check);
}

// The step wanted is the table as the player saw it when deciding. Action 2 is step 4, so the
// answer is 3, where the flop is already out. An empty, negative or too large action index falls
// back to step 0.
TEST(HandReplayBuilderTests, DecisionStepIndexIsTheStepBeforeTheAction) {
    const ReplayTimeline timeline = HandReplayBuilder().buildTimeline(
        replayHand({replayAction(Street::preflop, "Blind", ActionType::postSmallBlind, 1),
                    replayAction(Street::preflop, "Hero", ActionType::call, 1),
                    replayAction(Street::flop, "Hero", ActionType::check)},
                   3));
    // Steps: 0 initial, 1 small blind, 2 call, 3 flop dealt, 4 check.
    struct Case {
        std::optional<int64_t> actionIndex;
        int64_t step;
    };
    // The -99 is just text for a failure message when the index is empty; it is never passed to
    // the timeline.
    for (const Case row : std::vector<Case>{{std::nullopt, 0}, {0, 0}, {1, 1}, {2, 3}, {9, 0}, {-1, 0}})
        EXPECT_EQ(timeline.decisionStepIndex(row.actionIndex), row.step) << row.actionIndex.value_or(-99);
    EXPECT_EQ(timeline.stakesLabel(), "$1.00/$2.00");
}

} // namespace
} // namespace oxa
