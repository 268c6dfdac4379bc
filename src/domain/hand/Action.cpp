#include "domain/hand/Action.h"

#include "domain/hand/LenientNumberDecoding.h"

#include <limits>

namespace oxa {

void to_json(Json& json, const Action& action) {
    json = Json::object();
    json["seat"] = action.seat;
    json["type"] = rawValue(action.type);
    json::putOptional(json, "amount", action.amount);
}

void from_json(const Json& json, Action& action) {
    json::requireObject(json);
    const int64_t seat = decodeLenientInt(json, "seat");
    if (seat < std::numeric_limits<int>::min() || seat > std::numeric_limits<int>::max())
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "seat", "Number does not fit the field.");
    action.seat = static_cast<int>(seat);
    action.type = json::required<ActionType>(json, "type");
    action.amount = decodeLenientDoubleIfPresent(json, "amount");
}

} // namespace oxa
