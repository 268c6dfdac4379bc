/*
 * Runs one table of amounts through the formatter under two process locales and expects identical
 * text. Each row holds a call, kept as a function, and its expected result; expectTable builds one
 * formatter and applies every row to it. A last test gives the formatter a German locale of its
 * own, which changes the full forms but not compact money.
 */
#include "domain/money/PokerAmountFormatter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>

namespace oxa {
namespace {

// The operation text only labels a failing row; the call itself is in the function.
struct AmountCase {
    const char* operation;
    std::function<std::string(const PokerAmountFormatter&)> format;
    const char* expected;
};

const std::optional<std::string> usd = "USD";
const std::optional<std::string> eur = "EUR";
const std::optional<std::string> noCode = std::nullopt;
constexpr auto cash = GameFormat::cash;
constexpr auto tournament = GameFormat::tournament;

std::vector<AmountCase> amountCases() {
    using F = const PokerAmountFormatter&;
    // Money without a code falls back to the dollar sign, and a code without a symbol of its own
    // is upper-cased and put in front, as in CAD 5.00. Tournament amounts ignore the code.
    return {
        {"compact 1,234,567 USD", [](F f) { return f.format(1'234'567, cash, usd); }, "$1.23M"},
        {"compact -1,500 EUR", [](F f) { return f.format(-1'500, cash, eur); }, "-€1.50K"},
        {"compact 12.5 no code", [](F f) { return f.format(12.5, cash, noCode); }, "$12.50"},
        {"compact 5 cad", [](F f) { return f.format(5, cash, std::string("cad")); }, "CAD 5.00"},
        {"compact 999.999 USD", [](F f) { return f.format(999.999, cash, usd); }, "$1000.00"},
        {"compact 999,999.999 USD", [](F f) { return f.format(999'999.999, cash, usd); }, "$1000.00K"},
        {"compact 1,000 USD", [](F f) { return f.format(1'000, cash, usd); }, "$1.00K"},
        {"compact 2,500 chips", [](F f) { return f.format(2'500, tournament, usd); }, "2.50K"},
        {"compact -750 chips", [](F f) { return f.format(-750, tournament, noCode); }, "-750"},
        {"signed money 1,234.5 USD", [](F f) { return f.formatSignedMoney(1'234.5, usd); }, "+$1,234.50"},
        {"signed money -12 EUR", [](F f) { return f.formatSignedMoney(-12, eur); }, "-€12.00"},
        {"signed money 0 USD", [](F f) { return f.formatSignedMoney(0, usd); }, "$0.00"},
        {"signed chips 1,500", [](F f) { return f.formatSignedChips(1'500); }, "+1,500 chips"},
        {"signed chips 0", [](F f) { return f.formatSignedChips(0); }, "0 chips"},
        {"full -40 chips", [](F f) { return f.formatFull(-40, tournament, noCode); }, "40 chips"},
        {"full 40 USD", [](F f) { return f.formatFull(40, cash, usd); }, "+$40.00"},
        {"chip digits 12.5", [](F f) { return f.chipDigits(12.5); }, "12"},
        // Edge cases around signs, thresholds and rounding.
        {"compact -0.004 USD", [](F f) { return f.format(-0.004, cash, usd); }, "-$0.00"},
        {"compact 0 USD", [](F f) { return f.format(0, cash, usd); }, "$0.00"},
        {"compact 999 chips", [](F f) { return f.format(999, tournament, noCode); }, "999"},
        {"compact 1,000 chips", [](F f) { return f.format(1'000, tournament, noCode); }, "1.00K"},
        {"compact 1,000,000 chips", [](F f) { return f.format(1'000'000, tournament, noCode); }, "1.00M"},
        {"signed money -0.001 USD", [](F f) { return f.formatSignedMoney(-0.001, usd); }, "-$0.00"},
        {"signed money 1,234,567.891 GBP", [](F f) { return f.formatSignedMoney(1'234'567.891, std::string("GBP")); },
         "+£1,234,567.89"},
        {"signed tournament -2,500", [](F f) { return f.formatSigned(-2'500, tournament, usd); }, "-2,500 chips"},
        {"signed cash -2,500", [](F f) { return f.formatSigned(-2'500, cash, usd); }, "-$2,500.00"},
        {"chip digits 13.5", [](F f) { return f.chipDigits(13.5); }, "14"},
        {"chip digits -1,234,567", [](F f) { return f.chipDigits(-1'234'567); }, "1,234,567"},
    };
}

void expectTable() {
    const PokerAmountFormatter formatter{"en_US_POSIX"};
    for (const auto& c : amountCases()) EXPECT_EQ(c.format(formatter), c.expected) << c.operation;
}

TEST(PokerAmountFormatter, ResultsWithThePosixLocale) {
    expectTable();
}

// Puts the process in a locale with a decimal comma, as the GUI may, and back to "C".
struct CommaDecimalLocale {
    // setlocale returns null and changes nothing when the system lacks the locale, so active also
    // tells whether the test can run.
    const bool active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    // The locale belongs to the whole process, so leaving it set would affect tests that run
    // later.
    ~CommaDecimalLocale() { std::setlocale(LC_ALL, "C"); }
};

TEST(PokerAmountFormatter, ResultsIgnoreACommaDecimalProcessLocale) {
    // The object needs a name: a temporary would restore the locale before the table runs.
    const CommaDecimalLocale locale;
    if (!locale.active) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    expectTable();
}

TEST(PokerAmountFormatter, FullFormsFollowTheFormattersOwnLocale) {
    // Grouping and decimal signs change places, while the dollar sign stays in front.
    const PokerAmountFormatter german{"de_DE"};
    EXPECT_EQ(german.formatSignedMoney(1'234.5, usd), "+$1.234,50");
    EXPECT_EQ(german.chipDigits(1'500), "1.500");
    // The compact money form never uses the locale.
    EXPECT_EQ(german.format(1'500, cash, usd), "$1.50K");
}

} // namespace
} // namespace oxa
