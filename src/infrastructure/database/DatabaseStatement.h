#pragma once

#include "infrastructure/database/DatabaseColumnReading.h"
#include "infrastructure/database/DatabaseRow.h"
#include "infrastructure/database/DatabaseValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace oxa {

class DatabaseConnection;

// One prepared statement of a connection. Values are bound by 1-based index or by name;
// step() advances to the next result row, whose columns are then read by index (0-based) or
// by name. The statement is finalized when the object goes away; it must not outlive its
// connection.
class DatabaseStatement : public DatabaseColumnReading<DatabaseStatement> {
public:
    using DatabaseColumnReading<DatabaseStatement>::columnType;
    using DatabaseColumnReading<DatabaseStatement>::columnInt64;
    using DatabaseColumnReading<DatabaseStatement>::columnDouble;
    using DatabaseColumnReading<DatabaseStatement>::columnText;
    using DatabaseColumnReading<DatabaseStatement>::columnBytes;
    using DatabaseColumnReading<DatabaseStatement>::columnValue;

    DatabaseStatement(DatabaseConnection& connection, std::string_view sql);
    ~DatabaseStatement();
    DatabaseStatement(DatabaseStatement&& other) noexcept;
    DatabaseStatement& operator=(DatabaseStatement&& other) noexcept;
    DatabaseStatement(const DatabaseStatement&) = delete;
    DatabaseStatement& operator=(const DatabaseStatement&) = delete;

    const std::string& sql() const { return sql_; }
    int parameterCount() const;

    // 1-based, as SQLite counts parameters.
    DatabaseStatement& bind(int index, const DatabaseValue& value);
    // ":name", "@name" or "$name"; a bare name tries the three prefixes in that order.
    DatabaseStatement& bind(std::string_view name, const DatabaseValue& value);
    // Binds the arguments to parameters 1, 2, ... in order; their number must match.
    DatabaseStatement& bindAll(const DatabaseArguments& arguments);
    // bindAll with texts and blobs bound where they lie instead of copied, for values of tens of
    // megabytes (a leak's evidence): `arguments` must stay as they are until the statement is
    // reset or gone.
    DatabaseStatement& bindAllInPlace(const DatabaseArguments& arguments);
    // Binds the bytes as a BLOB, copied by SQLite.
    DatabaseStatement& bindBlob(int index, std::string_view bytes);
    // A text or BLOB bound where it lies instead of copied, for values bound by the hundreds of
    // thousands (a derivation's rows): it must stay as it is until the statement has run.
    DatabaseStatement& bindTextInPlace(int index, std::string_view text);
    DatabaseStatement& bindBlobInPlace(int index, std::string_view bytes);
    DatabaseStatement& clearBindings();

    // Runs the statement to its next row: true when a row is ready to read, false when the
    // statement has finished. Errors throw DatabaseError.
    bool step();
    // Runs the statement to the end, ignoring any rows.
    void execute();
    // Makes the statement ready to run again; bindings stay.
    DatabaseStatement& reset();

    int columnCount() const;
    std::string columnName(int index) const;
    DatabaseColumnType columnType(int index) const;
    int64_t columnInt64(int index) const;
    double columnDouble(int index) const;
    std::string columnText(int index) const;
    DatabaseBlob columnBytes(int index) const;
    DatabaseValue columnValue(int index) const;
    // A column's text without a copy (none for NULL), valid until the statement steps or resets.
    std::optional<std::string_view> columnTextView(int index) const;
    // The BLOB's bytes where SQLite holds them, until the statement steps on; none for NULL.
    std::optional<std::string_view> columnBlobView(int index) const;

    // A copy of the current row.
    DatabaseRow row() const;

private:
    DatabaseStatement& bind(int index, const DatabaseValue& value, bool copied);
    DatabaseStatement& bindEach(const DatabaseArguments& arguments, bool copied);
    DatabaseStatement& bindBytes(int index, std::string_view bytes, bool copied);
    int columnIndexChecked(int index) const;

    sqlite3* connection_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::string sql_;
    // Built on the first row() and shared by every row the statement hands out.
    mutable std::shared_ptr<const std::vector<std::string>> columnNames_;
};

} // namespace oxa
