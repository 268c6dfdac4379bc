#include "application/dashboard/DashboardHomeModel.h"

#include "support/JsonFields.h"

namespace oxa {

// Every tooltip travels in its view form, with the topic the views link to.
OXA_JSON_VIEW_FORMS(DashboardHomeHelpContent)
OXA_JSON_ENCODER(DashboardHomeHelpContent, priorityEvidence, priorityProof, otherActiveLeaks, style, streak)

OXA_JSON_ENCODER(DashboardHomeModel, header, priorityEvidence, academy, play, progress, style, streak, otherActiveLeaks,
                 footer, help)

} // namespace oxa
