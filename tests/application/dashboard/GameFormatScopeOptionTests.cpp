/*
 * Pins the two-entry format picker: its fixed order, its flags and the texts offered to assistive
 * technology. The options are built from the formats that have imported hands plus the selected
 * format, and these two inputs set independent flags. The remaining texts and the JSON form are
 * derived from each option.
 */
#include "application/dashboard/GameFormatScopeOption.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(GameFormatScopeOptionTest, AlwaysOffersBothFormatsCashFirst) {
    // Tournament is selected with nothing imported, which shows that selection does not depend on
    // having hands and does not move the entry to the front.
    const auto options = GameFormatScopeOption::options({}, GameFormat::tournament);
    // Stops the test here on a wrong size, before the indexing below could read past the end.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0], (GameFormatScopeOption{GameFormat::cash, "Cash", PresentationIcon::circleDollarSign, false,
                                                 false}));
    EXPECT_EQ(options[1],
              (GameFormatScopeOption{GameFormat::tournament, "Tournaments", PresentationIcon::trophy, false, true}));
    for (const auto& option : options) EXPECT_EQ(option.accessibilityValue(), "No imported hands");
}

TEST(GameFormatScopeOptionTest, MarksFormatsWithHandsWhateverTheInputOrder) {
    // The input is reversed and repeats tournament, yet must still give one entry per format with
    // cash at index 0.
    const auto options =
        GameFormatScopeOption::options({GameFormat::tournament, GameFormat::cash, GameFormat::tournament},
                                       GameFormat::cash);
    EXPECT_TRUE(options[0].hasImportedHands);
    EXPECT_TRUE(options[0].isSelected);
    EXPECT_TRUE(options[1].hasImportedHands);
    EXPECT_FALSE(options[1].isSelected);
    EXPECT_EQ(options[1].accessibilityValue(), "Imported hands available");
}

// The label uses the plural title, "Tournaments", while the hint uses the singular lower-case
// word. The description joins the value and the hint with a full stop and a space.
TEST(GameFormatScopeOptionTest, AccessibilityTexts) {
    const auto options = GameFormatScopeOption::options({GameFormat::cash}, GameFormat::cash);
    EXPECT_EQ(options[0].accessibilityLabel(), "Cash analysis");
    EXPECT_EQ(options[0].accessibilityHint(), "Selects the cash analysis track.");
    EXPECT_EQ(options[1].accessibilityLabel(), "Tournaments analysis");
    EXPECT_EQ(options[1].accessibilityHint(), "Selects the tournament analysis track.");
    EXPECT_EQ(options[0].accessibilityDescription(), "Imported hands available. Selects the cash analysis track.");
    EXPECT_EQ(options[1].accessibilityDescription(), "No imported hands. Selects the tournament analysis track.");
    // Comparing the whole object makes an added, missing or renamed key fail, not just a changed
    // value.
    EXPECT_EQ(Json(options[1]),
              (Json{{"id", "tournament"},
                    {"format", "tournament"},
                    {"title", "Tournaments"},
                    {"icon", "trophy"},
                    {"hasImportedHands", false},
                    {"isSelected", false},
                    {"accessibilityLabel", "Tournaments analysis"},
                    {"accessibilityHint", "Selects the tournament analysis track."},
                    {"accessibilityValue", "No imported hands"},
                    {"accessibilityDescription", "No imported hands. Selects the tournament analysis track."}}));
}

} // namespace
} // namespace oxa
