#pragma once

#include "application/dashboard/DashboardSnapshot.h"
#include "application/import/HandHistorySourceInspecting.h"
#include "application/import/ImportWorkflow.h"
#include "application/leakanalysis/DashboardRefreshWorkflow.h"
#include "application/leakanalysis/LeakFocusRanking.h"
#include "application/repositories/OxaObservationRepository.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/ImportFileRepository.h"
#include "application/repositories/PokerIdentityRepository.h"
#include "application/repositories/UserMemoryRepository.h"

#include <QCoro/QCoroTask>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace oxa {

class MemorySynthesisProviding;
class OxaLayerReference;

// The account's services as the app model uses them. The service container provides them
// (through WorkflowAppModelServices); the model holds them weakly and every call that leaves
// the main thread resumes on it.
class AppModelServices {
public:
    using SnapshotReader = ImportWorkflow<DashboardSnapshot>::SnapshotReader;

    virtual ~AppModelServices() = default;

    virtual std::shared_ptr<PokerIdentityRepository> pokerIdentityRepository() const = 0;
    // Where the stated-profile memories are written at start-up; none leaves them for later.
    virtual std::shared_ptr<UserMemoryRepository> userMemoryRepository() const { return nullptr; }
    // Memory dreaming: what turns the inputs into proposals (none: the account does not dream),
    // the handle of the account's coach layer (whose work a dream waits for), the observations
    // a dream reads, and the leak definitions that order the focus leaks.
    virtual std::shared_ptr<MemorySynthesisProviding> memorySynthesisProvider() const { return nullptr; }
    virtual std::shared_ptr<OxaLayerReference> oxaLayerReference() const { return nullptr; }
    virtual std::shared_ptr<OxaObservationRepository> oxaObservationRepository() const { return nullptr; }
    virtual std::optional<LeakSpec> leakSpec(const std::string&) const { return std::nullopt; }
    // The dashboard refresh workflow's refresh of one scope.
    virtual QCoro::Task<DashboardRefreshResult<DashboardSnapshot>> refreshDashboard(std::optional<AnalysisScope> scope,
                                                                                   bool forceAnalysisRefresh) = 0;
    // The shown snapshot with its import facts read again (readDashboardImportFacts), on a
    // worker; its figures are left as they are. Without a way to read them, the same snapshot.
    virtual QCoro::Task<std::shared_ptr<const DashboardSnapshot>> withCurrentImportFacts(
        std::shared_ptr<const DashboardSnapshot> shown) {
        co_return shown;
    }
    // The scope an account opens with (AnalysisScopeResolver::defaultScope), on a worker.
    virtual QCoro::Task<std::optional<AnalysisScope>> defaultScope(std::optional<PokerIdentity> identity,
                                                                   bool requiresIdentity,
                                                                   std::optional<std::string> heroUsername) = 0;
    // The scope's sessions whose source is an import, on a worker.
    virtual QCoro::Task<int> countImportedSessions(AnalysisScope scope) = 0;
    // The folder scanner's preflight of a watched folder, on a worker.
    virtual QCoro::Task<ImportPreflightResult> preflightDirectory(std::filesystem::path directory,
                                                                  std::string heroUsername,
                                                                  std::optional<PokerIdentity> identity) = 0;
    // The import workflow over a watched folder; `readSnapshot` gives the refreshed dashboard.
    virtual QCoro::Task<ImportWorkflowOutput<DashboardSnapshot>> importDirectory(std::filesystem::path directory,
                                                                                 std::string heroUsername,
                                                                                 std::optional<PokerIdentity> identity,
                                                                                 SnapshotReader readSnapshot) = 0;
};

// The app model's services over the account's real repositories and workflows.
class WorkflowAppModelServices final : public AppModelServices {
public:
    // The account's repositories and workflows the services call.
    struct RepositoriesAndWorkflows {
        std::shared_ptr<PokerIdentityRepository> pokerIdentityRepository;
        std::shared_ptr<HandRepository> handRepository;
        std::shared_ptr<DashboardRefreshWorkflow<DashboardSnapshot>> dashboardRefreshWorkflow;
        std::shared_ptr<ImportWorkflow<DashboardSnapshot>> importWorkflow;
        std::shared_ptr<HandHistorySourceInspecting> handHistoryScanner;
        std::shared_ptr<UserMemoryRepository> userMemoryRepository;
        // What memory dreaming reads and runs; a model without them records that it cannot dream.
        std::shared_ptr<OxaObservationRepository> oxaObservationRepository = nullptr;
        std::shared_ptr<OxaLayerReference> oxaLayerReference = nullptr;
        std::shared_ptr<MemorySynthesisProviding> memorySynthesisProvider = nullptr;
        LeakFocusRanking::SpecLookup leakSpec = nullptr;
        // Where the footer's import facts are read again after a scan that stored no hand.
        std::shared_ptr<ImportFileRepository> importFileRepository = nullptr;
    };

    explicit WorkflowAppModelServices(RepositoriesAndWorkflows account) : account_(std::move(account)) {}

    std::shared_ptr<PokerIdentityRepository> pokerIdentityRepository() const override {
        return account_.pokerIdentityRepository;
    }
    std::shared_ptr<UserMemoryRepository> userMemoryRepository() const override {
        return account_.userMemoryRepository;
    }
    std::shared_ptr<MemorySynthesisProviding> memorySynthesisProvider() const override {
        return account_.memorySynthesisProvider;
    }
    std::shared_ptr<OxaLayerReference> oxaLayerReference() const override { return account_.oxaLayerReference; }
    std::shared_ptr<OxaObservationRepository> oxaObservationRepository() const override {
        return account_.oxaObservationRepository;
    }
    std::optional<LeakSpec> leakSpec(const std::string& leakId) const override {
        return account_.leakSpec ? account_.leakSpec(leakId) : std::nullopt;
    }
    QCoro::Task<DashboardRefreshResult<DashboardSnapshot>> refreshDashboard(std::optional<AnalysisScope> scope,
                                                                           bool forceAnalysisRefresh) override;
    QCoro::Task<std::shared_ptr<const DashboardSnapshot>> withCurrentImportFacts(
        std::shared_ptr<const DashboardSnapshot> shown) override;
    QCoro::Task<std::optional<AnalysisScope>> defaultScope(std::optional<PokerIdentity> identity, bool requiresIdentity,
                                                           std::optional<std::string> heroUsername) override;
    QCoro::Task<int> countImportedSessions(AnalysisScope scope) override;
    QCoro::Task<ImportPreflightResult> preflightDirectory(std::filesystem::path directory, std::string heroUsername,
                                                          std::optional<PokerIdentity> identity) override;
    QCoro::Task<ImportWorkflowOutput<DashboardSnapshot>> importDirectory(std::filesystem::path directory,
                                                                         std::string heroUsername,
                                                                         std::optional<PokerIdentity> identity,
                                                                         SnapshotReader readSnapshot) override;

private:
    RepositoriesAndWorkflows account_;
};

} // namespace oxa
