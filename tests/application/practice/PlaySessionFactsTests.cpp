/*
 * Checks what is reported about a practice hand to readers outside the controller: the session
 * facts and their JSON, the activity state, the drawn table and the focus card. Most tests play a
 * stacked hand through chooseAction and then build the facts or the table scene from the session
 * as it stands. The sessions have no street pause, so after each action the hand is either at the
 * hero's next decision or over. The recurring rule is how chips are accounted for: an uncalled bet
 * returns to its player first, and the winner then takes the rest. The last test plays no hand and
 * builds focus cards straight from lists of leaks.
 */
#include "application/practice/PlaySessionFacts.h"

#include "application/dashboard/DashboardHomeTestSupport.h"
#include "application/practice/PlayLibraryCopy.h"
#include "application/table/TableSceneBuilder.h"

#include "PracticeTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using practicetest::deckDealing;
using practicetest::engineDealing;

// Only one hand is stacked, so the tests stay within hand 1. The empty PlayStreetPace makes
// streets follow at once, which lets a test send its actions one after another without releasing
// anything.
std::unique_ptr<PlaySessionController> factsSession(PlayPersona persona, std::optional<PlayLeakFocus> focus) {
    return std::make_unique<PlaySessionController>(
        PlaySessionConfiguration{persona, std::move(focus)},
        engineDealing({deckDealing("Kh Kd", "5c 5d", "2s 7h 9c Jd 3s")}), Uuid::random(), PlayStreetPace{});
}

TEST(PlaySessionFactsTest, AtTheHeroesFirstDecision) {
    const auto session = factsSession(PlayPersona::callingStation, std::nullopt);
    const PlaySessionFacts facts = makePlaySessionFacts(*session);
    EXPECT_EQ(facts.persona, "The Calling Station");
    EXPECT_EQ(facts.handNumber, 1);
    EXPECT_EQ(facts.phase, "playing");
    EXPECT_EQ(facts.street, "Preflop");
    // The blinds are still bets in front of the players, so nothing has been collected, while the
    // total already counts $0.50 + $1.00 = $1.50.
    EXPECT_EQ(facts.collectedPot, 0);
    EXPECT_EQ(facts.totalPot, 1.5);
    EXPECT_EQ(facts.heroCards, (std::vector<std::string>{"K\u2665", "K\u2666"}));
    EXPECT_TRUE(facts.visibleOpponentCards.empty());
    EXPECT_EQ(facts.legalActions, (std::vector<std::string>{"Fold", "Call $0.50", "Raise to $2.00"}));
    // Absent values are left out of the JSON, not null.
    const Json json = facts;
    for (const char* key : {"focusLeakID", "completedHandTitle", "completedHandSummary", "takeaway"})
        EXPECT_FALSE(json.contains(key)) << key;
    // The facts name the session by its activity id, the same id that the activity state carries
    // below.
    EXPECT_EQ(json.at("sessionID"), session->activityID());

    // The table as the lesson, drill and replay facts give it: the hero's seat, the button, both
    // stacks behind the blinds in front, and what the hero has to call.
    const VisibleTableFacts& table = facts.table;
    EXPECT_EQ(table.heroSeat, 1);
    EXPECT_EQ(table.dealerSeat, 1);
    EXPECT_EQ(table.actingSeat, 1);
    // The big blind is $1.00 and the hero has $0.50 in, so $0.50 is missing.
    EXPECT_EQ(table.toCall, 0.5);
    EXPECT_EQ(table.displayedPot, 1.5) << "the blinds in front count, as the table draws them";
    EXPECT_EQ(table.totalPot, 1.5);
    ASSERT_EQ(table.seats.size(), 2u);
    EXPECT_EQ(table.seats[0].name, "You");
    EXPECT_EQ(table.seats[0].position, "BTN");
    // Stacks exclude the chips in front: 100 - 0.50 = 99.50 here, and 100 - 1 = 99 for the bot.
    // Stack and bet together give the starting 100.
    EXPECT_EQ(table.seats[0].stack, 99.5);
    EXPECT_EQ(table.seats[0].bet, 0.5);
    EXPECT_EQ(table.seats[0].cards, facts.heroCards);
    EXPECT_EQ(table.seats[1].name, "The Calling Station");
    EXPECT_EQ(table.seats[1].position, "BB");
    EXPECT_EQ(table.seats[1].stack, 99);
    EXPECT_EQ(table.seats[1].bet, 1);
    EXPECT_TRUE(table.seats[1].cards.empty()); // the bot's cards stay hidden before the showdown
    EXPECT_EQ(json.at("table").at("toCall"), 0.5);
    // The flag is false while the hero has a decision, and the options carry the same labels as
    // facts.legalActions. Once the hand is over the flag is true and the list is empty, as the
    // next test shows.
    EXPECT_EQ(playActivityState(*session),
              (PlayActivityState{session->activityID(),
                                 false,
                                 {{"fold", "Fold"}, {"call", "Call $0.50"}, {"raise", "Raise to $2.00"}}}));
}

