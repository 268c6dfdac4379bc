#include "application/dashboard/DashboardLeakRowModel.h"

#include "support/JsonFields.h"

namespace oxa {

// The help content travels in its view form, with the topic the views link to.
OXA_JSON_VIEW_FORMS(DashboardLeakRowModel)
OXA_JSON_ENCODER(DashboardLeakRowModel, id, leak, rank, title, categoryLabel, sampleText, metricValueText,
                 metricProgress, workflow, progress, helpContent)

} // namespace oxa
