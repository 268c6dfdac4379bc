/*
 * Carries out the app model's requests on the account's repositories and workflows. Refresh and
 * import return the workflow's own task, while the other calls run blocking work through
 * `runInBackground`. Those lambdas own their arguments and shared pointers and do not capture
 * `this`, so work under way does not depend on this object staying alive.
 */
#include "application/appmodel/AppModelServices.h"

#include "application/dashboard/DashboardSnapshotBuilder.h"
#include "application/leakanalysis/BackgroundWork.h"

namespace oxa {

// The automatic import neither retries failed files nor lists every screen name it finds.
static constexpr bool automaticImportOption = false;

QCoro::Task<DashboardRefreshResult<DashboardSnapshot>> WorkflowAppModelServices::refreshDashboard(
    std::optional<AnalysisScope> scope, bool forceAnalysisRefresh) {
    // The workflow copies what it needs before its first wait.
    return account_.dashboardRefreshWorkflow->refresh(std::move(scope), forceAnalysisRefresh);
}

QCoro::Task<std::shared_ptr<const DashboardSnapshot>> WorkflowAppModelServices::withCurrentImportFacts(
    std::shared_ptr<const DashboardSnapshot> shown) {
    // The copy is made on the worker too: a large account's snapshot takes a while to copy.
    return runInBackground([repository = account_.importFileRepository,
                            shown = std::move(shown)]() -> std::shared_ptr<const DashboardSnapshot> {
        // Two cases give back the same pointer: no snapshot shown, or no repository to read from.
        // The return type is spelled out because the two returns differ in constness.
        if (!shown || !repository) return shown;
        // The shown snapshot is const and may have other holders, so the facts are written to a
        // copy and those holders see no change.
        auto amended = std::make_shared<DashboardSnapshot>(*shown);
        readDashboardImportFacts(*repository, *amended);
        return amended;
    });
}

QCoro::Task<std::optional<AnalysisScope>> WorkflowAppModelServices::defaultScope(
    std::optional<PokerIdentity> identity, bool requiresIdentity, std::optional<std::string> heroUsername) {
    // The resolver is copied into the lambda, so the worker does not refer to this local after the
    // function has returned.
    const AnalysisScopeResolver resolver{account_.handRepository};
    return runInBackground([resolver, identity = std::move(identity), requiresIdentity,
                            heroUsername = std::move(heroUsername)] {
        return resolver.defaultScope(identity, requiresIdentity, heroUsername);
    });
}

QCoro::Task<int> WorkflowAppModelServices::countImportedSessions(AnalysisScope scope) {
    // The hand repository must be set, since it is used without a check.
    return runInBackground([repository = account_.handRepository, scope = std::move(scope)] {
        return repository->countSessions(HandAnalysisQuery{scope}, SessionSource::imported);
    });
}

QCoro::Task<ImportPreflightResult> WorkflowAppModelServices::preflightDirectory(std::filesystem::path directory,
                                                                               std::string heroUsername,
                                                                               std::optional<PokerIdentity> identity) {
    return runInBackground([scanner = account_.handHistoryScanner, directory = std::move(directory),
                            heroUsername = std::move(heroUsername), identity = std::move(identity)] {
        // The preflight gets the same option as the import below, so both look at the folder under
        // one setting.
        return scanner->preflightDirectory(directory, heroUsername, automaticImportOption, identity);
    });
}

QCoro::Task<ImportWorkflowOutput<DashboardSnapshot>> WorkflowAppModelServices::importDirectory(
    std::filesystem::path directory, std::string heroUsername, std::optional<PokerIdentity> identity,
    SnapshotReader readSnapshot) {
    return account_.importWorkflow->importDirectory(std::move(directory), automaticImportOption, std::move(heroUsername),
                                                  std::move(identity), std::move(readSnapshot));
}

} // namespace oxa
