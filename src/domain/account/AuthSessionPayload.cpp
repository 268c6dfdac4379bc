/*
 * Reads and writes the session payload as JSON with snake case keys.
 */
#include "domain/account/AuthSessionPayload.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_SNAKE_CASE(AuthSessionPayload)
OXA_JSON_CODERS(AuthSessionPayload, accessToken, refreshToken, tokenType, user)

} // namespace oxa
