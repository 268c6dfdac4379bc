/*
 * Runs drill generation and completion as background tasks and resumes the caller's coroutine with
 * the outcome. A start goes through the practice check, generation, the staleness check,
 * activation and the usage record, in that order, and an exception at one step skips the rest. The
 * usage log is optional in both operations.
 */
#include "application/drill/DrillTrainingWorkflow.h"

#include "application/leakanalysis/BackgroundWork.h"

namespace oxa {

namespace {

std::string trainingErrorDescription(DrillTrainingError::Case errorCase) {
    return errorCase == DrillTrainingError::Case::cancelled
               ? "This drill request is no longer active."
               : "Practice repeats are available while waiting for new hands.";
}

// The same limit that DrillService's availability applies when the caller gives none.
constexpr int drillQuestionLimit = 10;

// The background work is made outside the coroutines: a lambda made inside one, capturing its
// parameters, is destroyed twice by this compiler.
QCoro::Task<DrillSession> generateInBackground(std::shared_ptr<const DrillService> service, std::string leakId,
                                               AnalysisScope scope, bool isPractice) {
    // The work owns its captures, so it does not depend on the caller's objects while it runs on
    // another thread.
    return runInBackground([service = std::move(service), leakId = std::move(leakId), scope = std::move(scope),
                            isPractice] {
        return service->generateDrillSession(leakId, scope, drillQuestionLimit, isPractice);
    });
}

QCoro::Task<bool> completeInBackground(std::shared_ptr<const DrillService> service, DrillSession session,
                                       bool isPractice) {
    return runInBackground([service = std::move(service), session = std::move(session), isPractice] {
        return service->completeDrill(session, isPractice);
    });
}

} // namespace

DrillTrainingError::DrillTrainingError(Case errorCase)
    : UserFacingError(trainingErrorDescription(errorCase)), case_(errorCase) {}

QCoro::Task<DrillSession> DrillTrainingWorkflow::start(std::string leakId, AnalysisScope scope, bool isPractice,
                                                       std::function<bool()> isStillCurrent,
                                                       std::function<void(const DrillSession&)> activate,
                                                       std::shared_ptr<const DrillStartCancellation> cancellation) const {
    // Copied before the first suspension: the workflow itself may be gone when this resumes.
    const std::shared_ptr<const DrillService> generator = service;
    const std::shared_ptr<UsageRecording> usageLog = usage;

    if (isPractice) {
        // The leak is read before generation, so a refused repeat costs no background work; a leak
        // that is not found is refused the same way.
        const std::optional<Leak> leak = generator->leakRepository()->fetchLeak(leakId, scope);
        if (!leak || leak->fixState != LeakFixState::awaitingRetest)
            throw DrillTrainingError(DrillTrainingError::Case::practiceUnavailable);
    }

    DrillSession session = co_await generateInBackground(generator, leakId, scope, isPractice);

    // Checked after the wait because both answers can change while generation runs. A cancelled
    // start does not call isStillCurrent at all.
    if ((cancellation && cancellation->isCancelled()) || !isStillCurrent())
        throw DrillTrainingError(DrillTrainingError::Case::cancelled);
    // Activation precedes the record, so a start whose activation throws is not logged as started.
    activate(session);
    if (usageLog) usageLog->record(UsageEventKind::drillStarted, leakId, std::nullopt);
    co_return session;
}

QCoro::Task<bool> DrillTrainingWorkflow::complete(DrillSession session, bool isPractice) const {
    const std::shared_ptr<const DrillService> storer = service;
    const std::shared_ptr<UsageRecording> usageLog = usage;
    // Taken before the session is moved into the background work; the usage record still needs it
    // afterwards.
    const std::string leakId = session.leakId;
    const bool applied = co_await completeInBackground(storer, std::move(session), isPractice);
    // A completion that this call did not apply returns false and is not recorded.
    if (applied && usageLog) usageLog->record(UsageEventKind::drillCompleted, leakId, std::nullopt);
    co_return applied;
}

} // namespace oxa
