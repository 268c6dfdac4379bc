#pragma once

#include "application/dashboard/DashboardLeakListModel.h"
#include "application/leakdeepdive/LeakWorkflowState.h"
#include "application/presentation/UXPresentationState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

struct DashboardPlayFocusModel;

// The dashboard home page's fixed English texts and the few sentences assembled from counts,
// ranks and names. Numbers are plain decimal integers without grouping, and a count of one is
// followed by the plural word like any other.
namespace DashboardHomeCopy {

inline constexpr std::string_view homeTitle = "Dashboard";
inline constexpr std::string_view playSectionTitle = "Play against OXA";
inline constexpr std::string_view prioritySectionTitle = "Priority and evidence";
inline constexpr std::string_view priorityLoadingTitle = "Loading this track";
inline constexpr std::string_view priorityLoadingMessage = "OXAPoker is checking the latest imported evidence.";
inline constexpr std::string_view priorityErrorTitle = "Couldn’t load your priority";
inline constexpr std::string_view importHandsAction = "Import hands";
inline constexpr std::string_view retryAction = "Retry";
inline constexpr std::string_view evidenceHeading = "What this looks like";
inline constexpr std::string_view reviewEvidenceAction = "Review evidence";
inline constexpr std::string_view progressLabel = "Progress";
inline constexpr std::string_view academySectionTitle = "Academy";
inline constexpr std::string_view openAcademyAction = "Open Academy";
inline constexpr std::string_view openPlayAction = "Open Play";
inline constexpr std::string_view progressCardTitle = "Progress";
inline constexpr std::string_view streakCardTitle = "Learning streak";
inline constexpr std::string_view styleCardTitle = "Your style";
inline constexpr std::string_view styleCardHeading = "Your Style";
inline constexpr std::string_view activeLeaksLabel = "active leaks";
inline constexpr std::string_view viewFullProfileAction = "View full profile";
inline constexpr std::string_view otherLeaksSectionTitle = "Other Active Leaks";
inline constexpr std::string_view otherLeaksAccessibilityTitle = "Other active leaks";
inline constexpr std::string_view otherLeaksSubtitle = "Next after the main focus";
inline constexpr std::string_view reviewAction = "Review";
inline constexpr std::string_view practiceDisclaimer =
    "OXAPoker is a practice tool. Import your own hand histories only.";

// "Priority leak: " + name.
std::string priorityLeakAccessibilityLabel(std::string_view name);
// "Review evidence for " + name.
std::string reviewEvidenceAccessibilityLabel(std::string_view name);
// "based on " + text.
std::string basedOn(std::string_view text);
// "Train " + name.
std::string trainAccessibilityLabel(std::string_view name);
// "Leak #3: " + title.
std::string leakRowAccessibilityLabel(int64_t rank, std::string_view title);
// "4 active".
std::string activeCountBadge(int64_t count);
// "4 active leaks".
std::string activeLeaksCount(int64_t count);
// The day label, or "Day " + (index + 1) when it is empty; then ", completed" or ", not completed".
std::string streakDayAccessibilityLabel(std::string_view dayLabel, int64_t index, bool isComplete);
// "Practices your top leak" or "Top leak you can practice".
std::string playFocusBadge(bool isTopPriority);
// None when the focus trains the top leak; otherwise "Your top leak is " + its name + "; no
// current opponent practices that spot."
std::optional<std::string> playFocusExplanation(const DashboardPlayFocusModel& focus);
std::optional<std::string> playFocusExplanation(bool isTopPriority, std::string_view priorityDisplayName);
// Populated: totalCount + " active leaks after the main focus."; otherwise the content's title
// and, when present, its message, joined with ". ".
std::string otherLeaksSummary(const UXPresentationState<DashboardLeakListModel>& slot);
// The list's totalCount when populated, otherwise 0.
int64_t otherLeaksCount(const UXPresentationState<DashboardLeakListModel>& slot);
// None for a train action; otherwise the workflow's detail text, which may itself be none.
std::optional<std::string> workflowDetail(const LeakWorkflowState& workflow);

} // namespace DashboardHomeCopy

} // namespace oxa
