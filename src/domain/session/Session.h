#pragma once

#include "domain/hand/GameFormat.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/session/SessionSource.h"
#include "domain/session/TournamentContext.h"
#include "support/Date.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <optional>
#include <string>

namespace oxa {

// A group of hands: one per table and stakes level for cash games, one per tournament.
// Sessions are told apart by `id`; `pokerIdentityID` and `endDate` may change after creation.
struct Session {
    Uuid id;
    std::optional<PokerIdentityID> pokerIdentityID; // absent for data from before identities
    Date startDate;
    std::optional<Date> endDate;
    std::string site;   // display name carried by the hands ("PokerStars", ...)
    std::string stakes; // display text of the stakes
    std::optional<std::string> currencyCode;
    SessionSource source = SessionSource::imported;
    GameFormat gameFormat = GameFormat::cash;
    std::optional<TournamentContext> tournamentContext;

    friend bool operator==(const Session&, const Session&) = default;
};

void to_json(Json& json, const Session& session);
void from_json(const Json& json, Session& session);

} // namespace oxa
