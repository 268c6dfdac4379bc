#pragma once

// Tables that tie the cases of a plain enumeration to their stored strings. Every stored
// vocabulary matches exactly: no trimming, no case folding, no aliases, no fallback case.

#include "support/Json.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace oxa::raw {

template <class E, std::size_t N>
using Table = std::array<std::pair<E, std::string_view>, N>;

template <class E, std::size_t N>
constexpr std::string_view valueOf(const Table<E, N>& table, E value) {
    for (const auto& [candidate, text] : table)
        if (candidate == value) return text;
    return {};
}

template <class E, std::size_t N>
constexpr std::optional<E> caseOf(const Table<E, N>& table, std::string_view text) {
    for (const auto& [candidate, raw] : table)
        if (raw == text) return candidate;
    return std::nullopt;
}

// The table's cases, in its order.
template <class E, std::size_t N>
constexpr std::array<E, N> cases(const Table<E, N>& table) {
    std::array<E, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = table[i].first;
    return out;
}

// Reads a JSON string that must be one of the table's stored strings; anything else is a
// data-corruption error naming the type.
template <class E, std::size_t N>
E decode(const Table<E, N>& table, const Json& json, std::string_view typeName) {
    const std::string text = json::asString(json);
    if (auto value = caseOf(table, text)) return *value;
    throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                            "Cannot initialize " + std::string(typeName) + " from invalid String value " + text);
}

} // namespace oxa::raw

// The JSON coders of an enumeration that travels as its stored string in `table`; any other
// string fails to read, naming `typeName`. Placed in the enumeration's own namespace.
#define OXA_RAW_VALUE_CODERS(Type, table, typeName)                                                  \
    void to_json(::oxa::Json& json, const Type& value) { json = ::oxa::raw::valueOf(table, value); } \
    void from_json(const ::oxa::Json& json, Type& value) { value = ::oxa::raw::decode(table, json, typeName); }

// The JSON encoder of an enumeration a screen shows as its `rawValue` and never reads back.
// Placed in the enumeration's own namespace, where its `rawValue` is found.
#define OXA_RAW_VALUE_ENCODER(Type) \
    void to_json(::oxa::Json& json, const Type& value) { json = std::string(rawValue(value)); }
