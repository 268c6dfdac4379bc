#include "application/dashboard/DashboardStreakModel.h"

#include "support/JsonFields.h"

namespace oxa {

std::string_view rawValue(DashboardStreakDayState state) {
    return state == DashboardStreakDayState::complete ? "complete" : "pending";
}

// Written as its raw value; screen models are never read back.
void to_json(Json& json, const DashboardStreakDayState& state) { json = std::string(rawValue(state)); }

OXA_JSON_ENCODER(DashboardStreakModel, title, dayCount, states, dayLabels, encouragement, detail)

} // namespace oxa
