/*
 * Writes tooltip content in two JSON forms, of which only the one for views can carry the topic.
 */
#include "domain/help/HelpTooltipContent.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(HelpTooltipContent, overview)

Json viewJson(const HelpTooltipContent& content) {
    Json json = Json::object();
    json["overview"] = content.overview;
    json::putOptional(json, "topicID", content.topicID);
    return json;
}

} // namespace oxa
