#pragma once

#include "support/Uuid.h"

#include <string_view>

namespace oxa {

// Deterministic observation ids: the same key text always names the same observation, so a
// rewrite replaces the stored row and a dismissal keeps suppressing it.
namespace OxaObservationIdentity {

// The first 16 bytes of the SHA-256 digest of the key's UTF-8 bytes, marked as version 5
// with the RFC 4122 variant. Keys are compared byte for byte.
Uuid make(std::string_view key);

} // namespace OxaObservationIdentity

} // namespace oxa
