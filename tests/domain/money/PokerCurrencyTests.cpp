/*
 * Covers the mapping between currency signs and codes, and the text put before amounts. Two
 * lookups take a code: symbol gives the display sign, while amountPrefix gives the text used in
 * stakes labels, so their results differ for most codes here.
 */
#include "domain/money/PokerCurrency.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// The sign must match as a whole; spaces around it are not trimmed, and a code is not accepted as
// a sign.
TEST(PokerCurrency, CodeOfExactSignsOnly) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"$", "USD"}, {"€", "EUR"}, {"£", "GBP"}, {"₮", "USDT"},
        {" $", std::nullopt}, {"$ ", std::nullopt}, {"US$", std::nullopt}, {"", std::nullopt}, {"USD", std::nullopt},
    };
    for (const auto& [sign, code] : cases) EXPECT_EQ(PokerCurrency::code(sign), code) << sign;
}

TEST(PokerCurrency, SymbolsAndPrefixes) {
    // For EUR the symbol is € but the prefix is "EUR ". An unlisted code such as cad still gets a
    // symbol made from its upper-cased text, yet no prefix.
    const struct {
        std::optional<std::string> code;
        const char* symbol;
        const char* prefix;
    } cases[] = {
        {"USD", "$", "$"},
        {"EUR", "€", "EUR "},
        {"GBP", "£", "GBP "},
        {"USDT", "₮", "USDT "},
        {"usdt", "₮", "USDT "},
        {"eur", "€", "EUR "},
        {"cad", "CAD ", ""},
        {"", " ", ""},
        {std::nullopt, "$", ""},
        {"straße", "STRASSE ", ""}, // full Unicode upper-casing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PokerCurrency::symbol(c.code), c.symbol) << c.code.value_or("<none>");
        EXPECT_EQ(PokerCurrency::amountPrefix(c.code), c.prefix) << c.code.value_or("<none>");
    }
}

TEST(PokerCurrency, StakesLabel) {
    // Each blind picks its decimals by itself: 0.5 prints as 0.50 and 1 as 1 in the same label.
    // CAD has no prefix, so its label shows bare numbers.
    const struct {
        std::optional<std::string> code;
        double small, big;
        const char* label;
    } cases[] = {
        {"USD", 0.5, 1, "$0.50/$1"},
        {"USD", 1, 2, "$1/$2"},
        {"EUR", 0.02, 0.05, "EUR 0.02/EUR 0.05"},
        {"CAD", 0.25, 0.5, "0.25/0.50"},
        {std::nullopt, 0, 0, "0/0"},
        {"USD", 1000, 2000, "$1000/$2000"},
        {"USD", std::numeric_limits<double>::infinity(), 1, "$inf/$1"},
    };
    for (const auto& c : cases) EXPECT_EQ(PokerCurrency::stakesLabel(c.code, c.small, c.big), c.label);
}

} // namespace
} // namespace oxa
