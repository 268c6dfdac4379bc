#pragma once

#include "domain/session/SessionSource.h"
#include "support/Date.h"

#include <string>

namespace oxa {

// Where a bundle of hands came from and when it was read.
struct IngestionProvenance {
    SessionSource source = SessionSource::imported;
    std::string sourceIdentifier; // the site parser's name, such as "PokerStars"
    Date ingestedAt;

    friend bool operator==(const IngestionProvenance&, const IngestionProvenance&) = default;
};

} // namespace oxa
