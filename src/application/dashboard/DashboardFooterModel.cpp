/*
 * Encodes the footer model as JSON from its single text field.
 */
#include "application/dashboard/DashboardFooterModel.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(DashboardFooterModel, lastImportText)

} // namespace oxa
