#pragma once

#include "application/dashboard/DashboardSnapshot.h"
#include "application/leakdeepdive/LeakWorkflowState.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"

#include <functional>
#include <optional>
#include <string_view>

namespace oxa {

// Gathers a leak's workflow inputs from the dashboard's read model: the leak definition through the
// given lookup, the drill and practice availabilities from the snapshot.
struct LeakWorkflowProvider {
    std::function<std::optional<LeakSpec>(std::string_view leakId)> spec;

    // A missing snapshot or availability entry counts as not trainable, without a reason.
    LeakWorkflowState workflow(const Leak& leak, const DashboardSnapshot* snapshot) const;
};

} // namespace oxa
