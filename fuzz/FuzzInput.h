#pragma once

// The bytes of one fuzz input for a target that feeds several decoders: the first byte picks
// the decoder ('a' the first, 'b' the second, …; any other byte by its remainder), the rest is
// what that decoder reads. Seeds are text files that start with the decoder's letter.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace oxa::fuzz {

struct FuzzInput {
    size_t decoder = 0;
    std::string_view bytes;
};

inline FuzzInput splitInput(const uint8_t* data, size_t size, size_t decoderCount) {
    if (size == 0) return {decoderCount, {}};
    const uint8_t pick = data[0];
    const size_t decoder = pick >= 'a' && pick < 'a' + decoderCount ? size_t(pick - 'a') : pick % decoderCount;
    return {decoder, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)};
}

} // namespace oxa::fuzz
