/*
 * Looks currencies up in one fixed table, by sign when a code is wanted and by code when display
 * text is wanted. The code lookups upper-case their input first, because the table comparison is
 * exact. For an unlisted code, symbol writes the code itself while amountPrefix writes nothing.
 */
#include "domain/money/PokerCurrency.h"

#include "support/NumberText.h"
#include "support/Text.h"

#include <array>
#include <cmath>

namespace oxa::PokerCurrency {

namespace {

struct Currency {
    std::string_view code;
    std::string_view sign;
    std::string_view symbol;
    std::string_view amountPrefix;
};

constexpr std::array<Currency, 4> currencies{{
    {"USD", "$", "$", "$"},
    {"EUR", "€", "€", "EUR "},
    {"GBP", "£", "£", "GBP "},
    {"USDT", "₮", "₮", "USDT "},
}};

// Expects an upper-case code. The returned pointer refers to the static table, so it stays valid;
// null means the code is not listed.
const Currency* find(const std::string& upperCode) {
    for (const Currency& currency : currencies)
        if (currency.code == upperCode) return &currency;
    return nullptr;
}

// Whole amounts without decimals, everything else (including NaN and infinities) with two.
std::string amountText(double amount) {
    const bool whole = std::isfinite(amount) && std::trunc(amount) == amount;
    return number::fixed(amount, whole ? 0 : 2);
}

} // namespace

std::optional<std::string> code(std::string_view sign) {
    for (const Currency& currency : currencies)
        if (currency.sign == sign) return std::string(currency.code);
    return std::nullopt;
}

std::string symbol(const std::optional<std::string>& currencyCode) {
    if (!currencyCode) return "$";
    const std::string upper = text::uppercased(*currencyCode);
    if (const Currency* currency = find(upper)) return std::string(currency->symbol);
    // An unlisted "chf" becomes "CHF ", its space separating it from the digits.
    return upper + " ";
}

std::string amountPrefix(const std::optional<std::string>& currencyCode) {
    if (!currencyCode) return "";
    if (const Currency* currency = find(text::uppercased(*currencyCode))) return std::string(currency->amountPrefix);
    return "";
}

// Each blind picks its decimals separately: EUR with 0.5 and 1 gives "EUR 0.50/EUR 1".
std::string stakesLabel(const std::optional<std::string>& currencyCode, double smallBlind, double bigBlind) {
    const std::string prefix = amountPrefix(currencyCode);
    return prefix + amountText(smallBlind) + "/" + prefix + amountText(bigBlind);
}

} // namespace oxa::PokerCurrency
