#include "application/dashboard/DashboardProgressModel.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<DashboardProgressTone, 5> dashboardProgressModelToneTable{{
    {DashboardProgressTone::positive, "positive"},
    {DashboardProgressTone::warning, "warning"},
    {DashboardProgressTone::negative, "negative"},
    {DashboardProgressTone::information, "information"},
    {DashboardProgressTone::neutral, "neutral"},
}};
} // namespace

std::string_view rawValue(DashboardProgressTone tone) { return raw::valueOf(dashboardProgressModelToneTable, tone); }
// Written as its raw value; screen models are never read back.
void to_json(Json& json, const DashboardProgressTone& tone) { json = std::string(rawValue(tone)); }

OXA_JSON_ENCODER(DashboardProgressStatModel, id, label, valueText, tone)

OXA_JSON_FIELDS(DashboardProgressModel, title, headline, body, tone, stats)

// The help content travels in its view form, with the topic the views link to.
void to_json(Json& json, const DashboardProgressModel& model) {
    json::encodeFields(json, model);
    if (model.helpContent) json["helpContent"] = viewJson(*model.helpContent);
}

} // namespace oxa
