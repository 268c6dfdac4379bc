/*
 * Checks what a drill tells the coach as the attempt moves on: an introduction for an open
 * question, a verdict for an answered one, a recap at the summary. A call to narrate reads the
 * attempt as it stands, so the tests move the attempt, call narrate and read what a recording
 * coach kept. The coach is attached separately and may come late or go away; turns for states
 * passed before it arrived are not made up for.
 */
#include "application/drill/DrillNarration.h"
#include "application/drill/DrillTestScenarios.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace oxa {
namespace {

using testing::drillSessionOf;
using enum ActionType;

// The coach as the narration sees it: it keeps the key of every activity turn and, like the
// coach layer, sends a turn with a known key no second time.
class RecordingNarrator final : public OxaActivityNarrating {
public:
    struct Turn {
        std::string kind; // "activity_intro", "check_feedback", "completion"
        std::optional<std::string> stepID;
        std::string attemptKey;
        std::optional<OxaJSONValue> payload;
        std::optional<OxaAuthoredLine> line;
    };

    void introduceActivity(OxaActivityKind kind, const std::string& activityID, const std::optional<std::string>& stepID,
                           const std::string& attemptKey, const std::optional<OxaJSONValue>& payload) override {
        send("activity_intro", kind, activityID, stepID, attemptKey, payload, std::nullopt);
    }
    void giveCheckFeedback(OxaActivityKind kind, const std::string& activityID, const std::optional<std::string>& stepID,
                           const std::string& attemptKey, const std::optional<OxaJSONValue>& payload,
                           const std::optional<OxaAuthoredLine>& line) override {
        send("check_feedback", kind, activityID, stepID, attemptKey, payload, line);
    }
    void completeActivity(OxaActivityKind kind, const std::string& activityID, const std::optional<std::string>& stepID,
                          const std::string& attemptKey, const std::optional<OxaJSONValue>& payload,
                          const std::optional<OxaAuthoredLine>& line) override {
        send("completion", kind, activityID, stepID, attemptKey, payload, line);
    }
    void narrate(const OxaAuthoredLine& line) override { narrated.push_back(line); }
    // Ends are recorded without removing repeats, unlike the turns, so a step ended twice would
    // show up in the list.
    void endActivity(const std::string&, const std::optional<std::string>& stepID) override {
        ended.push_back(stepID.value_or(""));
    }

