// The guided review's command bodies: a leak's evidence hands opened one at a time as replays
// paused before the player's decision, then the decision explained.

#include "app/commandcenter/AppCommandCenter.h"
#include "application/command/AppCommandAvailability.h"
#include "application/command/AppCommandMessages.h"

#include <QPointer>

namespace oxa {

// Reuses the open deep dive when it can and opens the leak first when it cannot, then starts a
// session and opens its first evidence hand. A result is completed only after that hand has
// opened.
QCoro::Task<CommandResult> AppCommandCenter::beginGuidedReview(std::string leakID, int64_t generation) {
    QPointer<AppCommandCenter> self(this);
    const LeakDeepDiveController* deepDive = activities_.deepDive();
    // The open deep dive serves only if it is for this leak and already has its snapshot. One for
    // another leak, or one for this leak without a snapshot, goes through `openLeak`.
    if (!deepDive || deepDive->leak().leakId != leakID || !deepDive->snapshot()) {
        // Made before it is awaited, so no argument temporary spans the suspension.
        auto opening = openLeak(leakID, generation);
        CommandResult opened = co_await std::move(opening);
        // The command center may have been destroyed during the wait, so `self` is tested before
        // any member is touched.
        if (!self || !opened.isSuccess()) co_return opened;
        // Read again, because the pointer taken before the wait is null, for another leak or
        // without a snapshot.
        deepDive = activities_.deepDive();
        if (!deepDive || !deepDive->snapshot()) co_return opened;
    }
    // This reference points into the controller's own snapshot, so it is used only before the next
    // suspension.
    const LeakDeepDiveSnapshot& snapshot = *deepDive->snapshot();
    const auto session = activities_.guidedReview().start(
        leakID, GuidedReviewEvidence::evidence(snapshot.latestReviewHandId, snapshot.latestReviewDecisionPointIndex,
                                               snapshot.sessions));
    const auto evidence = session ? session->currentEvidence() : std::nullopt;
    if (!evidence) co_return CommandResult::failed(std::string(AppCommandMessages::noReplayableEvidence));

    auto handOpening = openHand(AppCommand::OpenHand{evidence->handID.string(), evidence->decisionPointIndex}, generation);
    CommandResult opened = co_await std::move(handOpening);
    if (!self) co_return opened;
    if (!opened.isSuccess()) {
        // The session was started before its hand was opened. Without this a failed opening would
        // leave a review active with no hand on screen.
        activities_.guidedReview().end(session->id);
        co_return opened;
    }
    co_return CommandResult::completed(AppCommandMessages::startedGuidedReview(evidence->label));
}

QCoro::Task<CommandResult> AppCommandCenter::nextEvidenceHand(int64_t generation) {
    const auto active = activeGuidedReviewSession();
    if (!active) co_return CommandResult::failed(std::string(AppCommandAvailability::guidedReviewRequired));
    // Advancing comes first because the new position says which hand to open. No session back, or
    // one without current evidence, ends in the same failure.
    const auto advanced = activities_.guidedReview().nextEvidence(active->id);
    const auto evidence = advanced ? advanced->currentEvidence() : std::nullopt;
    if (!evidence) co_return CommandResult::failed(std::string(AppCommandMessages::noMoreEvidence));
    // A hand that cannot be opened leaves the review advanced.
    auto handOpening = openHand(AppCommand::OpenHand{evidence->handID.string(), evidence->decisionPointIndex}, generation);
    CommandResult opened = co_await std::move(handOpening);
    if (!opened.isSuccess()) co_return opened;
    co_return CommandResult::completed(AppCommandMessages::openedEvidenceHand(
        advanced->evidenceIndex, static_cast<int64_t>(advanced->evidence.size()), evidence->label));
}

CommandResult AppCommandCenter::explainMarkedDecision() {
    const auto active = activeGuidedReviewSession();
    if (!active) return CommandResult::failed(std::string(AppCommandAvailability::guidedReviewRequired));
    // A decision is explained once: a second request in this phase is refused and leaves the
    // session untouched.
    if (active->phase == GuidedReviewPhase::explainActualDecision)
        return CommandResult::failed(std::string(AppCommandMessages::decisionAlreadyExplained));
    activities_.guidedReview().explain(active->id);
    return CommandResult::completed(std::string(AppCommandMessages::explainingDecision));
}

} // namespace oxa
