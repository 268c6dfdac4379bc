/*
 * Converts between the dynamic value and the JSON document model, and gives the value its lookup,
 * equality and hash. Text is parsed into a Json, which from_json hands to decodeValue to rebuild
 * recursively; to_json walks the other way. Decoding turns every integral number that fits 64
 * signed bits into the integer case, so a number case holding 1.0 comes back as the integer 1 and
 * no longer equals the original.
 */
#include "support/OxaJSONValue.h"

#include "support/JsonNesting.h"

#include <cmath>

namespace oxa {

namespace {

// The integer a double stands for exactly, when it is integral and fits 64 bits.
std::optional<int64_t> exactInteger(double value) {
    // 2.0 passes and 2.5 does not. The finite test comes first because an infinity equals its own
    // rounding.
    if (!std::isfinite(value) || value != std::round(value)) return std::nullopt;
    // 2^63 is exactly representable; every double below it converts without overflow.
    if (value < -9223372036854775808.0 || value >= 9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(value);
}

} // namespace

// The members of an initializer list are const, so each value is copied into the map, not moved.
OxaJSONValue OxaJSONValue::object(std::initializer_list<std::pair<std::string, OxaJSONValue>> members) {
    Object object;
    for (const auto& [key, value] : members) object[key] = value;
    return OxaJSONValue(std::move(object));
}

OxaJSONValue OxaJSONValue::array(std::initializer_list<OxaJSONValue> elements) {
    return OxaJSONValue(Array(elements));
}

// Goes through text so that the result is what a reader of the written document would get. Only
// the dump is inside the try: a failure while reading the text back keeps its own error type.
OxaJSONValue OxaJSONValue::fromEncodedJSON(const Json& json) {
    std::string text;
    try {
        text = json::dump(json);
    } catch (const Json::exception& error) { // a text that is not UTF-8
        throw JsonEncodingError(error.what());
    }
    return fromJSONText(text);
}

OxaJSONValue OxaJSONValue::fromJSONText(std::string_view text) {
    return json::parse(text).get<OxaJSONValue>();
}

// The pointer refers into this value's own storage, so it must not be used after the value is
// changed or destroyed. The key is copied because the map compares std::string keys only.
const OxaJSONValue* OxaJSONValue::member(std::string_view key) const {
    const auto* object = objectValue();
    if (!object) return nullptr;
    const auto found = object->find(std::string(key));
    return found == object->end() ? nullptr : &found->second;
}

std::optional<bool> OxaJSONValue::boolValue() const {
    if (const bool* value = std::get_if<bool>(&storage_)) return *value;
    return std::nullopt;
}

// Accepts a number case that is integral, so a stored 3.0 yields 3 although it does not equal the
// integer 3.
std::optional<int64_t> OxaJSONValue::intValue() const {
    if (const int64_t* value = std::get_if<int64_t>(&storage_)) return *value;
    if (const double* value = std::get_if<double>(&storage_)) return exactInteger(*value);
    return std::nullopt;
}

const std::string* OxaJSONValue::stringValue() const { return std::get_if<std::string>(&storage_); }
const OxaJSONValue::Array* OxaJSONValue::arrayValue() const { return std::get_if<Array>(&storage_); }
const OxaJSONValue::Object* OxaJSONValue::objectValue() const { return std::get_if<Object>(&storage_); }

// The variant compares the case before the payload, and arrays and objects recurse through this
// operator. A NaN payload makes a value unequal to itself.
bool operator==(const OxaJSONValue& a, const OxaJSONValue& b) { return a.storage_ == b.storage_; }

namespace {
// The two arguments are mixed differently, so the order of calls matters: [1, 2] and [2, 1] go
// through different steps.
size_t combine(size_t seed, size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }
} // namespace

size_t OxaJSONValue::hash() const {
    // The case takes part, so an integer and a number of the same value hash apart.
    const size_t seed = storage_.index();
    return std::visit(
        [&](const auto& payload) -> size_t {
            using T = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                return seed;
            } else if constexpr (std::is_same_v<T, double>) {
                // -0.0 equals 0.0, so both hash as 0.0.
                return combine(seed, std::hash<double>{}(payload == 0.0 ? 0.0 : payload));
            } else if constexpr (std::is_same_v<T, Array>) {
                size_t h = combine(seed, payload.size());
                for (const auto& element : payload) h = combine(h, element.hash());
                return h;
            } else if constexpr (std::is_same_v<T, Object>) {
                // The map iterates in key order, so objects built in different insertion orders
                // hash alike, as equality requires.
                size_t h = combine(seed, payload.size());
                for (const auto& [key, member] : payload) h = combine(combine(h, std::hash<std::string>{}(key)), member.hash());
                return h;
            } else {
                return combine(seed, std::hash<T>{}(payload));
            }
        },
        storage_);
}

// Any JSON value, carried case by case, so the coders are written by hand.
void to_json(Json& json, const OxaJSONValue& value) {
    std::visit(
        [&](const auto& payload) {
            using T = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                json = nullptr;
            } else if constexpr (std::is_same_v<T, double>) {
                // Refused here because the JSON library would otherwise write a non-finite number
                // as null.
                if (!std::isfinite(payload)) throw JsonEncodingError("Unable to encode a non-finite number.");
                json = payload;
            } else if constexpr (std::is_same_v<T, OxaJSONValue::Array>) {
                // Set before the loop so that an empty array is written as [] and not as null; the
                // object case does the same.
                json = Json::array();
                for (const auto& element : payload) json.push_back(Json(element));
            } else if constexpr (std::is_same_v<T, OxaJSONValue::Object>) {
                json = Json::object();
                for (const auto& [key, member] : payload) json[key] = Json(member);
            } else {
                json = payload;
            }
        },
        value.storage());
}

