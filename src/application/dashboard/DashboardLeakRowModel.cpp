#include "application/dashboard/DashboardLeakRowModel.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_FIELDS(DashboardLeakRowModel, id, leak, rank, title, categoryLabel, sampleText, metricValueText,
                metricProgress, workflow, progress)

// The help content travels in its view form, with the topic the views link to.
void to_json(Json& json, const DashboardLeakRowModel& model) {
    json::encodeFields(json, model);
    if (model.helpContent) json["helpContent"] = viewJson(*model.helpContent);
}

} // namespace oxa