    std::vector<Turn> turns;
    std::vector<std::string> ended;
    std::vector<OxaAuthoredLine> narrated;

private:
    void send(std::string kind, OxaActivityKind activity, const std::string& activityID,
              const std::optional<std::string>& stepID, const std::string& attemptKey,
              const std::optional<OxaJSONValue>& payload, std::optional<OxaAuthoredLine> line) {
        EXPECT_EQ(activity, OxaActivityKind::drill);
        // insert reports false for a key seen before, and the turn is dropped. The key includes
        // the kind, so the introduction and the verdict of one question both get through although
        // they share an attempt key. A count of one in turns therefore means one distinct turn,
        // not that narrate called the coach once.
        if (!keys_.insert(kind + ":" + activityID + ":" + stepID.value_or("") + ":" + attemptKey).second) return;
        turns.push_back({std::move(kind), stepID, attemptKey, payload, std::move(line)});
    }
    std::set<std::string> keys_;
};

const Date narrationStart{700'000'000};

// Turns the payload into JSON and decodes it as the expected facts type, so tests compare whole
// structs and the encoding is covered as well.
template <class Facts>
Facts payloadFacts(const RecordingNarrator::Turn& turn) {
    EXPECT_TRUE(turn.payload);
    Json json;
    to_json(json, *turn.payload);
    return json::decode<Facts>(json);
}

TEST(DrillNarrationTest, NothingIsSentBeforeTheCoachIsAttached) {
    DrillAttempt attempt(drillSessionOf(3), narrationStart);
    DrillNarration narration(attempt, "BB Overfold");
    narration.narrate(attempt);
    attempt.answer(raise, narrationStart);
    attempt.advance(narrationStart);
    narration.narrate(attempt); // nothing to end: no coach yet
    EXPECT_EQ(narration.spotOnScreen(), attempt.progress().session().scenarios[1].id.string());

    const auto coach = std::make_shared<RecordingNarrator>();
    narration.setConversation(coach);
    narration.narrate(attempt);
    ASSERT_EQ(coach->turns.size(), 1u);
    // The first question was not introduced to this coach, so it gets no end for it; it hears of
    // the second question alone.
    EXPECT_TRUE(coach->ended.empty());
    EXPECT_EQ(coach->turns[0].stepID, attempt.progress().session().scenarios[1].id.string());
}

TEST(DrillNarrationTest, OneIntroductionPerQuestionWithItsFacts) {
    DrillSession session = drillSessionOf(10, "Defend.");
    // Posting the big blind is offered here but must not reach the facts, which list fold, call
    // and raise.
    session.scenarios[2].availableActions = {postBigBlind, fold, call, raise};
    session.scenarios[2].boardCards = {{Rank::ace, Suit::spades}};
    DrillAttempt attempt(session, narrationStart);
    DrillNarration narration(attempt, "BB Overfold");
    const auto coach = std::make_shared<RecordingNarrator>();
    narration.setConversation(coach);
    for (int question = 0; question < 2; ++question) {
        attempt.answer(question == 0 ? raise : call, narrationStart);
        attempt.advance(narrationStart);
    }
    const std::vector<std::string> ended = coach->ended;
    ASSERT_EQ(ended.size(), 0u); // nothing was narrated yet, so nothing was on screen for the coach
    for (int repeat = 0; repeat < 3; ++repeat) narration.narrate(attempt);

    ASSERT_EQ(coach->turns.size(), 1u);
    const RecordingNarrator::Turn& intro = coach->turns[0];
    const std::string activity = session.id.string();
    const std::string step = session.scenarios[2].id.string();
    EXPECT_EQ(narration.activityID(), activity);
    EXPECT_EQ(intro.kind, "activity_intro");
    EXPECT_EQ(intro.stepID, step);
    EXPECT_EQ(intro.attemptKey, activity + ":" + step);
    const auto facts = payloadFacts<DrillSpotFacts>(intro);
    // The third question of ten is at index 2, and 18 is the limit for ten questions, 180 / 10.
    // The full sentence is put together from the drill name, the context and the villain's action;
    // these also appear as separate facts.
    EXPECT_EQ(facts, (DrillSpotFacts{"preflop.bb_defend_vs_btn_overfold", "BB Overfold", 3, 10,
                                     "This is a preflop spot in your BB Overfold drill. You are BB with A♠K♦. Pot is "
                                     "4bb. Vic RAISE 2.5bb on the preflop.",
                                     "preflop", {"A♠"}, "Vic RAISE 2.5bb on the preflop.",
                                     "You are BB with A♠K♦. Pot is 4bb.", {"fold", "call", "raise"}, true, 18}));
}

TEST(DrillNarrationTest, StepsLeavingTheScreenAreEndedOnce) {
    DrillAttempt attempt(drillSessionOf(2), narrationStart);
    DrillNarration narration(attempt, "BB Overfold");
    const auto coach = std::make_shared<RecordingNarrator>();
    narration.setConversation(coach);
    const std::string first = attempt.progress().session().scenarios[0].id.string();
    const std::string second = attempt.progress().session().scenarios[1].id.string();
    narration.narrate(attempt);
    attempt.answer(raise, narrationStart);
    narration.narrate(attempt);
    attempt.advance(narrationStart);
    narration.narrate(attempt);
    narration.narrate(attempt);
    // The answer leaves the first question on screen with its verdict, so that call ends nothing.
    // The advance does, and the second call after it finds the step already ended.
    EXPECT_EQ(coach->ended, std::vector<std::string>{first});
    attempt.answer(raise, narrationStart);
    attempt.advance(narrationStart);
    narration.narrate(attempt);
    // The summary has no question on screen, so reaching it ends the last step.
    EXPECT_EQ(coach->ended, (std::vector<std::string>{first, second}));
    EXPECT_EQ(narration.spotOnScreen(), std::nullopt);
}

TEST(DrillNarrationTest, AWrongAllInVerdictAgainstARecommendedRaise) {
    DrillSession session = drillSessionOf(3);
    session.scenarios[0].availableActions = {fold, call, raise, allIn};
    DrillAttempt attempt(session, narrationStart);
    DrillNarration narration(attempt, "BB Overfold");
    const auto coach = std::make_shared<RecordingNarrator>();
    narration.setConversation(coach);
    // The answer comes before the first call to narrate, so the verdict is the one turn: the
    // introduction that was skipped is not sent later.
    const DrillResult result = attempt.answer(allIn, narrationStart);
    narration.narrate(attempt);

    ASSERT_EQ(coach->turns.size(), 1u);
    const RecordingNarrator::Turn& verdict = coach->turns[0];
    const std::string activity = session.id.string();
    const std::string step = session.scenarios[0].id.string();
    EXPECT_EQ(verdict.kind, "check_feedback");
    EXPECT_EQ(verdict.attemptKey, activity + ":" + step);
    // The line shows the label All-In, while the facts below use the raw name all_in. Its id adds
    // the word verdict to the activity and step, which keeps it apart from the attempt key of the
    // same question.
    EXPECT_EQ(verdict.line, (OxaAuthoredLine{"Not quite. You chose All-In. Recommended: Raise.",
                                             activity + ":verdict:" + step, OxaTranscriptTone::negative, step}));
    EXPECT_EQ(payloadFacts<DrillVerdictFacts>(verdict),
              (DrillVerdictFacts{"all_in", false, {"raise"}, result.explanation, 1, 3, 0}));
}

TEST(DrillNarrationTest, TheRecapOfSevenOutOfTen) {
    DrillAttempt attempt(drillSessionOf(10), narrationStart);
    DrillNarration narration(attempt, "BB Overfold");
    for (int question = 0; question < 10; ++question) {
        // raise is the right answer in these sessions, so questions 0 to 6 are right and 7 to 9
        // wrong.
        attempt.answer(question < 7 ? raise : fold, narrationStart);
        attempt.advance(narrationStart);
    }
    const auto coach = std::make_shared<RecordingNarrator>();
    narration.setConversation(coach);
    narration.narrate(attempt);
    narration.narrate(attempt);

    ASSERT_EQ(coach->turns.size(), 1u);
    const RecordingNarrator::Turn& recap = coach->turns[0];
    const std::string activity = attempt.progress().session().id.string();
    EXPECT_EQ(recap.kind, "completion");
    // The recap belongs to the whole activity: it has no step, and its attempt key is the activity
    // id alone.
    EXPECT_EQ(recap.stepID, std::nullopt);
    EXPECT_EQ(recap.attemptKey, activity);
    EXPECT_EQ(recap.line, (OxaAuthoredLine{"Drill complete: 7 of 10 correct.", activity + ":recap",
                                           OxaTranscriptTone::neutral, std::nullopt}));
    // 7 right of 10 gives 70 percent, the last value.
    EXPECT_EQ(payloadFacts<DrillCompletionFacts>(recap),
              (DrillCompletionFacts{"preflop.bb_defend_vs_btn_overfold", "BB Overfold", 10, 10, 7, 70}));
}

TEST(DrillNarrationTest, TheNarrationNeverKeepsTheCoachAlive) {
    DrillAttempt attempt(drillSessionOf(1), narrationStart);
    DrillNarration narration(attempt, "BB Overfold");
    auto coach = std::make_shared<RecordingNarrator>();
    narration.setConversation(coach);
    const std::weak_ptr<RecordingNarrator> watched = coach;
    coach.reset();
    // The local pointer was the sole owner left. Had the narration kept a shared pointer, the
    // object would live on; it must hold a non-owning one and cope when the coach has gone.
    EXPECT_TRUE(watched.expired());
    EXPECT_NO_THROW(narration.narrate(attempt));
}

} // namespace
} // namespace oxa
