/*
 * Writes the greeting markers to JSON and reads them back under the same two keys.
 */
#include "infrastructure/coach/OxaGreetingPersisting.h"

namespace oxa {

void to_json(Json& json, const OxaGreetingMarkers& markers) {
    // Starts as an object, so markers with nothing set do not encode as null.
    json = Json::object();
    json::putOptional(json, "lastGreetingDay", markers.lastGreetingDay);
    json::putOptional(json, "lastActiveDay", markers.lastActiveDay);
}

void from_json(const Json& json, OxaGreetingMarkers& markers) {
    markers.lastGreetingDay = json::optional<std::string>(json, "lastGreetingDay");
    markers.lastActiveDay = json::optional<std::string>(json, "lastActiveDay");
}

} // namespace oxa
