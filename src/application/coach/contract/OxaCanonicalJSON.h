#pragma once

#include "support/OxaJSONValue.h"

#include <string>

// One canonical text per value, so equal values always give byte-identical text: object
// members in ascending order of their keys' UTF-8 bytes, no whitespace anywhere, array elements
// in their order, integers in decimal, a number that is integral and below 10^15 in magnitude
// written as that integer, any other number in its shortest round-trip form. The manifest hash
// is taken over this text.
namespace oxa::OxaCanonicalJSON {

// Appends the canonical text of the value. A number that is not finite, or a text that is not
// well-formed UTF-8, has no JSON form and throws JsonEncodingError; no value built by this
// application holds either.
void write(const OxaJSONValue& value, std::string& out);
std::string string(const OxaJSONValue& value);
// The canonical text as UTF-8 bytes (what the manifest hash digests).
std::string data(const OxaJSONValue& value);

} // namespace oxa::OxaCanonicalJSON
