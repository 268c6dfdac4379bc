#include "infrastructure/database/DatabaseError.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace oxa {

namespace {

std::string describe(int code, const std::string& message, const std::string& sql) {
    if (sql.empty()) return fmt::format("SQLite error {}: {}", code & 0xff, message);
    return fmt::format("SQLite error {}: {} - while executing `{}`", code & 0xff, message, sql);
}

} // namespace

DatabaseError::DatabaseError(int extendedResultCode, std::string message, std::string sql)
    : UserFacingError(describe(extendedResultCode, message, sql)), extendedResultCode_(extendedResultCode),
      message_(std::move(message)), sql_(std::move(sql)) {}

DatabaseError DatabaseError::fromConnection(sqlite3* connection, int resultCode, std::string sql) {
    int code = resultCode;
    std::string message;
    if (connection) {
        // The connection's extended code is more precise than the value a call returned.
        const int extended = sqlite3_extended_errcode(connection);
        if ((extended & 0xff) == (resultCode & 0xff)) code = extended;
        message = sqlite3_errmsg(connection);
    } else {
        message = sqlite3_errstr(resultCode);
    }
    return DatabaseError(code, std::move(message), std::move(sql));
}

} // namespace oxa
