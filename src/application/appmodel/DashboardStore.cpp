/*
 * Holds the published dashboard and replaces it through refresh, amendSnapshot and reset. A
 * refresh takes a new generation, waits for the workflow, then publishes the result, publishes the
 * failure or throws CancellationError, depending on whether the store still exists, its generation
 * is the newest and the caller still agrees. Replaced snapshots and hands go to releaseOnWorker.
 * The fields are updated before the signals go out, so listeners read a settled state.
 */
#include "application/appmodel/DashboardStore.h"

#include "application/appmodel/CancellationError.h"
#include "application/service/ServiceErrorMessages.h"

#include <QThreadPool>

#include <cstdlib>
#include <limits>
#include <utility>

namespace oxa {

namespace {

// A large account's snapshot and recent hands take milliseconds to free: the window's thread
// hands them to a worker instead of letting go of them itself.
void releaseOnWorker(std::shared_ptr<const DashboardSnapshot> snapshot, std::vector<ParsedHand> recentHands) {
    // With nothing to free, no job is queued.
    if (!snapshot && recentHands.empty()) return;
    // The pair sits behind a shared pointer so that copying the job copies a pointer and not the
    // hands. If someone else still holds the snapshot, the worker only drops one reference.
    auto retired = std::make_shared<std::pair<std::shared_ptr<const DashboardSnapshot>, std::vector<ParsedHand>>>(
        std::move(snapshot), std::move(recentHands));
    QThreadPool::globalInstance()->start([retired = std::move(retired)]() mutable { retired.reset(); });
}

} // namespace

DashboardStore::DashboardStore(QObject* parent) : QObject(parent) {}

QCoro::Task<std::shared_ptr<const DashboardSnapshot>> DashboardStore::refresh(
    std::shared_ptr<DashboardRefreshWorkflow<DashboardSnapshot>> workflow, std::optional<AnalysisScope> scope,
    bool forceAnalysisRefresh, std::function<bool()> isCurrent) {
    // The lambda owns the workflow pointer, and the other overload keeps the lambda for the whole
    // wait, which keeps the workflow alive.
    DashboardRefreshOperation operation = [workflow](std::optional<AnalysisScope> requested, bool force) {
        return workflow->refresh(std::move(requested), force);
    };
    return refresh(std::move(operation), std::move(scope), forceAnalysisRefresh, std::move(isCurrent));
}

QCoro::Task<std::shared_ptr<const DashboardSnapshot>> DashboardStore::refresh(DashboardRefreshOperation workflow,
                                                       std::optional<AnalysisScope> scope, bool forceAnalysisRefresh,
                                                       std::function<bool()> isCurrent) {
    // Generations must not repeat or overflow, or an old refresh could pass for the newest.
    if (refreshGeneration_ == std::numeric_limits<int64_t>::max()) std::abort();
    const int64_t generation = ++refreshGeneration_;
    // The previous dashboard stays on screen while this one loads.
    isLoading_ = true;
    // An earlier failure's sentence goes away as soon as a new attempt starts.
    errorMessage_.reset();
    Q_EMIT changed();

    const std::weak_ptr<int> alive = alive_;
    std::optional<DashboardRefreshResult<DashboardSnapshot>> result;
    // The failure is kept and handled below, because whether it may be published depends on the
    // same checks as a result.
    std::exception_ptr failure;
    try {
        auto running = workflow(std::move(scope), forceAnalysisRefresh);
        result.emplace(co_await std::move(running));
    } catch (...) {
        failure = std::current_exception();
    }
    // Must come before the first use of a member after the wait: the store may have been destroyed
    // meanwhile.
    if (alive.expired()) throw CancellationError();

    if (result) {
        if (generation == refreshGeneration_ && isCurrent()) {
            releaseOnWorker(std::exchange(snapshot_, std::make_shared<const DashboardSnapshot>(std::move(result->snapshot))),
                            std::exchange(recentHands_, std::move(result->recentHands)));
            // Read from the stored snapshot, since the result's own was moved from just above.
            resolvedHeroUsername_ = snapshot_->heroUsername;
            activeScope_ = snapshot_->scope;
            errorMessage_.reset();
            isLoading_ = false;
            Q_EMIT snapshotChanged();
            Q_EMIT changed();
            // A copy of the pointer: the task moves from what it is handed, which must not be the store's own.
            co_return std::shared_ptr<const DashboardSnapshot>(snapshot_);
        }
        // A result that may not be published continues as a cancellation, and the checks below
        // decide whether the store is left alone or emptied.
        failure = std::make_exception_ptr(CancellationError());
    }

    // Loading stays on here, because the newer refresh owns it. For example, generation 4
    // finishing after 5 has started changes nothing.
    if (generation != refreshGeneration_) throw CancellationError();
    if (!isCurrent()) {
        reset();
        throw CancellationError();
    }
    // A real failure also removes the previous dashboard, so old figures do not stand beside the
    // error. The caller gets the same failure once it is published.
    clearPublished();
    errorMessage_ = userFacingServiceErrorMessage(failure);
    isLoading_ = false;
    Q_EMIT snapshotChanged();
    Q_EMIT changed();
    std::rethrow_exception(failure);
}

void DashboardStore::reset() {
    if (refreshGeneration_ == std::numeric_limits<int64_t>::max()) std::abort();
    // Makes refreshes already waiting fail their generation check when they resume.
    ++refreshGeneration_;
    clearPublished();
    errorMessage_.reset();
    isLoading_ = false;
    Q_EMIT snapshotChanged();
    Q_EMIT changed();
}

bool DashboardStore::amendSnapshot(const std::shared_ptr<const DashboardSnapshot>& shown,
                                   std::shared_ptr<const DashboardSnapshot> amended) {
    // Compares pointers, not contents: an amendment made from a snapshot that has since been
    // replaced is refused. The recent hands and the scope stay as they are.
    if (!shown || !amended || snapshot_ != shown || isLoading_) return false;
    releaseOnWorker(std::exchange(snapshot_, std::move(amended)), {});
    Q_EMIT changed();
    return true;
}

void DashboardStore::clearPublished() {
    releaseOnWorker(std::exchange(snapshot_, nullptr), std::exchange(recentHands_, {}));
    resolvedHeroUsername_.reset();
    activeScope_.reset();
}

} // namespace oxa
