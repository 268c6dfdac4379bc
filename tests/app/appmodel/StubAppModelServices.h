#pragma once

// The app model's services for a test that uses only a few of them: the rest answer nothing
// (no poker accounts, no default scope, no sessions, an empty preflight and import), and a
// dashboard refresh, which such a test never asks for, throws.

#include "application/appmodel/AppModelServices.h"

#include <stdexcept>

namespace oxa::testing {

class StubAppModelServices : public AppModelServices {
public:
    std::shared_ptr<PokerIdentityRepository> pokerIdentityRepository() const override { return nullptr; }
    QCoro::Task<DashboardRefreshResult<DashboardSnapshot>> refreshDashboard(std::optional<AnalysisScope>, bool) override {
        throw std::logic_error("not used");
    }
    QCoro::Task<std::optional<AnalysisScope>> defaultScope(std::optional<PokerIdentity>, bool,
                                                           std::optional<std::string>) override {
        co_return std::nullopt;
    }
    QCoro::Task<int> countImportedSessions(AnalysisScope) override { co_return 0; }
    QCoro::Task<ImportPreflightResult> preflightDirectory(std::filesystem::path, std::string,
                                                          std::optional<PokerIdentity>) override {
        co_return ImportPreflightResult{};
    }
    QCoro::Task<ImportWorkflowOutput<DashboardSnapshot>> importDirectory(std::filesystem::path, std::string,
                                                                         std::optional<PokerIdentity>,
                                                                         SnapshotReader) override {
        co_return ImportWorkflowOutput<DashboardSnapshot>{};
    }
};

} // namespace oxa::testing
