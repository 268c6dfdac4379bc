/*
 * Collects what LeakWorkflowResolver needs for one leak, its spec and its drill and practice
 * availability, and leaves the decision to it. A missing lookup function, snapshot or map entry is
 * passed on as an empty optional.
 */
#include "application/leakdeepdive/LeakWorkflowProvider.h"

#include "application/leakdeepdive/LeakWorkflowResolver.h"

namespace oxa {

namespace {
std::optional<DrillAvailability> entry(const std::map<std::string, DrillAvailability>& byLeakID,
                                       const std::string& leakId) {
    const auto found = byLeakID.find(leakId);
    if (found == byLeakID.end()) return std::nullopt;
    return found->second;
}
} // namespace

LeakWorkflowState LeakWorkflowProvider::workflow(const Leak& leak, const DashboardSnapshot* snapshot) const {
    const std::optional<LeakSpec> leakSpec = spec ? spec(leak.leakId) : std::nullopt;
    std::optional<DrillAvailability> drill;
    std::optional<DrillAvailability> practice;
    if (snapshot) {
        drill = entry(snapshot->drillAvailabilityByLeakID, leak.leakId);
        // Practice availability is looked up only for a leak awaiting its retest; in any other fix
        // state the resolver receives none, even if the snapshot holds an entry.
        if (leak.fixState == LeakFixState::awaitingRetest)
            practice = entry(snapshot->practiceAvailabilityByLeakID, leak.leakId);
    }
    return LeakWorkflowResolver::resolveWithProgress(leak, leakSpec, drill, practice);
}

} // namespace oxa
