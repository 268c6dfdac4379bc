#include "application/leakdeepdive/LeakWorkflowState.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_FIELDS(LeakWorkflowState, primaryAction, primaryActionEnabled, detailText, remainingRetestSample)

// The display status has no JSON form of its own; the views get its raw value.
void to_json(Json& json, const LeakWorkflowState& state) {
    json::encodeFields(json, state);
    json["displayStatus"] = std::string(rawValue(state.displayStatus));
}

} // namespace oxa
