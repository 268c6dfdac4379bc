#pragma once

#include "application/dashboard/DashboardStyleModel.h"
#include "domain/profile/PlayerProfileReport.h"

#include <optional>

namespace oxa {

// The dashboard's style card from the current player-profile snapshot.
struct DashboardStylePresenter {
    // None without a report; a forming read asks for the hands it still needs.
    std::optional<DashboardStyleModel> present(const std::optional<PlayerProfileReport>& report) const;
};

} // namespace oxa
