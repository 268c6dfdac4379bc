/*
 * Encodes the practice card, its opponent entries and its focus as JSON; an entry's id is computed
 * from its persona.
 */
#include "application/dashboard/DashboardPlayCardModel.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(DashboardPlayPersonaModel, persona, title, subtitle, id)

OXA_JSON_ENCODER(DashboardPlayFocusModel, leakID, displayName, priorityDisplayName, persona, isTopPriority)
OXA_JSON_ENCODER(DashboardPlayCardModel, title, body, personas, focus)

} // namespace oxa
