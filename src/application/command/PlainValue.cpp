/*
 * Converts parsed JSON into values without null, and writes such values out as JSON again. Going
 * in, plainValue and plainDictionary call each other for nested objects, so nulls disappear at
 * every depth. Going out, toJson and toJsonValue recurse in the same way. Both directions use one
 * level of recursion per level of nesting.
 */
#include "application/command/PlainValue.h"

namespace oxa {

std::optional<PlainValue> plainValue(const OxaJSONValue& value) {
    // Each case is built in place: GCC 12 warns about a moved-from variant temporary otherwise.
    const auto& storage = value.storage();
    if (const auto* flag = std::get_if<bool>(&storage)) return std::optional<PlainValue>(std::in_place, *flag);
    if (const auto* integer = std::get_if<int64_t>(&storage))
        return std::optional<PlainValue>(std::in_place, *integer);
    if (const auto* number = std::get_if<double>(&storage)) return std::optional<PlainValue>(std::in_place, *number);
    if (const auto* text = std::get_if<std::string>(&storage)) return std::optional<PlainValue>(std::in_place, *text);
    if (const auto* array = std::get_if<OxaJSONValue::Array>(&storage)) {
        // The list is filled through a reference into the optional. Dropped nulls close the gap,
        // so [1, null, "a"] becomes [1, "a"] and later positions shift; [null] becomes an empty
        // list, not nothing.
        std::optional<PlainValue> list(std::in_place, PlainList{});
        auto& elements = std::get<PlainList>(list->value);
        for (const auto& element : *array)
            if (auto converted = plainValue(element)) elements.push_back(std::move(*converted));
        return list;
    }
    if (const auto* object = std::get_if<OxaJSONValue::Object>(&storage))
        return std::optional<PlainValue>(std::in_place, plainDictionary(*object));
    return std::nullopt; // null
}

PlainDictionary plainDictionary(const OxaJSONValue::Object& members) {
    PlainDictionary dictionary;
    // A key whose member is null is left out, so a lookup cannot tell it from a missing key.
    for (const auto& [key, member] : members)
        if (auto converted = plainValue(member)) dictionary.emplace(key, std::move(*converted));
    return dictionary;
}

namespace {

Json toJsonValue(const PlainValue& value) {
    return std::visit(
        [](const auto& payload) -> Json {
            using T = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<T, PlainList>) {
                Json array = Json::array();
                for (const auto& element : payload) array.push_back(toJsonValue(element));
                return array;
            } else if constexpr (std::is_same_v<T, PlainDictionary>) {
                return toJson(payload);
            } else {
                // Only bool, int64_t, double and string reach this branch; a new container
                // alternative would need its own.
                return Json(payload);
            }
        },
        value.value);
}

} // namespace

Json toJson(const PlainDictionary& dictionary) {
    // Starting from an object makes an empty dictionary come out as {} instead of null.
    Json object = Json::object();
    for (const auto& [key, value] : dictionary) object[key] = toJsonValue(value);
    return object;
}

} // namespace oxa
