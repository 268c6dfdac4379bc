/*
 * Walks real lessons through an AcademyService and checks what is derived from them: which choices
 * can be submitted, the poker table with the hero's decision marked, and what the coach is told.
 * Sessions are wrapped in AcademySessionProgress, which moves from check to feedback on answer and
 * onward on continueAfterFeedback, so those two calls alternate. The activity state and the table
 * are built afresh from that progress and the current selection. Narration goes to a recorder that
 * drops repeated keys, so the tests can narrate the same progress twice.
 */
#include "AcademyServiceFixture.h"

#include "application/academy/AcademyLessonNarration.h"
#include "application/academy/AcademyLessonTable.h"
#include "application/academy/LessonActivityStateBuilder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace testing;
using Phase = AcademyLessonScreenPhase;

// GoogleTest constructs a new object for each test, so each one starts with its own database,
// clock and service and no attempts left by another test.
class AcademyLessonScreenStateTest : public ::testing::Test, public AcademyServiceFixture {
protected:
    // A retake is not held back by chapter locks and begins a new attempt at the first step, even
    // for a lesson that was completed before.
    AcademySessionProgress open(const std::string& lessonID) {
        return AcademySessionProgress(service.retakeLesson(lessonID).session);
    }
};

// MARK: what the lesson commands may act on

TEST_F(AcademyLessonScreenStateTest, TheActivityStateFollowsTheCheckKindAndSelection) {
    auto board = open("basics.board"); // a sequence of three, then a multiple selection
    struct Case {
        const char* name;
        std::vector<std::string> selected;
        bool canSubmit;
    };
    for (const auto& row : std::vector<Case>{{"nothing placed", {}, false},
                                             {"two of three placed", {"flop", "turn"}, false},
                                             {"all placed", {"flop", "turn", "river"}, true}}) {
        // Nothing is answered inside the loop, so the phase stays check and the selection alone
        // decides canSubmit: two of the three placed gives false, all three gives true.
        const auto state = LessonActivityStateBuilder::build(board, row.selected, false);
        EXPECT_EQ(state.phase, Phase::check) << row.name;
        EXPECT_TRUE(state.collectsChoices) << row.name;
        EXPECT_EQ(state.canSubmit, row.canSubmit) << row.name;
    }
    auto state = LessonActivityStateBuilder::build(board, {}, false);
    EXPECT_EQ(state.lessonID, "basics.board");
    EXPECT_EQ(state.stepID, "streets");
    EXPECT_EQ(state.attemptID, board.session().progress.attemptID.string());
    EXPECT_TRUE(state.hasHint);
    // The choices are listed with river first, while the answer is flop, turn, river, so their
    // order cannot be read as the solution.
    EXPECT_EQ(state.choices, (std::vector<CommandChoice>{{"river", "River"}, {"flop", "Flop"}, {"turn", "Turn"}}));

    board.answer({"flop", "turn", "river"}, service);
    state = LessonActivityStateBuilder::build(board, {"flop", "turn", "river"}, false);
    EXPECT_EQ(state.phase, Phase::feedback);
    // In feedback collectsChoices still describes the kind of check, while canSubmit is false and
    // the list is empty, so this state offers nothing to submit a second time.
    EXPECT_TRUE(state.collectsChoices);
    EXPECT_FALSE(state.canSubmit);
    EXPECT_TRUE(state.choices.empty());

    board.continueAfterFeedback(); // the multiple selection
    EXPECT_FALSE(LessonActivityStateBuilder::build(board, {}, false).canSubmit);
    // Unlike the sequence, a multiple selection can be submitted with one id picked. Correctness
    // plays no part: flush is not among the two ids that answer the check below.
    EXPECT_TRUE(LessonActivityStateBuilder::build(board, {"flush"}, false).canSubmit);
    board.answer({"top_pair", "queen_kicker_jack"}, service);
    board.continueAfterFeedback();
    state = LessonActivityStateBuilder::build(board, {}, true);
    EXPECT_EQ(state.phase, Phase::done);
    EXPECT_EQ(state.stepID, "done");
    EXPECT_FALSE(state.collectsChoices);
    EXPECT_TRUE(state.choices.empty());
    EXPECT_TRUE(state.hasNextLesson);
}

