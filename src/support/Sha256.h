#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace oxa {

using Sha256Digest = std::array<uint8_t, 32>;

Sha256Digest sha256(std::string_view bytes);
// Lower-case hexadecimal of the digest.
std::string sha256Hex(std::string_view bytes);
std::string hexLower(const uint8_t* bytes, size_t count);

} // namespace oxa
