#pragma once

#include "support/OxaJSONValue.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace oxa {

struct PlainValue;
using PlainList = std::vector<PlainValue>;
using PlainDictionary = std::map<std::string, PlainValue>;

// A JSON-compatible value without null: what a command's arguments are read from once a tool
// call's JSON has been converted (a null member counts as absent and is dropped before).
struct PlainValue {
    std::variant<bool, int64_t, double, std::string, PlainList, PlainDictionary> value;

    PlainValue(bool v) : value(v) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    PlainValue(T v) : value(static_cast<int64_t>(v)) {}
    template <std::floating_point T>
    PlainValue(T v) : value(static_cast<double>(v)) {}
    PlainValue(const char* v) : value(std::string(v)) {}
    PlainValue(std::string_view v) : value(std::string(v)) {}
    PlainValue(std::string v) : value(std::move(v)) {}
    PlainValue(PlainList v) : value(std::move(v)) {}
    PlainValue(PlainDictionary v) : value(std::move(v)) {}

    friend bool operator==(const PlainValue& a, const PlainValue& b) { return a.value == b.value; }
};

// A bool, integer, number or string keeps its case; an array converts its elements in order
// and an object its members, each leaving out what converts to nothing; null gives nothing.
std::optional<PlainValue> plainValue(const OxaJSONValue& value);
PlainDictionary plainDictionary(const OxaJSONValue::Object& members);

// The dictionary as a JSON object, for logs and for comparing with a written form.
Json toJson(const PlainDictionary& dictionary);

} // namespace oxa
