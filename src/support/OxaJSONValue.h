#pragma once

#include "support/Json.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace oxa {

// The coach contract's one dynamic JSON value: what has no fixed schema (element facts,
// activation arguments, tool arguments from the coach service, the command manifest turned
// into a value for hashing). `integer` and `number` are distinct cases: the integer 1 and the
// number 1.0 are not equal, although both are written as 1 in canonical text.
class OxaJSONValue {
public:
    using Array = std::vector<OxaJSONValue>;
    using Object = std::map<std::string, OxaJSONValue>;
    using Storage = std::variant<std::nullptr_t, bool, int64_t, double, std::string, Array, Object>;

    OxaJSONValue() = default; // null
    OxaJSONValue(std::nullptr_t) {}
    OxaJSONValue(bool value) : storage_(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    OxaJSONValue(T value) : storage_(static_cast<int64_t>(value)) {}
    template <std::floating_point T>
    OxaJSONValue(T value) : storage_(static_cast<double>(value)) {}
    OxaJSONValue(const char* value) : storage_(std::string(value)) {}
    OxaJSONValue(std::string_view value) : storage_(std::string(value)) {}
    OxaJSONValue(std::string value) : storage_(std::move(value)) {}
    OxaJSONValue(Array value) : storage_(std::move(value)) {}
    OxaJSONValue(Object value) : storage_(std::move(value)) {}

    // An object from key-value pairs; a key given twice keeps its last value.
    static OxaJSONValue object(std::initializer_list<std::pair<std::string, OxaJSONValue>> members);
    static OxaJSONValue array(std::initializer_list<OxaJSONValue> elements);

    // A value the contract's JSON coding can write (anything with `to_json`, dates as RFC 3339
    // text), written and read back with the decoding rules below. Throws JsonEncodingError when
    // it cannot be written.
    template <class T>
    static OxaJSONValue fromEncodable(const T& value) {
        ScopedDateEncoding dates(DateEncodingStrategy::iso8601);
        return fromEncodedJSON(Json(value));
    }
    static OxaJSONValue fromEncodedJSON(const Json& json);
    // Throws JsonDecodingError for text that is not JSON.
    static OxaJSONValue fromJSONText(std::string_view text);

    const Storage& storage() const { return storage_; }
    bool isNull() const { return std::holds_alternative<std::nullptr_t>(storage_); }

    // The value under a key of an object; none for a missing key and for every other case.
    const OxaJSONValue* member(std::string_view key) const;
    std::optional<bool> boolValue() const;
    // An integer, or a number that is integral and lies in the signed 64-bit range.
    std::optional<int64_t> intValue() const;
    const std::string* stringValue() const;
    const Array* arrayValue() const;
    const Object* objectValue() const;

    friend bool operator==(const OxaJSONValue& a, const OxaJSONValue& b);
    // Agrees with equality: the integer 1 and the number 1.0 hash apart, 0.0 and -0.0 alike.
    size_t hash() const;

private:
    Storage storage_;
};

// Writes the value through the document model. A number that is not finite fails to encode.
void to_json(Json& json, const OxaJSONValue& value);
// Reads null, then a boolean, then a number that reads as a signed 64-bit integer (an integral
// value), then any other number, then a string, an array or an object; anything else fails
// with "Unsupported JSON value".
void from_json(const Json& json, OxaJSONValue& value);

} // namespace oxa

template <>
struct std::hash<oxa::OxaJSONValue> {
    size_t operator()(const oxa::OxaJSONValue& value) const { return value.hash(); }
};