namespace {

// Arrays and objects nesting deeper than json::maximumNestingDepth fail as data corrupted.
// One level of the document per call; `depth` counts the arrays and objects around this value
// and including it, so a document built in memory nesting past the limit fails like its text.
OxaJSONValue decodeValue(const Json& json, size_t depth) {
    switch (json.type()) {
    case Json::value_t::null: return OxaJSONValue();
    case Json::value_t::boolean: return OxaJSONValue(json.get<bool>());
    case Json::value_t::number_integer: return OxaJSONValue(json.get<int64_t>());
    case Json::value_t::number_unsigned: {
        const uint64_t number = json.get<uint64_t>();
        // INT64_MAX is the last value kept as an integer. 9223372036854775808, one above it,
        // becomes a number, and larger values may lose low digits in the conversion.
        if (number <= static_cast<uint64_t>(INT64_MAX)) return OxaJSONValue(static_cast<int64_t>(number));
        return OxaJSONValue(static_cast<double>(number));
    }
    case Json::value_t::number_float: {
        const double number = json.get<double>();
        // 2.0 and 1e3 become the integers 2 and 1000, while 2.5 and 1e300 stay numbers.
        if (auto integer = exactInteger(number)) return OxaJSONValue(*integer);
        return OxaJSONValue(number);
    }
    case Json::value_t::string: return OxaJSONValue(json.get<std::string>());
    case Json::value_t::array:
    case Json::value_t::object:
        // The outermost container arrives with depth 0 and counts as level 1. Were the limit 3,
        // [[[1]]] would pass and a fourth bracket would fail. Scalars add no level, and the check
        // precedes any recursion, which bounds the stack.
        if (depth + 1 > json::maximumNestingDepth)
            throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                    "The value nests deeper than " + std::to_string(json::maximumNestingDepth) +
                                        " levels.");
        break;
    default:
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "", "Unsupported JSON value");
    }
    if (json.is_array()) {
        OxaJSONValue::Array array;
        array.reserve(json.size());
        size_t index = 0;
        for (const Json& element : json) {
            try {
                array.push_back(decodeValue(element, depth + 1));
            } catch (const JsonDecodingError& error) {
                // Each enclosing level adds its own index or key while the error travels outward,
                // so the final error carries the path to the bad value.
                throw error.prefixed(std::to_string(index));
            }
            ++index;
        }
        return OxaJSONValue(std::move(array));
    }
    OxaJSONValue::Object object;
    for (const auto& [key, member] : json.items()) {
        try {
            object.emplace(key, decodeValue(member, depth + 1));
        } catch (const JsonDecodingError& error) {
            throw error.prefixed(key);
        }
    }
    return OxaJSONValue(std::move(object));
}

} // namespace

// The assignment happens only after decoding succeeds, so a throw leaves the target as it was.
void from_json(const Json& json, OxaJSONValue& value) { value = decodeValue(json, 0); }

} // namespace oxa
