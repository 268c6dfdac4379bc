#pragma once

#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// A conditional hint: it applies when each condition it names holds.
struct LeakDrillHintRule {
    std::optional<bool> facingPressure;        // whether the decision faces villain pressure
    std::optional<ActionType> correctAction;  // must be among the question's correct actions
    std::string hint;
    // The wetness of the board at the decision, by its raw value ("dry", "neutral", "wet"): a
    // hint that speaks of a texture is shown only on boards of that texture.
    std::optional<std::string> boardWetness;
    // When present, the question's good answers must be exactly these plays, in any order: an
    // answer with two plays has a hint that names both.
    std::optional<std::vector<ActionType>> plays;
};

void to_json(Json& json, const LeakDrillHintRule& rule);
void from_json(const Json& json, LeakDrillHintRule& rule);

// How drills of one leak are built, graded and hinted. Absent and empty lists differ.
struct LeakDrillConfig {
    ActionType mistakeAction = ActionType::unknown;
    std::optional<Street> mistakeStreet;
    std::optional<std::vector<ActionType>> correctActions;
    std::optional<std::string> policyId;
    std::optional<std::string> hint;
    std::optional<std::vector<LeakDrillHintRule>> hintRules; // tried in order before `hint`
};

// Actions and streets by their exact raw values.
void to_json(Json& json, const LeakDrillConfig& config);
void from_json(const Json& json, LeakDrillConfig& config);

} // namespace oxa
