#include "application/dashboard/DashboardHeaderSlotModel.h"

namespace oxa {

void to_json(Json& json, const DashboardHeaderSlotModel& model) {
    json = Json::object();
    json["title"] = model.title;
    json["scopePicker"] = model.scopePicker;
}

} // namespace oxa
