#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct sqlite3_blob;

namespace oxa {

class DatabaseConnection;

// One stored text or blob value read part by part where SQLite keeps it, without the copy of the
// whole value a statement's column makes: a value of tens of megabytes then costs no allocation
// of its size. The table and column must be the code's constants. Reads see the connection's
// current transaction; the handle must be gone before that transaction ends. Throws DatabaseError.
class DatabaseValueReader {
public:
    DatabaseValueReader(DatabaseConnection& connection, const char* table, const char* column, int64_t rowID);
    ~DatabaseValueReader();
    DatabaseValueReader(const DatabaseValueReader&) = delete;
    DatabaseValueReader& operator=(const DatabaseValueReader&) = delete;

    // In bytes: a text's stored bytes, in the database's encoding.
    size_t size() const { return size_; }
    // Copies `count` bytes from `offset` on into `into`.
    void read(size_t offset, size_t count, char* into) const;
    // The whole value.
    std::string text() const;

private:
    DatabaseConnection& connection_;
    sqlite3_blob* blob_ = nullptr;
    size_t size_ = 0;
};

} // namespace oxa
