#include "application/dashboard/DashboardStyleModel.h"

namespace oxa {

void to_json(Json& json, const DashboardStyleModel& model) {
    json = Json::object();
    json["title"] = model.title;
    json["detail"] = model.detail;
}

} // namespace oxa
