#pragma once

#include "infrastructure/database/DatabaseColumnReading.h"
#include "infrastructure/database/DatabaseValue.h"

#include <memory>
#include <string>
#include <vector>

namespace oxa {

// One fetched row: the values of a result row, kept after the statement has moved on, with
// its column names (shared by all rows of one fetch).
class DatabaseRow : public DatabaseColumnReading<DatabaseRow> {
public:
    using DatabaseColumnReading<DatabaseRow>::columnType;
    using DatabaseColumnReading<DatabaseRow>::columnInt64;
    using DatabaseColumnReading<DatabaseRow>::columnDouble;
    using DatabaseColumnReading<DatabaseRow>::columnText;
    using DatabaseColumnReading<DatabaseRow>::columnBytes;
    using DatabaseColumnReading<DatabaseRow>::columnValue;

    DatabaseRow() : names_(std::make_shared<std::vector<std::string>>()) {}
    DatabaseRow(std::shared_ptr<const std::vector<std::string>> names, std::vector<DatabaseValue> values);

    int columnCount() const { return static_cast<int>(values_.size()); }
    const std::string& columnName(int index) const { return names_->at(static_cast<size_t>(index)); }
    const std::vector<std::string>& columnNames() const { return *names_; }
    const std::vector<DatabaseValue>& values() const { return values_; }

    DatabaseColumnType columnType(int index) const { return value(index).type(); }
    int64_t columnInt64(int index) const;
    double columnDouble(int index) const;
    std::string columnText(int index) const;
    DatabaseBlob columnBytes(int index) const;
    DatabaseValue columnValue(int index) const { return value(index); }

    // The value of a column, or NULL when the row has no such column (legacy rows may lack
    // columns that newer code reads).
    DatabaseValue valueOrNull(std::string_view name) const;

    friend bool operator==(const DatabaseRow& a, const DatabaseRow& b) {
        return *a.names_ == *b.names_ && a.values_ == b.values_;
    }

private:
    const DatabaseValue& value(int index) const;

    std::shared_ptr<const std::vector<std::string>> names_;
    std::vector<DatabaseValue> values_;
};

} // namespace oxa
