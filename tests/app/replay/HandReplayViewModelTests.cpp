/*
 * Checks what a hand replay gives its screen: the JSON of the header, controls and table, the
 * commands its buttons send, and the playback timer. A made-up hand is turned into a timeline, a
 * ReplayActivity plays that timeline, and a HandReplayViewModel follows the activity and passes
 * AppCommands to a callback. The callbacks here at most record commands, so playback moves only
 * when a test sends a ReplayPlaybackCommand to it directly. Several tests also delete the activity
 * or controller early, to check that what remains copes with it.
 */
#include "app/replay/HandReplayViewModel.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "application/replay/HandReplayBuilder.h"
#include "support/JsonFormFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

namespace oxa {
namespace {

// Builds a two-player preflop hand in which Hero takes the even actions and Villain the odd ones,
// each a call of 1, so the pot equals the number of actions. With 0 actions the hand is still good
// enough for the header. The hand and its actions get new random ids on every call, so text
// compared between runs needs them replaced.
ParsedHand viewModelHand(int actions) {
    ParsedHand hand;
    hand.id = Uuid::random();
    hand.handNumber = "77";
    hand.tableSize = 6;
    hand.currencyCode = "EUR";
    hand.buttonSeat = 1;
    hand.heroUsername = "Hero";
    hand.heroSeat = 1;
    hand.heroPosition = Position::btn;
    hand.heroResult = -2.5;
    hand.heroHoleCards = std::vector<Card>{{Rank::ace, Suit::spades}, {Rank::king, Suit::hearts}};
    hand.players = {{"Hero", 1, Position::btn, 100, std::nullopt}, {"Villain", 2, Position::bb, 100, std::nullopt}};
    for (int index = 0; index < actions; ++index) {
        HandAction action;
        action.id = Uuid::random();
        action.street = Street::preflop;
        action.playerName = index % 2 == 0 ? "Hero" : "Villain";
        action.type = ActionType::call;
        action.amount = 1;
        hand.actions.push_back(action);
    }
    hand.pot = actions;
    return hand;
}

// Takes the index before the count, while ReplayPlaybackState takes the count first; swapping them
// would still compile, since both are integers.
Json controlsAt(int64_t index, int64_t count, bool playing, ReplayPlaybackSpeed speed = ReplayPlaybackSpeed::x1_0) {
    return replayControlsJson(ReplayPlaybackState(count, index, playing, speed), "ID");
}

// Steps count from 0, so a replay of 5 snapshots ends at step 4: at index 0 only stepping forward
// is available, at index 4 only stepping back.
TEST(HandReplayViewModelTests, ControlsAndTheirElementsFollowTheState) {
    const Json first = controlsAt(0, 5, false);
    EXPECT_EQ(first["stepBack"]["oxaID"], "replay.step_back");
    EXPECT_EQ(first["stepBack"]["oxaAvailable"], false);
    EXPECT_EQ(first["stepForward"]["oxaAvailable"], true);
    EXPECT_EQ(first["playPause"]["oxaID"], "replay.play");
    EXPECT_EQ(first["playPause"]["oxaLabel"], "Play replay");
    EXPECT_EQ(first["playPause"]["oxaCommand"], (Json{{"name", "replay_play"}, {"arguments", {{"activityID", "ID"}}}}));
    EXPECT_EQ(first["stepBack"]["oxaCommand"],
              (Json{{"name", "replay_step"}, {"arguments", {{"activityID", "ID"}, {"direction", "previous"}}}}));
    EXPECT_EQ(first["stepProgressText"], "Step 0 / 4");

    const Json last = controlsAt(4, 5, true, ReplayPlaybackSpeed::x2_0);
    EXPECT_EQ(last["stepForward"]["oxaID"], "replay.step_forward");
    EXPECT_EQ(last["stepForward"]["oxaAvailable"], false);
    EXPECT_EQ(last["stepBack"]["oxaAvailable"], true);
    EXPECT_EQ(last["playPause"]["oxaID"], "replay.pause");
    EXPECT_EQ(last["playPause"]["icon"], "pause");
    EXPECT_EQ(last["speedElement"]["oxaLabel"], "Replay speed 2x");
    EXPECT_EQ(last["speedElement"]["oxaFacts"], (Json{{"speed", "2x"}}));
    // The speed element reports the current speed as a fact but offers no command of its own.
    EXPECT_EQ(last["speedElement"]["oxaCommand"], nullptr);

    // With one snapshot the last index is 0 and neither step is available, yet the slider maximum
    // is 1 rather than 0.
    const Json single = controlsAt(0, 1, false);
    EXPECT_EQ(single["stepProgressText"], "Step 0 / 0");
    EXPECT_EQ(single["sliderMaximum"], 1);
    EXPECT_EQ(single["stepBack"]["oxaAvailable"], false);
    EXPECT_EQ(single["stepForward"]["oxaAvailable"], false);
}

// The result of -2.5 in EUR becomes "-€2.50" with a negative tone, and the exit command carries
// the activity id passed in, not the id of the hand.
TEST(HandReplayViewModelTests, HeaderAndExitElement) {
    const Json header = replayHeaderJson(viewModelHand(0), "ACT");
    EXPECT_EQ(header["label"], "Hand review");
    EXPECT_EQ(header["title"], "Hand #77");
    EXPECT_EQ(header["heroText"], "Hero: Hero (BTN)");
    EXPECT_EQ(header["resultText"], "-€2.50");
    EXPECT_EQ(header["resultTone"], "negative");
    EXPECT_EQ(header["back"]["oxaID"], "replay.exit");
    EXPECT_EQ(header["back"]["label"], "Back to Review");
    EXPECT_EQ(header["back"]["oxaCommand"], (Json{{"name", "exit_activity"}, {"arguments", {{"activityID", "ACT"}}}}));
    EXPECT_EQ(header["back"]["oxaPolicy"], "oxaAllowed");
}

TEST(HandReplayViewModelTests, CommandsCarryTheReplayAndTheTableRebuildsOnlyOnAStep) {
    auto* activity = new ReplayActivity(HandReplayBuilder().buildTimeline(viewModelHand(4)), {});
    std::vector<AppCommand> sent;
    HandReplayViewModel model(activity, [&](const AppCommand& command) { sent.push_back(command); });
    const std::string id = activity->id().string();
    EXPECT_EQ(model.activityID().toStdString(), id);
    EXPECT_EQ(model.table()->buildCount(), 1);

    // Six calls yield five commands: "3x" is not a known speed and sends nothing. Seeking to 2.5
    // is sent as step 3, so a slider position between two steps goes to a whole one.
    model.stepForward();
    model.playPause();
    model.setSpeed("2x");
    model.setSpeed("3x");
    model.seek(2.5);
    model.exit();
    using C = AppCommand;
    EXPECT_EQ(sent, (std::vector<AppCommand>{C{C::ReplayStep{id, ReplayStepDirection::next}}, C{C::ReplayPlay{id}},
                                             C{C::ReplaySetSpeed{id, ReplayPlaybackSpeed::x2_0}},
                                             C{C::ReplaySeek{id, 3}}, C{C::ExitActivity{id}}}));

    // A resize only fits; speed and play leave the table; a step builds it again.
    model.table()->resize(800, 500);
    model.table()->resize(400, 250);
    // Sent straight to the playback, because the commands above were only recorded and moved
    // nothing. That is why the single step further down ends at index 1.
    activity->playback().send(ReplayPlaybackCommand::setSpeed(ReplayPlaybackSpeed::x2_0));
    EXPECT_EQ(model.table()->buildCount(), 1);
    activity->playback().send(ReplayPlaybackCommand::stepForward());
    EXPECT_EQ(model.table()->buildCount(), 2);
    EXPECT_EQ(model.currentIndex(), 1);

    // Leaving the screen pauses directly.
    activity->playback().send(ReplayPlaybackCommand::play());
    model.pause();
    EXPECT_FALSE(activity->playback().state().isPlaying);
    // The activity goes before the model that refers to it, so the next call checks that the model
    // notices.
    delete activity;
    model.pause(); // the replay is gone: nothing happens
}

// Compares two ways to the same layout: resizing the table the model already holds, and building a
// new scene from the current snapshot and fitting that. If resizing kept anything from the
// previous size, the two would differ. The 0 by 0 size covers a view that has no area yet, and
// comes last so that it follows real sizes.
TEST(HandReplayViewModelTests, FittingAResizedSceneEqualsBuildingItAgain) {
    auto* activity = new ReplayActivity(HandReplayBuilder().buildTimeline(viewModelHand(3)), {});
    HandReplayViewModel model(activity, {});
    TableSceneModel& table = *model.table();
    for (const auto& [width, height] : std::vector<std::pair<double, double>>{{1200, 800}, {500, 300}, {0, 0}}) {
        table.resize(width, height);
        const TableSceneState state = TableSceneState::from(activity->playback().currentSnapshot().tableState);
        const TableScene fresh = buildTableScene(state, TableStageEmphasis::replay(state));
        const Json fitted = tableLayoutJson(fresh.fitLayout(width, height), state, tableElementsJson(fresh, state));
        // The layout is held as a variant for QML, so the fresh JSON goes through the same
        // conversion before the two are compared.
        EXPECT_EQ(table.layout(), variantFromJson(fitted)) << width;
    }
    delete activity;
}

TEST(HandReplayViewModelTests, PlaybackTimerStartsStopsAndDiesWithTheController) {
    auto* controller = new ReplayPlaybackController(HandReplayBuilder().buildTimeline(viewModelHand(2)), 0);
    EXPECT_FALSE(controller->isTimerRunning());
    controller->send(ReplayPlaybackCommand::play());
    EXPECT_TRUE(controller->isTimerRunning());
    // The interval at the controller's starting speed; no speed was set before this point.
    EXPECT_EQ(controller->timerInterval(), 750);
    controller->send(ReplayPlaybackCommand::pause());
    EXPECT_FALSE(controller->isTimerRunning());
    controller->send(ReplayPlaybackCommand::play());
    EXPECT_TRUE(controller->isTimerRunning());
    // Ticks reach the end: the last tick stops playback and the timer.
    QElapsedTimer clock;
    // Timer ticks are delivered only while events are processed, so the loop below has to pump
    // them. The 10 second limit turns a playback that never ends into a failed check instead of a
    // hang.
    clock.start();
    while (controller->state().isPlaying && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(controller->state().isPlaying);
    EXPECT_EQ(controller->state().currentIndex, controller->state().lastIndex);
    EXPECT_FALSE(controller->isTimerRunning());
    // Released while playing: harmless.
    controller->send(ReplayPlaybackCommand::play());
    delete controller;
    QCoreApplication::processEvents();
}

// The first value of the origin is the step to open at, here 2. Three actions give a last step of
// 5, so the timeline holds six snapshots, numbered 0 to 5, more than one per action. Opening the
// same timeline twice gives two activity ids, which keeps commands for one replay apart from those
// for the other.
TEST(HandReplayViewModelTests, ReplayActivityStartsAtTheDecision) {
    ReplayActivity first(HandReplayBuilder().buildTimeline(viewModelHand(3)), ReplayActivity::Origin{2, {}, {}, {}});
    ReplayActivity second(first.timeline(), {});
    EXPECT_EQ(first.activityState().step, 2);
    EXPECT_EQ(first.activityState().lastStep, 5);
    EXPECT_EQ(first.activityState().handID, first.timeline().hand.id.string());
    EXPECT_NE(first.activityState().activityID, second.activityState().activityID);
    EXPECT_EQ(first.playback().state().speed, ReplayPlaybackSpeed::x1_0);
    EXPECT_FALSE(first.playback().state().isPlaying);
    EXPECT_EQ(first.playback().currentSnapshot().index, 2);
}

// The header, the controls and the table the replay hands QML, as golden text, so a change of
// how they are built cannot change what the screen reads.
TEST(HandReplayViewModelTests, ScreenModelsWriteTheTextsTheyAlwaysWrote) {
    // Random ids would change the golden text on each run, so the hand gets id 1 and its three
    // actions ids 2 to 4.
    ParsedHand hand = viewModelHand(3);
    hand.id = json_forms::uuid(1);
    for (std::size_t index = 0; index < hand.actions.size(); ++index)
        hand.actions[index].id = json_forms::uuid(static_cast<int>(index + 2));
    const ReplayTimeline timeline = HandReplayBuilder().buildTimeline(hand);
    std::vector<json_forms::Case> cases{
        json_forms::written("header", replayHeaderJson(hand, "ACT")),
        json_forms::written("controls at the start", controlsAt(0, 5, false)),
        json_forms::written("controls playing in the middle", controlsAt(2, 5, true, ReplayPlaybackSpeed::x2_0)),
        json_forms::written("controls at the end", controlsAt(4, 5, false, ReplayPlaybackSpeed::x0_5)),
        json_forms::written("controls of a single step", controlsAt(0, 1, false)),
    };
    // Covers the first and the last snapshot. Subtracting 1 is sound because this timeline is not
    // empty; on an empty one the unsigned size would wrap around.
    for (const std::size_t step : {std::size_t{0}, timeline.snapshots.size() - 1}) {
        const TableSceneState state = TableSceneState::from(timeline.snapshots[step].tableState);
        const TableScene scene = buildTableScene(state, TableStageEmphasis::replay(state));
        // Built once per step and shared by the scene and its three fitted layouts, as the
        // elements depend on the scene and state but not on the view's size.
        const TableElementsJson elements = tableElementsJson(scene, state);
        const std::string name = "table at step " + std::to_string(step);
        cases.push_back(json_forms::written(name + " scene", tableSceneJson(scene, elements)));
        // Only the width goes into the case name, so another size needs a width not used yet to
        // stay distinguishable.
        for (const auto& [width, height] : std::vector<std::pair<double, double>>{{1200, 800}, {500, 300}, {0, 0}})
            cases.push_back(json_forms::written(name + " fitted to " + std::to_string(int(width)),
                                                tableLayoutJson(scene.fitLayout(width, height), state, elements)));
    }
    // Thirteen cases in total: the header, four states of the controls, and for each of the two
    // steps one scene and three layouts.
    json_forms::expectForms("replay-screen-models", cases);
}

} // namespace
} // namespace oxa
