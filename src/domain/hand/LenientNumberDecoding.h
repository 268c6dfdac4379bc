#pragma once

// Numbers that some JSON forms accept either as a JSON number or as text ("12", "$1,250.50").
// Each routine reads one key of an object being decoded. The required routines fail with a
// typeMismatch JsonDecodingError whose coding path is the key; the optional ones never fail
// and give nullopt for a missing key, null, or anything that is not numeric.

#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace oxa {

int64_t decodeLenientInt(const Json& object, std::string_view key);
std::optional<int64_t> decodeLenientIntIfPresent(const Json& object, std::string_view key);
double decodeLenientDouble(const Json& object, std::string_view key);
std::optional<double> decodeLenientDoubleIfPresent(const Json& object, std::string_view key);

} // namespace oxa
