/*
 * Wraps one prepared SQLite statement from compile to finalize. The constructor compiles the text
 * and takes ownership of the handle, the bind methods fill parameters counted from 1, step() moves
 * to the next row, and the column methods read that row by indices counted from 0. To run a
 * statement again, call reset() first and then bind new values, because SQLite refuses a bind on a
 * statement that is still running. Failed prepare, bind and step calls throw a DatabaseError
 * carrying the SQL text. The connection handle is borrowed, so the connection must outlive the
 * statement.
 */
#include "infrastructure/database/DatabaseStatement.h"

#include "infrastructure/database/DatabaseConnection.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <utility>

namespace oxa {

DatabaseStatement::DatabaseStatement(DatabaseConnection& connection, std::string_view sql)
    : connection_(connection.handle()), sql_(sql) {
    const char* tail = nullptr;
    const int code = sqlite3_prepare_v2(connection_, sql_.data(), static_cast<int>(sql_.size()), &statement_, &tail);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        throw DatabaseError::fromConnection(connection_, code, sql_);
    }
    // SQLite reports success with a null handle when the text is empty or only a comment, so this
    // case needs its own check.
    if (!statement_) {
        throw DatabaseError(SQLITE_MISUSE, "the SQL text holds no statement", sql_);
    }
    // One statement per object: trailing text other than white space or comments would be
    // silently ignored by SQLite, which hides mistakes.
    for (const char* rest = tail; rest && *rest; ++rest) {
        if (*rest != ' ' && *rest != '\n' && *rest != '\t' && *rest != '\r' && *rest != ';') {
            // A throwing constructor never runs the destructor, so the handle has to be finalized
            // here or it would leak.
            sqlite3_finalize(statement_);
            statement_ = nullptr;
            throw DatabaseError(SQLITE_MISUSE, "more than one statement in one SQL text", sql_);
        }
    }
}

DatabaseStatement::~DatabaseStatement() {
    if (statement_) sqlite3_finalize(statement_);
}

// The source is left with null handles, so its destructor finalizes nothing and the statement has
// one owner.
DatabaseStatement::DatabaseStatement(DatabaseStatement&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)), statement_(std::exchange(other.statement_, nullptr)),
      sql_(std::move(other.sql_)), columnNames_(std::move(other.columnNames_)) {}

DatabaseStatement& DatabaseStatement::operator=(DatabaseStatement&& other) noexcept {
    if (this != &other) {
        // The statement held so far is released before its handle is overwritten. The
        // self-assignment check above keeps this from destroying the handle about to be kept.
        if (statement_) sqlite3_finalize(statement_);
        connection_ = std::exchange(other.connection_, nullptr);
        statement_ = std::exchange(other.statement_, nullptr);
        sql_ = std::move(other.sql_);
        columnNames_ = std::move(other.columnNames_);
    }
    return *this;
}

int DatabaseStatement::parameterCount() const { return sqlite3_bind_parameter_count(statement_); }

DatabaseStatement& DatabaseStatement::bind(int index, const DatabaseValue& value) { return bind(index, value, true); }

DatabaseStatement& DatabaseStatement::bind(int index, const DatabaseValue& value, bool copied) {
    // SQLITE_TRANSIENT makes SQLite copy text and blob bytes during the call. With SQLITE_STATIC
    // it keeps only the pointer, so the value must stay alive and unchanged until the parameter is
    // rebound or cleared, or the statement is finalized.
    const sqlite3_destructor_type lifetime = copied ? SQLITE_TRANSIENT : SQLITE_STATIC;
    int code = SQLITE_OK;
    switch (value.type()) {
    case DatabaseColumnType::null: code = sqlite3_bind_null(statement_, index); break;
    case DatabaseColumnType::integer: code = sqlite3_bind_int64(statement_, index, *value.int64()); break;
    case DatabaseColumnType::real: code = sqlite3_bind_double(statement_, index, *value.real()); break;
    case DatabaseColumnType::text: {
        const auto& text = std::get<std::string>(value.storage());
        code = sqlite3_bind_text64(statement_, index, text.data(), text.size(), lifetime, SQLITE_UTF8);
        break;
    }
    case DatabaseColumnType::blob: {
        const auto& bytes = std::get<DatabaseBlob>(value.storage());
        // A zero-length blob must still bind as a blob, not as NULL.
        static const uint8_t empty = 0;
        code = sqlite3_bind_blob64(statement_, index, bytes.empty() ? &empty : bytes.data(), bytes.size(), lifetime);
        break;
    }
    }
    // Reached for an index below 1 or above the highest parameter, and for a bind on a statement
    // that was stepped and not reset.
    if (code != SQLITE_OK) throw DatabaseError::fromConnection(connection_, code, sql_);
    return *this;
}

