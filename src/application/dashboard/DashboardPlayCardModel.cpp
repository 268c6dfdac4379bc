#include "application/dashboard/DashboardPlayCardModel.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_FIELDS(DashboardPlayPersonaModel, persona, title, subtitle)

// The views also get the persona's id.
void to_json(Json& json, const DashboardPlayPersonaModel& model) {
    json::encodeFields(json, model);
    json["id"] = std::string(model.id());
}

OXA_JSON_ENCODER(DashboardPlayFocusModel, leakID, displayName, priorityDisplayName, persona, isTopPriority)
OXA_JSON_ENCODER(DashboardPlayCardModel, title, body, personas, focus)

} // namespace oxa