TEST_F(AcademyLessonScreenStateTest, ASingleChoiceListsItsChoicesWithoutCollectingThem) {
    auto session = service.retakeLesson("decisions.fold").session;
    session.copy.steps["when"].responseLabels.erase("no"); // a label the copy lacks
    const AcademySessionProgress fold(session);
    const auto state = LessonActivityStateBuilder::build(fold, {}, false);
    EXPECT_FALSE(state.collectsChoices);
    EXPECT_FALSE(state.canSubmit);
    // With its label erased, the choice falls back to its id, so "no" is still listed. The label
    // had to go before the session was wrapped, as the state is built from the wrapped progress.
    EXPECT_EQ(state.choices, (std::vector<CommandChoice>{{"yes", "Yes"}, {"no", "no"}}));
    EXPECT_EQ(state.personalization, AcademyLessonPersonalization::deliveryOnly);
}

// MARK: the lesson table

TEST_F(AcademyLessonScreenStateTest, TheTableIsTheScenarioWithTheHerosDecisionMarked) {
    auto decision = open("decisions.open");
    decision.advance(service); // the poker decision
    const auto scenario = service.currentScenario(decision.session());
    // The same instant goes into both tables built below, so a difference between them cannot come
    // from the time.
    const Date now = day(2026, 3, 2);

    auto stable = AcademyLessonTable::lessonStableGameState(scenario, now);
    EXPECT_EQ(stable.tableConfiguration.tableSize, 2);
    EXPECT_TRUE(stable.tableConfiguration.isLocked);
    EXPECT_EQ(stable.tableConfiguration.heroSeat, 1);
    ASSERT_EQ(stable.trackedPlayers.size(), 2u);
    EXPECT_TRUE(stable.trackedPlayers.at(1).player.isActive);
    EXPECT_FALSE(stable.trackedPlayers.at(2).player.isActive);
    EXPECT_EQ(stable.trackedPlayers.at(2).confirmedUsername, "Villain");
    EXPECT_EQ(stable.handContext.activePlayerSeat, 1);
    const auto presentation = AcademyLessonTable::lessonPresentation(scenario);
    EXPECT_EQ(presentation.emphasizedSeats, std::set<int64_t>{1});
    EXPECT_EQ(presentation.density, TableDensity::balanced);
    EXPECT_EQ(presentation.potDisplay, TablePotDisplay::asReported);

    struct Case {
        const char* name;
        std::vector<std::string> selected;
        std::optional<ActionType> mark;
    };
    const std::vector<Case> cases{{"raise", {"raise", "fold"}, ActionType::raise},
                                  {"fold", {"fold"}, ActionType::fold},
                                  {"nothing selected", {}, std::nullopt},
                                  {"an id the check lacks", {"jam"}, std::nullopt}};
    EXPECT_FALSE(AcademyLessonTable::heroDecisionAction(decision, {"raise"})); // no verdict yet
    decision.answer({"raise"}, service);
    // The check was answered once, with raise; from here only the selection passed in varies. The
    // mark follows that selection, so {"fold"} marks a fold although raise was submitted, and an
    // unknown id marks nothing.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AcademyLessonTable::heroDecisionAction(decision, row.selected), row.mark);
        const auto marked = AcademyLessonTable::lessonTableState(scenario, decision, row.selected, now);
        EXPECT_EQ(marked.trackedPlayers.at(1).player.lastAction, row.mark);
        // A marked hero has acted and is no longer active; without a mark the seat stays active as
        // in the stable table. The villain in seat 2 is the same in both.
        EXPECT_EQ(marked.trackedPlayers.at(1).player.isActive, !row.mark.has_value());
        EXPECT_EQ(marked.trackedPlayers.at(2).player, stable.trackedPlayers.at(2).player);
    }
    // Another check kind never marks the table.
    auto seats = open("basics.seats");
    // The teaching step is passed and the check answered first, so a verdict exists and the empty
    // result below comes from the kind of check alone.
    seats.advance(service);
    seats.answer({"bb"}, service);
    EXPECT_FALSE(AcademyLessonTable::heroDecisionAction(seats, {"bb"}));
}

// MARK: narration

TEST(AcademyLessonThread, Texts) {
    EXPECT_EQ(AcademyLessonThread::hintText("Count the chips."), "Hint: Count the chips.");
    EXPECT_EQ(AcademyLessonThread::feedbackText(true, "Right."), "Got it \u2014 Right.");
    EXPECT_EQ(AcademyLessonThread::feedbackText(false, "Not yet."), "Try once more \u2014 Not yet.");
    // Each part is trimmed and blank ones are left out: " Done \n" becomes "Done", the empty
    // second text adds no paragraph, and the bullet of two spaces disappears between R1 and R2.
    EXPECT_EQ(AcademyLessonThread::completionText(" Done \n", "", {"R1", "  ", "R2"}),
              "Done\n\n\u2022 R1\n\u2022 R2");
    EXPECT_EQ(AcademyLessonThread::completionText("Title", "", {}), "Title");
    EXPECT_EQ(AcademyLessonThread::completionText(" ", "\n", {"Only"}), "\u2022 Only");
}

