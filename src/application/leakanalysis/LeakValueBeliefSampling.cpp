/*
 * Turns text into a 64-bit hash, steps a 64-bit state into a stream of numbers, and narrows those
 * numbers to a range to pick places by shuffling. Each draw moves the caller's generator on, so
 * equal results need the same starting state and the same order of calls.
 */
#include "application/leakanalysis/LeakValueBeliefSampling.h"

#include <algorithm>
#include <numeric>

namespace oxa {

uint64_t fnv1a64(uint64_t offsetBasis, std::string_view text) {
    constexpr uint64_t prime = 0x100000001B3ULL;
    uint64_t hash = offsetBasis;
    for (const char byte : text) {
        // Without the cast a negative char would be sign-extended and flip the upper 56 bits too.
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
    // Only a low half under the bound can need rejecting, which spares the division otherwise. For
    // a bound of 3 the threshold is 1, so just a low half of 0 is drawn again.
    if (low < bound) {
        const uint64_t threshold = (0 - bound) % bound; // (2^64 - bound) mod bound
        while (low < threshold) {
            product = static_cast<Wide>(generator.next()) * bound;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint64_t>(product >> 64);
}

std::vector<std::size_t> shuffledFront(std::size_t size, std::size_t count, SplitMix64Generator& generator) {
    count = std::min(count, size);
    std::vector<std::size_t> places(size);
    std::iota(places.begin(), places.end(), std::size_t{0});
    std::size_t remaining = size;
    std::size_t i = 0;
    for (; remaining > 1 && i < count; --remaining, ++i) {
        const auto j = static_cast<std::size_t>(uniformBelow(remaining, generator));
        if (j != 0) std::swap(places[i], places[i + j]);
    }
    // Rejection makes the number of steps vary, so the same bounds are drawn rather than a fixed
    // count skipped.
    for (; remaining > 1; --remaining) uniformBelow(remaining, generator);
    // In ascending order without a sort: the chosen places marked, then read in order.
    std::vector<char> chosen(size, 0);
    for (std::size_t at = 0; at < count; ++at) chosen[places[at]] = 1;
    std::vector<std::size_t> front;
    front.reserve(count);
    for (std::size_t place = 0; place < size; ++place)
        if (chosen[place]) front.push_back(place);
    return front;
}

} // namespace oxa
