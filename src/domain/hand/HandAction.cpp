#include "domain/hand/HandAction.h"

namespace oxa {

void to_json(Json& json, const HandAction& action) {
    json = Json::object();
    json["id"] = action.id.string();
    json["street"] = rawValue(action.street);
    json["playerName"] = action.playerName;
    json["position"] = rawValue(action.position);
    json["type"] = rawValue(action.type);
    json::putOptional(json, "amount", action.amount);
    json["isAllIn"] = action.isAllIn;
    json["isHero"] = action.isHero;
}

void from_json(const Json& json, HandAction& action) {
    json::requireObject(json);
    action.id = json::required<Uuid>(json, "id");
    action.street = json::required<Street>(json, "street");
    action.playerName = json::required<std::string>(json, "playerName");
    action.position = json::required<Position>(json, "position");
    action.type = json::required<ActionType>(json, "type");
    // Unlike the live-table action, a stored amount must be a JSON number.
    action.amount = json::optional<double>(json, "amount");
    action.isAllIn = json::required<bool>(json, "isAllIn");
    action.isHero = json::required<bool>(json, "isHero");
}

} // namespace oxa
