#pragma once

#include "domain/hand/Card.h"
#include "domain/hand/GameFormat.h"

#include <optional>
#include <string>

namespace oxa {

// "$1/$2", or "$1K/$2K" once the big blind reaches 1,000; always dollars.
std::string shortLabel(const Blinds& blinds);

// "50/100 chips" for tournaments (no currency); for cash the currency symbol and two
// decimals: "$0.50/$1.00".
std::string stakesLabel(GameFormat gameFormat, const std::optional<std::string>& currencyCode, const Blinds& blinds);

} // namespace oxa
