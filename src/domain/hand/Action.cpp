#include "domain/hand/Action.h"

#include "domain/hand/LenientNumberDecoding.h"
#include "support/JsonFields.h"

#include <limits>

namespace oxa {

OXA_JSON_ENCODER(Action, seat, type, amount)

// Live-table numbers and labels are read leniently, so the decoder is written by hand.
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
