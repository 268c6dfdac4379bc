/*
 * Compares the two ways of labelling blinds. The short label shows whole dollars or thousands and
 * knows no currency, while the other one follows the game format and the currency code.
 */
#include "domain/money/StakesLabels.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(StakesLabels, ShortLabelSwitchesToThousandsOnTheBigBlindOnly) {
    // With 1500/999 the big blind is under 1,000, so both amounts stay in dollars. Without
    // thousands, 0.5 is still rounded to a whole number and shows as $0.
    const struct {
        double small, big;
        const char* label;
    } cases[] = {
        {1, 2, "$1/$2"},
        {999, 999, "$999/$999"},
        {1000, 2000, "$1K/$2K"},
        {500, 1000, "$0K/$1K"}, // 0.5 rounds half to even
        {1500, 999, "$1500/$999"},
        {0.5, 1, "$0/$1"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortLabel(Blinds{c.small, c.big}), c.label) << c.small << "/" << c.big;
}

TEST(StakesLabels, ByGameFormat) {
    // Tournament labels ignore the code. Cash labels keep two decimals on both blinds and use the
    // currency symbol, with the dollar sign when the code is absent.
    const struct {
        GameFormat format;
        std::optional<std::string> code;
        double small, big;
        const char* label;
    } cases[] = {
        {GameFormat::tournament, "EUR", 50, 100, "50/100 chips"},
        {GameFormat::tournament, std::nullopt, 50, 100, "50/100 chips"},
        {GameFormat::cash, "USD", 0.5, 1, "$0.50/$1.00"},
        {GameFormat::cash, "USD", 1, 2, "$1.00/$2.00"},
        {GameFormat::cash, std::nullopt, 1, 2, "$1.00/$2.00"},
        {GameFormat::cash, "eur", 0.02, 0.05, "€0.02/€0.05"},
        {GameFormat::cash, "CAD", 1, 2, "CAD 1.00/CAD 2.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(stakesLabel(c.format, c.code, Blinds{c.small, c.big}), c.label);
}

} // namespace
} // namespace oxa