TEST(PlaySessionFactsTest, AfterTheBotFoldsAndAtShowdown) {
    const auto folded = factsSession(PlayPersona::rock, PlayLeakFocus{"cbet.cbet_too_rarely", "C-betting"});
    folded->chooseAction(ActionType::raise, 2.0);
    const PlaySessionFacts facts = makePlaySessionFacts(*folded);
    EXPECT_EQ(facts.phase, "between_hands");
    // The uncalled $1.00 of the raise is not counted as won, so title and summary together account
    // for the whole $2.00 raise.
    EXPECT_EQ(facts.completedHandTitle, "You won $2.00");
    EXPECT_EQ(facts.completedHandSummary, "The opponent folded. Uncalled bet $1.00 returned to you.");
    EXPECT_EQ(facts.focusLeakID, "cbet.cbet_too_rarely");
    // A fold does not reveal the bot's hand. The second half of this test shows the cards
    // appearing only when the hand reaches a showdown.
    EXPECT_TRUE(facts.visibleOpponentCards.empty());
    EXPECT_TRUE(facts.legalActions.empty());
    ASSERT_EQ(facts.history.size(), 2u);
    EXPECT_EQ(facts.history[1], (VisibleHandActionFacts{"preflop", "The Rock", "fold", std::nullopt}));
    // A fold has no amount, and the key is then left out of the JSON. The raise before it keeps
    // its amount of 2.0.
    EXPECT_FALSE(Json(facts.history[1]).contains("amount"));
    EXPECT_EQ(Json(facts.history[0]).at("amount"), 2.0);
    EXPECT_EQ(playActivityState(*folded), (PlayActivityState{folded->activityID(), true, {}}));

    const auto shown = factsSession(PlayPersona::callingStation, std::nullopt);
    shown->chooseAction(ActionType::call, 0.5);
    // The call closes preflop once the station checks. On the flop, turn and river the station
    // checks first, so each hero check closes a street and the third one reaches the showdown.
    for (int street = 0; street < 3; ++street) shown->chooseAction(ActionType::check, std::nullopt);
    const PlaySessionFacts showdown = makePlaySessionFacts(*shown);
    EXPECT_EQ(showdown.visibleOpponentCards, (std::vector<std::string>{"5\u2663", "5\u2666"}));
    EXPECT_EQ(showdown.street, "Showdown");
    EXPECT_TRUE(showdown.takeaway);
}

TEST(PlaySessionFactsTest, HistoryKeepsTheLastSixteenActionsOldestFirst) {
    const auto session = factsSession(PlayPersona::callingStation, std::nullopt);
    // A copy of the engine, so the made-up actions never enter the session's own hand. Its history
    // starts empty because nobody has acted yet, which keeps the amounts below equal to the loop
    // index.
    HUForwardPlayEngine engine = session->engine();
    // Twenty actions numbered 0 to 19, with even numbers from seat 1 (the hero) and odd ones from
    // seat 6 (the bot). Keeping the last sixteen drops 0 to 3, so the first one left is 4, from
    // "You", and the last is 19, from the bot.
    for (int i = 0; i < 20; ++i)
        engine.actionHistory.push_back(HURecordedAction{i % 2 ? 6 : 1, Street::flop, ActionType::call, double(i)});
    const PlaySessionFacts facts =
        makePlaySessionFacts(engine, session->configuration(), session->sessionID(), std::nullopt);
    ASSERT_EQ(facts.history.size(), 16u);
    EXPECT_EQ(facts.history.front().amount, 4.0);
    EXPECT_EQ(facts.history.back(), (VisibleHandActionFacts{"flop", "The Calling Station", "call", 19.0}));
    EXPECT_EQ(facts.history.front().player, "You");
}

