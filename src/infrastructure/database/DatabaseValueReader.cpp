/*
 * Opens a read-only handle on one stored value, takes its size once, and serves bounds-checked
 * reads from it until the destructor closes it.
 */
#include "infrastructure/database/DatabaseValueReader.h"

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/DatabaseError.h"

#include <sqlite3.h>

namespace oxa {

DatabaseValueReader::DatabaseValueReader(DatabaseConnection& connection, const char* table, const char* column, int64_t rowID)
    : connection_(connection) {
    const int code = sqlite3_blob_open(connection.handle(), "main", table, column, rowID, 0, &blob_);
    if (code != SQLITE_OK) {
        // The error is taken before the handle is closed, since a further call on the connection
        // may replace its message.
        DatabaseError error = DatabaseError::fromConnection(connection.handle(), code);
        if (blob_) sqlite3_blob_close(blob_);
        throw error;
    }
    size_ = static_cast<size_t>(sqlite3_blob_bytes(blob_));
}

DatabaseValueReader::~DatabaseValueReader() { sqlite3_blob_close(blob_); }

void DatabaseValueReader::read(size_t offset, size_t count, char* into) const {
    // Subtracting after the offset check cannot wrap, as offset + count could: with size 10,
    // offset 8 and count 3, 3 > 2 throws.
    if (offset > size_ || count > size_ - offset)
        throw DatabaseError(SQLITE_ERROR, "A read past the end of a stored value");
    if (count == 0) return;
    // A stored value is shorter than SQLite's limit of 2^31 bytes, so both fit an int.
    const int code = sqlite3_blob_read(blob_, into, static_cast<int>(count), static_cast<int>(offset));
    if (code != SQLITE_OK) throw DatabaseError::fromConnection(connection_.handle(), code);
}

std::string DatabaseValueReader::text() const {
    std::string value(size_, '\0');
    read(0, size_, value.data());
    return value;
}

} // namespace oxa
