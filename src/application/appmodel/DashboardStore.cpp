#include "application/appmodel/DashboardStore.h"

#include "application/appmodel/CancellationError.h"
#include "application/service/ServiceErrorMessages.h"

#include <cstdlib>
#include <limits>
#include <utility>

namespace oxa {

DashboardStore::DashboardStore(QObject* parent) : QObject(parent) {}

QCoro::Task<DashboardSnapshot> DashboardStore::refresh(
    std::shared_ptr<DashboardRefreshWorkflow<DashboardSnapshot>> workflow, std::optional<AnalysisScope> scope,
    bool forceAnalysisRefresh, std::function<bool()> isCurrent) {
    DashboardRefreshOperation operation = [workflow](std::optional<AnalysisScope> requested, bool force) {
        return workflow->refresh(std::move(requested), force);
    };
    return refresh(std::move(operation), std::move(scope), forceAnalysisRefresh, std::move(isCurrent));
}

QCoro::Task<DashboardSnapshot> DashboardStore::refresh(DashboardRefreshOperation workflow,
                                                       std::optional<AnalysisScope> scope, bool forceAnalysisRefresh,
                                                       std::function<bool()> isCurrent) {
    if (refreshGeneration_ == std::numeric_limits<int64_t>::max()) std::abort();
    const int64_t generation = ++refreshGeneration_;
    // The previous dashboard stays on screen while this one loads.
    isLoading_ = true;
    errorMessage_.reset();
    Q_EMIT changed();

    const std::weak_ptr<int> alive = alive_;
    std::optional<DashboardRefreshResult<DashboardSnapshot>> result;
    std::exception_ptr failure;
    try {
        auto running = workflow(std::move(scope), forceAnalysisRefresh);
        result.emplace(co_await std::move(running));
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired()) throw CancellationError();

    if (result) {
        if (generation == refreshGeneration_ && isCurrent()) {
            snapshot_ = std::move(result->snapshot);
            recentHands_ = std::move(result->recentHands);
            resolvedHeroUsername_ = snapshot_->heroUsername;
            activeScope_ = snapshot_->scope;
            errorMessage_.reset();
            isLoading_ = false;
            Q_EMIT changed();
            Q_EMIT snapshotChanged();
            const DashboardSnapshot published = *snapshot_;
            co_return published;
        }
        failure = std::make_exception_ptr(CancellationError());
    }

    if (generation != refreshGeneration_) throw CancellationError();
    if (!isCurrent()) {
        reset();
        throw CancellationError();
    }
    clearPublished();
    errorMessage_ = userFacingServiceErrorMessage(failure);
    isLoading_ = false;
    Q_EMIT changed();
    Q_EMIT snapshotChanged();
    std::rethrow_exception(failure);
}

void DashboardStore::reset() {
    if (refreshGeneration_ == std::numeric_limits<int64_t>::max()) std::abort();
    ++refreshGeneration_;
    clearPublished();
    errorMessage_.reset();
    isLoading_ = false;
    Q_EMIT changed();
    Q_EMIT snapshotChanged();
}

void DashboardStore::clearPublished() {
    snapshot_.reset();
    recentHands_.clear();
    resolvedHeroUsername_.reset();
    activeScope_.reset();
}

} // namespace oxa
