/*
 * Gathers one account's services and its two reporters into the environment that import setup runs
 * with, or returns nothing when one of the three inputs is null. The scanner, repository, workflow
 * and scope resolver are handed over from the container as they are, while the dashboard is
 * reached through a callback that shares ownership of the container.
 */
#include "app/context/AccountImportSetupEnvironment.h"

#include "app/importsetup/DataImportWorkflowViewModel.h"
#include "application/importsetup/ImportSetupTelemetry.h"

namespace oxa {

std::optional<ImportSetupEnvironment> accountImportSetupEnvironment(const std::shared_ptr<ServiceContainer>& container,
                                                                    const std::shared_ptr<TelemetryReporting>& telemetry,
                                                                    const std::shared_ptr<ErrorReporting>& errors) {
    if (!container || !telemetry || !errors) return std::nullopt;
    ImportSetupEnvironment environment;
    environment.reporter = std::make_shared<ImportSetupTelemetry>(telemetry, errors);
    environment.errorFeedback = &DataImportWorkflowViewModel::importErrorFeedback;
    environment.inspector = container->handHistoryScanner;
    environment.identities = container->pokerIdentityRepository;
    environment.importWorkflow = container->importWorkflow;
    environment.scopeResolver = container->analysisScopeResolver;
    // The builder lives in the container, which the reader keeps alive.
    const std::shared_ptr<const DashboardSnapshotBuilder> builder(container, &container->dashboardSnapshotBuilder);
    // The scope and the summary arrive by value and are moved on, so the callback keeps nothing of
    // its caller's between calls.
    environment.readDashboard = [builder](std::optional<AnalysisScope> scope, DirectoryScanSummary summary) {
        return DataImportWorkflowViewModel::readDashboardSnapshot(builder, std::move(scope), std::move(summary));
    };
    return environment;
}

} // namespace oxa
