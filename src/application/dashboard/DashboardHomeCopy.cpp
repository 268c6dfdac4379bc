/*
 * Builds the home page sentences that depend on counts, names or state. Most functions only join
 * their arguments, without trimming or checking them, so an empty name leaves the fixed words
 * standing alone. The functions that take a slot or a workflow first choose by its state, and
 * those that return an optional use none to mean that there is no line to show.
 */
#include "application/dashboard/DashboardHomeCopy.h"

#include "application/dashboard/DashboardPlayFocusModel.h"

#include <fmt/format.h>

namespace oxa {

namespace DashboardHomeCopy {

std::string priorityLeakAccessibilityLabel(std::string_view name) { return "Priority leak: " + std::string(name); }

std::string reviewEvidenceAccessibilityLabel(std::string_view name) {
    return "Review evidence for " + std::string(name);
}

std::string basedOn(std::string_view text) { return "based on " + std::string(text); }

std::string trainAccessibilityLabel(std::string_view name) { return "Train " + std::string(name); }

std::string leakRowAccessibilityLabel(int64_t rank, std::string_view title) {
    return fmt::format("Leak #{}: {}", rank, title);
}

std::string activeCountBadge(int64_t count) { return fmt::format("{} active", count); }

std::string activeLeaksCount(int64_t count) { return fmt::format("{} active leaks", count); }

std::string streakDayAccessibilityLabel(std::string_view dayLabel, int64_t index, bool isComplete) {
    // The index counts from 0 and the spoken day from 1, so an empty label at index 2 reads "Day
    // 3".
    const std::string day = dayLabel.empty() ? fmt::format("Day {}", index + 1) : std::string(dayLabel);
    return day + ", " + (isComplete ? "completed" : "not completed");
}

std::string playFocusBadge(bool isTopPriority) {
    return isTopPriority ? "Practices your top leak" : "Top leak you can practice";
}

std::optional<std::string> playFocusExplanation(const DashboardPlayFocusModel& focus) {
    return playFocusExplanation(focus.isTopPriority, focus.priorityDisplayName);
}

std::optional<std::string> playFocusExplanation(bool isTopPriority, std::string_view priorityDisplayName) {
    if (isTopPriority) return std::nullopt;
    return "Your top leak is " + std::string(priorityDisplayName) + "; no current opponent practices that spot.";
}

std::string otherLeaksSummary(const UXPresentationState<DashboardLeakListModel>& slot) {
    // A null value means the slot is not populated; the content read below relies on being present
    // in exactly that case.
    if (const DashboardLeakListModel* list = slot.value())
        return fmt::format("{} active leaks after the main focus.", list->totalCount);
    const UXPresentationStateContent content = *slot.content();
    // Title "No leaks" with message "Import more" gives "No leaks. Import more"; without a message
    // the title stands alone, with no full stop added.
    return content.message ? content.title + ". " + *content.message : content.title;
}

int64_t otherLeaksCount(const UXPresentationState<DashboardLeakListModel>& slot) {
    const DashboardLeakListModel* list = slot.value();
    return list ? list->totalCount : 0;
}

std::optional<std::string> workflowDetail(const LeakWorkflowState& workflow) {
    if (workflow.primaryAction == LeakPrimaryAction::train) return std::nullopt;
    return workflow.detailText;
}

} // namespace DashboardHomeCopy

} // namespace oxa
