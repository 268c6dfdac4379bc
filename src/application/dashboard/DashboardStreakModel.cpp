#include "application/dashboard/DashboardStreakModel.h"

namespace oxa {

std::string_view rawValue(DashboardStreakDayState state) {
    return state == DashboardStreakDayState::complete ? "complete" : "pending";
}

void to_json(Json& json, const DashboardStreakDayState& state) { json = std::string(rawValue(state)); }

void to_json(Json& json, const DashboardStreakModel& model) {
    json = Json::object();
    json["title"] = model.title;
    json["dayCount"] = model.dayCount;
    json["states"] = json::encode(model.states);
    json["dayLabels"] = model.dayLabels;
    json["encouragement"] = model.encouragement;
    json::putOptional(json, "detail", model.detail);
}

} // namespace oxa
