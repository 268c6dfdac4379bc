/*
 * Reads and writes the user answer as JSON, leaving the nested user to SessionUser's own coders.
 */
#include "domain/account/SessionStatusPayload.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(SessionStatusPayload, user)

} // namespace oxa
