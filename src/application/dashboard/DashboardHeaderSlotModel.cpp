/*
 * Encodes the header model as JSON: title and format picker.
 */
#include "application/dashboard/DashboardHeaderSlotModel.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(DashboardHeaderSlotModel, title, scopePicker)

} // namespace oxa
