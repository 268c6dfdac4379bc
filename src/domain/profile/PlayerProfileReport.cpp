#include "domain/profile/PlayerProfileReport.h"

namespace oxa {

void to_json(Json& json, const PlayerProfileChange& value) {
    json = Json::object();
    json["id"] = value.id;
    json["title"] = value.title;
    json["detail"] = value.detail;
    json["deltaText"] = value.deltaText;
    json["tone"] = value.tone;
}

void from_json(const Json& json, PlayerProfileChange& value) {
    value.id = json::required<std::string>(json, "id");
    value.title = json::required<std::string>(json, "title");
    value.detail = json::required<std::string>(json, "detail");
    value.deltaText = json::required<std::string>(json, "deltaText");
    value.tone = json::required<PlayerProfileTone>(json, "tone");
}

} // namespace oxa
