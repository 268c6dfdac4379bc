/*
 * Replays hands parsed from fixture files and checks that the resulting timeline ends the way the
 * file tells it. Each row of the table names a hand, which is loaded as text, parsed by its site's
 * parser and turned into a list of table snapshots by HandReplayBuilder. The labels of the last
 * steps and the final stacks are compared with values written in the row, while the chip totals,
 * the board and the hole cards are compared with the parsed hand itself. A parser change can
 * therefore fail these tests as readily as a builder change.
 */
#include "application/replay/HandReplayBuilder.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/GGPokerParser.h"
#include "infrastructure/handhistory/PokerStarsParser.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace oxa {
namespace {

// One hand of a fixture file, read by its site's parser.
ParsedHand fixtureHand(const std::string& file, const std::string& handNumber) {
    const std::string text =
        DefaultHandHistoryTextLoader().loadText(oxa::test::fixturesDir() / "handhistory" / file);
    // Files outside "ggpoker/" go to the PokerStars parser, so fixtures of a further site need a
    // branch of their own here.
    const HandHistoryParseResult result = file.starts_with("ggpoker/") ? GGPokerParser().parse(text)
                                                                       : PokerStarsParser().parse(text);
    for (const ParsedHand& hand : result.hands)
        if (hand.handNumber == handNumber) return hand;
    // Throwing, rather than returning an empty hand, makes a mistyped file or number fail under
    // its own name; it also ends the test, so the rows after it do not run.
    throw std::runtime_error("no hand " + handNumber + " in " + file);
}

double stacksOf(const ReplaySnapshot& step) {
    double total = 0;
    for (const ReplayPlayer& player : step.tableState.players) total += player.stack;
    return total;
}

// A player without a bet in front counts as 0.
double betsOf(const ReplaySnapshot& step) {
    double total = 0;
    for (const ReplayPlayer& player : step.tableState.players) total += player.currentBet.value_or(0);
    return total;
}

TEST(HandReplayBuilderTests, RealHandsEndAsTheFileEnds) {
    struct Case {
        const char* name;
        std::string file;
        std::string handNumber;
        // The labels of the last steps, as the file tells the end of the hand.
        std::vector<std::string> lastLabels;
        // Opponents whose shown cards turn face up at the showdown step.
        std::vector<std::string> shown;
        // What each player holds once the pot is collected.
        std::map<std::string, double> finalStacks;
    };
    // Labels are compared as whole strings, so the amount format matters: cash rows read "+$5.00",
    // tournament rows "1,437 chips". A returned uncalled bet is a step of its own, before the next
    // street or the collection.
    const std::vector<Case> cases{
        {"three-way all-in preflop with a side pot",
         "pokerstars/cash-6max.txt",
         "250100000003",
         {"Hero raises +$9.70 (all-in)", "Uncalled bet +$5.00 returned to Hero", "Flop dealt K♣ 8♥ 4♠",
          "Turn dealt K♣ 8♥ 4♠ 2♦", "River dealt K♣ 8♥ 4♠ 2♦ 7♥", "Showdown", "Cid collects +$11.70"},
         {"Bob", "Cid"},
         {{"Ann", 10}, {"Bob", 0}, {"Cid", 11.70}, {"Hero", 5}}},
        {"all-in on the flop",
         "pokerstars/tournament.txt",
         "250200000001",
         {"Bob calls 1,437 chips (all-in)", "Turn dealt 2♠ 5♥ 9♦ K♣", "River dealt 2♠ 5♥ 9♦ K♣ 4♥", "Showdown",
          "Hero collects 3,003 chips"},
         {"Bob"},
         {{"Ann", 1497}, {"Hero", 3003}, {"Bob", 0}}},
        {"an uncalled big blind in a tournament",
         "pokerstars/tournament.txt",
         "250200000002",
         {"Bob folds", "Uncalled bet 50 chips returned to Hero", "Hero collects 130 chips"},
         {},
         {{"Hero", 5070}, {"Ann", 4790}, {"Bob", 6140}}},
        {"a fold to a raise before the flop",
         "pokerstars/cash-6max.txt",
         "250100000001",
         {"Eve folds", "Uncalled bet +$0.04 returned to Hero", "Hero collects +$0.04"},
         {},
         {{"Ann", 2}, {"Bob", 1.5}, {"Cid", 2.1}, {"Hero", 2.02}, {"Eve", 0.78}}},
        {"a river call and shown cards, raked",
         "pokerstars/cash-6max.txt",
         "250100000002",
         {"Hero calls +$0.10", "Showdown", "Hero collects +$0.47"},
         {"Ann"},
         {{"Ann", 1.76}, {"Bob", 1.5}, {"Cid", 2.1}, {"Hero", 2.25}, {"Eve", 0.79}}},
        {"a showdown the opponent mucks",
         "ggpoker/cash.txt",
         "RC1002",
         {"4f8a21 checks", "Showdown", "Hero collects +$0.33"},
         {},
         {{"Hero", 2.22}, {"4f8a21", 1.69}, {"a1b2c3", 0.96}, {"d9e8f7", 3.06}}},
        {"a split pot",
         "pokerstars/split-pot.txt",
         "250500000001",
         {"Ann calls +$1.00", "Showdown", "Hero collects +$1.65", "Ann collects +$1.65"},
         {"Ann"},
         {{"Hero", 9.95}, {"Ann", 7.95}, {"Bob", 11.95}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const ParsedHand hand = fixtureHand(row.file, row.handNumber);
        const ReplayTimeline timeline = HandReplayBuilder().buildTimeline(hand);
        const std::vector<ReplaySnapshot>& steps = timeline.snapshots;
        // Guards the unsigned subtraction below: with 3 steps and 5 labels it would wrap round to
        // a huge index instead of giving -2.
        ASSERT_GE(steps.size(), row.lastLabels.size());

        // Only the tail is compared: with 12 steps and 3 labels, steps 9, 10 and 11 are read.
        const std::size_t tail = steps.size() - row.lastLabels.size();
        std::vector<std::string> lastLabels;
        for (std::size_t index = tail; index < steps.size(); ++index) lastLabels.push_back(steps[index].actionLabel);
        EXPECT_EQ(lastLabels, row.lastLabels);

        // The chips on the table: behind each player and in the pot, which holds the bets in
        // front; from the first collection on, the rake has left the table.
        const double startChips = std::accumulate(hand.players.begin(), hand.players.end(), 0.0,
                                                  [](double sum, const HandPlayer& player) { return sum + player.startingStack; });
        const auto firstCollection = std::find_if(steps.begin(), steps.end(), [](const ReplaySnapshot& step) {
            return step.actionLabel.find(" collects ") != std::string::npos;
        });
        // Without a collection each step would be measured against the unraked total, and the rake
        // would go unchecked.
        ASSERT_NE(firstCollection, steps.end());
        for (auto step = steps.begin(); step != steps.end(); ++step) {
            // The whole rake leaves at the first collection, even when more follow. In the split
            // pot the final stacks add up to 29.85; after Hero collects 1.65 the stacks hold
            // 28.20, so the pot must still show Ann's 1.65.
            const double expected = step < firstCollection ? startChips : startChips - hand.rake;
            EXPECT_NEAR(stacksOf(*step) + step->tableState.pot, expected, 1e-9) << step->actionLabel;
            // Bets in front are already counted in the pot, so adding them to the total above
            // would count them twice. The tolerance absorbs rounding in sums of doubles.
            EXPECT_LE(betsOf(*step), step->tableState.pot + 1e-9) << step->actionLabel;
        }

        const ReplaySnapshot& last = steps.back();
        EXPECT_EQ(last.tableState.board, hand.board);
        // Compared exactly, unlike the stacks: the last collection has to leave a true 0 in the
        // pot, not a rounding remainder.
        EXPECT_EQ(last.tableState.pot, 0);
        EXPECT_EQ(betsOf(last), 0);
        // The lookup throws for a name the row does not list, so a row needs a final stack for
        // each player at the table, folded ones included.
        for (const ReplayPlayer& player : last.tableState.players)
            EXPECT_NEAR(player.stack, row.finalStacks.at(player.username), 1e-9) << player.username;

        // Shown cards stay hidden until the showdown step, and are face up from it on.
        const auto showdown = std::find_if(steps.begin(), steps.end(),
                                           [](const ReplaySnapshot& step) { return step.actionLabel == "Showdown"; });
        // Rows that end in a fold have no showdown step, but they also list no shown cards, so
        // this loop is skipped for them.
        for (const std::string& name : row.shown) {
            const auto source = std::find_if(hand.players.begin(), hand.players.end(),
                                             [&](const HandPlayer& player) { return player.username == name; });
            // The parsed hand must really hold the cards; otherwise two empty values would compare
            // equal below and a missing reveal would pass.
            ASSERT_TRUE(source != hand.players.end() && source->holeCards) << name;
            ASSERT_NE(showdown, steps.end());
            for (auto step = steps.begin(); step != steps.end(); ++step) {
                for (const ReplayPlayer& player : step->tableState.players) {
                    if (player.username != name) continue;
                    if (step < showdown) {
                        EXPECT_FALSE(player.holeCards.has_value()) << name << " at " << step->actionLabel;
                    } else {
                        EXPECT_EQ(player.holeCards, source->holeCards) << name << " at " << step->actionLabel;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace oxa
