#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one table linking the currency codes "USD", "EUR", "GBP" and "USDT" with their signs,
// the symbols of the amount forms and the prefixes of stakes labels and money summaries.
namespace oxa::PokerCurrency {

// The code of a currency sign ("$" → "USD", "€" → "EUR", "£" → "GBP", "₮" → "USDT"); the
// whole text must be exactly one of the four signs.
std::optional<std::string> code(std::string_view sign);

// The symbol the amount forms put in front of amounts: "$", "€", "£", "₮"; any other code
// upper-cased and followed by one space; "$" when there is no code.
std::string symbol(const std::optional<std::string>& currencyCode);

// The text in front of amounts in stakes labels and money summaries: "$", "EUR ", "GBP ",
// "USDT "; empty for any other code and when there is no code.
std::string amountPrefix(const std::optional<std::string>& currencyCode);

// "$0.50/$1": the amount prefix before each blind, whole amounts without decimals.
std::string stakesLabel(const std::optional<std::string>& currencyCode, double smallBlind, double bigBlind);

} // namespace oxa::PokerCurrency
