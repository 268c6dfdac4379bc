#include "application/dashboard/DashboardPlayCardModel.h"

namespace oxa {

void to_json(Json& json, const DashboardPlayPersonaModel& model) {
    json = Json::object();
    json["id"] = std::string(model.id());
    json["persona"] = model.persona;
    json["title"] = model.title;
    json["subtitle"] = model.subtitle;
}

void to_json(Json& json, const DashboardPlayFocusModel& model) {
    json = Json::object();
    json["leakID"] = model.leakID;
    json["displayName"] = model.displayName;
    json["priorityDisplayName"] = model.priorityDisplayName;
    json["persona"] = model.persona;
    json["isTopPriority"] = model.isTopPriority;
}

void to_json(Json& json, const DashboardPlayCardModel& model) {
    json = Json::object();
    json["title"] = model.title;
    json["body"] = model.body;
    json["personas"] = json::encode(model.personas);
    json::putOptional(json, "focus", model.focus);
}

} // namespace oxa
