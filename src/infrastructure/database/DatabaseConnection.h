#pragma once

#include "infrastructure/database/DatabaseRow.h"
#include "infrastructure/database/DatabaseStatement.h"
#include "infrastructure/database/DatabaseValue.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace oxa {

enum class DatabaseAccess { readWrite, readOnly };

struct DatabaseConnectionOptions {
    DatabaseAccess access = DatabaseAccess::readWrite;
    std::chrono::milliseconds busyTimeout{5000};
};

// One SQLite connection with the settings every connection of the application has: foreign
// keys enforced, double-quoted string literals refused (a double-quoted word is always an
// identifier), extended result codes and a busy timeout. SQL text comes only from the code's
// constants; every value travels as a bound argument.
//
// A connection is used by one thread at a time; the pool hands it to one closure at a time.
class DatabaseConnection {
public:
    // Opens (and, read-write, creates) the database file. Throws DatabaseError.
    explicit DatabaseConnection(const std::filesystem::path& path, DatabaseConnectionOptions options = {});
    // A private in-memory database, for tests that need no file.
    static DatabaseConnection openInMemory();

    ~DatabaseConnection();
    DatabaseConnection(DatabaseConnection&& other) noexcept;
    DatabaseConnection& operator=(DatabaseConnection&& other) noexcept;
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    sqlite3* handle() const { return connection_; }
    bool isReadOnly() const { return readOnly_; }

    DatabaseStatement prepare(std::string_view sql) { return DatabaseStatement(*this, sql); }

    // Runs one statement with positional arguments to its end.
    void execute(std::string_view sql, const DatabaseArguments& arguments = {});
    // Runs a text of several statements without arguments (schema scripts in tests).
    void executeScript(std::string_view sql);

    // The first column of the first row; none when there is no row. A NULL value is a value.
    std::optional<DatabaseValue> fetchValue(std::string_view sql, const DatabaseArguments& arguments = {});
    std::optional<int64_t> fetchInt64(std::string_view sql, const DatabaseArguments& arguments = {});
    std::optional<std::string> fetchText(std::string_view sql, const DatabaseArguments& arguments = {});
    // The first row, or none.
    std::optional<DatabaseRow> fetchOne(std::string_view sql, const DatabaseArguments& arguments = {});
    std::vector<DatabaseRow> fetchAll(std::string_view sql, const DatabaseArguments& arguments = {});
    // The first column of every row.
    std::vector<DatabaseValue> fetchColumn(std::string_view sql, const DatabaseArguments& arguments = {});

    // Rows changed by the most recent INSERT, UPDATE or DELETE.
    int64_t changes() const;
    int64_t lastInsertRowID() const;
    bool isInTransaction() const;

    // Schema introspection. The table name must be one of the code's constants: it is
    // placed into the PRAGMA text.
    bool tableExists(std::string_view table);
    // Column names in table order, read with PRAGMA table_info.
    std::vector<std::string> columnNames(std::string_view table);
    // The primary-key columns in key order; empty when the table declares none.
    std::vector<std::string> primaryKeyColumns(std::string_view table);

private:
    DatabaseConnection() = default;
    void configure(std::chrono::milliseconds busyTimeout);

    sqlite3* connection_ = nullptr;
    bool readOnly_ = false;
};

} // namespace oxa
