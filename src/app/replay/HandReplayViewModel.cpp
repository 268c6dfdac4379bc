#include "app/replay/HandReplayViewModel.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/copy/ReplayControlsCopy.h"
#include "application/replay/HandReplayPresentation.h"
#include "application/table/TableSceneState.h"
#include "support/Clock.h"

#include <cmath>
#include <utility>

namespace oxa {

namespace {

Json replayElementJson(std::string_view id, std::string_view label, std::string_view role,
                       std::optional<AppCommand> command, bool available) {
    Json json = Json::object();
    json["oxaID"] = std::string(id);
    json["oxaLabel"] = std::string(label);
    json["oxaRole"] = std::string(role);
    json["oxaCommand"] = command ? Json(std::string(command->name())) : Json(nullptr);
    json["oxaAvailable"] = available;
    return json;
}

} // namespace

Json replayHeaderJson(const ParsedHand& hand, const std::string& activityID) {
    Json json = Json::object();
    json["icon"] = "circle-play";
    json["label"] = std::string(HandReplayPresentation::reviewTitle);
    json["title"] = HandReplayPresentation::title(hand);
    json["heroText"] = HandReplayPresentation::heroText(hand);
    json["resultText"] = HandResultPresentation::resultText(hand);
    json["resultTone"] = HandResultPresentation::tone(hand);
    Json back = replayElementJson(ReplayOxaElementID::exit, HandReplayPresentation::backToReviewTitle, "button",
                                  AppCommand{AppCommand::ExitActivity{activityID}}, true);
    back["label"] = std::string(HandReplayPresentation::backToReviewTitle);
    back["hint"] = std::string(HandReplayPresentation::backToReviewHelp);
    json["back"] = std::move(back);
    return json;
}

Json replayControlsJson(const ReplayPlaybackState& state, const std::string& activityID) {
    using C = AppCommand;
    Json json = Json::object();
    json["currentIndex"] = state.currentIndex;
    json["lastIndex"] = state.lastIndex;
    json["isPlaying"] = state.isPlaying;
    json["speed"] = std::string(rawValue(state.speed));
    json["stepProgressText"] = HandReplayPresentation::stepProgressText(state.currentIndex, state.lastIndex);
    json["sliderMaximum"] = std::max<int64_t>(state.lastIndex, 1);
    Json speeds = Json::array();
    for (ReplayPlaybackSpeed speed : allReplayPlaybackSpeeds) speeds.push_back(std::string(label(speed)));
    json["speeds"] = std::move(speeds);
    json["speedTitle"] = std::string(ReplayControlsCopy::speed);

    Json back = replayElementJson(ReplayOxaElementID::stepBack, ReplayControlsCopy::previousStep, "button",
                                  C{C::ReplayStep{activityID, ReplayStepDirection::previous}}, state.currentIndex > 0);
    back["icon"] = "chevron-left";
    json["stepBack"] = std::move(back);
    const bool playing = state.isPlaying;
    Json playPause = playing ? replayElementJson(ReplayOxaElementID::pause, ReplayControlsCopy::pause, "button",
                                                 C{C::ReplayPause{activityID}}, true)
                             : replayElementJson(ReplayOxaElementID::play, ReplayControlsCopy::play, "button",
                                                 C{C::ReplayPlay{activityID}}, true);
    playPause["icon"] = playing ? "pause" : "play";
    json["playPause"] = std::move(playPause);
    Json forward = replayElementJson(ReplayOxaElementID::stepForward, ReplayControlsCopy::nextStep, "button",
                                     C{C::ReplayStep{activityID, ReplayStepDirection::next}},
                                     state.currentIndex < state.lastIndex);
    forward["icon"] = "chevron-right";
    json["stepForward"] = std::move(forward);
    Json speed = replayElementJson(ReplayOxaElementID::speed, "Replay speed " + std::string(label(state.speed)), "chip",
                                   std::nullopt, true);
    speed["oxaFacts"] = Json{{"speed", std::string(label(state.speed))}};
    json["speedElement"] = std::move(speed);
    return json;
}

HandReplayViewModel::HandReplayViewModel(ReplayActivity* replay, Perform perform, QObject* parent)
    : QObject(parent), replay_(replay),
      perform_(perform ? std::move(perform) : Perform([](const AppCommand&) {})), table_(new TableSceneModel(this)) {
    const std::string id = replay->id().string();
    activityID_ = QString::fromStdString(id);
    const ReplayTimeline& timeline = replay->timeline();
    header_ = variantFromJson(replayHeaderJson(timeline.hand, id));
    Json steps = Json::array();
    for (const ReplaySnapshot& snapshot : timeline.snapshots)
        steps.push_back(Json{{"id", snapshot.id.string()},
                             {"index", snapshot.index},
                             {"stepText", HandReplayPresentation::stepText(snapshot.index)},
                             {"label", snapshot.actionLabel}});
    timeline_ = variantFromJson(steps);
    Json prompts = Json::array();
    for (const HandReplayPresentation::Prompt& prompt : HandReplayPresentation::prompts())
        prompts.push_back(Json{{"id", "ask:" + prompt.text}, {"label", prompt.label}, {"kind", "ask"}, {"text", prompt.text}});
    prompts_ = variantFromJson(prompts);
    connect(replay, &ReplayActivity::changed, this, &HandReplayViewModel::playbackChanged);
    playbackChanged();
}

int HandReplayViewModel::currentIndex() const {
    return replay_ ? static_cast<int>(replay_->playback().state().currentIndex) : 0;
}

QString HandReplayViewModel::coachEmptyText() const {
    return QString::fromUtf8(HandReplayPresentation::coachEmptyText.data(),
                             static_cast<qsizetype>(HandReplayPresentation::coachEmptyText.size()));
}

void HandReplayViewModel::playbackChanged() {
    if (!replay_) return;
    const ReplayPlaybackController& playback = replay_->playback();
    controls_ = variantFromJson(replayControlsJson(playback.state(), activityID_.toStdString()));
    Q_EMIT controlsChanged();
    // The table is built again only when the step changes; play, pause and speed leave it.
    if (playback.state().currentIndex == shownStep_) return;
    shownStep_ = playback.state().currentIndex;
    const StableGameState stable = replayStableGameState(playback.currentSnapshot().tableState, SystemClock().now());
    table_->show(stable, TableStageEmphasis::replay(tableSceneState(stable)));
}

void HandReplayViewModel::exit() { perform_(AppCommand{AppCommand::ExitActivity{activityID_.toStdString()}}); }

void HandReplayViewModel::stepBack() {
    perform_(AppCommand{AppCommand::ReplayStep{activityID_.toStdString(), ReplayStepDirection::previous}});
}

void HandReplayViewModel::stepForward() {
    perform_(AppCommand{AppCommand::ReplayStep{activityID_.toStdString(), ReplayStepDirection::next}});
}

void HandReplayViewModel::playPause() {
    const bool playing = replay_ && replay_->playback().state().isPlaying;
    if (playing) {
        perform_(AppCommand{AppCommand::ReplayPause{activityID_.toStdString()}});
    } else {
        perform_(AppCommand{AppCommand::ReplayPlay{activityID_.toStdString()}});
    }
}

void HandReplayViewModel::setSpeed(const QString& speed) {
    const auto chosen = replayPlaybackSpeedFromRaw(speed.toStdString());
    if (!chosen) return;
    perform_(AppCommand{AppCommand::ReplaySetSpeed{activityID_.toStdString(), *chosen}});
}

void HandReplayViewModel::seek(double step) {
    // A half goes away from zero.
    const auto rounded = static_cast<int64_t>(std::round(step));
    perform_(AppCommand{AppCommand::ReplaySeek{activityID_.toStdString(), rounded}});
}

void HandReplayViewModel::pause() {
    if (replay_ && replay_->playback().state().isPlaying) replay_->playback().send(ReplayPlaybackCommand::pause());
}

} // namespace oxa
