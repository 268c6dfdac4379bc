#include "infrastructure/database/DatabaseConnection.h"

#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/KeptRecordMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace oxa {

namespace {

void closeQuietly(sqlite3* connection) {
    if (connection) sqlite3_close_v2(connection);
}

} // namespace

DatabaseConnection::DatabaseConnection(const std::filesystem::path& path, DatabaseConnectionOptions options)
    : readOnly_(options.access == DatabaseAccess::readOnly) {
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    flags |= readOnly_ ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const std::string file = path.string();
    installKeptRecordMemory();
    const int code = sqlite3_open_v2(file.c_str(), &connection_, flags, nullptr);
    if (code != SQLITE_OK) {
        DatabaseError error = DatabaseError::fromConnection(connection_, code);
        closeQuietly(std::exchange(connection_, nullptr));
        throw error;
    }
    try {
        configure(options.busyTimeout);
    } catch (...) {
        closeQuietly(std::exchange(connection_, nullptr));
        throw;
    }
}

DatabaseConnection DatabaseConnection::openInMemory() {
    DatabaseConnection connection;
    installKeptRecordMemory();
    const int code = sqlite3_open_v2(":memory:", &connection.connection_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                         SQLITE_OPEN_EXRESCODE,
                                     nullptr);
    if (code != SQLITE_OK) {
        DatabaseError error = DatabaseError::fromConnection(connection.connection_, code);
        closeQuietly(std::exchange(connection.connection_, nullptr));
        throw error;
    }
    connection.configure(std::chrono::milliseconds(5000));
    return connection;
}

void DatabaseConnection::configure(std::chrono::milliseconds busyTimeout) {
    sqlite3_extended_result_codes(connection_, 1);
    // Double-quoted text is an identifier, never a string literal, in queries and in schema.
    sqlite3_db_config(connection_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(connection_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(connection_, static_cast<int>(busyTimeout.count()));
    execute("PRAGMA foreign_keys = ON");
}

DatabaseConnection::~DatabaseConnection() { closeQuietly(connection_); }

DatabaseConnection::DatabaseConnection(DatabaseConnection&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)), readOnly_(other.readOnly_) {}

DatabaseConnection& DatabaseConnection::operator=(DatabaseConnection&& other) noexcept {
    if (this != &other) {
        closeQuietly(connection_);
        connection_ = std::exchange(other.connection_, nullptr);
        readOnly_ = other.readOnly_;
    }
    return *this;
}

void DatabaseConnection::execute(std::string_view sql, const DatabaseArguments& arguments) {
    auto statement = prepare(sql);
    statement.bindAll(arguments);
    statement.execute();
}

void DatabaseConnection::executeScript(std::string_view sql) {
    const std::string text(sql);
    char* message = nullptr;
    const int code = sqlite3_exec(connection_, text.c_str(), nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        std::string description = message ? message : sqlite3_errstr(code);
        sqlite3_free(message);
        throw DatabaseError(sqlite3_extended_errcode(connection_), std::move(description));
    }
}

std::optional<DatabaseValue> DatabaseConnection::fetchValue(std::string_view sql, const DatabaseArguments& arguments) {
    auto statement = prepare(sql);
    statement.bindAll(arguments);
    if (!statement.step() || statement.columnCount() == 0) return std::nullopt;
    return statement.columnValue(0);
}

std::optional<int64_t> DatabaseConnection::fetchInt64(std::string_view sql, const DatabaseArguments& arguments) {
    auto value = fetchValue(sql, arguments);
    if (!value || value->isNull()) return std::nullopt;
    if (auto integer = value->int64()) return integer;
    if (auto real = value->real()) return static_cast<int64_t>(*real);
    return std::nullopt;
}

std::optional<std::string> DatabaseConnection::fetchText(std::string_view sql, const DatabaseArguments& arguments) {
    auto statement = prepare(sql);
    statement.bindAll(arguments);
    if (!statement.step() || statement.columnCount() == 0) return std::nullopt;
    return statement.optionalText(0);
}

std::optional<DatabaseRow> DatabaseConnection::fetchOne(std::string_view sql, const DatabaseArguments& arguments) {
    auto statement = prepare(sql);
    statement.bindAll(arguments);
    if (!statement.step()) return std::nullopt;
    return statement.row();
}

std::vector<DatabaseRow> DatabaseConnection::fetchAll(std::string_view sql, const DatabaseArguments& arguments) {
    auto statement = prepare(sql);
    statement.bindAll(arguments);
    std::vector<DatabaseRow> rows;
    while (statement.step()) rows.push_back(statement.row());
    return rows;
}

std::vector<DatabaseValue> DatabaseConnection::fetchColumn(std::string_view sql, const DatabaseArguments& arguments) {
    auto statement = prepare(sql);
    statement.bindAll(arguments);
    std::vector<DatabaseValue> values;
    while (statement.step()) values.push_back(statement.columnValue(0));
    return values;
}

int64_t DatabaseConnection::changes() const { return sqlite3_changes64(connection_); }

int64_t DatabaseConnection::lastInsertRowID() const { return sqlite3_last_insert_rowid(connection_); }

bool DatabaseConnection::isInTransaction() const { return sqlite3_get_autocommit(connection_) == 0; }

bool DatabaseConnection::tableExists(std::string_view table) {
    auto exists = fetchInt64("SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?)",
                             {std::string(table)});
    return exists.value_or(0) != 0;
}

std::vector<std::string> DatabaseConnection::columnNames(std::string_view table) {
    auto statement = prepare("PRAGMA table_info(" + std::string(table) + ")");
    std::vector<std::string> names;
    while (statement.step()) {
        if (auto name = statement.optionalText("name")) names.push_back(std::move(*name));
    }
    return names;
}

std::vector<std::string> DatabaseConnection::primaryKeyColumns(std::string_view table) {
    auto statement = prepare("PRAGMA table_info(" + std::string(table) + ")");
    std::vector<std::pair<int64_t, std::string>> keyed;
    while (statement.step()) {
        const int64_t position = statement.columnInt64("pk");
        if (position > 0) keyed.emplace_back(position, statement.columnText("name"));
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> names;
    for (auto& [position, name] : keyed) names.push_back(std::move(name));
    return names;
}

} // namespace oxa
