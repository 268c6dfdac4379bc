/*
 * Writes a pair of blinds as a label, either in short dollar form or by game format and currency.
 */
#include "domain/money/StakesLabels.h"

#include "domain/money/PokerCurrency.h"
#include "support/NumberText.h"

namespace oxa {

// In the K form both blinds are divided by 1,000: 2,000 and 4,000 give "$2K/$4K".
std::string shortLabel(const Blinds& blinds) {
    // Only the big blind decides the K form.
    if (blinds.big >= 1000)
        return "$" + number::fixed(blinds.small / 1000, 0) + "K/$" + number::fixed(blinds.big / 1000, 0) + "K";
    return "$" + number::fixed(blinds.small, 0) + "/$" + number::fixed(blinds.big, 0);
}

std::string stakesLabel(GameFormat gameFormat, const std::optional<std::string>& currencyCode, const Blinds& blinds) {
    if (gameFormat == GameFormat::tournament)
        return number::fixed(blinds.small, 0) + "/" + number::fixed(blinds.big, 0) + " chips";
    // A missing code yields "$", and an unlisted one such as "chf" gives "CHF 1.00/CHF 2.00".
    const std::string symbol = PokerCurrency::symbol(currencyCode);
    return symbol + number::fixed(blinds.small, 2) + "/" + symbol + number::fixed(blinds.big, 2);
}

} // namespace oxa
