#include "application/leakdeepdive/LeakWorkflowState.h"

namespace oxa {

void to_json(Json& json, const LeakWorkflowState& state) {
    json = Json::object();
    json["displayStatus"] = std::string(rawValue(state.displayStatus));
    json["primaryAction"] = state.primaryAction;
    json["primaryActionEnabled"] = state.primaryActionEnabled;
    json::putOptional(json, "detailText", state.detailText);
    json::putOptional(json, "remainingRetestSample", state.remainingRetestSample);
}

} // namespace oxa
