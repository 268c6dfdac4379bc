#pragma once

#include "support/Date.h"
#include "support/Uuid.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace oxa {

using DatabaseBlob = std::vector<uint8_t>;

// SQLite's five storage classes.
enum class DatabaseColumnType { integer, real, text, blob, null };

// One SQL value: what a statement binds and what a row holds. Conversions from the
// application's value types follow the stored conventions: truth values are 0 and 1, a
// UUID is its upper-case text, a date is its "yyyy-MM-dd HH:mm:ss.SSS" UTC text and an
// absent optional is NULL.
class DatabaseValue {
public:
    using Storage = std::variant<std::monostate, int64_t, double, std::string, DatabaseBlob>;

    DatabaseValue() = default; // NULL
    DatabaseValue(std::nullptr_t) {}
    DatabaseValue(std::nullopt_t) {}
    template <std::integral T>
    DatabaseValue(T value) : storage_(static_cast<int64_t>(value)) {}
    template <std::floating_point T>
    DatabaseValue(T value) : storage_(static_cast<double>(value)) {}
    DatabaseValue(std::string value) : storage_(std::move(value)) {}
    DatabaseValue(std::string_view value) : storage_(std::string(value)) {}
    DatabaseValue(const char* value) : storage_(std::string(value)) {}
    DatabaseValue(DatabaseBlob value) : storage_(std::move(value)) {}
    DatabaseValue(const Uuid& value) : storage_(value.string()) {}
    DatabaseValue(Date value);
    template <typename T>
    DatabaseValue(const std::optional<T>& value) {
        if (value) *this = DatabaseValue(*value);
    }
    template <typename T>
    DatabaseValue(std::optional<T>&& value) {
        if (value) *this = DatabaseValue(std::move(*value));
    }

    DatabaseColumnType type() const;
    bool isNull() const { return std::holds_alternative<std::monostate>(storage_); }
    const Storage& storage() const { return storage_; }

    // Typed reads; absent when the value is NULL or of another storage class (an integer
    // also reads as a double).
    std::optional<int64_t> int64() const;
    std::optional<double> real() const;
    std::optional<std::string> text() const;
    std::optional<DatabaseBlob> blob() const;

    friend bool operator==(const DatabaseValue&, const DatabaseValue&) = default;

private:
    Storage storage_;
};

// Positional arguments of one statement, bound to "?" in order.
using DatabaseArguments = std::vector<DatabaseValue>;

} // namespace oxa
