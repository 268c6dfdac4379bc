#pragma once

// The seeded randomness behind resampled leak beliefs: the same hands always draw the same
// subsamples, so a belief never changes between two runs over unchanged data.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace oxa {

// The standard FNV-1a 64-bit offset basis.
inline constexpr uint64_t fnv1a64OffsetBasis = 0xCBF29CE484222325ULL;

// FNV-1a over the text's UTF-8 bytes, starting from the given basis.
uint64_t fnv1a64(uint64_t offsetBasis, std::string_view text);

// SplitMix64: the whole state is one 64-bit word.
struct SplitMix64Generator {
    uint64_t state = 0;

    uint64_t next();
};

// A uniform integer in 0..<bound (bound at least 1), by the multiply-high method with
// rejection, so that no value is favoured.
uint64_t uniformBelow(uint64_t bound, SplitMix64Generator& generator);

// Fisher-Yates from the front. Lists of fewer than two elements draw nothing.
template <class T>
void shuffle(std::vector<T>& elements, SplitMix64Generator& generator) {
    std::size_t remaining = elements.size();
    std::size_t i = 0;
    while (remaining > 1) {
        const auto j = static_cast<std::size_t>(uniformBelow(remaining, generator));
        if (j != 0) std::swap(elements[i], elements[i + j]);
        --remaining;
        ++i;
    }
}

// The places 0..<size whose elements shuffle() of `size` elements leaves in its first `count`
// places, in ascending order, drawing exactly what that shuffle draws: the front is final once
// its places are drawn, so the later draws only move the generator on.
std::vector<std::size_t> shuffledFront(std::size_t size, std::size_t count, SplitMix64Generator& generator);

} // namespace oxa
