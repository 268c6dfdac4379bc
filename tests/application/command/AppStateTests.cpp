/*
 * Tests AppState as a plain value: its defaults, which open activity its route points to, and how
 * it copies the readings of an OxaAssistantControls. Two sources feed that copy, a local stub with
 * everything switched on and the no-op controls, applied one after the other to the same state.
 * Separate tests cover the refusals of the no-op controls and the parsing of drill phases.
 */
#include "application/coach/contract/OxaAssistantControls.h"
#include "application/command/AppCommand.h"
#include "application/command/AppState.h"

#include "AppStateFixtures.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Detail = AppRoute::Detail;
using testing::drillIn;
using testing::stateWith;

TEST(AppState, DefaultsToASignedInPlayerWithASilentUnavailableCoach) {
    const AppState state;
    EXPECT_EQ(state.route, AppRoute::initial());
    EXPECT_TRUE(state.isSignedIn);
    EXPECT_TRUE(state.isLiveConversationEnabled);
    EXPECT_EQ(state.participation, OxaParticipationState::silent);
    EXPECT_FALSE(state.isAssistantAvailable);
    // The refusal also shows that a default state holds no replay, whatever id the command names.
    EXPECT_EQ(AppCommand(AppCommand::ReplayPlay{"R1"}).availability(state),
              CommandAvailability::unavailable("Open a hand replay first."));
    // The ids compare as a sequence, so the same two leaks in another order make an unequal state.
    EXPECT_NE(stateWith([](AppState& s) { s.leakIDs = {"a", "b"}; }),
              stateWith([](AppState& s) { s.leakIDs = {"b", "a"}; }));
}

TEST(AppState, FindsTheActivityTheRouteShows) {
    // Several activities are open at once, each with its own id, so a route that picks the wrong
    // one returns a visibly different string.
    const AppState open = stateWith([](AppState& s) {
        s.sessionReview = SessionReviewActivityState{"S1", "leak.a"};
        s.drill = drillIn(DrillActivityState::Phase::question);
        s.replay = testing::replayAt(0, 3);
        s.lesson = testing::lessonIn(AcademyLessonScreenPhase::teach);
        s.play = testing::playWith(false);
        s.guidedReview = testing::reviewAt(0, 2);
    });
    // The state is taken by value, so each call changes the route of its own copy and the original
    // stays as built for the next check.
    const auto on = [](AppState state, Detail detail) {
        state.route = state.route.replacingDetail(std::move(detail));
        return state.routeActivityID();
    };
    // The id in the route does not take part: "any" matches nothing, yet the open review's S1 is
    // returned.
    EXPECT_EQ(on(open, Detail::review("any")), "S1");
    EXPECT_EQ(on(open, Detail::drill("any")), "D2");
    EXPECT_EQ(on(open, Detail::replay("H", 1)), "R1");
    EXPECT_EQ(on(open, Detail::lesson("lesson", "step")), "L1");
    EXPECT_EQ(on(open, Detail::playSession("any")), "P1");
    EXPECT_EQ(on(open, Detail::leakDeepDive("leak.a")), std::nullopt) << "a guided review has no route of its own";
    EXPECT_EQ(on(open, Detail::home()), std::nullopt);
    EXPECT_EQ(on(open, Detail::settings(SettingsSection::oxa)), std::nullopt);
    // The reverse case: the route names D2 but the state holds no drill, and the route's id is not
    // used as a substitute.
    EXPECT_EQ(on(AppState{}, Detail::drill("D2")), std::nullopt) << "the drill route without a drill";
}

// A stub whose readings all differ from those the no-op controls give in the test below, so a
// value left over from the first copy would be noticed in the second.
class SpeakingControls final : public OxaAssistantControls {
public:
    OxaParticipationState participation() const override { return OxaParticipationState::live; }
    bool isLiveMuted() const override { return true; }
    bool isSpeaking() const override { return true; }
    CommandResult setParticipation(OxaParticipationState) override { return CommandResult::completed("Starting Live."); }
    CommandResult mute() override { return CommandResult::completed("Muted the microphone."); }
    CommandResult unmute() override { return CommandResult::completed("Unmuted the microphone."); }
    CommandResult stopSpeaking() override { return CommandResult::completed("Stopped OXA."); }
};

TEST(AppState, CopiesTheCoachControlsReadings) {
    AppState state;
    state.applyAssistantControls(SpeakingControls{});
    EXPECT_EQ(state.participation, OxaParticipationState::live);
    EXPECT_TRUE(state.isMuted);
    EXPECT_TRUE(state.isSpeaking);
    // The stub overrides nothing about availability, so this is the answer for controls that do
    // not say otherwise.
    EXPECT_TRUE(state.isAssistantAvailable);

    NoopOxaAssistantControls noop;
    // The stored value can be set although setParticipation refuses, so an unavailable coach still
    // reports the player's choice.
    noop.setStoredParticipation(OxaParticipationState::listen);
    // Applied to a state whose flags are true, to show that the copy also resets them.
    state.applyAssistantControls(noop);
    EXPECT_EQ(state.participation, OxaParticipationState::listen);
    EXPECT_FALSE(state.isMuted);
    EXPECT_FALSE(state.isSpeaking);
    EXPECT_FALSE(state.isAssistantAvailable);
}

TEST(NoopOxaAssistantControls, RefuseEveryActionAndChangeNothing) {
    NoopOxaAssistantControls controls;
    const auto refused = CommandResult::failed("OXA is not available right now.");
    EXPECT_EQ(controls.setParticipation(OxaParticipationState::live), refused);
    // Read after the refused change to live: the value is still silent.
    EXPECT_EQ(controls.participation(), OxaParticipationState::silent);
    EXPECT_EQ(controls.mute(), refused);
    EXPECT_EQ(controls.unmute(), refused);
    EXPECT_EQ(controls.stopSpeaking(), refused);
}

TEST(DrillActivityPhase, ReadsOnlyItsThreeWords) {
    EXPECT_EQ(drillActivityPhaseFromRaw("summary"), DrillActivityState::Phase::summary);
    // Matching is case-sensitive, and an unknown word gives nullopt rather than a fallback phase.
    EXPECT_EQ(drillActivityPhaseFromRaw("Summary"), std::nullopt);
}

} // namespace
} // namespace oxa
