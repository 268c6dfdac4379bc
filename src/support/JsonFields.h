#pragma once

// A value's JSON form declared once, as the list of its members:
//
//     OXA_JSON_CODERS(PlayerProfileSignal, id, label, valueText, tone)
//
// defines `to_json` and `from_json` (declared in the value's header) that write and read
// every listed member under its own name, by the rules of support/Json.h: a missing or null
// key fails the value, except that a `std::optional` member is left out when absent and reads
// as absent when missing or null; a set travels as an array and a map with string keys as an
// object. Members are read in the order listed, so the first bad key in that order is the one
// an error names. A value is read into a fresh value that replaces the target only once every
// member has read. `OXA_JSON_ENCODER` and `OXA_JSON_DECODER` define one side only (screen
// models are never read back). A listed member may also be a const member function taking
// nothing: its result is written under its name like a member's (an id or an accessibility
// text a screen shows), and such a value has no decoder.
//
// Three declarations, placed before the coders in the value's own namespace, bend the rules
// for one value:
//
//     OXA_JSON_DEFAULTED(T, members...)   a missing or null key keeps the member's default
//     OXA_JSON_RENAMED(T, (member, "key")...)   the member travels under another key
//     OXA_JSON_SNAKE_CASE(T)              every key is the member's name in snake_case
//                                         ("requestID" travels as "request_id")
//     OXA_JSON_VIEW_FORMS(T)              a member whose type has a view form (`viewJson`,
//                                         found beside the type) is written in it
//
// A coder with one rule of its own (a computed key, a legacy default, a check after reading)
// declares its members with `OXA_JSON_FIELDS(T, members...)` and calls
// `json::encodeFields(json, value)` or `json::decodeFields(json, value)` around that rule.
// Forms that are not a list of fields (lenient readers, tagged unions, legacy spellings that
// need a decision) keep hand-written coders; enumerations with raw-value tables use
// `OXA_RAW_VALUE_CODERS` of support/RawValues.h.

#include "support/Json.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace oxa::json {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// What a field does when its key is missing or null.
enum class Absent { fails, keepsDefault };

// `Pointer` points at a data member, or at a const member function whose result is written.
template <class Owner, class Pointer>
struct Field {
    std::string_view key;
    Pointer member;
    Absent absent;
};

// The traits of one value, found by argument-dependent lookup on a `const T*` so they may be
// declared beside the value in any namespace; these fallbacks are the plain rules.
constexpr std::array<std::string_view, 0> oxaJsonDefaultedMembers(const void*) { return {}; }
constexpr std::array<std::pair<std::string_view, std::string_view>, 0> oxaJsonRenamedMembers(const void*) {
    return {};
}
constexpr bool oxaJsonSnakeCase(const void*) { return false; }
constexpr bool oxaJsonViewForms(const void*) { return false; }

// A value that screens get in a form of its own, richer than the one it is stored in.
template <class T>
concept HasViewForm = requires(const T& value) {
    { viewJson(value) } -> std::convertible_to<Json>;
};

