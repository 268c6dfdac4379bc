#pragma once

#include "support/Json.h"

#include <string>

namespace oxa {

// The JSON writer of everything the application sends to its service: compact, keys in
// declaration order, dates as ISO 8601 text with milliseconds in UTC
// ("2024-05-01T12:34:56.789Z"), "/" written as "\/", non-finite numbers refused with
// JsonEncodingError. It keeps no state, so each caller may hold its own.
class ServiceJSONEncoder {
public:
    template <class T>
    std::string encode(const T& value) const {
        // Dates turn into text while the value becomes a document, so the strategy must be in
        // force for the conversion itself, not only for the serialisation.
        Json document;
        {
            ScopedDateEncoding dates(DateEncodingStrategy::iso8601);
            document = json::encode(value);
        }
        return serialize(document);
    }

    // A document that is already built (its dates already in their final form).
    std::string encode(const Json& document) const { return serialize(document); }

private:
    static std::string serialize(const Json& document);
};

// A new encoder for one caller.
ServiceJSONEncoder makeServiceJSONEncoder();

} // namespace oxa
