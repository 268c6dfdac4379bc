#pragma once

#include "application/leakdeepdive/LeakProgressSummary.h"
#include "application/leakdeepdive/LeakWorkflowState.h"
#include "domain/help/HelpTooltipContent.h"
#include "domain/leak/Leak.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>

namespace oxa {

// One row of the dashboard's ranked list of other active leaks.
struct DashboardLeakRowModel {
    Uuid id; // the stored leak's id, so a redrawn list keeps each row's identity
    Leak leak;
    int64_t rank = 0; // place in the dashboard's priority order, from 1
    std::string title;
    std::string categoryLabel;
    std::string sampleText;
    std::optional<HelpTooltipContent> helpContent;
    std::string metricValueText;
    double metricProgress = 0;
    LeakWorkflowState workflow;
    std::optional<LeakProgressSummary> progress;

    friend bool operator==(const DashboardLeakRowModel&, const DashboardLeakRowModel&) = default;
};

// Every field under its own name; "helpContent" in its view form; optional fields only when present.
void to_json(Json& json, const DashboardLeakRowModel& model);

} // namespace oxa
