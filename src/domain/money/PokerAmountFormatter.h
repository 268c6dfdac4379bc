#pragma once

#include "domain/hand/GameFormat.h"

#include <optional>
#include <string>

namespace oxa {

// Writes poker amounts as money with a currency symbol or as tournament chips. Callers use
// the locale "en_US_POSIX" so that full money reads "1,234.50" whatever the user's locale.
struct PokerAmountFormatter {
    // The locale of the grouped full forms (separators and digits).
    std::string locale = "en_US_POSIX";

    // The compact form: "$1.23M", "-€1.50K", "$12.50" for cash; "2.50K", "-750" for chips.
    std::string format(double amount, GameFormat gameFormat, const std::optional<std::string>& currencyCode) const;
    // The full signed form: signed money for cash, signed chips for tournaments.
    std::string formatSigned(double amount, GameFormat gameFormat,
                             const std::optional<std::string>& currencyCode) const;
    // "+$1,234.50", "-€12.00", "$0.00".
    std::string formatSignedMoney(double amount, const std::optional<std::string>& currencyCode) const;
    // "+1,500 chips", "0 chips".
    std::string formatSignedChips(double amount) const;
    // Chips unsigned with " chips" for tournaments ("40 chips"); signed money for cash.
    std::string formatFull(double amount, GameFormat gameFormat, const std::optional<std::string>& currencyCode) const;
    // The magnitude as grouped whole chips, rounded half to even: 12.5 gives "12".
    std::string chipDigits(double amount) const;

private:
    // The magnitude grouped with the formatter's locale; empty when the number formatter
    // gives no text.
    std::string groupedDigits(double magnitude, int fractionDigits) const;
};

} // namespace oxa
