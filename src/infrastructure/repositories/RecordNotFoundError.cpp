/*
 * Composes the error's message first, because the members initialised after the base move both
 * texts away.
 */
#include "infrastructure/repositories/RecordNotFoundError.h"

#include <sqlite3.h>

namespace oxa {

RecordNotFoundError::RecordNotFoundError(std::string table, std::string key)
    : DatabaseError(SQLITE_NOTFOUND, "Record not found in table " + table + " for key " + key), table_(std::move(table)),
      key_(std::move(key)) {}

} // namespace oxa
