/*
 * Checks the value semantics of the money summary: what the empty snapshot holds, and that a
 * changed session, currency kind or currency symbol makes two values unequal.
 */
#include "domain/money/MoneySummarySnapshot.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(MoneySummarySnapshot, EmptyIsZeroTotalsNoSessionUnknownCurrency) {
    const MoneySummarySnapshot built{MoneyTotals::zero(), std::nullopt, MoneyDisplayCurrency{MoneyDisplayCurrency::Unknown{}}};
    EXPECT_EQ(MoneySummarySnapshot::empty(), built);
    EXPECT_EQ(MoneyTotals::zero(), (MoneyTotals{0, 0, 0}));

    // Each variant starts from the same empty value and changes one member, so an inequality can
    // come from that member alone. A session with zero totals still differs from no session.
    MoneySummarySnapshot withSession = built;
    withSession.lastSession = MoneySummarySession{Date{1}, MoneyTotals::zero()};
    EXPECT_NE(withSession, built);
    MoneySummarySnapshot chips = built;
    chips.currency = MoneyDisplayCurrency{MoneyDisplayCurrency::TournamentChips{}};
    EXPECT_NE(chips, built);
}

TEST(MoneyDisplayCurrency, SingleComparesCodeAndSymbol) {
    using C = MoneyDisplayCurrency;
    EXPECT_EQ((C{C::Single{"USD", "$"}}), (C{C::Single{"USD", "$"}}));
    EXPECT_NE((C{C::Single{"USD", "$"}}), (C{C::Single{"USD", "EUR "}}));
    EXPECT_NE((C{C::Mixed{}}), (C{C::Unknown{}}));
    EXPECT_EQ((C{C::Mixed{}}), (C{C::Mixed{}}));
}

} // namespace
} // namespace oxa
