#pragma once

#include "application/leakdeepdive/LeakProgressSummary.h"
#include "application/leakdeepdive/LeakWorkflowState.h"
#include "domain/leak/Leak.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <optional>
#include <string>

namespace oxa {

// The hero card of the dashboard's priority leak. Every text is final and every progress
// value already clamped to 0...1; the screen computes nothing.
struct DashboardLeakHeroModel {
    Uuid id; // the stored leak's id, the card's identity
    Leak leak;
    std::string priorityBadgeText;
    std::string displayName;
    std::string categoryLabel;
    std::string sampleText;
    std::string summaryText;
    std::string frequencyPercentText;
    std::optional<std::string> frequencyBasisText;
    std::string targetPercentText;
    double frequencyProgress = 0;
    double targetProgress = 0;
    std::string currentLabel;
    std::string targetLabel;
    std::optional<std::string> evidenceTitle;
    std::optional<std::string> evidenceContext;
    LeakWorkflowState workflow;
    std::optional<std::string> bridgeLine;
    std::optional<LeakProgressSummary> progress;

    friend bool operator==(const DashboardLeakHeroModel&, const DashboardLeakHeroModel&) = default;
};

// Every field under its own name, the leak as its stored JSON; optional fields only when present.
void to_json(Json& json, const DashboardLeakHeroModel& model);

} // namespace oxa
