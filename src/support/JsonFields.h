#pragma once

// A value's JSON form declared once, as the list of its members:
//
//     OXA_JSON_CODERS(PlayerProfileSignal, id, label, valueText, tone)
//
// defines `to_json` and `from_json` (declared in the value's header) that write and read
// every listed member under its own name, by the rules of support/Json.h: a missing or null
// key fails the value, except that a `std::optional` member is left out when absent and reads
// as absent when missing or null. `OXA_JSON_ENCODER` and `OXA_JSON_DECODER` define one side
// only (screen models are never read back).
//
// Three declarations, placed before the coders in the value's own namespace, bend the rules
// for one value:
//
//     OXA_JSON_DEFAULTED(T, members...)   a missing or null key keeps the member's default
//     OXA_JSON_RENAMED(T, (member, "key")...)   the member travels under another key
//     OXA_JSON_SNAKE_CASE(T)              every key is the member's name in snake_case
//                                         ("requestID" travels as "request_id")
//
// Forms that are not a list of fields (enumerations with raw values, tagged unions, legacy
// spellings that need a decision) keep hand-written coders.

#include "support/Json.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace oxa::json {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// What a field does when its key is missing or null.
enum class Absent { fails, keepsDefault };

template <class Owner, class Member>
struct Field {
    std::string_view key;
    Member Owner::*member;
    Absent absent;
};

// The traits of one value, found by argument-dependent lookup on a `const T*` so they may be
// declared beside the value in any namespace; these fallbacks are the plain rules.
constexpr std::array<std::string_view, 0> oxaJsonDefaultedMembers(const void*) { return {}; }
constexpr std::array<std::pair<std::string_view, std::string_view>, 0> oxaJsonRenamedMembers(const void*) {
    return {};
}
constexpr bool oxaJsonSnakeCase(const void*) { return false; }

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

template <class Owner, class Member>
void encodeField(Json& object, const Owner& value, const Field<Owner, Member>& field) {
    const Member& member = value.*field.member;
    if constexpr (IsOptional<Member>::value) {
        if (member) object[field.key] = encode(*member);
    } else {
        object[field.key] = encode(member);
    }
}

template <class Owner, class Member>
void decodeField(const Json& object, Owner& value, const Field<Owner, Member>& field) {
    Member& member = value.*field.member;
    if constexpr (IsOptional<Member>::value) {
        member = optional<typename Member::value_type>(object, field.key);
    } else if (field.absent == Absent::keepsDefault) {
        if (auto read = optional<Member>(object, field.key)) member = std::move(*read);
    } else {
        member = required<Member>(object, field.key);
    }
}

template <class T, class Fields>
void encodeFields(Json& json, const T& value, const Fields& fields) {
    json = Json::object();
    std::apply([&](const auto&... field) { (encodeField(json, value, field), ...); }, fields);
}

template <class T, class Fields>
void decodeFields(const Json& json, T& value, const Fields& fields) {
    requireObject(json);
    std::apply([&](const auto&... field) { (decodeField(json, value, field), ...); }, fields);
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
    ::oxa::json::Field<T, decltype(T::name)> {                                                  \
        ::oxa::json::keyOf<T, ::oxa::json::MemberName{#name}>(), &T::name,                      \
            ::oxa::json::absentRuleOf<T>(#name)                                                 \
    }
#define OXA_JSON_NAME_TEXT(unused, name) std::string_view{#name}
#define OXA_JSON_FIELD_TABLE(T, ...)                                                            \
    std::make_tuple(OXA_PP_FOR_EACH(OXA_JSON_FIELD, T, __VA_ARGS__));                           \
    static_assert(::oxa::json::traitsNameListedMembers<T>(                                      \
                      std::array{OXA_PP_FOR_EACH(OXA_JSON_NAME_TEXT, _, __VA_ARGS__)}),        \
                  "a defaulted or renamed member of " #T " is not among its fields")

#define OXA_JSON_ENCODER(T, ...)                                                                \
    void to_json(::oxa::Json& json, const T& value) {                                           \
        static constexpr auto fields = OXA_JSON_FIELD_TABLE(T, __VA_ARGS__);                    \
        ::oxa::json::encodeFields(json, value, fields);                                         \
    }
#define OXA_JSON_DECODER(T, ...)                                                                \
    void from_json(const ::oxa::Json& json, T& value) {                                         \
        static constexpr auto fields = OXA_JSON_FIELD_TABLE(T, __VA_ARGS__);                    \
        ::oxa::json::decodeFields(json, value, fields);                                         \
    }
#define OXA_JSON_CODERS(T, ...) OXA_JSON_ENCODER(T, __VA_ARGS__) OXA_JSON_DECODER(T, __VA_ARGS__)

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
