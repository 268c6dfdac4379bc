/*
 * Checks the snapshots that describe the activity a player has open: its kind, ID, phase, step and
 * key. The tests put real lesson, drill and practice objects into a given state, ask
 * RouteActivityBuilder for the snapshot and compare it whole. The key gets the most attention,
 * because it must change when the player reaches a new point and stay the same while other state
 * moves. The last test uses a source in which all activities are open, so the route alone decides
 * which one is returned.
 */
#include "application/coach/perception/RouteActivityBuilder.h"

#include "../drill/DrillTestScenarios.h"
#include "../practice/PracticeTestSupport.h"
#include "application/academy/AcademyServiceCurriculum.h"
#include "application/practice/PlaySessionController.h"

#include <gtest/gtest.h>

#include <functional>

namespace oxa {
namespace {

using testing::drillSessionOf;

// A fixed start, so the times in the drill steps are plain offsets and do not depend on the real
// clock.
const Date activityDrillStart = Date::fromUnixSeconds(1'700'000'000);

// A lesson of the small curriculum at the given place, in one attempt.
AcademySessionProgress activityLessonAt(const std::string& lessonID, AcademyLessonPhase phase, int64_t phaseIndex,
                                int64_t answeredCount) {
    // Built on the first call and kept for later ones, as the curriculum is the same for each
    // case.
    static const auto curriculum =
        testing::academyServiceCurriculum(testing::academyServiceStructure(), testing::academyServiceCopy());
    // The attempt ID is fixed and has to match the one in the lesson test below, whose expected
    // keys begin with it.
    return testing::lessonProgressAt(*curriculum, lessonID, phase, phaseIndex, answeredCount,
                                     Uuid::parse("0E5A0C3B-8C4A-4E0B-9E55-3C1F2B7A9D10").value());
}

TEST(RouteActivityBuilderTests, ALessonKeysItsAttemptStepPhaseAndAnsweredCount) {
    const std::string attempt = "0E5A0C3B-8C4A-4E0B-9E55-3C1F2B7A9D10";
    struct Case {
        const char* name;
        AcademySessionProgress progress;
        std::string phase;
        std::string step;
        std::string key;
        OxaActivityPersonalization personalization;
    };
    // The reported phase is not simply the stored one: a lesson in the teach phase that stands on
    // a check reports "check". An index past the last step reports the step "done" but keeps the
    // phase "teach", so its key ends in done:teach:2 and differs from that of a finished lesson,
    // done:done:2. The personalization differs between the two lessons used here.
    const std::vector<Case> cases{
        {"a teaching step", activityLessonAt("decisions.open", AcademyLessonPhase::teach, 0, 0), "teach", "why",
         attempt + ":why:teach:0", OxaActivityPersonalization::playerConnected},
        {"a check with two answered checks", activityLessonAt("basics.seats", AcademyLessonPhase::teach, 2, 2), "check",
         "blinds", attempt + ":blinds:check:2", OxaActivityPersonalization::deliveryOnly},
        {"a finished lesson", activityLessonAt("basics.seats", AcademyLessonPhase::done, 3, 2), "done", "done",
         attempt + ":done:done:2", OxaActivityPersonalization::deliveryOnly},
        {"a step index past the steps", activityLessonAt("basics.seats", AcademyLessonPhase::teach, 7, 2), "teach", "done",
         attempt + ":done:teach:2", OxaActivityPersonalization::deliveryOnly},
    };
    for (const Case& c : cases) {
        const OxaSnapshotActivity activity = RouteActivityBuilder::lessonActivity(c.progress);
        // The second field is the ID of the attempt, not of the lesson, so a lesson started again
        // would count as another activity.
        EXPECT_EQ(activity, (OxaSnapshotActivity{OxaActivityKind::lesson, attempt, c.phase, c.step, c.key,
                                                 c.personalization}))
            << c.name;
    }
}

TEST(RouteActivityBuilderTests, ADrillKeyChangesWithTheQuestionAndPhaseOnly) {
    DrillAttempt attempt(drillSessionOf(2, "Think about the price."), activityDrillStart);
    const DrillSession& session = attempt.progress().session();
    // The IDs are copied into strings before any step runs, so the expected keys do not depend on
    // the attempt once it moves on.
    const std::string id = session.id.string();
    const std::string first = session.scenarios[0].id.string();
    const std::string second = session.scenarios[1].id.string();
    const auto at = [](double seconds) { return activityDrillStart.addingSeconds(seconds); };

    // Each step, then the activity it leaves; steps that move nothing the key holds keep it.
    struct Step {
        const char* name;
        std::function<void(DrillAttempt&)> apply;
        std::string phase;
        std::optional<std::string> stepID;
        std::string key;
    };
    // The rows share one attempt and build on each other, so their order matters and the times run
    // forward from 5 to 14 seconds. The hint, the pause and the clock leave the key as it was;
    // answering and advancing change it.
    const std::vector<Step> steps{
        {"opened", [](DrillAttempt&) {}, "question", first, id + ":" + first + ":question"},
        {"hint revealed", [](DrillAttempt& a) { a.revealHint(); }, "question", first, id + ":" + first + ":question"},
        {"paused", [&](DrillAttempt& a) { a.pause(at(5)); }, "question", first, id + ":" + first + ":question"},
        {"clock moved", [&](DrillAttempt& a) { a.syncDecisionTimer(at(9)); }, "question", first,
         id + ":" + first + ":question"},
        {"resumed and answered",
         [&](DrillAttempt& a) {
             // The attempt is still paused from the row at 5 seconds, so it is resumed before the
             // answer is given.
             a.resume(at(10));
             a.answer(ActionType::call, at(11));
         },
         "feedback", first, id + ":" + first + ":feedback"},
        {"next question", [&](DrillAttempt& a) { a.advance(at(12)); }, "question", second,
         id + ":" + second + ":question"},
        {"answered", [&](DrillAttempt& a) { a.answer(ActionType::raise, at(13)); }, "feedback", second,
         id + ":" + second + ":feedback"},
        {"at the summary", [&](DrillAttempt& a) { a.advance(at(14)); }, "summary", std::nullopt,
         id + ":summary:summary"},
    };
    for (const Step& step : steps) {
        step.apply(attempt);
        // At the summary no question is open, so the step ID is absent, and the key has the word
        // "summary" in the place of the question's ID.
        EXPECT_EQ(RouteActivityBuilder::drillActivity(attempt),
                  (OxaSnapshotActivity{OxaActivityKind::drill, id, step.phase, step.stepID, step.key, std::nullopt}))
            << step.name;
    }
}

TEST(RouteActivityBuilderTests, AReplayAndASessionReviewAreKeyedByTheirIdentity) {
    // Position 0 is a real position: it gives the step "0" and the key "R1:0", and is not treated
    // as absent.
    EXPECT_EQ(RouteActivityBuilder::replayActivity("R1", 0, false),
              (OxaSnapshotActivity{OxaActivityKind::replay, "R1", "paused", "0", "R1:0", std::nullopt}));
    EXPECT_EQ(RouteActivityBuilder::replayActivity("R1", 12, true),
              (OxaSnapshotActivity{OxaActivityKind::replay, "R1", "playing", "12", "R1:12", std::nullopt}))
        << "playing changes the phase, never the key";
    // A review has no position that moves, so it has no step, and the session ID alone is the key.
    EXPECT_EQ(RouteActivityBuilder::sessionReviewActivity("S9"),
              (OxaSnapshotActivity{OxaActivityKind::review, "S9", "reviewing", std::nullopt, "S9", std::nullopt}));
}

TEST(RouteActivityBuilderTests, PracticeIsBetweenHandsOnceTheHandIsCompleteAndPlayingOnceDealt) {
    using practicetest::deckDealing;
    PlaySessionController session(PlaySessionConfiguration{PlayPersona::callingStation, std::nullopt},
                                  practicetest::engineDealing({deckDealing("Kh Kd", "5c 5d", "2s 7h 9c Jd 3s")}),
                                  Uuid::random(), PlayStreetPace{});
    // The session ID is random, so the expected keys are built from it and not written out.
    const std::string id = session.sessionID().string();
    // The key holds the session ID, the number of the hand and whether that hand is complete.
    EXPECT_EQ(RouteActivityBuilder::playActivity(session),
              (OxaSnapshotActivity{OxaActivityKind::play, id, "playing", "1", id + ":1:false", std::nullopt}));
    // Folding completes the hand. The flag turns true while the number stays 1, so the pause
    // between hands has a key of its own.
    session.chooseAction(ActionType::fold, std::nullopt);
    EXPECT_EQ(RouteActivityBuilder::playActivity(session),
              (OxaSnapshotActivity{OxaActivityKind::play, id, "between_hands", "1", id + ":1:true", std::nullopt}));
    // Dealing, not completing, raises the number. The three states give 1:false, 1:true and
    // 2:false, so none can be taken for another.
    session.dealNextHand();
    EXPECT_EQ(RouteActivityBuilder::playActivity(session),
              (OxaSnapshotActivity{OxaActivityKind::play, id, "playing", "2", id + ":2:false", std::nullopt}));
}

// Every activity open at once, each named after its kind.
struct EveryActivityOpen final : RouteActivitySource {
    // The ID is the raw name of the kind, so a snapshot shows which of the methods below it came
    // from. Step and key stay absent, as the route test compares nothing but the choice.
    static OxaSnapshotActivity named(OxaActivityKind kind) {
        return {kind, std::string(rawValue(kind)), "open", std::nullopt, std::nullopt, std::nullopt};
    }
    // Each method returns a value, so a builder that asks for the wrong kind gives a visibly wrong
    // snapshot and not an empty one that could pass for "none".
    std::optional<OxaSnapshotActivity> lessonActivity() const override { return named(OxaActivityKind::lesson); }
    std::optional<OxaSnapshotActivity> drillActivity() const override { return named(OxaActivityKind::drill); }
    std::optional<OxaSnapshotActivity> replayActivity() const override { return named(OxaActivityKind::replay); }
    std::optional<OxaSnapshotActivity> playActivity() const override { return named(OxaActivityKind::play); }
    std::optional<OxaSnapshotActivity> sessionReviewActivity() const override {
        return named(OxaActivityKind::review);
    }
};

TEST(RouteActivityBuilderTests, TheRoutePicksTheOpenActivityOfItsKindAndNoneOnOtherScreens) {
    using Detail = AppRoute::Detail;
    // The IDs in these routes belong to other sessions, hands and lessons on purpose: the kind of
    // the route makes the choice, and its ID is not compared with the open activity. The rows with
    // nullopt must give nothing even though each kind of activity is open.
    const std::vector<std::pair<Detail, std::optional<OxaActivityKind>>> cases{
        {Detail::review("another session"), OxaActivityKind::review},
        {Detail::drill("another attempt"), OxaActivityKind::drill},
        {Detail::replay("another hand", 40), OxaActivityKind::replay},
        {Detail::lesson("another lesson", "another step"), OxaActivityKind::lesson},
        {Detail::playSession("another session"), OxaActivityKind::play},
        {Detail::leakDeepDive("preflop.bb_defend_vs_btn_overfold"), std::nullopt},
        {Detail::settings(SettingsSection::oxa), std::nullopt},
        {Detail::home(), std::nullopt},
        {Detail::playerProfile(), std::nullopt},
        {Detail::playLibrary(), std::nullopt},
        {Detail{Detail::None{}}, std::nullopt},
    };
    const EveryActivityOpen source;
    for (const auto& [detail, kind] : cases) {
        const auto activity = RouteActivityBuilder::activityForRoute(detail, source);
        // The index printed on failure is that of the route's variant alternative, not of the row
        // in the table.
        EXPECT_EQ(activity, kind ? std::optional(EveryActivityOpen::named(*kind)) : std::nullopt)
            << "route detail " << detail.value.index();
    }
}

} // namespace
} // namespace oxa
