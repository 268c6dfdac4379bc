/*
 * Stores the microphone selection as a JSON object and reads it back, refusing JSON that is not an
 * object.
 */
#include "application/coach/voice/OxaMicrophoneSelection.h"

namespace oxa {

void to_json(Json& json, const OxaMicrophoneSelection& selection) {
    json = Json::object();
    json::putOptional(json, "deviceUID", selection.deviceUID);
}

void from_json(const Json& json, OxaMicrophoneSelection& selection) {
    json::requireObject(json);
    selection.deviceUID = json::optional<std::string>(json, "deviceUID");
}

} // namespace oxa
