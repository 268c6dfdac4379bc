#include "application/dashboard/DashboardLeakRowModel.h"

namespace oxa {

void to_json(Json& json, const DashboardLeakRowModel& model) {
    json = Json::object();
    json["id"] = model.id;
    json["leak"] = model.leak;
    json["rank"] = model.rank;
    json["title"] = model.title;
    json["categoryLabel"] = model.categoryLabel;
    json["sampleText"] = model.sampleText;
    if (model.helpContent) json["helpContent"] = viewJson(*model.helpContent);
    json["metricValueText"] = model.metricValueText;
    json["metricProgress"] = model.metricProgress;
    json["workflow"] = model.workflow;
    json::putOptional(json, "progress", model.progress);
}

} // namespace oxa
