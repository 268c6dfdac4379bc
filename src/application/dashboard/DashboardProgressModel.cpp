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
OXA_RAW_VALUE_ENCODER(DashboardProgressTone)

OXA_JSON_ENCODER(DashboardProgressStatModel, id, label, valueText, tone)

// The help content travels in its view form, with the topic the views link to.
OXA_JSON_VIEW_FORMS(DashboardProgressModel)
OXA_JSON_ENCODER(DashboardProgressModel, title, headline, body, tone, stats, helpContent)

} // namespace oxa
