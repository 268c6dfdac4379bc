/*
 * Derives a repeatable UUID from a text key by hashing it, with no randomness or stored state.
 */
#include "domain/memory/OxaObservationIdentity.h"

#include "support/Sha256.h"

namespace oxa::OxaObservationIdentity {

Uuid make(std::string_view key) {
    const auto digest = sha256(key);
    Uuid::Bytes bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = digest[i];
    // Keeps the low four bits and sets the high four to 5: 0xA7 becomes 0x57.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x50);
    // Keeps the low six bits and sets the top two to binary 10: 0xFF becomes 0xBF.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

} // namespace oxa::OxaObservationIdentity