// A name may be given with or without its prefix. "id" is tried as ":id", "@id" and "$id", and the
// first match wins, while ":id" is looked up only as written.
DatabaseStatement& DatabaseStatement::bind(std::string_view name, const DatabaseValue& value) {
    auto lookup = [this](const std::string& candidate) {
        return sqlite3_bind_parameter_index(statement_, candidate.c_str());
    };
    int index = 0;
    if (!name.empty() && (name.front() == ':' || name.front() == '@' || name.front() == '$')) {
        index = lookup(std::string(name));
    } else {
        for (const char* prefix : {":", "@", "$"}) {
            index = lookup(prefix + std::string(name));
            if (index != 0) break;
        }
    }
    // SQLite numbers parameters from 1, so 0 can only mean that no name matched.
    if (index == 0) {
        throw DatabaseError(SQLITE_RANGE, fmt::format("no parameter named {}", name), sql_);
    }
    return bind(index, value);
}

DatabaseStatement& DatabaseStatement::bindAll(const DatabaseArguments& arguments) { return bindEach(arguments, true); }

DatabaseStatement& DatabaseStatement::bindAllInPlace(const DatabaseArguments& arguments) {
    return bindEach(arguments, false);
}

DatabaseStatement& DatabaseStatement::bindEach(const DatabaseArguments& arguments, bool copied) {
    // Parameters without a value would silently run as NULL, so two arguments for three parameters
    // throw before anything is bound.
    if (static_cast<int>(arguments.size()) != parameterCount()) {
        throw DatabaseError(SQLITE_RANGE,
                            fmt::format("wrong number of arguments: {} given, {} expected", arguments.size(),
                                        parameterCount()),
                            sql_);
    }
    // Arguments count from 0 and parameters from 1: arguments[0] goes to parameter 1.
    for (size_t index = 0; index < arguments.size(); ++index) bind(static_cast<int>(index) + 1, arguments[index], copied);
    return *this;
}

DatabaseStatement& DatabaseStatement::bindBlob(int index, std::string_view bytes) {
    return bindBytes(index, bytes, true);
}

DatabaseStatement& DatabaseStatement::bindBlobInPlace(int index, std::string_view bytes) {
    return bindBytes(index, bytes, false);
}

DatabaseStatement& DatabaseStatement::bindBytes(int index, std::string_view bytes, bool copied) {
    // A zero-length blob must still bind as a blob, not as NULL.
    static const char empty = 0;
    const int code = sqlite3_bind_blob64(statement_, index, bytes.empty() ? &empty : bytes.data(), bytes.size(),
                                         copied ? SQLITE_TRANSIENT : SQLITE_STATIC);
    if (code != SQLITE_OK) throw DatabaseError::fromConnection(connection_, code, sql_);
    return *this;
}

DatabaseStatement& DatabaseStatement::bindTextInPlace(int index, std::string_view text) {
    // An empty view may hold a null pointer, which SQLite would bind as NULL instead of as empty
    // text.
    static const char empty = 0;
    const int code = sqlite3_bind_text64(statement_, index, text.empty() ? &empty : text.data(), text.size(),
                                         SQLITE_STATIC, SQLITE_UTF8);
    if (code != SQLITE_OK) throw DatabaseError::fromConnection(connection_, code, sql_);
    return *this;
}

DatabaseStatement& DatabaseStatement::clearBindings() {
    // A reset keeps the bound values. Clearing sets the parameters to NULL and ends SQLite's use
    // of buffers bound in place.
    sqlite3_clear_bindings(statement_);
    return *this;
}

bool DatabaseStatement::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // Reset so the statement can be run again and the connection's error stays readable.
    DatabaseError error = DatabaseError::fromConnection(connection_, code, sql_);
    sqlite3_reset(statement_);
    throw error;
}

void DatabaseStatement::execute() {
    // Rows are discarded, but stepping goes on until SQLite reports completion, so the statement's
    // whole effect takes place.
    while (step()) {
    }
}

DatabaseStatement& DatabaseStatement::reset() {
    // The result is ignored because sqlite3_reset repeats the error of the last step, which step()
    // has already thrown.
    sqlite3_reset(statement_);
    return *this;
}