TEST(PlaySessionFactsTest, ThePracticeTableUsesSeatsOneAndSix) {
    const auto session = factsSession(PlayPersona::maniac, std::nullopt);
    const StableGameState table = practiceStableGameState(session->engine(), PlayPersona::maniac, Date{1000});
    // The table has nine seats although only two are taken.
    EXPECT_EQ(table.tableConfiguration.tableSize, 9);
    EXPECT_EQ(table.tableConfiguration.tableName, "Practice vs The Maniac");
    EXPECT_TRUE(table.tableConfiguration.isLocked);
    ASSERT_EQ(table.trackedPlayers.size(), 2u);
    // The players are looked up by seat number, not by position in a list, so 6 is a valid key
    // with only two entries.
    EXPECT_EQ(table.trackedPlayers.at(1).confirmedUsername, "You");
    EXPECT_EQ(table.trackedPlayers.at(6).confirmedUsername, "The Maniac");
}

// The practice table as the screen draws it: bet markers, the pot and each seat's stack.
struct DrawnPracticeTable {
    std::vector<std::string> bets;
    std::string pot;
    std::vector<std::string> stacks;
    friend bool operator==(const DrawnPracticeTable&, const DrawnPracticeTable&) = default;
};

// Goes the whole way from engine to practice game state to table scene, and reads the texts from
// the result. Only the first scene variant is read, so the scene must have at least one. Bets and
// stacks keep the order of the scene, which the expected values below list with the hero first.
DrawnPracticeTable drawnPracticeTable(const PlaySessionController& session) {
    const TableScene scene = buildTableScene(
        tableSceneState(practiceStableGameState(session.engine(), session.configuration().persona, Date{1000})),
        TableStageEmphasis::practice(HUForwardPlayEngine::heroSeat, HUForwardPlayEngine::botSeat));
    DrawnPracticeTable drawn{{}, scene.pot.text, {}};
    for (const TableBetMarker& marker : scene.variants.front().betMarkers) drawn.bets.push_back(marker.text);
    for (const TableSeatScene& seat : scene.variants.front().seats) drawn.stacks.push_back(seat.presentation.stackText);
    return drawn;
}

TEST(PlaySessionFactsTest, AHandsEndTakesTheChipsOffTheFelt) {
    struct Case {
        const char* name;
        PlayPersona persona;
        std::vector<std::pair<ActionType, std::optional<double>>> heroActions;
        DrawnPracticeTable drawn;
    };
    using A = ActionType;
    const std::vector<Case> cases{
        // The blinds in front count in the pot, as on a drill's, a replay's or a lesson's table.
        {"at the first decision, the blinds in front", PlayPersona::rock, {}, {{"$0.50", "$1.00"}, "$1.50", {"$99.50", "$99.00"}}},
        {"the hero folds his small blind", PlayPersona::rock, {{A::fold, std::nullopt}}, {{}, "$0.00", {"$99.50", "$100.50"}}},
        {"the bot folds to a raise", PlayPersona::rock, {{A::raise, 2.0}}, {{}, "$0.00", {"$101.00", "$99.00"}}},
        {"kings win at showdown",
         PlayPersona::callingStation,
         {{A::call, 0.5}, {A::check, std::nullopt}, {A::check, std::nullopt}, {A::check, std::nullopt}},
         {{}, "$0.00", {"$101.00", "$99.00"}}},
    };
    for (const Case& row : cases) {
        const auto session = factsSession(row.persona, std::nullopt);
        for (const auto& [action, amount] : row.heroActions) session->chooseAction(action, amount);
        // The row without actions is the only one that stops in the middle of a hand. The others
        // must end it, or their empty felt would prove nothing.
        EXPECT_EQ(session->engine().isHandComplete(), !row.heroActions.empty()) << row.name;
        const DrawnPracticeTable drawn = drawnPracticeTable(*session);
        EXPECT_EQ(drawn.bets, row.drawn.bets) << row.name;
        EXPECT_EQ(drawn.pot, row.drawn.pot) << row.name;
        // After the hero's fold the bot has 99 + 0.50 returned + the $1.00 pot = 100.50. After the
        // bot's fold to the raise the hero has 98 + 1 returned + the $2.00 pot = 101. At showdown
        // each player has put in $1.00, so the winner goes from 99 to 101.
        EXPECT_EQ(drawn.stacks, row.drawn.stacks) << row.name;
    }
}

