/*
 * Adds up the cost of a tournament entry and defines the JSON form of the tournament details.
 */
#include "domain/session/TournamentContext.h"

#include "support/JsonFields.h"

namespace oxa {

std::optional<double> TournamentContext::totalBuyIn() const {
    // Starts absent rather than at zero: a buy-in of 9 and a fee of 1 without a bounty give 10,
    // while three absent parts stay absent.
    std::optional<double> total;
    for (const auto* part : {&buyIn, &bounty, &fee})
        if (*part) total = total.value_or(0.0) + **part;
    return total;
}

OXA_JSON_CODERS(TournamentContext, tournamentId, level, ante, buyIn, bounty, fee, currencyCode)

} // namespace oxa