int DatabaseStatement::columnCount() const { return sqlite3_column_count(statement_); }

// SQLite leaves reads outside the column range undefined, so the column readers pass through here.
// With three columns, 0 to 2 pass and 3 throws.
int DatabaseStatement::columnIndexChecked(int index) const {
    if (index < 0 || index >= columnCount()) {
        throw DatabaseError(SQLITE_RANGE, fmt::format("column index {} out of range", index), sql_);
    }
    return index;
}

std::string DatabaseStatement::columnName(int index) const {
    const char* name = sqlite3_column_name(statement_, columnIndexChecked(index));
    return name ? std::string(name) : std::string();
}

DatabaseColumnType DatabaseStatement::columnType(int index) const {
    switch (sqlite3_column_type(statement_, columnIndexChecked(index))) {
    case SQLITE_INTEGER: return DatabaseColumnType::integer;
    case SQLITE_FLOAT: return DatabaseColumnType::real;
    case SQLITE_TEXT: return DatabaseColumnType::text;
    case SQLITE_BLOB: return DatabaseColumnType::blob;
    default: return DatabaseColumnType::null;
    }
}

int64_t DatabaseStatement::columnInt64(int index) const {
    return sqlite3_column_int64(statement_, columnIndexChecked(index));
}

double DatabaseStatement::columnDouble(int index) const {
    return sqlite3_column_double(statement_, columnIndexChecked(index));
}

std::string DatabaseStatement::columnText(int index) const {
    const int checked = columnIndexChecked(index);
    const auto* text = sqlite3_column_text(statement_, checked);
    if (!text) return {};
    // The length is asked for after the text, since fetching the text may convert the value and
    // change its size. Using the byte count also keeps embedded zero bytes.
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement_, checked)));
}

// The view points into SQLite's memory and ends with the next step, reset or finalize, or when the
// same column is converted to another type. NULL gives nullopt, empty text an empty view.
std::optional<std::string_view> DatabaseStatement::columnTextView(int index) const {
    const int checked = columnIndexChecked(index);
    // The type is checked before the value is read, because a conversion makes the reported type
    // undefined.
    if (sqlite3_column_type(statement_, checked) == SQLITE_NULL) return std::nullopt;
    const auto* text = sqlite3_column_text(statement_, checked);
    if (!text) return std::string_view();
    return std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement_, checked)));
}

std::optional<std::string_view> DatabaseStatement::columnBlobView(int index) const {
    const int checked = columnIndexChecked(index);
    if (sqlite3_column_type(statement_, checked) == SQLITE_NULL) return std::nullopt;
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, checked));
    // SQLite returns a null pointer for a zero-length blob. As NULL was ruled out above, this is a
    // present but empty value.
    if (!bytes) return std::string_view();
    return std::string_view(bytes, static_cast<size_t>(sqlite3_column_bytes(statement_, checked)));
}

DatabaseBlob DatabaseStatement::columnBytes(int index) const {
    const int checked = columnIndexChecked(index);
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, checked));
    // NULL and a zero-length blob both come back empty here. columnValue() keeps them apart by
    // checking the type first.
    if (!bytes) return {};
    return DatabaseBlob(bytes, bytes + sqlite3_column_bytes(statement_, checked));
}

DatabaseValue DatabaseStatement::columnValue(int index) const {
    switch (columnType(index)) {
    case DatabaseColumnType::integer: return columnInt64(index);
    case DatabaseColumnType::real: return columnDouble(index);
    case DatabaseColumnType::text: return columnText(index);
    case DatabaseColumnType::blob: return columnBytes(index);
    case DatabaseColumnType::null: return {};
    }
    return {};
}

DatabaseRow DatabaseStatement::row() const {
    const int count = columnCount();
    // Names are built on the first row and then shared by pointer, so 1000 rows of five columns
    // build five strings, not 5000. A changed column count builds a new list and leaves the one
    // held by earlier rows untouched.
    if (!columnNames_ || static_cast<int>(columnNames_->size()) != count) {
        auto names = std::make_shared<std::vector<std::string>>();
        names->reserve(static_cast<size_t>(count));
        for (int index = 0; index < count; ++index) names->push_back(columnName(index));
        columnNames_ = std::move(names);
    }
    std::vector<DatabaseValue> values;
    values.reserve(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index) values.push_back(columnValue(index));
    return DatabaseRow(columnNames_, std::move(values));
}

} // namespace oxa