// A bot that plays the given actions in order, whatever it is offered.
PlayPersonaActionChoosing scriptedBot(std::vector<ActionType> actions) {
    // The position in the script lives in the closure, which is why the lambda is mutable. Each
    // bot decision uses up one entry, and once the script has run out the answer is a check.
    return [actions = std::move(actions), next = size_t{0}](PlayPersona, const std::vector<HUActionOption>&) mutable {
        return next < actions.size() ? actions[next++] : ActionType::check;
    };
}

// What the player is told of a hand that ended in a fold: the bet nobody called goes back to
// its player first, and every figure names the pot the winner took (raised to 2 and called,
// the pot is $4.00 before the flop bet of $2.50).
TEST(PracticeResults, AFoldToABetNamesThePotWithTheBetReturned) {
    using A = ActionType;
    // One hand per row: bot is the script of replies, hero the actions sent, and the rest is what
    // the player must be told afterwards. A bot reply is used only when the bot has a decision, so
    // the last row, where the hero folds first, has an empty script.
    struct Case {
        const char* name;
        std::vector<A> bot;
        std::vector<std::pair<A, std::optional<double>>> hero;
        PlaySessionStatus status;
        std::string takeaway;
        double pot;
        std::vector<std::string> stacks;
    };
    const std::vector<Case> cases{
        {"the hero folds to a flop bet",
         {A::call, A::bet},
         {{A::raise, 2.0}, {A::fold, std::nullopt}},
         {"Opponent won $4.00", "You folded. Uncalled bet $2.50 returned to the opponent.", "Flop", true},
         "Uncalled bet $2.50 returned to the opponent. The opponent won the $4.00 pot when you folded. Your last "
         "decision was to fold on the flop.",
         4,
         {"$98.00", "$102.00"}},
        {"the bot folds to a flop bet",
         {A::call, A::check, A::fold},
         {{A::raise, 2.0}, {A::bet, 2.5}},
         {"You won $4.00", "The opponent folded. Uncalled bet $2.50 returned to you.", "Flop", true},
         "Uncalled bet $2.50 returned to you. You won the $4.00 pot when the opponent folded. Your last decision "
         "was to bet $2.50 on the flop.",
         4,
         {"$102.00", "$98.00"}},
        {"the hero folds his small blind",
         {},
         {{A::fold, std::nullopt}},
         {"Opponent won $1.00", "You folded. Uncalled bet $0.50 returned to the opponent.", "Preflop", true},
         "Uncalled bet $0.50 returned to the opponent. The opponent won the $1.00 pot when you folded. Your last "
         "decision was to fold preflop.",
         1,
         {"$99.50", "$100.50"}},
    };
    for (const Case& row : cases) {
        HUForwardPlayEngine engine = engineDealing({deckDealing("Kh Kd", "5c 5d", "2s 7h 9c Jd 3s")});
        // Set before the engine moves into the session. The hero acts first in hand 1, so no bot
        // decision has been made by then. The script replaces the rock's own choices, which would
        // fold to the first raise.
        engine.personaPolicy = scriptedBot(row.bot);
        PlaySessionController session(PlaySessionConfiguration{PlayPersona::rock, std::nullopt}, std::move(engine),
                                      Uuid::random(), PlayStreetPace{});
        for (const auto& [action, amount] : row.hero) session.chooseAction(action, amount);
        // A refused action leaves the hand open and sets a message instead of throwing, so the
        // message is printed to show which step of the row failed.
        ASSERT_TRUE(session.engine().isHandComplete()) << row.name << ": " << session.errorMessage().value_or("");
        EXPECT_EQ(session.status(), row.status) << row.name;
        EXPECT_EQ(session.takeawayText(), row.takeaway) << row.name;
        const PlaySessionFacts facts = makePlaySessionFacts(session);
        EXPECT_EQ(facts.completedHandTitle, row.status.title) << row.name;
        EXPECT_EQ(facts.completedHandSummary, row.status.summary) << row.name;
        // The facts still report the pot that was won, $4.00 in the first two rows, although the
        // drawn table below already shows $0.00.
        EXPECT_EQ(facts.totalPot, row.pot) << row.name;
        EXPECT_EQ(session.engine().completedHand->pot, row.pot) << row.name;
        const DrawnPracticeTable drawn = drawnPracticeTable(session);
        // In the first row the bot has 100 - 2 - 2.50 = 95.50 behind, gets 2.50 back and takes the
        // $4.00 pot, which makes 102. The hero stays at 98. Together they still hold 200.
        EXPECT_EQ(drawn.stacks, row.stacks) << row.name;
        EXPECT_TRUE(drawn.bets.empty()) << row.name;
        EXPECT_EQ(drawn.pot, "$0.00") << row.name;
    }
}

