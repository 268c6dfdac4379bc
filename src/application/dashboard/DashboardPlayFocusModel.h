#pragma once

#include "application/practice/PlayPersona.h"
#include "support/Json.h"

#include <string>

namespace oxa {

// The leak the practice card suggests training, and the opponent for it.
struct DashboardPlayFocusModel {
    std::string leakID;
    std::string displayName;
    std::string priorityDisplayName; // the player's top leak, which may be another leak
    PlayPersona persona = PlayPersona::callingStation;
    bool isTopPriority = false;

    friend bool operator==(const DashboardPlayFocusModel&, const DashboardPlayFocusModel&) = default;
};

void to_json(Json& json, const DashboardPlayFocusModel& model);

} // namespace oxa
