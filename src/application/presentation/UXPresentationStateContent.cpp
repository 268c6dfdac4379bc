#include "application/presentation/UXPresentationStateContent.h"

namespace oxa {

void to_json(Json& json, const UXPresentationStateContent& content) {
    json = Json::object();
    json::putOptional(json, "icon", content.icon);
    json["title"] = content.title;
    json::putOptional(json, "message", content.message);
}

} // namespace oxa
