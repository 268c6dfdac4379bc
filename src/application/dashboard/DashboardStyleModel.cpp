/*
 * Writes the dashboard's style card to JSON from its two texts.
 */
#include "application/dashboard/DashboardStyleModel.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(DashboardStyleModel, title, detail)

} // namespace oxa
