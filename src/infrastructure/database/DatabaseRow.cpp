/*
 * Reads one fetched row's stored values by index or by name, converting them to the type asked
 * for. The index readers go through value(), which refuses an index outside the row, and give zero
 * or an empty result when no conversion applies.
 */
#include "infrastructure/database/DatabaseRow.h"

#include <fmt/format.h>

namespace oxa {

// Folds only ASCII letters, so "ID" equals "id", while the bytes of other characters must match
// exactly.
bool databaseColumnNameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t index = 0; index < a.size(); ++index) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[index]) != lower(b[index])) return false;
    }
    return true;
}

DatabaseRow::DatabaseRow(std::shared_ptr<const std::vector<std::string>> names, std::vector<DatabaseValue> values)
    : names_(std::move(names)), values_(std::move(values)) {}

const DatabaseValue& DatabaseRow::value(int index) const {
    if (index < 0 || index >= columnCount()) {
        throw DatabaseError(SQLITE_RANGE, fmt::format("column index {} out of range", index));
    }
    return values_[static_cast<size_t>(index)];
}

int64_t DatabaseRow::columnInt64(int index) const {
    const auto& stored = value(index);
    if (auto integer = stored.int64()) return *integer;
    // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto real = stored.real()) return static_cast<int64_t>(*real);
    return 0;
}

double DatabaseRow::columnDouble(int index) const {
    return value(index).real().value_or(0.0);
}

std::string DatabaseRow::columnText(int index) const {
    const auto& stored = value(index);
    switch (stored.type()) {
    case DatabaseColumnType::text: return *stored.text();
    case DatabaseColumnType::integer: return fmt::format("{}", *stored.int64());
    case DatabaseColumnType::real: return fmt::format("{}", *stored.real());
    // The bytes go in unchanged, so the text may hold zero bytes or invalid UTF-8.
    case DatabaseColumnType::blob: {
        auto bytes = *stored.blob();
        return std::string(bytes.begin(), bytes.end());
    }
    case DatabaseColumnType::null: return {};
    }
    return {};
}

DatabaseBlob DatabaseRow::columnBytes(int index) const {
    const auto& stored = value(index);
    if (auto bytes = stored.blob()) return *bytes;
    if (auto text = stored.text()) return DatabaseBlob(text->begin(), text->end());
    return {};
}

// A missing name is not an error here, so the caller cannot tell it from a stored NULL.
DatabaseValue DatabaseRow::valueOrNull(std::string_view name) const {
    if (auto index = columnIndex(name)) return values_[static_cast<size_t>(*index)];
    return {};
}

} // namespace oxa
