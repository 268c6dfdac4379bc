/*
 * Holds the non-template part of the contract's coding: the token estimate and the date-time text.
 */
#include "application/coach/contract/OxaContractCoding.h"

#include "support/RFC3339Date.h"

namespace oxa::OxaContractCoding {

// Adding 3 before the integer division rounds up: 8 bytes give 2, 9 give 3, 0 give 0.
int64_t estimatedTokens(size_t encodedByteCount) { return static_cast<int64_t>((encodedByteCount + 3) / 4); }

std::string encodeDate(Date date) { return formatISO8601(date); }

Date decodeDate(std::string_view text) {
    if (auto date = parseRFC3339(text)) return *date;
    throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                            "Not an RFC 3339 date-time: " + std::string(text));
}

} // namespace oxa::OxaContractCoding
