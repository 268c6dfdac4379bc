#pragma once

#include "domain/hand/ActionType.h"
#include "support/Json.h"

#include <optional>

namespace oxa {

// The last action at a live table. Its JSON reads seat and amount leniently (numbers or numeric
// text). Deliberately without equality.
struct Action {
    int seat = 0;
    ActionType type = ActionType::unknown;
    std::optional<double> amount;
};

void to_json(Json& json, const Action& action);
void from_json(const Json& json, Action& action);

} // namespace oxa
