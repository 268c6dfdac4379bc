#pragma once

#include "application/dashboard/DashboardPlayFocusModel.h"
#include "application/dashboard/DashboardPlayPersonaModel.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The dashboard's practice card: play a hand against one of the three bots, optionally aimed
// at the player's top trainable leak.
struct DashboardPlayCardModel {
    std::string title;                               // "Practice a hand"
    std::string body;                                // "Choose an opponent and practice a hand one-on-one."
    std::vector<DashboardPlayPersonaModel> personas; // calling station, rock, maniac
    std::optional<DashboardPlayFocusModel> focus;

    friend bool operator==(const DashboardPlayCardModel&, const DashboardPlayCardModel&) = default;
};

// "focus" is left out when absent.
void to_json(Json& json, const DashboardPlayCardModel& model);

} // namespace oxa
