#pragma once

#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/DatabaseValue.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <optional>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace oxa {

// Column names compare as SQLite compares identifiers: ASCII letters without case.
bool databaseColumnNameEquals(std::string_view a, std::string_view b);

// The column readers shared by a stepping statement and a fetched row. The derived type
// provides the by-index primitives (columnCount, columnName, columnType, columnInt64,
// columnDouble, columnText, columnBytes, columnValue); this adds the same reads by column
// name and the optional and typed forms. Reading a NULL as a plain value gives 0, 0.0, ""
// or no bytes; the optional forms give none for NULL. Naming a column the row does not have
// throws DatabaseError.
template <typename Derived>
class DatabaseColumnReading {
public:
    // The index of the first column with this name.
    std::optional<int> columnIndex(std::string_view name) const {
        const int count = self().columnCount();
        for (int index = 0; index < count; ++index) {
            if (databaseColumnNameEquals(self().columnName(index), name)) return index;
        }
        return std::nullopt;
    }
    bool hasColumn(std::string_view name) const { return columnIndex(name).has_value(); }

    bool columnIsNull(int index) const { return self().columnType(index) == DatabaseColumnType::null; }

    DatabaseColumnType columnType(std::string_view name) const { return self().columnType(requireIndex(name)); }
    bool columnIsNull(std::string_view name) const { return columnIsNull(requireIndex(name)); }
    int64_t columnInt64(std::string_view name) const { return self().columnInt64(requireIndex(name)); }
    double columnDouble(std::string_view name) const { return self().columnDouble(requireIndex(name)); }
    std::string columnText(std::string_view name) const { return self().columnText(requireIndex(name)); }
    DatabaseBlob columnBytes(std::string_view name) const { return self().columnBytes(requireIndex(name)); }
    DatabaseValue columnValue(std::string_view name) const { return self().columnValue(requireIndex(name)); }

    std::optional<int64_t> optionalInt64(int index) const {
        if (columnIsNull(index)) return std::nullopt;
        return self().columnInt64(index);
    }
    std::optional<double> optionalDouble(int index) const {
        if (columnIsNull(index)) return std::nullopt;
        return self().columnDouble(index);
    }
    std::optional<std::string> optionalText(int index) const {
        if (columnIsNull(index)) return std::nullopt;
        return self().columnText(index);
    }
    std::optional<DatabaseBlob> optionalBytes(int index) const {
        if (columnIsNull(index)) return std::nullopt;
        return self().columnBytes(index);
    }
    // 0 and NULL read false, any other integer true.
    bool columnBool(int index) const { return self().columnInt64(index) != 0; }
    std::optional<bool> optionalBool(int index) const {
        if (columnIsNull(index)) return std::nullopt;
        return columnBool(index);
    }
    // A date column's "yyyy-MM-dd HH:mm:ss.SSS" text; none for NULL or unreadable text.
    std::optional<Date> columnDate(int index) const {
        if (columnIsNull(index)) return std::nullopt;
        return parseSQLiteDate(self().columnText(index));
    }
    // A UUID text in either letter case; none for NULL or other text.
    std::optional<Uuid> columnUuid(int index) const {
        if (columnIsNull(index)) return std::nullopt;
        return Uuid::parse(self().columnText(index));
    }

    std::optional<int64_t> optionalInt64(std::string_view name) const { return optionalInt64(requireIndex(name)); }
    std::optional<double> optionalDouble(std::string_view name) const { return optionalDouble(requireIndex(name)); }
    std::optional<std::string> optionalText(std::string_view name) const { return optionalText(requireIndex(name)); }
    std::optional<DatabaseBlob> optionalBytes(std::string_view name) const { return optionalBytes(requireIndex(name)); }
    bool columnBool(std::string_view name) const { return columnBool(requireIndex(name)); }
    std::optional<bool> optionalBool(std::string_view name) const { return optionalBool(requireIndex(name)); }
    std::optional<Date> columnDate(std::string_view name) const { return columnDate(requireIndex(name)); }
    std::optional<Uuid> columnUuid(std::string_view name) const { return columnUuid(requireIndex(name)); }

private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }

    int requireIndex(std::string_view name) const {
        if (auto index = columnIndex(name)) return *index;
        throw DatabaseError(SQLITE_RANGE, "no such column: " + std::string(name));
    }
};

} // namespace oxa
