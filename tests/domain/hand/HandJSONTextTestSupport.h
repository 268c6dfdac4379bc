/*
 * Every function draws from the caller's generator by reference and advances it, so the values
 * depend on the seed and on the order of calls. randomCards builds on randomCase, and
 * randomOptionalAmount on randomAmount.
 */
#pragma once

// Random values for the tests of the direct JSON text coders: names that need escapes or are not
// ASCII, amounts of every number form the document encoder writes, enumeration cases, cards.

#include "domain/hand/Card.h"

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace oxa::testing {

// Names outside ASCII are written as UTF-8 bytes in hex escapes, so they do not depend on the
// encoding of the source file.
inline const std::vector<std::string> names{
    "Hero1",           "a",          "",                        "Quote\"Back\\slash",   "Tab\there",
    "Line\nfeed\r",    "Bell\x07",   "Del\x7F",                 "Jos\xC3\xA9",          "\xE5\x90\x8D\xE5\x89\x8D",
    "Poker\xF0\x9F\x82\xA1", "/slash/", "ctl\x01\x1F\x08\x0C", "  spaced  ",           "\xEF\xBF\xBF",
    "\xF4\x8F\xBF\xBF"};

inline double randomAmount(std::mt19937_64& random) {
    // Draws 6 to 9 share the default, so about four in ten amounts are multiples of 0.25, which a
    // double holds exactly.
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0: return static_cast<double>(std::uniform_int_distribution<int>(-500, 5000)(random));
    case 1: return std::uniform_int_distribution<int>(0, 100000)(random) / 100.0;
    case 2: return std::uniform_real_distribution<double>(-1e6, 1e6)(random);
    // The exponent range reaches subnormal values, below 2^-1022, yet stays under the overflow
    // limit of 2^1024.
    case 3: return std::ldexp(std::uniform_real_distribution<double>(0.5, 1)(random),
                              std::uniform_int_distribution<int>(-1070, 1020)(random));
    // -0.0 == 0.0 is true, so comparing numbers alone does not reveal a lost sign.
    case 4: return -0.0;
    case 5: return 1e16 * std::uniform_int_distribution<int>(1, 9)(random);
    default: return std::uniform_int_distribution<int>(1, 4000)(random) * 0.25;
    }
}

inline std::optional<double> randomOptionalAmount(std::mt19937_64& random) {
    if (random() % 3 == 0) return std::nullopt;
    return randomAmount(random);
}

// Needs enumerators numbered from 0 without gaps and last as the highest; the draw includes last
// itself.
template <class E>
E randomCase(std::mt19937_64& random, E last) {
    return static_cast<E>(std::uniform_int_distribution<int>(0, static_cast<int>(last))(random));
}

inline std::vector<Card> randomCards(std::mt19937_64& random, size_t most) {
    // The size may be 0 or most itself, and the same card can occur twice.
    std::vector<Card> cards(std::uniform_int_distribution<size_t>(0, most)(random));
    for (auto& card : cards) card = Card{randomCase(random, Rank::unknown), randomCase(random, Suit::unknown)};
    return cards;
}

inline const std::string& randomName(std::mt19937_64& random) {
    return names[std::uniform_int_distribution<size_t>(0, names.size() - 1)(random)];
}

} // namespace oxa::testing
