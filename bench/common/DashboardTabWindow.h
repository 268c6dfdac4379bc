#pragma once

// The dashboard tab's window of the benchmarks that open a page from it (the leak deep dive, the
// session review), and the leak such a benchmark opens.

#include "OpenedAccount.h"
#include "app/container/ServiceContainer.h"

#include <optional>
#include <string>

namespace oxa::bench {

// The real DashboardTabView over the account shell's dashboard tab, 1280 by 900.
inline constexpr const char* dashboardTabWindowSource = R"(
import QtQuick
import OXAPoker

Window {
    width: 1280
    height: 900
    visible: true
    color: AppTheme.background
    property QtObject account: null
    DashboardTabView { anchors.fill: parent; viewModel: account ? account.dashboardTab : null }
}
)";

// The active leak of the current scope with the most evidence spots; none without a scope or a
// leak.
inline std::optional<std::string> leakWithMostEvidence(OpenedAccount& account) {
    const auto& context = account.shell()->context();
    const std::optional<AnalysisScope> scope = context.settings->analysisScope();
    if (!scope) return std::nullopt;
    std::optional<std::string> chosen;
    size_t most = 0;
    for (const Leak& leak : context.services->leakRepository->fetchActiveLeaks(*scope)) {
        const size_t spots = leak.evidenceSpots.storage().size();
        if (!chosen || spots > most) {
            chosen = leak.leakId;
            most = spots;
        }
    }
    return chosen;
}

} // namespace oxa::bench
