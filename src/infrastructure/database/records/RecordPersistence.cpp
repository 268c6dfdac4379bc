/*
 * Reads date columns so that an unreadable value raises a database error instead of passing as
 * absent.
 */
#include "infrastructure/database/records/RecordPersistence.h"

#include <sqlite3.h>

namespace oxa::record_columns {

Date requiredDate(const DatabaseRow& row, std::string_view column) {
    if (auto date = row.columnDate(column)) return *date;
    throw DatabaseError(SQLITE_MISMATCH, "could not read a date from column " + std::string(column));
}

std::optional<Date> optionalDate(const DatabaseRow& row, std::string_view column) {
    // NULL is sorted out first, leaving requiredDate's failure for values actually present.
    if (row.columnIsNull(column)) return std::nullopt;
    return requiredDate(row, column);
}

} // namespace oxa::record_columns
