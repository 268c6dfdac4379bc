#pragma once

#include "support/Date.h"
#include "support/Json.h"
#include "support/ScopedDateDecoding.h"

#include <cstdint>
#include <string>
#include <string_view>

// How every coach contract value becomes JSON and back: objects with their keys sorted, no
// whitespace, "/" written as itself, absent optional fields left out; date-times written as
// RFC 3339 in UTC with three fraction digits ("2024-05-01T12:34:56.789Z") and read with or
// without a fraction, with "Z" or an offset. A plain date is refused with "Not an RFC 3339
// date-time: " and the text. Encoding and decoding hold no state between calls and may run on
// any thread.
namespace oxa::OxaContractCoding {

// The value's JSON bytes. Throws JsonEncodingError (a non-finite number, a text that is not
// UTF-8).
template <class T>
std::string encode(const T& value) {
    ScopedDateEncoding dates(DateEncodingStrategy::iso8601);
    return json::dump(Json(value));
}

// The value read from JSON bytes. Throws JsonDecodingError; nothing partial is returned.
template <class T>
T decode(std::string_view bytes) {
    ScopedDateDecoding dates(DateDecodingStrategy::rfc3339Text);
    return json::decode<T>(json::parse(bytes));
}

// ceil(n / 4) for the n bytes of the value's encoding: what callers budget a message by.
int64_t estimatedTokens(size_t encodedByteCount);
template <class T>
int64_t estimatedTokens(const T& value) {
    return estimatedTokens(encode(value).size());
}

// "2024-05-01T12:34:56.789Z".
std::string encodeDate(Date date);
// Throws JsonDecodingError (data corrupted) "Not an RFC 3339 date-time: " + the text.
Date decodeDate(std::string_view text);

} // namespace oxa::OxaContractCoding
