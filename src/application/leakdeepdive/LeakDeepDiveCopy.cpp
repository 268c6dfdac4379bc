/*
 * Builds the page's variable texts and picks what reviewing the latest spot opens, from the
 * arguments alone.
 */
#include "application/leakdeepdive/LeakDeepDiveCopy.h"

#include "application/dashboard/DashboardPriorityFocusPresenter.h"

namespace oxa {
namespace LeakDeepDiveCopy {

std::string heroElementLabel(std::string_view leakName) { return "Leak review: " + std::string(leakName); }

std::string loadFailureMessage(std::string_view detail) { return "Unable to load this leak: " + std::string(detail); }

std::string categoryLabel(const std::optional<LeakSpec>& spec) {
    if (!spec) return "General";
    return capitalizedWords(spec->category);
}

std::string stepStateLabel(LeakDeepDivePlanStepState state) {
    switch (state) {
    case LeakDeepDivePlanStepState::done: return "Done";
    case LeakDeepDivePlanStepState::active: return "Current";
    case LeakDeepDivePlanStepState::queued: return "Upcoming";
    case LeakDeepDivePlanStepState::skipped: return "Skipped";
    }
    // Reached only by a value outside the enumerators, which then reads as a queued step does.
    return "Upcoming";
}

} // namespace LeakDeepDiveCopy

LeakDeepDiveReviewTarget LeakDeepDiveReviewTarget::make(const LeakDeepDiveSnapshot& snapshot) {
    // The hand wins over any session, even without a decision index, which then goes along empty.
    if (snapshot.latestReviewHandId)
        return {Hand{*snapshot.latestReviewHandId, snapshot.latestReviewDecisionPointIndex}};
    // The snapshot's own order decides here; nothing is sorted by date first.
    if (!snapshot.sessions.empty()) return {Session{snapshot.sessions.front().id}};
    return {Unavailable{}};
}

} // namespace oxa
