#include "application/leakanalysis/LeakValueBeliefSampling.h"

namespace oxa {

uint64_t fnv1a64(uint64_t offsetBasis, std::string_view text) {
    constexpr uint64_t prime = 0x100000001B3ULL;
    uint64_t hash = offsetBasis;
    for (const char byte : text) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= prime;
    }
    return hash;
}

uint64_t SplitMix64Generator::next() {
    state += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t uniformBelow(uint64_t bound, SplitMix64Generator& generator) {
    __extension__ typedef unsigned __int128 Wide;
    Wide product = static_cast<Wide>(generator.next()) * bound;
    auto low = static_cast<uint64_t>(product);
    if (low < bound) {
        const uint64_t threshold = (0 - bound) % bound; // (2^64 - bound) mod bound
        while (low < threshold) {
            product = static_cast<Wide>(generator.next()) * bound;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint64_t>(product >> 64);
}

} // namespace oxa
