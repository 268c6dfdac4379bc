#pragma once

#include "support/UserFacingError.h"

#include <string>

struct sqlite3;

namespace oxa {

// An error reported by SQLite (or a misuse of the access layer), with SQLite's extended
// result code and message. Repositories pass it on unchanged.
class DatabaseError : public UserFacingError {
public:
    DatabaseError(int extendedResultCode, std::string message, std::string sql = {});

    // The error of the last failed call on a connection.
    static DatabaseError fromConnection(sqlite3* connection, int resultCode, std::string sql = {});

    // For example SQLITE_CONSTRAINT_UNIQUE (2067).
    int extendedResultCode() const { return extendedResultCode_; }
    // The primary code (the low byte), for example SQLITE_CONSTRAINT (19).
    int resultCode() const { return extendedResultCode_ & 0xff; }
    // SQLite's own message.
    const std::string& message() const { return message_; }
    // The statement that failed, when there was one. Never holds a bound value.
    const std::string& sql() const { return sql_; }

private:
    int extendedResultCode_;
    std::string message_;
    std::string sql_;
};

} // namespace oxa
