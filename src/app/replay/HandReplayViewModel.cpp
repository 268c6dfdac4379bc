/*
 * Presents a hand replay to QML as variants and turns the player's input into app commands.
 * Header, timeline and prompts are built once from the activity, the controls again on each of its
 * changed signals, and the table only when the step moves. Input doesn't alter the shown state
 * directly: a command goes out through the perform function, and the screen follows when the
 * activity signals a change. pause() is the exception in that it speaks to the playback controller
 * itself.
 */
#include "app/replay/HandReplayViewModel.h"

#include "app/screenmodel/ScreenModelFields.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/coach/contract/OxaElementJson.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/copy/ReplayControlsCopy.h"
#include "application/replay/HandReplayPresentation.h"
#include "application/table/TableSceneState.h"
#include "support/Clock.h"

#include <cmath>
#include <utility>

namespace oxa {

namespace {

// A control of the replay as QML reads it: its coach element (`OxaElementJson`) and what the
// control shows beside it.
struct ReplayElement {
    Json element;
    std::optional<std::string> icon;
    std::optional<std::string> label;
    std::optional<std::string> hint;
};
OXA_SCREEN_MODEL_EXTENDING(ReplayElement, element, icon, label, hint)

struct ReplayHeader {
    std::string icon;
    std::string label;
    std::string title;
    std::string heroText;
    std::string resultText;
    HandResultTone resultTone = HandResultTone::neutral;
    ReplayElement back;
};
OXA_JSON_ENCODER(ReplayHeader, icon, label, title, heroText, resultText, resultTone, back)

struct ReplayControls {
    int64_t currentIndex = 0;
    int64_t lastIndex = 0;
    bool isPlaying = false;
    std::string speed;
    std::string stepProgressText;
    int64_t sliderMaximum = 1;
    std::vector<std::string> speeds;
    std::string speedTitle;
    ReplayElement stepBack;
    ReplayElement playPause;
    ReplayElement stepForward;
    ReplayElement speedElement;
};
OXA_JSON_ENCODER(ReplayControls, currentIndex, lastIndex, isPlaying, speed, stepProgressText, sliderMaximum, speeds,
                 speedTitle, stepBack, playPause, stepForward, speedElement)

ReplayElement replayButton(std::string_view id, std::string_view label, const AppCommand& command, bool available) {
    // An unavailable button is still registered with its command and only marked as not enabled.
    // Icon, label and hint are left for the caller to fill.
    return ReplayElement{OxaElementJson{id, std::string(label), OxaElementRole::button, command,
                                        OxaElementPolicy::oxaAllowed, available}
                             .json(),
                         std::nullopt, std::nullopt, std::nullopt};
}

} // namespace

Json replayHeaderJson(const ParsedHand& hand, const std::string& activityID) {
    // Leaving is offered in every playback state, so the button is passed as available without a
    // condition.
    ReplayElement back = replayButton(ReplayOxaElementID::exit, HandReplayPresentation::backToReviewTitle,
                                      AppCommand{AppCommand::ExitActivity{activityID}}, true);
    back.label = std::string(HandReplayPresentation::backToReviewTitle);
    back.hint = std::string(HandReplayPresentation::backToReviewHelp);
    return ReplayHeader{"circle-play",
                        std::string(HandReplayPresentation::reviewTitle),
                        HandReplayPresentation::title(hand),
                        HandReplayPresentation::heroText(hand),
                        HandResultPresentation::resultText(hand),
                        HandResultPresentation::tone(hand),
                        std::move(back)};
}

Json replayControlsJson(const ReplayPlaybackState& state, const std::string& activityID) {
    using C = AppCommand;
    ReplayControls controls;
    controls.currentIndex = state.currentIndex;
    controls.lastIndex = state.lastIndex;
    controls.isPlaying = state.isPlaying;
    controls.speed = std::string(rawValue(state.speed));
    controls.stepProgressText = HandReplayPresentation::stepProgressText(state.currentIndex, state.lastIndex);
    // A replay with a single snapshot has lastIndex 0, which would leave the slider no span
    // between its ends. The maximum is therefore at least 1: lastIndex 0 gives 1, and 7 gives 7.
    controls.sliderMaximum = std::max<int64_t>(state.lastIndex, 1);
    for (ReplayPlaybackSpeed speed : allReplayPlaybackSpeeds) controls.speeds.emplace_back(label(speed));
    controls.speedTitle = std::string(ReplayControlsCopy::speed);

    // The step buttons switch off at the ends of the timeline. With lastIndex 4, index 0 disables
    // this one, index 4 disables the next-step button, and index 2 leaves both enabled.
    controls.stepBack = replayButton(ReplayOxaElementID::stepBack, ReplayControlsCopy::previousStep,
                                     C{C::ReplayStep{activityID, ReplayStepDirection::previous}}, state.currentIndex > 0);
    controls.stepBack.icon = "chevron-left";
    const bool playing = state.isPlaying;
    // One place on screen holds two different elements: pause and play have their own ids and
    // commands, so the coach finds only the one that applies now.
    controls.playPause = playing ? replayButton(ReplayOxaElementID::pause, ReplayControlsCopy::pause,
                                                C{C::ReplayPause{activityID}}, true)
                                 : replayButton(ReplayOxaElementID::play, ReplayControlsCopy::play,
                                                C{C::ReplayPlay{activityID}}, true);
    controls.playPause.icon = playing ? "pause" : "play";
    controls.stepForward = replayButton(ReplayOxaElementID::stepForward, ReplayControlsCopy::nextStep,
                                        C{C::ReplayStep{activityID, ReplayStepDirection::next}},
                                        state.currentIndex < state.lastIndex);
    controls.stepForward.icon = "chevron-right";
    // No command: the coach changes the speed with "replay_set_speed" and reads it from the facts.
    controls.speedElement.element =
        OxaElementJson{ReplayOxaElementID::speed, "Replay speed " + std::string(label(state.speed)), OxaElementRole::chip,
                       std::nullopt, OxaElementPolicy::oxaAllowed, true, Json{{"speed", std::string(label(state.speed))}}}
            .json();
    return controls;
}

HandReplayViewModel::HandReplayViewModel(ReplayActivity* replay, Perform perform, QObject* parent)
    : QObject(parent), replay_(replay),
      perform_(perform ? std::move(perform) : Perform([](const AppCommand&) {})), table_(new TableSceneModel(this)) {
    // The activity is read unchecked here, so it must exist at construction; the later methods
    // that read it test replay_ first. An empty perform function has been replaced by one that
    // does nothing, which lets the handlers call it without a test.
    const std::string id = replay->id().string();
    activityID_ = QString::fromStdString(id);
    const ReplayTimeline& timeline = replay->timeline();
    header_ = variantFromJson(replayHeaderJson(timeline.hand, id));
    // The steps are fixed for the life of this object, so moving through the replay changes the
    // current index and not this list.
    Json steps = Json::array();
    for (const ReplaySnapshot& snapshot : timeline.snapshots)
        steps.push_back(Json{{"id", snapshot.id.string()},
                             {"index", snapshot.index},
                             {"stepText", HandReplayPresentation::stepText(snapshot.index)},
                             {"label", snapshot.actionLabel}});
    timeline_ = variantFromJson(steps);
    Json prompts = Json::array();
    // The id is derived from the text, so prompts need distinct texts to have distinct ids: "Why
    // fold?" becomes "ask:Why fold?".
    for (const HandReplayPresentation::Prompt& prompt : HandReplayPresentation::prompts())
        prompts.push_back(Json{{"id", "ask:" + prompt.text}, {"label", prompt.label}, {"kind", "ask"}, {"text", prompt.text}});
    prompts_ = variantFromJson(prompts);
    connect(replay, &ReplayActivity::changed, this, &HandReplayViewModel::playbackChanged);
    // Fills the controls now instead of waiting for the activity's first signal.
    playbackChanged();
}

int HandReplayViewModel::currentIndex() const {
    return replay_ ? static_cast<int>(replay_->playback().state().currentIndex) : 0;
}

QString HandReplayViewModel::coachEmptyText() const {
    // The length is passed along, so the conversion doesn't depend on a terminating null.
    return QString::fromUtf8(HandReplayPresentation::coachEmptyText.data(),
                             static_cast<qsizetype>(HandReplayPresentation::coachEmptyText.size()));
}

void HandReplayViewModel::playbackChanged() {
    if (!replay_) return;
    const ReplayPlaybackController& playback = replay_->playback();
    // Built before the step comparison below, because play, pause and speed change the controls
    // while the step stays the same.
    controls_ = variantFromJson(replayControlsJson(playback.state(), activityID_.toStdString()));
    Q_EMIT controlsChanged();
    // The table is built again only when the step changes; play, pause and speed leave it.
    if (playback.state().currentIndex == shownStep_) return;
    // Remembered for the next signal. If play, pause and a move from step 3 to 4 each signal once,
    // the controls are built three times and the table once.
    shownStep_ = playback.state().currentIndex;
    const StableGameState stable = replayStableGameState(playback.currentSnapshot().tableState, SystemClock().now());
    // The emphasis is computed from the same stable state that is shown, so the two can't describe
    // different steps.
    table_->show(stable, TableStageEmphasis::replay(tableSceneState(stable)));
}

void HandReplayViewModel::exit() { perform_(AppCommand{AppCommand::ExitActivity{activityID_.toStdString()}}); }

// There is no range check here; whether a step back exists is told to QML by the enabled flag from
// replayControlsJson.
void HandReplayViewModel::stepBack() {
    perform_(AppCommand{AppCommand::ReplayStep{activityID_.toStdString(), ReplayStepDirection::previous}});
}

void HandReplayViewModel::stepForward() {
    perform_(AppCommand{AppCommand::ReplayStep{activityID_.toStdString(), ReplayStepDirection::next}});
}

void HandReplayViewModel::playPause() {
    // Decided from the live playback state at the moment of the press, not from the controls last
    // sent to QML. Without an activity it counts as not playing, and the play command is sent.
    const bool playing = replay_ && replay_->playback().state().isPlaying;
    if (playing) {
        perform_(AppCommand{AppCommand::ReplayPause{activityID_.toStdString()}});
    } else {
        perform_(AppCommand{AppCommand::ReplayPlay{activityID_.toStdString()}});
    }
}

void HandReplayViewModel::setSpeed(const QString& speed) {
    const auto chosen = replayPlaybackSpeedFromRaw(speed.toStdString());
    // Text that names no known speed is ignored and the current speed stays.
    if (!chosen) return;
    perform_(AppCommand{AppCommand::ReplaySetSpeed{activityID_.toStdString(), *chosen}});
}

// Takes the slider's fractional position and seeks to the nearest step: 2.4 goes to 2 and 2.5 to
// 3. The cast alone would cut the fraction off and turn 2.9 into 2.
void HandReplayViewModel::seek(double step) {
    // A half goes away from zero.
    const auto rounded = static_cast<int64_t>(std::round(step));
    perform_(AppCommand{AppCommand::ReplaySeek{activityID_.toStdString(), rounded}});
}

// Goes straight to the playback controller instead of through perform_, and only while playing, so
// a paused replay gets no command. Unlike playPause() it can't start playback.
void HandReplayViewModel::pause() {
    if (replay_ && replay_->playback().state().isPlaying) replay_->playback().send(ReplayPlaybackCommand::pause());
}

} // namespace oxa
