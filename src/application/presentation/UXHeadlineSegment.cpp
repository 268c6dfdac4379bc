#include "application/presentation/UXHeadlineSegment.h"

namespace oxa {

void to_json(Json& json, const UXHeadlineSegment& segment) {
    json = Json::object();
    json["id"] = segment.id;
    json["text"] = segment.text;
    json["tone"] = segment.tone;
}

} // namespace oxa
