#pragma once

#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// Whether the player finished a lesson or a drill on one day.
enum class DashboardStreakDayState { complete, pending };

std::string_view rawValue(DashboardStreakDayState state);
void to_json(Json& json, const DashboardStreakDayState& state);

// The learning-streak card: the current run of active days and the last seven days as dots.
struct DashboardStreakModel {
    std::string title;                           // always "Learning streak"
    int64_t dayCount = 0;                        // 0 to 7
    std::vector<DashboardStreakDayState> states; // six days ago first, today last
    std::vector<std::string> dayLabels;          // the same seven days' weekday labels
    std::string encouragement;
    std::optional<std::string> detail;

    friend bool operator==(const DashboardStreakModel&, const DashboardStreakModel&) = default;
};

// Every field under its own name; "detail" only when present.
void to_json(Json& json, const DashboardStreakModel& model);

} // namespace oxa
