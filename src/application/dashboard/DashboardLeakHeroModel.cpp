/*
 * Writes the hero card as JSON, field by field.
 */
#include "application/dashboard/DashboardLeakHeroModel.h"

#include "support/JsonFields.h"

namespace oxa {

// The names must match the struct's members; a member added there needs an entry here to be
// written.
OXA_JSON_ENCODER(DashboardLeakHeroModel, id, leak, priorityBadgeText, displayName, categoryLabel, sampleText,
                 summaryText, frequencyPercentText, frequencyBasisText, targetPercentText, frequencyProgress,
                 targetProgress, currentLabel, targetLabel, evidenceTitle, evidenceContext, workflow, bridgeLine,
                 progress)

} // namespace oxa
