#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// The kind of a betting action. Reading JSON is forgiving (case variants and listed synonyms
// such as "all in" or "post_big_blind"; any other word is `unknown`); exact construction from a
// raw value accepts only the raw values.
enum class ActionType { fold, check, call, bet, raise, allIn, postSmallBlind, postBigBlind, postAnte, unknown };

std::string_view rawValue(ActionType type);
std::optional<ActionType> actionTypeFromRaw(std::string_view raw);
// "FOLD", "CHECK", "CALL", "BET", "RAISE", "ALL-IN", "POST SB", "POST BB", "POST ANTE", "?".
std::string_view displayLabel(ActionType type);
// A bet, a raise or an all-in: the actions that put the others to a decision.
constexpr bool isAggressive(ActionType type) {
    return type == ActionType::bet || type == ActionType::raise || type == ActionType::allIn;
}

void to_json(Json& json, ActionType type);
void from_json(const Json& json, ActionType& type);

} // namespace oxa
