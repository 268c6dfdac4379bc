#pragma once

// Writing and reading row records. A record type names its table and columns as constants:
//
//   static constexpr std::string_view databaseTableName;
//   static constexpr std::array<std::string_view, N> databaseColumnNames;   // every column
//   static constexpr std::array<std::string_view, K> databasePrimaryKey;
//   DatabaseArguments databaseValues() const;          // one value per column, same order
//   static R fromRow(const DatabaseRow& row);          // by column name
//
// The SQL below is assembled only from those constants; every value is a bound argument.

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/DatabaseRow.h"
#include "infrastructure/database/DatabaseValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace oxa {

// What an insert does when it meets a constraint conflict. Records use `abort` unless the
// caller names another.
enum class RecordConflictResolution { abort, ignore, replace };

namespace record_sql {

template <class Range>
std::string joined(const Range& names, std::string_view suffix, std::string_view separator) {
    std::string text;
    bool first = true;
    for (const auto& name : names) {
        if (!first) text += separator;
        first = false;
        text += name;
        text += suffix;
    }
    return text;
}

template <class R>
std::string insertStatement(RecordConflictResolution resolution) {
    std::string verb = "INSERT";
    if (resolution == RecordConflictResolution::ignore) verb = "INSERT OR IGNORE";
    if (resolution == RecordConflictResolution::replace) verb = "INSERT OR REPLACE";
    std::string placeholders;
    for (size_t i = 0; i < R::databaseColumnNames.size(); ++i) placeholders += i == 0 ? "?" : ", ?";
    return verb + " INTO " + std::string(R::databaseTableName) + " (" +
           joined(R::databaseColumnNames, "", ", ") + ") VALUES (" + placeholders + ")";
}

template <class R>
bool isKeyColumn(std::string_view column) {
    for (const auto& key : R::databasePrimaryKey)
        if (key == column) return true;
    return false;
}

template <class R>
std::string updateStatement() {
    std::vector<std::string_view> assigned;
    for (const auto& column : R::databaseColumnNames)
        if (!isKeyColumn<R>(column)) assigned.push_back(column);
    return "UPDATE " + std::string(R::databaseTableName) + " SET " + joined(assigned, " = ?", ", ") + " WHERE " +
           joined(R::databasePrimaryKey, " = ?", " AND ");
}

} // namespace record_sql

// Inserts every column of the record. A record given as an rvalue may move its values into the
// statement's arguments instead of copying them (large JSON columns).
template <class R>
void insertRecord(DatabaseConnection& connection, R&& record,
                  RecordConflictResolution resolution = RecordConflictResolution::abort) {
    using Record = std::remove_cvref_t<R>;
    static const std::string abortSQL = record_sql::insertStatement<Record>(RecordConflictResolution::abort);
    static const std::string ignoreSQL = record_sql::insertStatement<Record>(RecordConflictResolution::ignore);
    static const std::string replaceSQL = record_sql::insertStatement<Record>(RecordConflictResolution::replace);
    const std::string& sql = resolution == RecordConflictResolution::ignore    ? ignoreSQL
                             : resolution == RecordConflictResolution::replace ? replaceSQL
                                                                               : abortSQL;
    connection.execute(sql, std::forward<R>(record).databaseValues());
}

// Writes every non-key column into the row with the record's key. True when such a row
// existed. Moves values as insertRecord does.
template <class R>
bool updateRecord(DatabaseConnection& connection, R&& record) {
    using Record = std::remove_cvref_t<R>;
    static const std::string sql = record_sql::updateStatement<Record>();
    DatabaseArguments values = std::forward<R>(record).databaseValues();
    DatabaseArguments arguments;
    arguments.reserve(values.size());
    // Each value is taken once: the non-key columns in order, then the key columns.
    for (size_t i = 0; i < Record::databaseColumnNames.size(); ++i)
        if (!record_sql::isKeyColumn<Record>(Record::databaseColumnNames[i])) arguments.push_back(std::move(values[i]));
    for (const auto& key : Record::databasePrimaryKey)
        for (size_t i = 0; i < Record::databaseColumnNames.size(); ++i)
            if (Record::databaseColumnNames[i] == key) arguments.push_back(std::move(values[i]));
    connection.execute(sql, arguments);
    return connection.changes() > 0;
}

// Updates the row with the record's key, or inserts the record when there is none.
template <class R>
void saveRecord(DatabaseConnection& connection, const R& record) {
    if (!updateRecord(connection, record)) insertRecord(connection, record);
}

template <class R>
std::vector<R> fetchRecords(DatabaseConnection& connection, std::string_view sql,
                            const DatabaseArguments& arguments = {}) {
    std::vector<R> records;
    for (const DatabaseRow& row : connection.fetchAll(sql, arguments)) records.push_back(R::fromRow(row));
    return records;
}

template <class R>
std::optional<R> fetchOneRecord(DatabaseConnection& connection, std::string_view sql,
                                const DatabaseArguments& arguments = {}) {
    auto row = connection.fetchOne(sql, arguments);
    if (!row) return std::nullopt;
    return R::fromRow(*row);
}

namespace record_columns {

// A date column that must hold a date. Text that is not a date (only a damaged file holds
// such) fails the read like any other column mismatch.
Date requiredDate(const DatabaseRow& row, std::string_view column);
// A nullable date column; NULL gives none, damaged text fails as above.
std::optional<Date> optionalDate(const DatabaseRow& row, std::string_view column);

} // namespace record_columns

} // namespace oxa
