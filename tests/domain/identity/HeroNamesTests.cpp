/*
 * Checks that nonEmptyTrimmed strips white space at both ends, including U+0085, U+00A0, U+2028
 * and U+2029, and turns absent or blank names into nullopt, while inner spacing and letter case
 * stay as given.
 */
#include "domain/identity/HeroNames.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(NonEmptyTrimmed, TrimsWhiteSpaceAndLineBreaksAtTheEnds) {
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {" \t\r\n\v\f", std::nullopt},
        {"\u00a0\u2028\u2029\u0085", std::nullopt},
        {"Name\n", "Name"},
        {"  Two  Words\t", "Two  Words"},
        {"MiXeD", "MiXeD"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(nonEmptyTrimmed(input), expected) << input.value_or("<none>");
}

} // namespace
} // namespace oxa