TEST_F(AcademyLessonScreenStateTest, TheNarrationTellsEachMomentOnce) {
    RecordingLessonNarrator narrator;
    auto seats = open("basics.seats");
    const std::string attempt = seats.session().progress.attemptID.string();
    // Calls all three narrate methods whatever the phase, on a narration built anew each time. No
    // memory is carried between calls, so a repeated moment is dropped by its key in the recorder.
    const auto narrate = [&](const AcademySessionProgress& progress, std::vector<std::string> selected = {}) {
        const AcademyLessonNarration narration{progress, std::move(selected), "Basics", std::nullopt};
        narration.narrateStep(narrator);
        narration.narrateHint(narrator);
        narration.narrateFeedback(narrator);
    };

    narrate(seats);
    narrate(seats); // again: nothing new
    ASSERT_EQ(narrator.turns.size(), 1u);
    EXPECT_EQ(narrator.turns[0].kind, "activity_intro");
    EXPECT_EQ(narrator.turns[0].attemptKey, attempt + ":button");
    Json facts;
    to_json(facts, *narrator.turns[0].payload);
    EXPECT_EQ(facts["fallbackText"], "Button.");
    // Step numbers count from 1, so the step at index 0 is told as 1 of 3.
    EXPECT_EQ(facts["stepNumber"], 1);
    EXPECT_EQ(facts["stepCount"], 3);
    EXPECT_EQ(facts["chapter"], "Basics");
    EXPECT_EQ(facts["narration"], "Button.");
    EXPECT_FALSE(facts.contains("checkKind"));

    seats.advance(service);
    seats.revealHint(service);
    narrate(seats);
    seats.answer({"btn"}, service);
    narrate(seats, {"btn"});
    seats.continueAfterFeedback();
    seats.answer({"bb"}, service);
    narrate(seats, {"bb"});
    EXPECT_EQ(narrator.lines.size(), 2u);
    EXPECT_EQ(narrator.lines[0].dedupeKey, attempt + ":check:find");
    EXPECT_EQ(narrator.lines[0].text, "Find?");
    EXPECT_EQ(narrator.lines[1].dedupeKey, attempt + ":hint:find");
    EXPECT_EQ(narrator.lines[1].text, "Hint: Look at the table.");
    ASSERT_EQ(narrator.turns.size(), 3u);
    EXPECT_EQ(narrator.turns[1].attemptKey, attempt + ":find:1");
    // The number at the end of the key grows with the second answer. Without it the feedback on
    // the second try at find would have the key of the first and be dropped as a repeat.
    EXPECT_EQ(narrator.turns[2].attemptKey, attempt + ":find:2");
    to_json(facts, *narrator.turns[1].payload);
    // The payload names the selected choice by its label, "Button", not by the id "btn" that was
    // passed in.
    EXPECT_EQ(facts["selected"], Json::array({"Button"}));
    EXPECT_EQ(facts["correct"], false);
    EXPECT_EQ(facts["usedHint"], true);
    EXPECT_EQ(facts["answered"], 1);
    EXPECT_EQ(facts["fallbackText"], "Try once more \u2014 Not yet.");

    seats.continueAfterFeedback();
    // The last check is answered and left without narrating, so the next turn recorded is the
    // completion, keyed by the attempt alone.
    seats.answer({"one_and_a_half"}, service);
    seats.continueAfterFeedback();
    narrate(seats);
    EXPECT_EQ(narrator.turns.back().kind, "completion");
    EXPECT_EQ(narrator.turns.back().attemptKey, attempt);
    to_json(facts, *narrator.turns.back().payload);
    EXPECT_EQ(facts["hasNextLesson"], false);
    EXPECT_EQ(facts["answered"], 3);
    // Here "correct" is a count, while in check feedback it is a verdict. Of the three answers btn
    // was wrong, bb and one_and_a_half were right, which gives 2.
    EXPECT_EQ(facts["correct"], 2);
    EXPECT_EQ(facts["fallbackText"], "Done\n\nSeats complete.\n\n\u2022 Seats recap.");
}

} // namespace
} // namespace oxa
