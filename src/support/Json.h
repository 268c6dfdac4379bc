#pragma once

// Strict JSON coding on top of nlohmann-json. Every value of the application is read and
// written through these helpers so that the rules hold everywhere:
// - a missing required key fails the whole value; unknown keys are ignored;
// - an integer field accepts only numbers with an integral value (1.0 reads as 1; 1.5, a
//   boolean or a string fail);
// - non-finite numbers fail to encode instead of silently becoming null;
// - optional fields are left out when absent and read as absent when missing or null.

#include "support/Date.h"
#include "support/UserFacingError.h"
#include "support/Uuid.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace oxa {

using Json = nlohmann::json;

class JsonDecodingError : public UserFacingError {
public:
    enum class Kind { typeMismatch, keyNotFound, valueNotFound, dataCorrupted };

    JsonDecodingError(Kind kind, std::string codingPath, std::string debugDescription);

    Kind kind() const { return kind_; }
    // Keys and indices from the document root to the failing value, joined with ".".
    const std::string& codingPath() const { return codingPath_; }
    const std::string& debugDescription() const { return debugDescription_; }

    // The same error one level further out.
    JsonDecodingError prefixed(std::string_view component) const;

private:
    Kind kind_;
    std::string codingPath_;
    std::string debugDescription_;
};

class JsonEncodingError : public UserFacingError {
public:
    explicit JsonEncodingError(std::string debugDescription)
        : UserFacingError("The data couldn’t be written because it isn’t in the correct format."),
          debugDescription_(std::move(debugDescription)) {}
    const std::string& debugDescription() const { return debugDescription_; }

private:
    std::string debugDescription_;
};

// How dates are written. Records in the database hold seconds since 2001-01-01; files and
// the service's bodies hold ISO 8601 text. The choice belongs to the encoder, not to the
// values, so it is set for the duration of one encoding on the current thread.
enum class DateEncodingStrategy { secondsSinceReferenceDate, iso8601 };

class ScopedDateEncoding {
public:
    explicit ScopedDateEncoding(DateEncodingStrategy strategy);
    ~ScopedDateEncoding();
    ScopedDateEncoding(const ScopedDateEncoding&) = delete;
    ScopedDateEncoding& operator=(const ScopedDateEncoding&) = delete;

    static DateEncodingStrategy current();

private:
    DateEncodingStrategy previous_;
};

// Dates encode by the current strategy (seconds since 2001-01-01 unless a ScopedDateEncoding
// says otherwise); decoding takes a number or ISO 8601 text (with or without fraction, or a
// plain day), so either form reads back.
void to_json(Json& json, const Date& date);
void from_json(const Json& json, Date& date);
// Uuids encode as their upper-case text.
void to_json(Json& json, const Uuid& id);
void from_json(const Json& json, Uuid& id);

namespace json {

[[noreturn]] void throwTypeMismatch(std::string_view expected, const Json& found);

const char* typeName(const Json& value);

std::string asString(const Json& value);
int64_t asInt(const Json& value);
double asDouble(const Json& value);
bool asBool(const Json& value);
void requireObject(const Json& value);
void requireArray(const Json& value);

// The value of a key; a missing key throws keyNotFound and null throws valueNotFound.
const Json& require(const Json& object, std::string_view key);
// The value of a key, or nullptr when the key is missing or null.
const Json* find(const Json& object, std::string_view key);

template <class T>
struct Coding; // specialise for types that cannot use ADL to_json/from_json

template <class T>
T decode(const Json& value);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
T decode(const Json& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return asString(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return asBool(value);
    } else if constexpr (std::is_integral_v<T>) {
        const int64_t v = asInt(value);
        if constexpr (!std::is_same_v<T, int64_t>) {
            bool fits = false;
            if constexpr (std::is_signed_v<T>)
                fits = v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                       v <= static_cast<int64_t>(std::numeric_limits<T>::max());
            else
                fits = v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<T>::max();
            if (!fits)
                throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                        "Number does not fit the field.");
        }
        return static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(asDouble(value));
    } else if constexpr (IsVector<T>::value) {
        requireArray(value);
        T out;
        out.reserve(value.size());
        size_t index = 0;
        for (const Json& element : value) {
            try {
                out.push_back(decode<typename T::value_type>(element));
            } catch (const JsonDecodingError& error) {
                throw error.prefixed(std::to_string(index));
            }
            ++index;
        }
        return out;
    } else {
        T out{};
        from_json(value, out);
        return out;
    }
}

template <class T>
T required(const Json& object, std::string_view key) {
    const Json& value = require(object, key);
    try {
        return decode<T>(value);
    } catch (const JsonDecodingError& error) {
        throw error.prefixed(key);
    }
}

template <class T>
std::optional<T> optional(const Json& object, std::string_view key) {
    const Json* value = find(object, key);
    if (!value) return std::nullopt;
    try {
        return decode<T>(*value);
    } catch (const JsonDecodingError& error) {
        throw error.prefixed(key);
    }
}

// A required key read with a default when missing or null (for the few fields the formats
// declare as defaulted).
template <class T>
T valueOr(const Json& object, std::string_view key, T fallback) {
    auto value = optional<T>(object, key);
    return value ? std::move(*value) : std::move(fallback);
}

template <class T>
Json encode(const T& value) {
    if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(encode(element));
        return array;
    } else {
        return Json(value);
    }
}

template <class T>
void putOptional(Json& object, const char* key, const std::optional<T>& value) {
    if (value) object[key] = encode(*value);
}

// Serialises compactly. Throws JsonEncodingError when the document holds a non-finite number.
std::string dump(const Json& value);
// Serialises with two-space indentation, for files a person may read.
std::string dumpPretty(const Json& value);
// Parses a whole document; malformed text throws JsonDecodingError (dataCorrupted).
Json parse(std::string_view text);

} // namespace json
} // namespace oxa
