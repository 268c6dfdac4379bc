#pragma once

// Two forms screen models need beyond the rules of support/JsonFields.h, which they are
// declared with:
//
//     Nullable<T>   a member QML reads whether or not it has a value: null when it has none
//                   (a `std::optional` member is left out instead)
//     OXA_SCREEN_MODEL_EXTENDING(T, base, members...)
//                   a model that adds keys to another value's form: `base`'s form is written
//                   first and the listed members over it (a screen's seat is the seat's
//                   presentation and more)

#include "support/JsonFields.h"

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

namespace oxa {

template <class T>
struct Nullable : std::optional<T> {
    Nullable() = default;
    Nullable(std::nullopt_t) {}
    Nullable(std::optional<T> value) : std::optional<T>(std::move(value)) {}
    template <class U>
        requires std::constructible_from<T, U&&> && (!std::same_as<std::remove_cvref_t<U>, Nullable>) &&
                 (!std::same_as<std::remove_cvref_t<U>, std::optional<T>>) &&
                 (!std::same_as<std::remove_cvref_t<U>, std::nullopt_t>)
    Nullable(U&& value) : std::optional<T>(std::forward<U>(value)) {}
};

template <class T>
void to_json(Json& out, const Nullable<T>& value) {
    out = value ? json::encode(*value) : Json(nullptr);
}

namespace json {

// The declared members of `value` written over `base`'s form.
template <class T, class Base>
void encodeFieldsOver(Json& out, const Base& base, const T& value) {
    Json own;
    encodeFields(own, value);
    out = base;
    out.update(own);
}

} // namespace json

} // namespace oxa

#define OXA_SCREEN_MODEL_EXTENDING(T, base, ...)                                                \
    OXA_JSON_FIELDS(T, __VA_ARGS__)                                                             \
    void to_json(::oxa::Json& json, const T& value) { ::oxa::json::encodeFieldsOver(json, value.base, value); }
