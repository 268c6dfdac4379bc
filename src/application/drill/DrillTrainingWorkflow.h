#pragma once

#include "application/drill/DrillService.h"
#include "application/usage/UsageRecording.h"
#include "support/UserFacingError.h"

#include <QCoro/QCoroTask>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace oxa {

class DrillTrainingError : public UserFacingError {
public:
    enum class Case { cancelled, practiceUnavailable };

    explicit DrillTrainingError(Case errorCase);
    Case errorCase() const { return case_; }

private:
    Case case_;
};

// Cancels a drill start from outside; generation still finishes, and the start then ends with
// `cancelled` instead of activating.
struct DrillStartCancellation {
    std::atomic<bool> requested = false;
    void cancel() { requested = true; }
    bool isCancelled() const { return requested; }
};

// How the screens start and finish a drill: generation and storage off the main thread, the
// staleness check and activation back on it, and the usage log around both. Made for one call
// and dropped; a running call holds what it needs, so the workflow may go before it ends.
struct DrillTrainingWorkflow {
    std::shared_ptr<const DrillService> service;
    std::shared_ptr<UsageRecording> usage;

    // Runs on the main thread: only generation leaves it. A practice repeat needs a leak
    // awaiting its retest (`practiceUnavailable` otherwise). After generation, a cancelled
    // start or a request no longer current ends with `cancelled` and drops the session; then
    // `activate` installs it (its errors pass through) and `drillStarted` is recorded.
    QCoro::Task<DrillSession> start(std::string leakId, AnalysisScope scope, bool isPractice,
                                    std::function<bool()> isStillCurrent,
                                    std::function<void(const DrillSession&)> activate,
                                    std::shared_ptr<const DrillStartCancellation> cancellation = nullptr) const;

    // Stores the finished drill on the worker pool; records `drillCompleted` only when the
    // completion applied. Storage errors pass through and record nothing.
    QCoro::Task<bool> complete(DrillSession session, bool isPractice) const;
};

} // namespace oxa
