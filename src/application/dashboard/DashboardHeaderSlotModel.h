#pragma once

#include "application/dashboard/GameFormatScopePickerModel.h"
#include "support/Json.h"

#include <string>

namespace oxa {

// The dashboard header: its title and the game-format control.
struct DashboardHeaderSlotModel {
    std::string title;
    GameFormatScopePickerModel scopePicker;

    friend bool operator==(const DashboardHeaderSlotModel&, const DashboardHeaderSlotModel&) = default;
};

// "title", "scopePicker".
void to_json(Json& json, const DashboardHeaderSlotModel& model);

} // namespace oxa
