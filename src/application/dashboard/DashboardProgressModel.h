#pragma once

#include "domain/help/HelpTooltipContent.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The emphasis of the progress card and of each of its counts.
enum class DashboardProgressTone { positive, warning, negative, information, neutral };

std::string_view rawValue(DashboardProgressTone tone);
void to_json(Json& json, const DashboardProgressTone& tone);

// One count of the progress card: how many leaks have one verdict.
struct DashboardProgressStatModel {
    std::string id;    // the verdict's stored value
    std::string label; // the verdict in words
    std::string valueText;
    DashboardProgressTone tone = DashboardProgressTone::neutral;

    friend bool operator==(const DashboardProgressStatModel&, const DashboardProgressStatModel&) = default;
};

void to_json(Json& json, const DashboardProgressStatModel& model);

// The dashboard's progress card: one headlined leak, its sentence, and the counts per verdict.
struct DashboardProgressModel {
    std::string title;
    std::string headline;
    std::string body; // sentences joined with single spaces
    DashboardProgressTone tone = DashboardProgressTone::neutral;
    std::vector<DashboardProgressStatModel> stats;
    std::optional<HelpTooltipContent> helpContent; // set by the home composer, never by the presenter

    friend bool operator==(const DashboardProgressModel&, const DashboardProgressModel&) = default;
};

// Every field under its own name; "helpContent" in its view form and only when present.
void to_json(Json& json, const DashboardProgressModel& model);

} // namespace oxa
