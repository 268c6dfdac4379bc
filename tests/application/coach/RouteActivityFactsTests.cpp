/*
 * Checks how RouteFactsBuilder turns a running drill, a hand replay and an academy lesson into
 * flat facts for the coach. The helpers at the top build small, predictable inputs whose amounts
 * and pots follow from the step number, so expected values can be worked out by hand. Drill tests
 * drive a real DrillAttempt through answer and advance, then compare the facts of the phase it
 * reached. Replay tests pair a timeline with a playback position, minding that a step and the
 * index of its action differ by one. Lesson tests share a fixture holding a curriculum and a
 * service built on it.
 */
#include "application/coach/perception/RouteFactsBuilder.h"

#include "../drill/DrillTestScenarios.h"
#include "../practice/PracticeTestSupport.h"
#include "application/academy/AcademyService.h"
#include "application/academy/AcademyServiceCurriculum.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using practicetest::cards;
using testing::drillQuestion;
using testing::drillSessionOf;
using Phase = DrillActivityState::Phase;

// Passed in wherever a drill test needs the time, so remaining seconds come from fixed arithmetic
// and not from the wall clock.
const Date factsDrillStart = Date::fromUnixSeconds(1'700'000'000);

// Graded by the answer alone: raise is right.
DrillResult gradeRaise(const DrillScenario& scenario, ActionType action) {
    return {Uuid::random(), scenario.id, action, action == ActionType::raise,
            action == ActionType::raise ? "Raising keeps the range wide." : "Folding gives up too much."};
}

// `text` factsRepeated `times` times.
std::string factsRepeated(const std::string& text, size_t times) {
    std::string result;
    for (size_t i = 0; i < times; ++i) result += text;
    return result;
}

// The defaults make an idle seat holding As Kd. Tests that look at hidden cards or at the acting
// seat pass their own cards and flag, so that seats can be told apart.
ReplayPlayer factsReplaySeat(int64_t seat, const std::string& name, const std::string& holeCards = "As Kd",
                        bool isActive = false) {
    ReplayPlayer player;
    player.seat = seat;
    player.username = name;
    player.stack = 100;
    player.position = Position::co;
    player.isActive = isActive;
    player.holeCards = cards(holeCards);
    return player;
}

// The hero seat is just a number here: it is not checked against the players, and the table size
// stays 6 however few seats are filled. The pot of 1.5 equals the two blinds and is the value by
// which later tests recognise an untouched first table.
ReplayTableState replayTable(std::vector<ReplayPlayer> players, int64_t heroSeat = 1) {
    ReplayTableState table;
    table.tableSize = 6;
    table.heroSeat = heroSeat;
    table.tableName = "Altair";
    table.stakes = "$0.50/$1";
    table.blinds = {0.5, 1};
    table.pot = 1.5;
    table.dealerPosition = 2;
    table.players = std::move(players);
    return table;
}

// A stored hand of `actions` actions: step 0 deals, step k shows action k - 1 with the acting
// seat's flag on; Vic (seat 3) and Hero (seat 1) take turns, Vic going all in on every fifth.
ReplayTimeline replayOf(int64_t actions) {
    // The result has one snapshot more than it has actions, because the deal takes step 0. With 3
    // actions the steps run from 0 to 3, and step 3 carries action index 2.
    ReplayTimeline timeline;
    timeline.hand.id = Uuid::parse("7B1D3E52-0F6A-4C55-9A3B-2D8E4F1A6C09").value();
    timeline.hand.site = "PokerStars";
    timeline.hand.handNumber = "254871236512";
    timeline.hand.currencyCode = "USD";
    timeline.hand.blinds = {0.5, 1};
    timeline.hand.heroPosition = Position::bb;
    timeline.hand.heroHoleCards = cards("As Kd");
    timeline.hand.heroResult = -12.35;
    timeline.snapshots.push_back({Uuid::random(), 0, replayTable({factsReplaySeat(1, "Hero"), factsReplaySeat(3, "Vic")}),
                                  std::nullopt, std::nullopt, "Cards dealt"});
    for (int64_t k = 1; k <= actions; ++k) {
        const bool isVic = k % 2 == 1;
        HandAction action;
        // Steps 1 to 4 are preflop and everything from step 5 on is flop, so the street of a
        // history entry tells which side of that border it came from.
        action.street = k <= 4 ? Street::preflop : Street::flop;
        action.playerName = isVic ? "Vic" : "Hero";
        // The all-in test comes first and so overrides the turn's usual action: step 5 is an
        // all-in by Vic, step 10 one by Hero. Otherwise odd steps bet and even steps check.
        action.type = k % 5 == 0 ? ActionType::allIn : isVic ? ActionType::bet : ActionType::check;
        // An amount equal to the step number identifies the action in a history: "Vic 7" can only
        // be step 7. Checks keep no amount, which the facts must pass on as absent and not as
        // zero.
        if (action.type != ActionType::check) action.amount = static_cast<double>(k);
        ReplayTableState table = replayTable({factsReplaySeat(1, "Hero", "As Kd", !isVic), factsReplaySeat(3, "Vic", "7c 7d", isVic)});
        // The pot also encodes the step, 1.5 + k, so step 30 has 31.5. A test can tell from the
        // pot alone which snapshot's table was used.
        table.pot = 1.5 + static_cast<double>(k);
        timeline.snapshots.push_back({Uuid::random(), k, std::move(table), action, k - 1, "Action " + std::to_string(k)});
    }
    return timeline;
}

ReplayPlaybackState factsPlaybackAt(int64_t step, int64_t last, bool isPlaying = false,
                               ReplayPlaybackSpeed speed = ReplayPlaybackSpeed::x1_0) {
    ReplayPlaybackState playback;
    playback.currentIndex = step;
    playback.lastIndex = last;
    playback.isPlaying = isPlaying;
    playback.speed = speed;
    return playback;
}

// --- drills

TEST(RouteActivityFactsTests, ADrillQuestionOffersItsChoicesTimerAndTable) {
    DrillSession session = drillSessionOf(3, "Think about the price.");
    // A posted blind sits between two real choices, so the test shows that it is filtered out
    // wherever it stands and that the order of the others is kept.
    session.scenarios[0].availableActions = {ActionType::fold, ActionType::postSmallBlind, ActionType::raise};
    session.scenarios[0].boardCards = cards("Qh 7c 2d");
    session.scenarios[0].street = Street::flop;
    DrillAttempt attempt(session, factsDrillStart);
    const auto table = replayTable({factsReplaySeat(1, "Hero"), factsReplaySeat(3, "Vic")});

    EXPECT_EQ(RouteFactsBuilder::drillPhase(attempt.progress()), Phase::question);
    EXPECT_EQ(RouteFactsBuilder::drillAnswerChoices(attempt.progress()),
              (std::vector<CommandChoice>{{"fold", "FOLD"}, {"raise", "RAISE"}}))
        << "a posted blind is never a choice";

    // The clock is 7.9 seconds after the start. Of the 60 second limit 52.1 are left, and the
    // facts report 53: a part of a second counts as a whole one, where rounding to nearest would
    // give 52.
    const DrillFacts facts = RouteFactsBuilder::drillFacts(attempt, "Big blind overfolds", table, factsDrillStart.addingSeconds(7.9));
    EXPECT_EQ(facts.attemptID, session.id.string());
    EXPECT_EQ(facts.leakID, "preflop.bb_defend_vs_btn_overfold");
    EXPECT_EQ(facts.leakName, "Big blind overfolds");
    EXPECT_EQ(facts.phase, "question");
    EXPECT_EQ(facts.street, "flop");
    EXPECT_EQ(facts.board, (std::vector<std::string>{"Q♥", "7♣", "2♦"}));
    EXPECT_EQ(facts.villainAction, "Vic RAISE 2.5bb on the preflop.");
    EXPECT_EQ(facts.availableActions, (std::vector<std::string>{"fold", "raise"}));
    // Availability and text are separate facts: the coach may know that a hint exists before the
    // player has revealed it, but must not receive its words.
    EXPECT_TRUE(facts.hintAvailable);
    EXPECT_FALSE(facts.hint) << "the hint is not revealed";
    EXPECT_EQ(facts.timeLimitSeconds, 60);
    EXPECT_EQ(facts.remainingSeconds, 53);
    // An ASSERT, because the next line dereferences the optional table; an EXPECT would carry on
    // into an empty one.
    ASSERT_TRUE(facts.table);
    EXPECT_EQ(facts.table->seats.size(), 2u);
    EXPECT_FALSE(facts.result);
    EXPECT_FALSE(facts.summaryAccuracyPercent);
}

TEST(RouteActivityFactsTests, ADrillShowingFeedbackKeepsTheSpotAndGivesTheVerdict) {
    DrillSession session = drillSessionOf(2);
    // The posted blind among the correct actions must vanish from the verdict, which lists raise
    // and all_in. The facts use snake case for these names, unlike the replay history further
    // down.
    session.scenarios[0].correctActions = {ActionType::raise, ActionType::postBigBlind, ActionType::allIn};
    session.scenarios[0].availableActions = {ActionType::fold, ActionType::raise, ActionType::allIn};
    DrillAttempt attempt(session, factsDrillStart);
    // The attempt calls the grader for the verdict. Fold is graded wrong, so one answer is counted
    // with none correct, and without an advance the attempt stays in feedback.
    attempt.answer(ActionType::fold, factsDrillStart, gradeRaise);

    const auto& progress = attempt.progress();
    EXPECT_EQ(RouteFactsBuilder::drillPhase(progress), Phase::feedback);
    EXPECT_TRUE(RouteFactsBuilder::drillAnswerChoices(progress).empty());
    const DrillFacts facts = RouteFactsBuilder::drillFacts(attempt, "Overfolds", std::nullopt, factsDrillStart);
    EXPECT_EQ(facts.phase, "feedback");
    EXPECT_EQ(facts.street, "preflop");
    EXPECT_EQ(facts.context, "You are BB with A♠K♦. Pot is 4bb.");
    EXPECT_TRUE(facts.availableActions.empty());
    EXPECT_FALSE(facts.hintAvailable);
    EXPECT_FALSE(facts.remainingSeconds);
    EXPECT_FALSE(facts.timeLimitSeconds);
    EXPECT_FALSE(facts.table) << "no decision table was given";
    EXPECT_EQ(facts.answered, 1);
    EXPECT_EQ(facts.correct, 0);
    EXPECT_EQ(facts.result, (DrillFacts::Result{"fold", false, {"raise", "all_in"}, "Folding gives up too much."}));
    // The same progress does hold a graded answer, so the empty result comes from the phase
    // argument alone. Without that check the verdict could show up next to an open question.
    EXPECT_FALSE(RouteFactsBuilder::drillResultFacts(Phase::question, progress.scenarioAtIndex(), progress))
        << "a verdict belongs to the feedback phase only";
}

TEST(RouteActivityFactsTests, ADrillAtItsSummaryGivesTheAccuracyAndNoSpot) {
    DrillAttempt attempt(drillSessionOf(3, "Think about the price."), factsDrillStart);
    // Each answer has to be followed by an advance to leave its feedback phase; the advance after
    // the third answer finds no further scenario and reaches the summary.
    for (ActionType answer : {ActionType::raise, ActionType::fold, ActionType::raise}) {
        attempt.answer(answer, factsDrillStart, gradeRaise);
        attempt.advance(factsDrillStart);
    }
    const auto table = replayTable({factsReplaySeat(1, "Hero"), factsReplaySeat(3, "Vic")});
    const DrillFacts facts = RouteFactsBuilder::drillFacts(attempt, "Overfolds", table, factsDrillStart);
    EXPECT_EQ(facts.phase, "summary");
    EXPECT_EQ(facts.answered, 3);
    EXPECT_EQ(facts.total, 3);
    EXPECT_EQ(facts.correct, 2);
    // Two of three are right, 66.67 percent, reported as the whole number 67.
    EXPECT_EQ(facts.summaryAccuracyPercent, 67);
    // From here on the facts tied to a single spot must be empty. The hint given to the session
    // and the table passed in above are there to prove that the summary drops them even when they
    // exist.
    EXPECT_FALSE(facts.street);
    EXPECT_TRUE(facts.board.empty());
    EXPECT_FALSE(facts.villainAction);
    EXPECT_FALSE(facts.context);
    EXPECT_TRUE(facts.availableActions.empty());
    EXPECT_FALSE(facts.hintAvailable);
    EXPECT_FALSE(facts.remainingSeconds);
    EXPECT_FALSE(facts.timeLimitSeconds);
    EXPECT_FALSE(facts.table) << "a table handed over with the summary is not shown";
    EXPECT_FALSE(facts.result);
}

TEST(RouteActivityFactsTests, DrillTextsAreCutByUserPerceivedCharactersWithoutAnEllipsis) {
    // A flag: one character, two code points, eight bytes.
    const std::string flag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";
    struct Case {
        const char* name;
        std::string context;
        std::string explanation;
        std::string expectedContext;
        std::string expectedExplanation;
    };
    // The context is cut at 300 characters and the explanation at 400. The 350 flags come down to
    // 300, which is 2400 bytes; counting code points would leave 150 flags, and counting bytes
    // could split one. The 225 "ab" pairs are 450 characters and keep 200 pairs. The second case
    // sits on both limits and must come back whole.
    const std::vector<Case> cases{
        {"over the limits", factsRepeated(flag, 350), factsRepeated("ab", 225), factsRepeated(flag, 300),
         factsRepeated("ab", 200)},
        {"exactly at the limits", factsRepeated("x", 300), factsRepeated("y", 400), factsRepeated("x", 300), factsRepeated("y", 400)},
    };
    for (const Case& c : cases) {
        DrillSession session = drillSessionOf(1);
        session.scenarios[0].contextDescription = c.context;
        DrillAttempt attempt(session, factsDrillStart);
        // The lambda grades with the case's own explanation. It captures by reference, which is
        // fine because the attempt uses it while c is still in scope.
        attempt.answer(ActionType::call, factsDrillStart, [&](const DrillScenario& scenario, ActionType action) {
            return DrillResult{Uuid::random(), scenario.id, action, false, c.explanation};
        });
        const DrillFacts facts = RouteFactsBuilder::drillFacts(attempt, "Overfolds", std::nullopt, factsDrillStart);
        EXPECT_EQ(facts.context, c.expectedContext) << c.name;
        ASSERT_TRUE(facts.result) << c.name;
        EXPECT_EQ(facts.result->explanation, c.expectedExplanation) << c.name;
    }
}

TEST(RouteActivityFactsTests, ABlankHintIsNeitherOfferedNorShown) {
    // The attempt refuses to reveal a hint of white space alone, so the coach is never shown one.
    DrillAttempt attempt(drillSessionOf(1, " \n\t "), factsDrillStart);
    EXPECT_THROW(attempt.revealHint(), DrillAttemptFailure);
    const DrillFacts facts = RouteFactsBuilder::drillFacts(attempt, "Overfolds", std::nullopt, factsDrillStart);
    EXPECT_FALSE(facts.hintAvailable);
    EXPECT_FALSE(facts.hint);
}

// --- replays

TEST(RouteActivityFactsTests, AReplayDescribesTheHandTheStepAndTheActingPlayer) {
    const ReplayTimeline timeline = replayOf(3);
    // The replay arguments after the playback are the decision index, the source leak's id and
    // name, and the guided review. Leaving out the decision and the review must leave their facts
    // empty.
    const ReplayFacts facts = RouteFactsBuilder::replayFacts(timeline, factsPlaybackAt(3, 3, false, ReplayPlaybackSpeed::x0_5),
                                                             std::nullopt, "preflop.bb_defend_vs_btn_overfold",
                                                             "Overfolds", std::nullopt);
    EXPECT_EQ(facts.handID, "7B1D3E52-0F6A-4C55-9A3B-2D8E4F1A6C09");
    EXPECT_EQ(facts.handNumber, "254871236512");
    EXPECT_EQ(facts.site, "PokerStars");
    // This is not the table's own text, "$0.50/$1": both blinds appear with two decimals, matching
    // the hand's blinds of 0.5 and 1 in USD.
    EXPECT_EQ(facts.stakes, "$0.50/$1.00");
    EXPECT_EQ(facts.heroPosition, "BB");
    EXPECT_EQ(facts.heroCards, (std::vector<std::string>{"A♠", "K♦"}));
    EXPECT_DOUBLE_EQ(facts.heroResult, -12.35);
    EXPECT_EQ(facts.step, 3);
    EXPECT_EQ(facts.lastStep, 3);
    EXPECT_EQ(facts.speed, "0.5x");
    EXPECT_EQ(facts.actionLabel, "Action 3");
    EXPECT_EQ(facts.actingPlayer, "Vic");
    EXPECT_EQ(facts.table.actingSeat, 3);
    // Step 3 has the pot 1.5 + 3, which shows that the table comes from the current snapshot.
    EXPECT_DOUBLE_EQ(facts.table.totalPot, 4.5);
    EXPECT_FALSE(facts.pausedBeforeDecision) << "no decision was asked for";
    EXPECT_EQ(facts.sourceLeakName, "Overfolds");
    EXPECT_EQ(facts.history,
              (std::vector<VisibleHandActionFacts>{{"preflop", "Vic", "bet", 1.0}, {"preflop", "Hero", "check", std::nullopt},
                                                   {"preflop", "Vic", "bet", 3.0}}));
    EXPECT_FALSE(facts.guidedReview);
}

// The window counts back from the current step: at step 30 the 24 kept actions are 7 to 30, so the
// oldest is "Vic 7". At step 99 the history still ends at action 30, while table and label, having
// no such snapshot, fall back to step 0 with its pot of 1.5. The step itself is reported as given,
// 99, and is not clamped.
TEST(RouteActivityFactsTests, AReplayHistoryHoldsTheLatest24ActionsUpToTheStep) {
    const ReplayTimeline timeline = replayOf(30);
    struct Case {
        const char* name;
        int64_t step;
        size_t count;
        std::string firstPlayerAndAmount; // of the oldest entry kept
        std::string actionLabel;
        double totalPot;
    };
    const std::vector<Case> cases{
        {"step 0 shows no action yet", 0, 0, "", "Cards dealt", 1.5},
        {"step 5", 5, 5, "Vic 1", "Action 5", 6.5},
        {"all 30 actions", 30, 24, "Vic 7", "Action 30", 31.5},
        {"a step past the last snapshot shows the first table", 99, 24, "Vic 7", "Cards dealt", 1.5},
    };
    for (const Case& c : cases) {
        const ReplayFacts facts = RouteFactsBuilder::replayFacts(timeline, factsPlaybackAt(c.step, 30), std::nullopt,
                                                                 std::nullopt, std::nullopt, std::nullopt);
        EXPECT_EQ(facts.step, c.step) << c.name;
        EXPECT_EQ(facts.actionLabel, c.actionLabel) << c.name;
        EXPECT_DOUBLE_EQ(facts.table.totalPot, c.totalPot) << c.name;
        ASSERT_EQ(facts.history.size(), c.count) << c.name;
        // Step 0 has an empty history, and front() or back() on an empty vector is undefined.
        if (c.count == 0) continue;
        const VisibleHandActionFacts& oldest = facts.history.front();
        // A missing amount would print as -1 and fail the comparison, so an oldest entry that is a
        // check cannot pass unnoticed.
        EXPECT_EQ(oldest.player + " " + std::to_string(static_cast<int>(oldest.amount.value_or(-1))),
                  c.firstPlayerAndAmount)
            << c.name;
        EXPECT_EQ(facts.history.back().street, c.step >= 5 ? "flop" : "preflop") << c.name;
    }
    const ReplayFacts all = RouteFactsBuilder::replayFacts(timeline, factsPlaybackAt(30, 30), std::nullopt, std::nullopt,
                                                           std::nullopt, std::nullopt);
    // Step 30 is a multiple of five and so an all-in. It reads "allIn" here, whereas drill facts
    // write "all_in"; merging the two spellings would change what the coach receives.
    EXPECT_EQ(all.history.back().action, "allIn") << "the history keeps the hand model's action names";
}

TEST(RouteActivityFactsTests, AReplayIsPausedBeforeTheDecisionAtTheDecisionStepEvenWhilePlaying) {
    const ReplayTimeline timeline = replayOf(12);
    // Action 10 is shown at step 11, so the replay stops before it at step 10.
    const std::vector<std::tuple<int64_t, bool, std::optional<int64_t>, bool>> cases{
        {10, true, 10, true}, {10, false, 10, true}, {11, true, 10, false}, {9, false, 10, false}, {10, false, std::nullopt, false},
    };
    // Both values of the playing flag are tried at step 10 and agree, so the pause depends on the
    // position alone. One step later or earlier, or with no decision index, it is false.
    for (const auto& [step, playing, decision, expected] : cases) {
        const ReplayFacts facts = RouteFactsBuilder::replayFacts(timeline, factsPlaybackAt(step, 12, playing), decision,
                                                                 std::nullopt, std::nullopt, std::nullopt);
        EXPECT_EQ(facts.pausedBeforeDecision, expected) << "step " << step << (playing ? " playing" : " paused");
        EXPECT_EQ(facts.decisionPointIndex, decision);
    }
}

TEST(RouteActivityFactsTests, TheDecisionTableShowsOnlyTheHerosCardsAndOnlyTheHeroActing) {
    ReplayTimeline timeline = replayOf(2);
    // Step 1 gets a full table on which Bo in seat 2 is acting and every player has cards. The
    // decision table must move the turn to the hero in seat 4 and hide the other five hands, or
    // the facts would give away cards the hero cannot see.
    timeline.snapshots[1].tableState =
        replayTable({factsReplaySeat(1, "Ann", "2c 2d"), factsReplaySeat(2, "Bo", "3c 3d", true), factsReplaySeat(3, "Cy", "4c 4d"),
                     factsReplaySeat(4, "Hero", "As Kd"), factsReplaySeat(5, "Di", "5c 5d"), factsReplaySeat(6, "Ed", "6c 6d")},
                    4);
    // Action 1 is shown at step 2: the table before it is step 1's.
    const auto table = RouteFactsBuilder::decisionTable(1, timeline);
    ASSERT_TRUE(table);
    const VisibleTableFacts facts = RouteFactsBuilder::visibleTableFacts(*table, TablePotDisplay::asReported);
    ASSERT_EQ(facts.seats.size(), 6u);
    for (const VisibleTableFacts::Seat& seat : facts.seats) {
        // Both sides are booleans: the cards are empty exactly when the seat is not the hero's.
        // This covers the shown hand and the hidden ones in one check.
        EXPECT_EQ(seat.cards.empty(), seat.seat != 4) << "seat " << seat.seat;
        EXPECT_EQ(seat.acting, seat.seat == 4) << "seat " << seat.seat;
    }
    EXPECT_EQ(facts.actingSeat, 4);
}

TEST(RouteActivityFactsTests, TheDecisionTableFallsBackToTheFirstStepAndIsNoneWithoutSteps) {
    ReplayTimeline stray = replayOf(2);
    // A decision found at a step whose index lies past the timeline's steps.
    stray.snapshots[2].index = 9;
    const auto fallback = RouteFactsBuilder::decisionTable(1, stray);
    ASSERT_TRUE(fallback);
    EXPECT_DOUBLE_EQ(fallback->pot, 1.5) << "the first step's table";

    ReplayTimeline empty = replayOf(0);
    // Even replayOf(0) contains the deal, so the snapshots must be cleared to get a timeline with
    // no table to fall back to.
    empty.snapshots.clear();
    EXPECT_FALSE(RouteFactsBuilder::decisionTable(1, empty));
    EXPECT_FALSE(RouteFactsBuilder::decisionTable(std::nullopt, empty));
}

TEST(RouteActivityFactsTests, TheGameStateOrdersPlayersBySeatAndActsForTheFirstActiveOne) {
    // Two players are active and the input order is 6, 1, 3. Taking the first active one before
    // sorting would give seat 6; the expected 3 shows that seat order decides.
    const GameState state = RouteFactsBuilder::gameState(replayTable(
        {factsReplaySeat(6, "Fay", "2c 2d", true), factsReplaySeat(1, "Ann"), factsReplaySeat(3, "Cy", "4c 4d", true)}, 1));
    std::vector<int64_t> seats;
    for (const Player& player : state.players) seats.push_back(player.seat);
    EXPECT_EQ(seats, (std::vector<int64_t>{1, 3, 6}));
    EXPECT_EQ(state.activePlayerSeat, 3);
    EXPECT_EQ(state.playerCount, 3);
    EXPECT_EQ(state.heroSeat, 1);
    EXPECT_FALSE(state.currentBetToCall);
    // With nobody active there is no active seat; the hero's seat is not used in its place.
    EXPECT_FALSE(RouteFactsBuilder::gameState(replayTable({factsReplaySeat(2, "Bo")})).activePlayerSeat);
}

// --- lessons

class LessonFactsTest : public ::testing::Test {
protected:
    // Must stay declared before service, whose initializer reads it: members are initialized in
    // the order of their declaration.
    std::shared_ptr<const AcademyCurriculum> curriculum =
        testing::academyServiceCurriculum(testing::academyServiceStructure(), testing::academyServiceCopy());
    // The leak-to-lesson map is the part the tests rely on. Two leaks lead to decisions.open and
    // one to basics.board, while basics.seats has none, which gives the related-leak test a
    // shared, a single and an unmapped lesson.
    AcademyService service{{curriculum,
                            nullptr,
                            {{"preflop.open_too_tight", "decisions.open"},
                             {"preflop.limp_too_often", "decisions.open"},
                             {"board.misread", "basics.board"}},
                            nullptr,
                            {},
                            {},
                            {}}};

    AcademySessionProgress lessonAt(const std::string& lessonID, AcademyLessonPhase phase, int64_t phaseIndex,
                                    int64_t answered = 0) const {
        return testing::lessonProgressAt(*curriculum, lessonID, phase, phaseIndex, answered);
    }
};

TEST_F(LessonFactsTest, ATeachingStepNarratesAndShowsThePotAsTheTableDrawsIt) {
    // The phase index counts from zero and the reported step number from one, so index 0 becomes
    // step 1 of 2.
    const AcademySessionProgress progress = lessonAt("decisions.open", AcademyLessonPhase::teach, 0);
    const LessonFacts facts = RouteFactsBuilder::lessonFacts(progress, {}, "basics.seats", std::nullopt, service);
    EXPECT_EQ(facts.attemptID, progress.session().progress.attemptID.string());
    EXPECT_EQ(facts.lessonID, "decisions.open");
    EXPECT_EQ(facts.title, "Open");
    EXPECT_EQ(facts.chapter, "Decisions");
    EXPECT_EQ(facts.personalization, "player_connected");
    EXPECT_EQ(facts.phase, "teach");
    EXPECT_EQ(facts.stepID, "why");
    EXPECT_EQ(facts.stepNumber, 1);
    EXPECT_EQ(facts.stepCount, 2);
    EXPECT_EQ(facts.stepLabel, "Why");
    EXPECT_EQ(facts.narration, "Why.");
    EXPECT_EQ(facts.stepFacts, (std::vector<std::string>{"Why fact."}));
    EXPECT_FALSE(facts.checkKind);
    EXPECT_TRUE(facts.choices.empty());
    // Follows from the third argument, "basics.seats". The check-step test passes none there and
    // expects false.
    EXPECT_TRUE(facts.hasNextLesson);
    ASSERT_TRUE(facts.table);
    // A pot of 1.5 with bets of 0.5 and 1 in front of the players: the lesson table draws 1.5,
    // though nothing is collected yet.
    EXPECT_DOUBLE_EQ(facts.table->displayedPot, 1.5);
    EXPECT_DOUBLE_EQ(facts.table->collectedPot, 0);
    EXPECT_DOUBLE_EQ(facts.table->totalPot, 1.5);
}

TEST_F(LessonFactsTest, ACheckStepAsksWithoutNarratingAndOffersItsResponses) {
    const LessonFacts facts =
        RouteFactsBuilder::lessonFacts(lessonAt("decisions.open", AcademyLessonPhase::teach, 1), {}, std::nullopt,
                                       std::nullopt, service);
    // The progress was placed in the teach phase, yet the facts say check: the reported phase
    // depends on the kind of step at index 1.
    EXPECT_EQ(facts.phase, "check");
    EXPECT_EQ(facts.stepNumber, 2);
    EXPECT_FALSE(facts.narration);
    EXPECT_EQ(facts.checkKind, "poker_decision");
    EXPECT_EQ(facts.checkPrompt, "Act?");
    EXPECT_EQ(facts.choices, (std::vector<CommandChoice>{{"fold", "Fold"}, {"call", "Call"}, {"raise", "Raise"}}));
    EXPECT_FALSE(facts.hint) << "the hint is not revealed";
    EXPECT_FALSE(facts.hasNextLesson);
}

TEST_F(LessonFactsTest, ACompletedLessonShowsItsCompletionAndNoTable) {
    const LessonFacts facts = RouteFactsBuilder::lessonFacts(lessonAt("basics.seats", AcademyLessonPhase::done, 3, 2),
                                                             {}, std::nullopt, std::nullopt, service);
    EXPECT_EQ(facts.phase, "done");
    EXPECT_FALSE(facts.stepID);
    // Index 3 lies past the last of three steps. The number stops at the step count, where adding
    // one would give 4 of 3.
    EXPECT_EQ(facts.stepNumber, 3);
    EXPECT_EQ(facts.stepCount, 3);
    EXPECT_FALSE(facts.narration);
    EXPECT_FALSE(facts.table);
    EXPECT_EQ(facts.completionTitle, "Done");
    EXPECT_EQ(facts.completionBody, "Seats complete.");
    EXPECT_EQ(facts.recap, (std::vector<std::string>{"Seats recap."}));
    EXPECT_EQ(facts.answered, 2);
    EXPECT_EQ(facts.correct, 2);
}

// For a player-connected lesson the list joins the leaks mapped to it with the leak it was opened
// for, sorted and without duplicates. Opening it for open_too_tight adds nothing new, while
// river.overbluff, which the map lacks, becomes a third entry. The basics lessons stay empty even
// for board.misread, which is mapped to basics.board, because their personalization decides first.
TEST_F(LessonFactsTest, OnlyAPlayerConnectedLessonListsItsRelatedLeaksOnceEach) {
    const std::vector<std::tuple<std::string, std::optional<std::string>, std::vector<std::string>>> cases{
        {"decisions.open", "preflop.open_too_tight", {"preflop.limp_too_often", "preflop.open_too_tight"}},
        {"decisions.open", "river.overbluff", {"preflop.limp_too_often", "preflop.open_too_tight", "river.overbluff"}},
        {"decisions.open", std::nullopt, {"preflop.limp_too_often", "preflop.open_too_tight"}},
        {"basics.board", "board.misread", {}},
        {"basics.seats", "preflop.open_too_tight", {}},
    };
    for (const auto& [lessonID, entryLeak, expected] : cases)
        EXPECT_EQ(RouteFactsBuilder::lessonFacts(lessonAt(lessonID, AcademyLessonPhase::teach, 0), {}, std::nullopt,
                                                 entryLeak, service)
                      .relatedLeaks,
                  expected)
            << lessonID << " opened for " << entryLeak.value_or("no leak");
}

} // namespace
} // namespace oxa
