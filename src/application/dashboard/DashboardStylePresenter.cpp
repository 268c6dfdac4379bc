/*
 * Picks the style card's texts from the report's current snapshot.
 */
#include "application/dashboard/DashboardStylePresenter.h"

#include "application/dashboard/StyleReadCopy.h"

#include <variant>

namespace oxa {

std::optional<DashboardStyleModel>
DashboardStylePresenter::present(const std::optional<PlayerProfileReport>& report) const {
    if (!report) return std::nullopt;
    const PlayerProfileSnapshot& snapshot = report->current;
    // Tested first because a forming read gets a fixed title and a body built from the whole
    // snapshot, not the style's own title and summary.
    if (std::holds_alternative<PlayerStyleReadKind::Forming>(snapshot.style.kind.value))
        return DashboardStyleModel{"Style read still forming", PlayerProfileStyleReadCopy::formingBody(snapshot)};
    return DashboardStyleModel{snapshot.style.title, snapshot.style.summary};
}

} // namespace oxa
