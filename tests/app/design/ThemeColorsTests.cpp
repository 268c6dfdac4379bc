#include "app/design/ThemeColors.h"

#include <gtest/gtest.h>

#include <string>

namespace oxa {
namespace {

struct HexCase {
    std::string text;
    int red, green, blue, alpha;
};

TEST(ColorFromHex, ReadsEveryLayoutAndNeverFails) {
    const HexCase cases[] = {
        {"87E9A9", 135, 233, 169, 255},
        {"#87E9A9", 135, 233, 169, 255},   // number sign trimmed
        {"87e9a9", 135, 233, 169, 255},    // lower case
        {"  #87E9A9 ", 135, 233, 169, 255}, // blanks trimmed from both ends
        {"FA0", 255, 170, 0, 255},         // each digit doubled
        {"80FF0000", 255, 0, 0, 128},      // AARRGGBB
        {"87E9A", 0, 0, 0, 255},           // five characters: opaque black
        {"", 0, 0, 0, 255},                // empty: opaque black
        {"87E9ZZ", 0, 0x87, 0xE9, 255},    // parse stops at Z, length still 6
        {"ZZZZZZZZ", 0, 0, 0, 0},          // nothing parses: 0, transparent at length 8
        {"#F00#", 255, 0, 0, 255},         // trailing sign trimmed too
    };
    for (const HexCase& c : cases) {
        const QColor color = colorFromHex(c.text);
        EXPECT_EQ(color.red(), c.red) << c.text;
        EXPECT_EQ(color.green(), c.green) << c.text;
        EXPECT_EQ(color.blue(), c.blue) << c.text;
        EXPECT_EQ(color.alpha(), c.alpha) << c.text;
    }
}

TEST(ThemeColors, TokensOfEveryKind) {
    ASSERT_EQ(themeColors().size(), 166u);
    EXPECT_EQ(themeToken("accent"), colorFromHex("87E9A9"));
    // An alias reads its source, wherever the source is declared.
    EXPECT_EQ(themeToken("tabHoverText"), themeToken("textSecondary"));
    EXPECT_EQ(themeToken("seatBlindBorder"), themeToken("seatCheckBorder"));
    // A token at an opacity takes the source's colour with exactly that opacity.
    const QColor pillBorder = themeToken("oxaPillBorder");
    EXPECT_EQ(pillBorder.rgb(), themeToken("accent").rgb());
    EXPECT_NEAR(pillBorder.alphaF(), 0.28, 1e-3);
    // A hex literal at a fixed opacity.
    const QColor checkFill = themeToken("seatCheckFill");
    EXPECT_EQ(checkFill.rgb(), colorFromHex("61ABFF").rgb());
    EXPECT_NEAR(checkFill.alphaF(), 0.2, 1e-3);
    EXPECT_EQ(themeToken("buttonWarmFill").alpha(), 0);
    EXPECT_EQ(themeToken("clear").alpha(), 0);
    // An alias of a token at an opacity keeps that opacity.
    EXPECT_EQ(themeToken("oxaGlassFill").rgb(), colorFromHex("1C1F21").rgb());
    EXPECT_NEAR(themeToken("oxaGlassFill").alphaF(), 0.55, 1e-3);
    EXPECT_NEAR(themeToken("pokerActionBorder").alphaF(), 0.12, 1e-3);
    EXPECT_EQ(themeToken("pokerActionBorder").rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(themeToken("oxaWaveformShade"), QColor(Qt::black));
    EXPECT_FALSE(themeColor("Accent"));
}

TEST(PokerActionColors, StateFirstThenTreatmentThenAction) {
    using S = UXPokerActionState;
    using T = PokerActionTreatment;
    EXPECT_EQ(pokerActionColors(ActionType::raise, S::standard, T::semantic),
              pokerActionColors(ActionType::bet, S::standard, T::semantic));
    EXPECT_EQ(pokerActionColors(ActionType::raise, S::standard, T::semantic).fill, themeToken("pokerBetFill"));
    // Neutral treatment whatever the action.
    for (const ActionType action : {ActionType::fold, ActionType::check, ActionType::allIn, ActionType::unknown}) {
        const ActionColors neutral = pokerActionColors(action, S::standard, T::neutral);
        EXPECT_EQ(neutral.fill, themeToken("pokerNeutralFill"));
        EXPECT_EQ(neutral.border, themeToken("pokerNeutralBorder"));
    }
    // Graded states ignore action and treatment, and only they glow.
    const ActionColors correct = pokerActionColors(ActionType::allIn, S::correct, T::neutral);
    EXPECT_EQ(correct.fill, themeToken("pokerCorrectFill"));
    EXPECT_EQ(correct.foreground, themeToken("pokerCorrectText"));
    EXPECT_EQ(correct.shadow, themeToken("pokerCorrectShadow"));
    EXPECT_EQ(pokerActionColors(ActionType::fold, S::incorrect, T::semantic).shadow, themeToken("pokerIncorrectShadow"));
    EXPECT_EQ(pokerActionColors(ActionType::call, S::inactive, T::semantic).shadow.alpha(), 0);
    EXPECT_EQ(pokerActionColors(ActionType::call, S::standard, T::semantic).shadow.alpha(), 0);
    // Posts and unknown actions share the fold colours.
    EXPECT_EQ(pokerActionColors(ActionType::postBigBlind, S::standard, T::semantic),
              pokerActionColors(ActionType::fold, S::standard, T::semantic));
    // The detail label is the label at 0.72.
    const ActionColors check = pokerActionColors(ActionType::check, S::standard, T::semantic);
    EXPECT_EQ(check.secondaryForeground.rgb(), themeToken("pokerCheckText").rgb());
    EXPECT_NEAR(check.secondaryForeground.alphaF(), 0.72, 1e-3);
}

TEST(SeatStatusColors, OneFillOneForegroundNoShadow) {
    const ActionColors blind = seatStatusColors(TableSeatStatusTone::blind);
    EXPECT_EQ(blind.border, themeToken("seatCheckBorder"));
    EXPECT_EQ(blind.foreground, themeToken("seatCheckText"));
    EXPECT_EQ(blind.fill.rgb(), colorFromHex("758EBB").rgb());
    EXPECT_NEAR(blind.fill.alphaF(), 0.2, 1e-3);
    EXPECT_EQ(blind.hoverFill, blind.fill);
    EXPECT_EQ(blind.secondaryForeground, blind.foreground);
    EXPECT_EQ(blind.shadow.alpha(), 0);
    EXPECT_EQ(seatStatusColors(TableSeatStatusTone::allIn).foreground, QColor(Qt::white));
    EXPECT_EQ(seatStatusColors(TableSeatStatusTone::fold).border, themeToken("seatBorder"));
}

} // namespace
} // namespace oxa
