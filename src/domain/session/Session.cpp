/*
 * Gives a session its JSON form from one list of its ten fields.
 */
#include "domain/session/Session.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(Session, id, pokerIdentityID, startDate, endDate, site, stakes, currencyCode, source, gameFormat,
                tournamentContext)

} // namespace oxa
