/*
 * Contrasts the two ways of turning text into an ActionType. actionTypeFromRaw takes the exact
 * stored spelling and otherwise gives nullopt, while json::decode also takes variants of case and
 * separator and turns other text into ActionType::unknown.
 */
#include "domain/hand/ActionType.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Kept by hand, so a new enumerator is left out of the round trip until it is added here.
constexpr ActionType allTypes[] = {ActionType::fold,  ActionType::check,          ActionType::call,
                                   ActionType::bet,   ActionType::raise,          ActionType::allIn,
                                   ActionType::postSmallBlind, ActionType::postBigBlind, ActionType::postAnte,
                                   ActionType::unknown};

TEST(ActionType, RawValuesReadBackAndConstructExactly) {
    for (ActionType type : allTypes) {
        EXPECT_EQ(json::decode<ActionType>(json::encode(type)), type) << rawValue(type);
        EXPECT_EQ(actionTypeFromRaw(rawValue(type)), type);
    }
    EXPECT_EQ(json::encode(ActionType::postBigBlind), Json("postBigBlind"));
    EXPECT_EQ(actionTypeFromRaw("Fold"), std::nullopt);
    EXPECT_EQ(actionTypeFromRaw("all-in"), std::nullopt);
    EXPECT_EQ(actionTypeFromRaw(" fold"), std::nullopt);
}

TEST(ActionType, DisplayLabels) {
    EXPECT_EQ(displayLabel(ActionType::fold), "FOLD");
    EXPECT_EQ(displayLabel(ActionType::allIn), "ALL-IN");
    EXPECT_EQ(displayLabel(ActionType::postSmallBlind), "POST SB");
    EXPECT_EQ(displayLabel(ActionType::postBigBlind), "POST BB");
    EXPECT_EQ(displayLabel(ActionType::postAnte), "POST ANTE");
    EXPECT_EQ(displayLabel(ActionType::unknown), "?");
}

TEST(ActionType, ReadsSynonymsAndCaseVariants) {
    // Leading tabs and spaces are trimmed but a line break is not, so "fold\n" is unknown.
    // Separators are not collapsed either: "all  in" with two spaces fails where "all in" reads.
    // The Kelvin sign row would fail with lower-casing limited to ASCII.
    const std::pair<const char*, ActionType> cases[] = {
        {"All-In", ActionType::allIn},
        {"  ALL IN  ", ActionType::allIn},
        {"all_in", ActionType::allIn},
        {"ALLIN", ActionType::allIn},
        {"Post_Big_Blind", ActionType::postBigBlind},
        {"post small blind", ActionType::postSmallBlind},
        {"\tPostAnte", ActionType::postAnte},
        {"post_ante", ActionType::postAnte},
        {"RAISE", ActionType::raise},
        {"CHEC\u212A", ActionType::check}, // Kelvin sign: full Unicode lower-casing gives k
        {"small blind", ActionType::unknown},
        {"all  in", ActionType::unknown},
        {"fold\n", ActionType::unknown},
        {"", ActionType::unknown},
    };
    for (const auto& [text, type] : cases)
        EXPECT_EQ(json::decode<ActionType>(Json(text)), type) << '"' << text << '"';
    // Only text can fall back to unknown; another JSON type throws.
    EXPECT_THROW(json::decode<ActionType>(Json(3)), JsonDecodingError);
}

} // namespace
} // namespace oxa
