#include "application/dashboard/DashboardLeakListModel.h"

namespace oxa {

void to_json(Json& json, const DashboardLeakListModel& model) {
    json = Json::object();
    json["rows"] = json::encode(model.rows);
    json["totalCount"] = model.totalCount;
}

} // namespace oxa
