/*
 * Tells which storage class a value has and reads it as one type by looking at the variant
 * alternative it holds; text is never parsed into a number.
 */
#include "infrastructure/database/DatabaseValue.h"

namespace oxa {

DatabaseValue::DatabaseValue(Date value) : storage_(formatSQLiteDate(value)) {}

DatabaseColumnType DatabaseValue::type() const {
    switch (storage_.index()) {
    // These numbers are positions in Storage, so reordering its alternatives means changing the
    // cases too; 0, the monostate, falls to null.
    case 1: return DatabaseColumnType::integer;
    case 2: return DatabaseColumnType::real;
    case 3: return DatabaseColumnType::text;
    case 4: return DatabaseColumnType::blob;
    default: return DatabaseColumnType::null;
    }
}

std::optional<int64_t> DatabaseValue::int64() const {
    if (const auto* value = std::get_if<int64_t>(&storage_)) return *value;
    return std::nullopt;
}

std::optional<double> DatabaseValue::real() const {
    if (const auto* value = std::get_if<double>(&storage_)) return *value;
    // The one widening read: 3 reads as 3.0, and an integer beyond 2^53 may be rounded.
    if (const auto* value = std::get_if<int64_t>(&storage_)) return static_cast<double>(*value);
    return std::nullopt;
}

std::optional<std::string> DatabaseValue::text() const {
    if (const auto* value = std::get_if<std::string>(&storage_)) return *value;
    return std::nullopt;
}

std::optional<DatabaseBlob> DatabaseValue::blob() const {
    if (const auto* value = std::get_if<DatabaseBlob>(&storage_)) return *value;
    return std::nullopt;
}

} // namespace oxa
