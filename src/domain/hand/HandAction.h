#pragma once

#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"
#include "domain/hand/Position.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <optional>
#include <string>

namespace oxa {

// One action of a parsed hand, identified by `id`. For a raise `amount` is the total raised to
// on the street; for every other type it is what the action adds. Its JSON is read strictly.
struct HandAction {
    Uuid id;
    Street street = Street::unknown;
    std::string playerName;
    Position position = Position::unknown;
    ActionType type = ActionType::unknown;
    std::optional<double> amount;
    bool isAllIn = false;
    bool isHero = false;

    // `call` stays `call` even all in; otherwise an all-in flag or type reports `allIn`.
    ActionType effectiveType() const {
        if (type == ActionType::call) return ActionType::call;
        if (isAllInAction()) return ActionType::allIn;
        return type;
    }
    bool isAllInAction() const { return type == ActionType::allIn || isAllIn; }

    friend bool operator==(const HandAction&, const HandAction&) = default;
};

void to_json(Json& json, const HandAction& action);
void from_json(const Json& json, HandAction& action);

} // namespace oxa
