/*
 * Pins the two game formats: stored text, display names, list order and JSON form. There is no
 * unknown case to fall back on, so text that does not match exactly gives nullopt from
 * gameFormatFromRaw and throws from json::decode.
 */
#include "domain/hand/GameFormat.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(GameFormat, NamesAndStoredValues) {
    EXPECT_EQ(rawValue(GameFormat::cash), "cash");
    EXPECT_EQ(displayName(GameFormat::cash), "Cash");
    // Cash has no separate plural, so only the tournament name gains an "s".
    EXPECT_EQ(pluralDisplayName(GameFormat::cash), "Cash");
    EXPECT_EQ(rawValue(GameFormat::tournament), "tournament");
    EXPECT_EQ(displayName(GameFormat::tournament), "Tournament");
    EXPECT_EQ(pluralDisplayName(GameFormat::tournament), "Tournaments");
    // Stops here on a wrong size, before the elements are indexed.
    ASSERT_EQ(allGameFormats.size(), 2u);
    EXPECT_EQ(allGameFormats[0], GameFormat::cash);
    EXPECT_EQ(allGameFormats[1], GameFormat::tournament);
}

TEST(GameFormat, ConstructionFromStoredValueIsExact) {
    EXPECT_EQ(gameFormatFromRaw("cash"), GameFormat::cash);
    EXPECT_EQ(gameFormatFromRaw("tournament"), GameFormat::tournament);
    for (const char* raw : {"Cash", "CASH", " cash", "cash ", "tournaments", ""})
        EXPECT_EQ(gameFormatFromRaw(raw), std::nullopt) << raw;
}

TEST(GameFormat, JsonIsTheBareStoredValue) {
    EXPECT_EQ(json::encode(GameFormat::tournament), Json("tournament"));
    EXPECT_EQ(json::decode<GameFormat>(Json("cash")), GameFormat::cash);
    // Stricter than ActionType or Street, whose JSON reading ignores case.
    EXPECT_THROW(json::decode<GameFormat>(Json("Cash")), JsonDecodingError);
    EXPECT_THROW(json::decode<GameFormat>(Json(0)), JsonDecodingError);
}

} // namespace
} // namespace oxa
