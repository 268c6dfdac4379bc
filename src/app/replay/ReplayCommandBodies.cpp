// The hand replay's command bodies: opening a stored hand and driving its playback.

#include "app/commandcenter/AppCommandCenter.h"
#include "app/design/AppFeedbackCenter.h"
#include "application/command/AppCommandAvailability.h"
#include "application/command/AppCommandMessages.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "application/sessionreview/SessionReviewService.h"
#include "support/Log.h"

#include <QPointer>

#include <algorithm>

namespace oxa {

namespace {
namespace ReplayMessages = AppCommandMessages;
constexpr std::string_view replayFailedToastTitle = "Failed to open replay";
constexpr std::string_view replayUnavailableToastTitle = "Replay unavailable";
constexpr std::string_view replayUnavailableToastMessage = "No replayable evidence spot is available for this hand.";

CommandResult replayFailure(std::string_view reason) { return CommandResult::failed(std::string(reason)); }
} // namespace

void AppCommandCenter::showReplayToast(UXFeedbackTone tone, std::string title, std::string message) {
    if (AppFeedbackCenter* feedback = appModel_.feedbackCenter())
        feedback->show(UXToastModel{Uuid::random(), tone, std::move(title), std::move(message), 3.0});
}

// Makes `replay` the open one; null is handed on as well, with nothing to connect. From then on
// each playback change carries its index to the route, so the replay controls need not touch the
// route themselves.
void AppCommandCenter::installReplay(ReplayActivity* replay) {
    activities_.setReplay(replay);
    if (!replay) return;
    const std::string handID = replay->timeline().hand.id.string();
    // The route follows the step; the mirror ends with the replay it belongs to.
    connect(replay, &ReplayActivity::changed, replay, [center = QPointer<AppCommandCenter>(this), replay, handID] {
        // A replay that has been closed no longer moves the route, even before it is released.
        if (!center || center->activities().replay() != replay) return;
        // The route is left alone unless it shows this hand's replay, so playback going on behind
        // another screen does not bring the replay back.
        const auto* shown = center->routeStore().route().detail.as<AppRoute::Detail::Replay>();
        if (!shown || shown->handID != handID) return;
        const int64_t step = replay->playback().state().currentIndex;
        // Changes that keep the index write nothing: a tick from step 4 to 5 replaces the detail,
        // and a speed change after it finds 5 already there.
        if (shown->step != step) center->routeStore().replaceDetail(AppRoute::Detail::replay(handID, step));
    });
}

// Checks the request, reads the hand in the background, then installs the replay and moves the
// route to it. Nothing is installed or navigated until the reading has succeeded, so a failure
// here leaves the open replay and the route untouched. Once `generation` is no longer current, the
// reading's outcome is dropped.
QCoro::Task<CommandResult> AppCommandCenter::openHand(AppCommand::OpenHand command, int64_t generation) {
    const std::optional<Uuid> handID = Uuid::parse(command.handID);
    if (!handID) co_return replayFailure(ReplayMessages::handNotFound);
    // Both readings below run under this copy, and it is compared with the setting again
    // afterwards, because the setting can change while the coroutine is suspended.
    const std::optional<AnalysisScope> scope = appModel_.settings()->analysisScope();
    if (!scope) co_return replayFailure(AppCommandAvailability::pokerAccountRequired);

    // A review that came from a leak replays its session's evidence at the marked decision.
    const std::optional<SessionReviewActivity> review = activities_.sessionReview();
    const bool fromReview = review && review->sourceLeakID;
    std::optional<Uuid> heroActionID;
    if (fromReview) {
        if (review->scope != *scope) co_return replayFailure(AppCommandAvailability::otherScope);
        if (command.decisionPointIndex) {
            const auto& markers = review->occurrence.evidenceMarkers;
            // Hand and index must both match: a marker for another hand at index 3 does not admit
            // index 3 of this one. When the command has no index, no marker is looked up and
            // heroActionID stays empty.
            const auto marker = std::find_if(markers.begin(), markers.end(), [&](const LeakSessionEvidenceMarker& m) {
                return m.handId == *handID && m.decisionPointIndex == *command.decisionPointIndex;
            });
            if (marker == markers.end()) co_return replayFailure(ReplayMessages::decisionNotInSessionEvidence);
            heroActionID = marker->heroActionID;
        }
    }

    // The command center can be destroyed while a reading is awaited, so `self` is tested before
    // any member is used afterwards. `isCurrent` is itself a member, hence the order within those
    // conditions.
    QPointer<AppCommandCenter> self(this);
    std::optional<ReplayTimeline> timeline;
    std::optional<int64_t> decisionPointIndex = command.decisionPointIndex;
    try {
        if (fromReview) {
            // Made before it is awaited, so no argument temporary spans the suspension.
            auto reading = runInBackground([services = services_, leakID = *review->sourceLeakID,
                                            sessionID = review->occurrence.id, id = *handID, heroActionID,
                                            scope = *scope] {
                const std::optional<Leak> leak = services->leakRepository->fetchLeak(leakID, scope);
                if (!leak) throw SessionReviewService::Failure(SessionReviewService::Failure::Kind::sessionUnavailable);
                return SessionReviewService{services->handRepository, services->sessionRepository}.replay(
                    *leak, sessionID, id, heroActionID, scope);
            });
            SessionReviewReplay replay = co_await std::move(reading);
            timeline = std::move(replay.timeline);
            // The service's index replaces the command's, which may be absent, so the playback
            // starts at the decision the service settled on.
            decisionPointIndex = replay.decisionPointIndex;
        } else {
            auto reading = runInBackground([service = services_->replayService, id = *handID, scope = *scope] {
                return service->scopedReplay(id, scope);
            });
            timeline = co_await std::move(reading);
        }
    } catch (const std::exception& error) {
        // A superseded request ends without a log entry or toast, so the user is not told about a
        // navigation already replaced.
        if (!self || !isCurrent(generation)) co_return replayFailure(ReplayMessages::navigationCancelled);
        log::category("AppCommands")->warn("A hand replay could not be read: {}", error.what());
        showReplayToast(UXFeedbackTone::error, std::string(replayFailedToastTitle), userFacingErrorText(error));
        co_return replayFailure(ReplayMessages::replayOpenFailed);
    }
    if (!self || !isCurrent(generation)) co_return replayFailure(ReplayMessages::navigationCancelled);
    if (!timeline) {
        showReplayToast(UXFeedbackTone::info, std::string(replayUnavailableToastTitle),
                        std::string(replayUnavailableToastMessage));
        co_return replayFailure(ReplayMessages::handNotInDatabase);
    }
    // The timeline was read for the earlier scope and must not be shown under another one.
    if (appModel_.settings()->analysisScope() != scope) co_return replayFailure(AppCommandAvailability::otherScope);

    ReplayActivity::Origin origin;
    origin.decisionPointIndex = decisionPointIndex;
    if (const auto leak = currentLeakContext()) {
        origin.sourceLeakID = leak->first;
        origin.sourceLeakName = leak->second;
    }
    if (const auto& review = activities_.sessionReview()) origin.originSessionID = review->id();
    // Copied out first, since the next line moves the timeline into the replay and the result
    // message still needs the number.
    const std::string handNumber = timeline->hand.handNumber;
    auto* replay = new ReplayActivity(std::move(*timeline), std::move(origin));
    installReplay(replay);

    // Coming from another tab, the history is dropped and the plain dashboard route set first, so
    // the navigation below starts from the dashboard.
    if (routeStore().route().tab != AppTab::dashboard) {
        routeStore().clearHistory();
        routeStore().setRoute(AppRoute::forTab(AppTab::dashboard));
    }
    // The step is read back from the playback, not taken from the decision index: the timeline
    // maps a decision to a step, and the start is limited to the steps there are.
    const AppRoute::Detail detail =
        AppRoute::Detail::replay(handID->string(), replay->playback().state().currentIndex);
    if (routeStore().route().detail.as<AppRoute::Detail::Replay>()) {
        routeStore().replaceDetail(detail);
    } else {
        AppRoute route = AppRoute::forTab(AppTab::dashboard);
        route.detail = detail;
        routeStore().navigate(route);
    }
    dismissActivities(routeStore().route());
    co_return CommandResult::completed(ReplayMessages::openedHand(handNumber));
}

// An empty result tells the caller that the command is not a replay control. That differs from a
// control given while no replay is open, which is a failed result.
std::optional<CommandResult> AppCommandCenter::replayControlResult(const AppCommand& command) {
    using C = AppCommand;
    const bool isReplayControl = command.is<C::ReplayPlay>() || command.is<C::ReplayPause>() ||
                                 command.is<C::ReplayStep>() || command.is<C::ReplaySeek>() ||
                                 command.is<C::ReplaySetSpeed>();
    if (!isReplayControl) return std::nullopt;
    ReplayActivity* replay = activities_.replay();
    if (!replay) return replayFailure(AppCommandAvailability::replayRequired);
    ReplayPlaybackController& playback = replay->playback();

    if (command.is<C::ReplayPlay>()) {
        playback.send(ReplayPlaybackCommand::play());
        return CommandResult::completed(std::string(ReplayMessages::playingReplay));
    }
    if (command.is<C::ReplayPause>()) {
        playback.send(ReplayPlaybackCommand::pause());
        return CommandResult::completed(std::string(ReplayMessages::pausedReplay));
    }
    if (const auto* step = command.as<C::ReplayStep>()) {
        const ReplayPlaybackState& state = playback.state();
        if (step->direction == ReplayStepDirection::previous) {
            // Refused before anything is sent, so at index 0 no `changed` goes out and a running
            // timer keeps going.
            if (state.currentIndex < 1) return replayFailure(ReplayMessages::replayAtFirstStep);
            playback.send(ReplayPlaybackCommand::stepBackward());
            return CommandResult::completed(std::string(ReplayMessages::movedBackOneReplayStep));
        }
        if (state.currentIndex >= state.lastIndex) return replayFailure(ReplayMessages::replayAtLastStep);
        playback.send(ReplayPlaybackCommand::stepForward());
        return CommandResult::completed(std::string(ReplayMessages::movedToNextReplayStep));
    }
    if (const auto* seek = command.as<C::ReplaySeek>()) {
        playback.send(ReplayPlaybackCommand::seek(seek->step));
        return CommandResult::completed(ReplayMessages::showingReplayStep(seek->step));
    }
    // This is the one kind left from the test at the top, so the pointer is not null. A control
    // added to that test needs its own branch above this line.
    const auto& speed = *command.as<C::ReplaySetSpeed>();
    ReplayPlaybackState state = playback.state();
    state.speed = speed.speed;
    // This stops the timer for stopped playback but does not start or re-time one, so without the
    // startTimer call below a running timer would keep its old interval. While stopped, the speed
    // is just stored for the next start.
    playback.setState(state);
    // The new pace applies at once.
    if (playback.state().isPlaying) playback.startTimer();
    return CommandResult::completed(ReplayMessages::replaySpeedSet(speed.speed));
}

} // namespace oxa
