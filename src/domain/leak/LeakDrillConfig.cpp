#include "domain/leak/LeakDrillConfig.h"

#include "domain/leak/StrictHandVocabulary.h"

namespace oxa {

void to_json(Json& json, const LeakDrillHintRule& rule) {
    json = Json::object();
    json::putOptional(json, "facingPressure", rule.facingPressure);
    if (rule.correctAction) json["correctAction"] = std::string(rawValue(*rule.correctAction));
    json["hint"] = rule.hint;
}

void from_json(const Json& json, LeakDrillHintRule& rule) {
    rule.facingPressure = json::optional<bool>(json, "facingPressure");
    rule.correctAction = strict::optionalActionType(json, "correctAction");
    rule.hint = json::required<std::string>(json, "hint");
}

void to_json(Json& json, const LeakDrillConfig& config) {
    json = Json::object();
    json["mistakeAction"] = std::string(rawValue(config.mistakeAction));
    if (config.mistakeStreet) json["mistakeStreet"] = std::string(rawValue(*config.mistakeStreet));
    if (config.correctActions) {
        Json actions = Json::array();
        for (ActionType action : *config.correctActions) actions.push_back(std::string(rawValue(action)));
        json["correctActions"] = std::move(actions);
    }
    json::putOptional(json, "policyId", config.policyId);
    json::putOptional(json, "hint", config.hint);
    json::putOptional(json, "hintRules", config.hintRules);
}

void from_json(const Json& json, LeakDrillConfig& config) {
    config.mistakeAction = strict::requiredActionType(json, "mistakeAction");
    config.mistakeStreet = strict::optionalStreet(json, "mistakeStreet");
    config.correctActions = strict::optionalActionTypes(json, "correctActions");
    config.policyId = json::optional<std::string>(json, "policyId");
    config.hint = json::optional<std::string>(json, "hint");
    config.hintRules = json::optional<std::vector<LeakDrillHintRule>>(json, "hintRules");
}

} // namespace oxa
