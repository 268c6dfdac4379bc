/*
 * Writes the leak list as JSON, rows with their total.
 */
#include "application/dashboard/DashboardLeakListModel.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(DashboardLeakListModel, rows, totalCount)

} // namespace oxa
