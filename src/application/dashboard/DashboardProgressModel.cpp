#include "application/dashboard/DashboardProgressModel.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<DashboardProgressTone, 5> toneTable{{
    {DashboardProgressTone::positive, "positive"},
    {DashboardProgressTone::warning, "warning"},
    {DashboardProgressTone::negative, "negative"},
    {DashboardProgressTone::information, "information"},
    {DashboardProgressTone::neutral, "neutral"},
}};
} // namespace

std::string_view rawValue(DashboardProgressTone tone) { return raw::valueOf(toneTable, tone); }
void to_json(Json& json, const DashboardProgressTone& tone) { json = std::string(rawValue(tone)); }

void to_json(Json& json, const DashboardProgressStatModel& model) {
    json = Json::object();
    json["id"] = model.id;
    json["label"] = model.label;
    json["valueText"] = model.valueText;
    json["tone"] = model.tone;
}

void to_json(Json& json, const DashboardProgressModel& model) {
    json = Json::object();
    json["title"] = model.title;
    json["headline"] = model.headline;
    json["body"] = model.body;
    json["tone"] = model.tone;
    json["stats"] = json::encode(model.stats);
    if (model.helpContent) json["helpContent"] = viewJson(*model.helpContent);
}

} // namespace oxa
