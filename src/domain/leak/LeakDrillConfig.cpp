#include "domain/leak/LeakDrillConfig.h"

#include "domain/leak/StrictHandVocabulary.h"
#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(LeakDrillHintRule, facingPressure, correctAction, hint, boardWetness, plays)

// Hand vocabularies are read strictly, so the decoder is written by hand.
void from_json(const Json& json, LeakDrillHintRule& rule) {
    rule.facingPressure = json::optional<bool>(json, "facingPressure");
    rule.correctAction = strict::optionalActionType(json, "correctAction");
    rule.hint = json::required<std::string>(json, "hint");
    rule.boardWetness = json::optional<std::string>(json, "boardWetness");
    rule.plays = strict::optionalActionTypes(json, "plays");
}

OXA_JSON_ENCODER(LeakDrillConfig, mistakeAction, mistakeStreet, correctActions, policyId, hint, hintRules)

// Hand vocabularies are read strictly, so the decoder is written by hand.
void from_json(const Json& json, LeakDrillConfig& config) {
    config.mistakeAction = strict::requiredActionType(json, "mistakeAction");
    config.mistakeStreet = strict::optionalStreet(json, "mistakeStreet");
    config.correctActions = strict::optionalActionTypes(json, "correctActions");
    config.policyId = json::optional<std::string>(json, "policyId");
    config.hint = json::optional<std::string>(json, "hint");
    config.hintRules = json::optional<std::vector<LeakDrillHintRule>>(json, "hintRules");
}

} // namespace oxa
