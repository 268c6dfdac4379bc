#pragma once

#include "application/import/HandHistorySourceInspecting.h"
#include "application/import/ImportFeedback.h"
#include "application/import/ImportModel.h"
#include "application/import/ImportWorkflow.h"
#include "application/dashboard/DashboardSnapshot.h"
#include "application/importsetup/ImportSetupReporting.h"
#include "application/leakanalysis/AnalysisScopeResolver.h"
#include "application/repositories/PokerIdentityRepository.h"
#include "domain/identity/AnalysisScope.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace oxa {

// The collaborators of one import-setup operation. The workflow is handed one with every
// operation and never keeps it; an operation keeps its copy, and so its collaborators, alive
// until it ends.
struct ImportSetupEnvironment {
    // Reads the dashboard of a scope after an import; may run on any thread and may fail.
    using DashboardReader =
        std::function<QCoro::Task<std::optional<DashboardSnapshot>>(std::optional<AnalysisScope>, DirectoryScanSummary)>;
    // The feedback to publish when an operation fails with the error.
    using ErrorFeedback = std::function<ImportFeedback(const std::string& title, std::exception_ptr error)>;

    std::shared_ptr<HandHistorySourceInspecting> inspector;
    std::shared_ptr<PokerIdentityRepository> identities;
    std::shared_ptr<ImportWorkflow<DashboardSnapshot>> importWorkflow;
    AnalysisScopeResolver scopeResolver;
    DashboardReader readDashboard;
    std::shared_ptr<ImportSetupReporting> reporter;
    ErrorFeedback errorFeedback;
};

} // namespace oxa
