#pragma once

#include "application/import/PostImportAnalyzing.h"
#include "application/leakanalysis/AnalysisScopeResolver.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "application/leakanalysis/DashboardAnalysisMaintaining.h"
#include "application/repositories/HandRepository.h"
#include "domain/hand/ParsedHand.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/session/SessionSource.h"
#include "support/Log.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace oxa {

template <typename Snapshot>
struct DashboardRefreshResult {
    Snapshot snapshot;
    std::vector<ParsedHand> recentHands; // newest first, at most 100; empty without a scope
};

// Makes sure a scope's leak results are current before the dashboard reads it: a scope with
// hands but no stored leaks, with outdated leaks, or a forced refresh is rebuilt through the
// post-import analysis; otherwise only the profile report is brought up to date. Then the
// snapshot is read and the scope's newest imported hands are loaded.
template <typename Snapshot>
class DashboardRefreshWorkflow {
public:
    // Synchronous and throwing; called on a worker thread.
    using SnapshotReader = std::function<Snapshot(const std::optional<AnalysisScope>&)>;

    static constexpr int recentHandLimit = 100;

    DashboardRefreshWorkflow(std::shared_ptr<HandRepository> handRepository,
                             std::shared_ptr<DashboardAnalysisMaintaining> analysis,
                             std::shared_ptr<PostImportAnalyzing> analyzer, SnapshotReader readSnapshot)
        : scopeResolver_{handRepository}, handRepository_(std::move(handRepository)), analysis_(std::move(analysis)),
          analyzer_(std::move(analyzer)), readSnapshot_(std::move(readSnapshot)) {}

    const AnalysisScopeResolver& scopeResolver() const { return scopeResolver_; }
    const std::shared_ptr<HandRepository>& handRepository() const { return handRepository_; }
    const std::shared_ptr<DashboardAnalysisMaintaining>& analysis() const { return analysis_; }
    const std::shared_ptr<PostImportAnalyzing>& analyzer() const { return analyzer_; }
    const SnapshotReader& readSnapshot() const { return readSnapshot_; }

    // Any error of the count, the checks, the rebuild, the snapshot or the recent hands ends the
    // refresh; only a failed profile report load is ignored.
    QCoro::Task<DashboardRefreshResult<Snapshot>> refresh(std::optional<AnalysisScope> requestedScope,
                                                          bool forceAnalysis) {
        // Everything the refresh uses is copied now: the workflow may be gone when it resumes.
        // (The background steps are named tasks, so no lambda lives in the coroutine frame.)
        const auto handRepository = handRepository_;
        const auto readSnapshot = readSnapshot_;
        const auto analyzer = analyzer_;
        const auto scope = AnalysisScopeResolver::normalizedScope(requestedScope);

        if (scope) {
            auto check = runInBackground(rebuildCheck(handRepository, analysis_, *scope, forceAnalysis));
            if (co_await check) {
                auto rebuild = analyzer->rebuildScope(*scope);
                co_await rebuild;
            }
        }
        auto read = runInBackground(snapshotRead(handRepository, readSnapshot, scope));
        co_return co_await read;
    }

private:
    // Whether the scope must be rebuilt; loads the profile report when its results are current.
    static std::function<bool()> rebuildCheck(std::shared_ptr<HandRepository> handRepository,
                                              std::shared_ptr<DashboardAnalysisMaintaining> analysis,
                                              AnalysisScope scope, bool forceAnalysis) {
        return [handRepository, analysis, scope, forceAnalysis] {
            // Whether the scope holds any hand, not how many: counting reads the scope's whole index.
            if (!handRepository->holdsHands(HandAnalysisQuery{scope})) return false;
            const bool hasStoredLeaks = analysis->hasStoredLeaks(scope);
            const bool needsReanalysis = analysis->needsReanalysis(scope);
            if (hasStoredLeaks && !forceAnalysis && !needsReanalysis) {
                try {
                    analysis->loadProfileReport(scope);
                } catch (const std::exception& error) {
                    log::category("DashboardRefresh")->warn("The profile report could not be loaded: {}", error.what());
                }
                return false;
            }
            return true;
        };
    }

    static std::function<DashboardRefreshResult<Snapshot>()> snapshotRead(
        std::shared_ptr<HandRepository> handRepository, SnapshotReader readSnapshot, std::optional<AnalysisScope> scope) {
        return [handRepository, readSnapshot, scope] {
            DashboardRefreshResult<Snapshot> result{readSnapshot(scope), {}};
            if (scope)
                result.recentHands =
                    handRepository->fetchRecentHands(recentHandLimit, SessionSource::imported, HandAnalysisQuery{*scope});
            return result;
        };
    }

    AnalysisScopeResolver scopeResolver_;
    std::shared_ptr<HandRepository> handRepository_;
    std::shared_ptr<DashboardAnalysisMaintaining> analysis_;
    std::shared_ptr<PostImportAnalyzing> analyzer_;
    SnapshotReader readSnapshot_;
};

} // namespace oxa