// A member name as a template argument, so its snake_case spelling can live in static storage.
template <std::size_t N>
struct MemberName {
    char text[N]{};
    constexpr MemberName(const char (&name)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = name[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// Words split where a lower-case letter or digit meets a capital, and before the last capital
// of a run that a lower-case letter follows: "handCount" is "hand_count", "requestID" is
// "request_id", "myURLValue" is "my_url_value".
template <MemberName name>
struct SnakeCaseSpelling {
    static constexpr auto storage = [] {
        constexpr auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
        constexpr auto isLower = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
        const std::string_view text = name.view();
        std::array<char, 2 * sizeof(name.text)> out{};
        std::size_t length = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (isUpper(c) && i > 0 &&
                (isLower(text[i - 1]) || (i + 1 < text.size() && isUpper(text[i - 1]) && isLower(text[i + 1]))))
                out[length++] = '_';
            out[length++] = isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return std::pair{out, length};
    }();
    static constexpr std::string_view value{storage.first.data(), storage.second};
};

template <class T, MemberName name>
constexpr std::string_view keyOf() {
    for (const auto& [member, key] : oxaJsonRenamedMembers(static_cast<const T*>(nullptr)))
        if (member == name.view()) return key;
    if constexpr (oxaJsonSnakeCase(static_cast<const T*>(nullptr)))
        return SnakeCaseSpelling<name>::value;
    else
        return name.view();
}

template <class T>
constexpr Absent absentRuleOf(std::string_view member) {
    for (std::string_view name : oxaJsonDefaultedMembers(static_cast<const T*>(nullptr)))
        if (name == member) return Absent::keepsDefault;
    return Absent::fails;
}

// Whether every member that a trait of T names is one of the listed members, so a misspelt
// name fails the build instead of quietly leaving its field under the plain rules.
template <class T, std::size_t N>
constexpr bool traitsNameListedMembers(const std::array<std::string_view, N>& listed) {
    const auto isListed = [&](std::string_view name) {
        for (std::string_view member : listed)
            if (member == name) return true;
        return false;
    };
    for (std::string_view name : oxaJsonDefaultedMembers(static_cast<const T*>(nullptr)))
        if (!isListed(name)) return false;
    for (const auto& [member, key] : oxaJsonRenamedMembers(static_cast<const T*>(nullptr)))
        if (!isListed(member)) return false;
    return true;
}

template <class Owner, class Pointer>
void encodeField(Json& object, const Owner& value, const Field<Owner, Pointer>& field) {
    const auto& member = std::invoke(field.member, value);
    const auto write = [&](const auto& present) {
        if constexpr (oxaJsonViewForms(static_cast<const Owner*>(nullptr)) &&
                      HasViewForm<std::remove_cvref_t<decltype(present)>>)
            object[field.key] = viewJson(present);
        else
            object[field.key] = encode(present);
    };
    if constexpr (IsOptional<std::remove_cvref_t<decltype(member)>>::value) {
        if (member) write(*member);
    } else {
        write(member);
    }
}

template <class T>
struct IsSet : std::false_type {};
template <class T, class Compare>
struct IsSet<std::set<T, Compare>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class Compare>
struct IsStringMap<std::map<std::string, T, Compare>> : std::true_type {};

// A member's value by the rules of support/Json.h; a member may also be a set (an array whose
// repeated elements read once) or a map with string keys (an object whose every key reads its
// own value), read as strictly and with their paths.
template <class T>
T decodeMember(const Json& value) {
    if constexpr (IsSet<T>::value) {
        T out;
        for (auto& element : decode<std::vector<typename T::value_type>>(value)) out.insert(std::move(element));
        return out;
    } else if constexpr (IsStringMap<T>::value) {
        requireObject(value);
        T out;
        for (const auto& [key, element] : value.items()) {
            try {
                out.emplace(key, decodeMember<typename T::mapped_type>(element));
            } catch (const JsonDecodingError& error) {
                throw error.prefixed(key);
            }
        }
        return out;
    } else {
        return decode<T>(value);
    }
}

// One key's value read as a member; an error names the key in its path.
template <class T>
T decodeAt(const Json& value, std::string_view key) {
    try {
        return decodeMember<T>(value);
    } catch (const JsonDecodingError& error) {
        throw error.prefixed(key);
    }
}

template <class Owner, class Pointer>
void decodeField(const Json& object, Owner& value, const Field<Owner, Pointer>& field) {
    static_assert(std::is_member_object_pointer_v<Pointer>, "a member function's result is written, never read");
    auto& member = value.*field.member;
    using Member = std::remove_cvref_t<decltype(member)>;
    if constexpr (IsOptional<Member>::value) {
        if (const Json* found = find(object, field.key))
            member = decodeAt<typename Member::value_type>(*found, field.key);
        else
            member.reset();
    } else if (field.absent == Absent::keepsDefault) {
        if (const Json* found = find(object, field.key)) member = decodeAt<Member>(*found, field.key);
    } else {
        member = decodeAt<Member>(require(object, field.key), field.key);
    }
}

template <class T>
void encodeFields(Json& json, const T& value) {
    static constexpr auto fields = oxaJsonFields(static_cast<const T*>(nullptr));
    json = Json::object();
    std::apply([&](const auto&... field) { (encodeField(json, value, field), ...); }, fields);
}

template <class T>
void decodeFields(const Json& json, T& value) {
    static constexpr auto fields = oxaJsonFields(static_cast<const T*>(nullptr));
    requireObject(json);
    T decoded{};
    std::apply([&](const auto&... field) { (decodeField(json, decoded, field), ...); }, fields);
    value = std::move(decoded);
}

} // namespace oxa::json

// A for-each over macro arguments (up to 256), passing `data` along to every call.
#define OXA_PP_PARENS ()
#define OXA_PP_EXPAND(...) OXA_PP_EXPAND4(OXA_PP_EXPAND4(OXA_PP_EXPAND4(OXA_PP_EXPAND4(__VA_ARGS__))))
#define OXA_PP_EXPAND4(...) OXA_PP_EXPAND3(OXA_PP_EXPAND3(OXA_PP_EXPAND3(OXA_PP_EXPAND3(__VA_ARGS__))))
#define OXA_PP_EXPAND3(...) OXA_PP_EXPAND2(OXA_PP_EXPAND2(OXA_PP_EXPAND2(OXA_PP_EXPAND2(__VA_ARGS__))))
#define OXA_PP_EXPAND2(...) OXA_PP_EXPAND1(OXA_PP_EXPAND1(OXA_PP_EXPAND1(OXA_PP_EXPAND1(__VA_ARGS__))))
#define OXA_PP_EXPAND1(...) __VA_ARGS__
#define OXA_PP_FOR_EACH(macro, data, ...) \
    __VA_OPT__(OXA_PP_EXPAND(OXA_PP_FOR_EACH_STEP(macro, data, __VA_ARGS__)))
#define OXA_PP_FOR_EACH_STEP(macro, data, first, ...) \
    macro(data, first) __VA_OPT__(, OXA_PP_FOR_EACH_AGAIN OXA_PP_PARENS(macro, data, __VA_ARGS__))
#define OXA_PP_FOR_EACH_AGAIN() OXA_PP_FOR_EACH_STEP

#define OXA_JSON_FIELD(T, name)                                                                 \
    ::oxa::json::Field<T, decltype(&T::name)> {                                                 \
        ::oxa::json::keyOf<T, ::oxa::json::MemberName{#name}>(), &T::name,                      \
            ::oxa::json::absentRuleOf<T>(#name)                                                 \
    }
#define OXA_JSON_NAME_TEXT(unused, name) std::string_view{#name}
#define OXA_JSON_FIELDS(T, ...)                                                                 \
    [[maybe_unused]] constexpr auto oxaJsonFields(const T*) {                                   \
        return std::make_tuple(OXA_PP_FOR_EACH(OXA_JSON_FIELD, T, __VA_ARGS__));                \
    }                                                                                           \
    static_assert(::oxa::json::traitsNameListedMembers<T>(                                      \
                      std::array{OXA_PP_FOR_EACH(OXA_JSON_NAME_TEXT, _, __VA_ARGS__)}),        \
                  "a defaulted or renamed member of " #T " is not among its fields");

#define OXA_JSON_TO_JSON(T)                                                                     \
    void to_json(::oxa::Json& json, const T& value) { ::oxa::json::encodeFields(json, value); }
#define OXA_JSON_FROM_JSON(T)                                                                   \
    void from_json(const ::oxa::Json& json, T& value) { ::oxa::json::decodeFields(json, value); }

#define OXA_JSON_ENCODER(T, ...) OXA_JSON_FIELDS(T, __VA_ARGS__) OXA_JSON_TO_JSON(T)
#define OXA_JSON_DECODER(T, ...) OXA_JSON_FIELDS(T, __VA_ARGS__) OXA_JSON_FROM_JSON(T)
#define OXA_JSON_CODERS(T, ...) OXA_JSON_FIELDS(T, __VA_ARGS__) OXA_JSON_TO_JSON(T) OXA_JSON_FROM_JSON(T)

#define OXA_JSON_DEFAULTED(T, ...)                                                              \
    [[maybe_unused]] constexpr auto oxaJsonDefaultedMembers(const T*) {                         \
        return std::array{OXA_PP_FOR_EACH(OXA_JSON_NAME_TEXT, _, __VA_ARGS__)};                 \
    }

#define OXA_JSON_RENAME_PAIR(unused, pair) OXA_JSON_RENAME_PAIR_ pair
#define OXA_JSON_RENAME_PAIR_(member, key) std::pair<std::string_view, std::string_view>{#member, key}
#define OXA_JSON_RENAMED(T, ...)                                                                \
    [[maybe_unused]] constexpr auto oxaJsonRenamedMembers(const T*) {                           \
        return std::array{OXA_PP_FOR_EACH(OXA_JSON_RENAME_PAIR, _, __VA_ARGS__)};               \
    }

#define OXA_JSON_SNAKE_CASE(T)                                                                  \
    [[maybe_unused]] constexpr bool oxaJsonSnakeCase(const T*) { return true; }

#define OXA_JSON_VIEW_FORMS(T)                                                                  \
    [[maybe_unused]] constexpr bool oxaJsonViewForms(const T*) { return true; }
