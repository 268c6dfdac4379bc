#include "domain/help/HelpTooltipContent.h"

namespace oxa {

void to_json(Json& json, const HelpTooltipContent& content) {
    json = Json::object();
    json["overview"] = content.overview;
}

void from_json(const Json& json, HelpTooltipContent& content) {
    json::requireObject(json);
    content.overview = json::required<std::string>(json, "overview");
    content.topicID.reset();
}

Json viewJson(const HelpTooltipContent& content) {
    Json json = Json::object();
    json["overview"] = content.overview;
    json::putOptional(json, "topicID", content.topicID);
    return json;
}

} // namespace oxa
