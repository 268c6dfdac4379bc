/*
 * Gives the streak card its JSON form, with each day's state written as the text "complete" or
 * "pending".
 */
#include "application/dashboard/DashboardStreakModel.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

std::string_view rawValue(DashboardStreakDayState state) {
    return state == DashboardStreakDayState::complete ? "complete" : "pending";
}

OXA_RAW_VALUE_ENCODER(DashboardStreakDayState)

OXA_JSON_ENCODER(DashboardStreakModel, title, dayCount, states, dayLabels, encouragement, detail)

} // namespace oxa
