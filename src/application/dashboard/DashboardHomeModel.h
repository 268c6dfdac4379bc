#pragma once

#include "application/dashboard/DashboardAcademyCardModel.h"
#include "application/dashboard/DashboardFooterModel.h"
#include "application/dashboard/DashboardHeaderSlotModel.h"
#include "application/dashboard/DashboardLeakListModel.h"
#include "application/dashboard/DashboardPlayCardModel.h"
#include "application/dashboard/DashboardPriorityEvidenceModel.h"
#include "application/dashboard/DashboardProgressModel.h"
#include "application/dashboard/DashboardStreakModel.h"
#include "application/dashboard/DashboardStyleModel.h"
#include "application/presentation/UXPresentationState.h"
#include "domain/help/HelpTooltipContent.h"
#include "support/Json.h"

#include <optional>

namespace oxa {

// The help tooltips of the dashboard home page; each is none when the help catalogue has no
// such topic. The progress card carries its own (DashboardProgressModel::helpContent).
struct DashboardHomeHelpContent {
    std::optional<HelpTooltipContent> priorityEvidence; // "dashboard-priority-evidence"
    std::optional<HelpTooltipContent> priorityProof;    // "dashboard-proof-panel"
    std::optional<HelpTooltipContent> otherActiveLeaks; // "dashboard-other-leaks"
    std::optional<HelpTooltipContent> style;            // "dashboard-style-summary"
    std::optional<HelpTooltipContent> streak;           // "dashboard-training-streak"

    friend bool operator==(const DashboardHomeHelpContent&, const DashboardHomeHelpContent&) = default;
};

// Each present tooltip in its view form (with its topic, for "Learn more"); absent ones left out.
void to_json(Json& json, const DashboardHomeHelpContent& help);

// The one ready-to-show value of the dashboard home page, built anew for every render. Each
// slot carries its populated model or the content of a forming, empty, loading or error state.
struct DashboardHomeModel {
    DashboardHeaderSlotModel header;
    UXPresentationState<DashboardPriorityEvidenceModel> priorityEvidence;
    UXPresentationState<DashboardAcademyCardModel> academy;
    UXPresentationState<DashboardPlayCardModel> play;
    UXPresentationState<DashboardProgressModel> progress;
    UXPresentationState<DashboardStyleModel> style;
    UXPresentationState<DashboardStreakModel> streak;
    UXPresentationState<DashboardLeakListModel> otherActiveLeaks;
    UXPresentationState<DashboardFooterModel> footer;
    DashboardHomeHelpContent help;

    friend bool operator==(const DashboardHomeModel&, const DashboardHomeModel&) = default;
};

// Every field under its own name.
void to_json(Json& json, const DashboardHomeModel& model);

} // namespace oxa
