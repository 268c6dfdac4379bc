#pragma once

// The dashboard tab's window of the benchmarks that open a page from it (the leak deep dive, the
// session review), and the leak such a benchmark opens.

#include "OpenedAccount.h"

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
std::optional<std::string> leakWithMostEvidence(OpenedAccount& account);

} // namespace oxa::bench
