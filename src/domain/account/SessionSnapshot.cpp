/*
 * Reads and writes the stored snapshot as JSON; without a snake_case line, lastSyncAt keeps its
 * camelCase key.
 */
#include "domain/account/SessionSnapshot.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(SessionSnapshot, user, lastSyncAt)

} // namespace oxa
