#pragma once

#include "domain/hand/GameFormat.h"
#include "support/Json.h"

#include <vector>

namespace oxa {

// What the game-format control of the dashboard and profile headers shows.
struct GameFormatScopePickerModel {
    std::vector<GameFormat> availableGameFormats; // the formats offered
    GameFormat selectedGameFormat = GameFormat::cash;

    friend bool operator==(const GameFormatScopePickerModel&, const GameFormatScopePickerModel&) = default;
};

// Part of the header screen models: "availableGameFormats", "selectedGameFormat".
void to_json(Json& json, const GameFormatScopePickerModel& model);

} // namespace oxa