TEST(PlayFocusCardTest, CardsForTheTopLeakAndTheClosestOne) {
    const LeakCatalogService catalog = testing::dashboardCatalog(
        {testing::dashboardSpec("mtt.first_in_limping"), testing::dashboardSpec("preflop.limping_preflop"),
         testing::dashboardSpec("cbet.cbet_too_rarely")});
    // Captures the catalog by reference, so the catalog must outlive the lookups made while a card
    // is built.
    const auto specFor = [&catalog](const std::string& id) { return catalog.spec(id); };
    const auto names = [](const std::string& id) { return id == "mtt.first_in_limping" ? std::string("First-in limps") : id; };

    const auto top = buildPlayFocusCard({PrioritizedLeak(testing::dashboardLeak("cbet.cbet_too_rarely", 200), 1)},
                                        specFor, names);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->eyebrow, "TRAIN MY BIGGEST LEAK");
    // The supporting line appears only when the card is not for the biggest leak, because it
    // explains why another one was chosen.
    EXPECT_FALSE(top->supportingLine);
    EXPECT_EQ(top->cardLabel(), "Train My Biggest Leak: cbet.cbet_too_rarely"); // unknown names show the id
    EXPECT_EQ(top->configuration.persona, PlayPersona::callingStation);

    // First-in limping is the biggest leak here, but no persona practices it, so the card falls
    // through to the c-bet leak and names the skipped one.
    const auto closest = buildPlayFocusCard({PrioritizedLeak(testing::dashboardLeak("mtt.first_in_limping", 200), 2),
                                             PrioritizedLeak(testing::dashboardLeak("cbet.cbet_too_rarely", 200), 1)},
                                            specFor, names);
    ASSERT_TRUE(closest);
    EXPECT_EQ(closest->eyebrow, "TOP LEAK YOU CAN PRACTICE");
    EXPECT_EQ(closest->supportingLine, "Your biggest leak is First-in limps. No opponent practices that spot yet, so "
                                       "this is the closest one you can practice here.");
    EXPECT_EQ(closest->personaLine(),
              "Practice against The Calling Station, which calls every bet and raise, so each bet or raise you skip "
              "with a good hand is value it would have paid.");
    // This leak is not among the catalog's three specs, so the lookup builds a spec for whatever
    // id it is given.
    const auto overfolding = buildPlayFocusCard(
        {PrioritizedLeak(testing::dashboardLeak("postflop.overfolding_turn", 200), 1)},
        [](const std::string& id) { return std::optional(testing::dashboardSpec(id)); }, names);
    ASSERT_TRUE(overfolding);
    EXPECT_EQ(overfolding->personaLine(), "Practice against The Maniac, which bets and raises with any two cards, so "
                                          "each hand you fold that could go on hands it the pot.");

    // With no other leak to fall back on, a leak that no persona practices gives no card at all.
    EXPECT_FALSE(buildPlayFocusCard({PrioritizedLeak(testing::dashboardLeak("mtt.first_in_limping", 200), 1)}, specFor,
                                    names));
    EXPECT_EQ(PlayLibraryCopy::opponentListHeading(false), "Choose your opponent");
    EXPECT_EQ(PlayLibraryCopy::opponentListHeading(true), "Or pick an opponent");
}

} // namespace
} // namespace oxa
