#include "application/dashboard/GameFormatScopePickerModel.h"

namespace oxa {

void to_json(Json& json, const GameFormatScopePickerModel& model) {
    json = Json::object();
    json["availableGameFormats"] = json::encode(model.availableGameFormats);
    json["selectedGameFormat"] = json::encode(model.selectedGameFormat);
}

} // namespace oxa
