#pragma once

#include "support/Json.h"
#include "support/ScopedDateDecoding.h"

#include <string_view>

namespace oxa {

// The JSON reader of everything the application receives from its service: keys exactly as
// each type declares them, dates read by the service's rule (ISO 8601 with or without
// fraction, a plain day, or a date-time without zone taken as UTC; anything else, a number
// included, fails with "Invalid date: " and the text). It keeps no state.
class ServiceJSONDecoder {
public:
    // Reads a whole body as T; throws JsonDecodingError when it is not JSON or not a T.
    template <class T>
    T decode(std::string_view body) const {
        const Json document = json::parse(body);
        ScopedDateDecoding dates(DateDecodingStrategy::serviceText);
        return json::decode<T>(document);
    }
};

// A new decoder for one caller.
inline ServiceJSONDecoder makeServiceJSONDecoder() { return ServiceJSONDecoder{}; }

} // namespace oxa
