#include "application/dashboard/DashboardFooterModel.h"

namespace oxa {

void to_json(Json& json, const DashboardFooterModel& model) {
    json = Json::object();
    json::putOptional(json, "lastImportText", model.lastImportText);
}

} // namespace oxa
