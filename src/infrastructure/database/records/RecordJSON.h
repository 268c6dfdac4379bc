#pragma once

// The JSON held in database columns: compact, absent optionals left out, dates as numbers of
// seconds since 2001-01-01 whatever date form the calling thread has chosen for other output,
// non-finite numbers refused.

#include "support/Json.h"

#include <string>
#include <string_view>

namespace oxa::record_json {

// Throws JsonEncodingError (non-finite number) or Json::type_error (text that is not UTF-8).
template <class T>
std::string encode(const T& value) {
    Json document;
    {
        ScopedDateEncoding dates(DateEncodingStrategy::secondsSinceReferenceDate);
        document = json::encode(value);
    }
    return json::dump(document);
}

// As `encode`, but text that is not UTF-8 is written with each bad byte sequence replaced by
// U+FFFD instead of failing. Throws JsonEncodingError (non-finite number).
template <class T>
std::string encodeReplacingInvalidUTF8(const T& value) {
    Json document;
    {
        ScopedDateEncoding dates(DateEncodingStrategy::secondsSinceReferenceDate);
        document = json::encode(value);
    }
    return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Throws JsonDecodingError, or the value's own decoding errors.
template <class T>
T decode(std::string_view text) {
    return json::decode<T>(json::parse(text));
}

} // namespace oxa::record_json
