#pragma once

#include "application/presentation/UXPresentationStateContent.h"
#include "support/Json.h"

#include <concepts>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

namespace oxa {

// The payload-free twin of a presentation state's case.
enum class UXPresentationStateKind { populated, forming, empty, loading, error };

// The stable lower-case name: "populated", "forming", "empty", "loading", "error".
std::string_view name(UXPresentationStateKind kind);
std::optional<UXPresentationStateKind> uxPresentationStateKindFromName(std::string_view name);
void to_json(Json& json, const UXPresentationStateKind& kind);

// Whatever a section of a screen shows, wrapped so that the view only draws: the ready value,
// or the content of a forming, empty, loading or error state.
template <typename Value> class UXPresentationState {
public:
    static UXPresentationState populated(Value value) { return UXPresentationState(Populated{std::move(value)}); }
    static UXPresentationState forming(UXPresentationStateContent content) {
        return UXPresentationState(Other{UXPresentationStateKind::forming, std::move(content)});
    }
    static UXPresentationState empty(UXPresentationStateContent content) {
        return UXPresentationState(Other{UXPresentationStateKind::empty, std::move(content)});
    }
    static UXPresentationState loading(UXPresentationStateContent content) {
        return UXPresentationState(Other{UXPresentationStateKind::loading, std::move(content)});
    }
    static UXPresentationState error(UXPresentationStateContent content) {
        return UXPresentationState(Other{UXPresentationStateKind::error, std::move(content)});
    }

    UXPresentationStateKind kind() const {
        if (const auto* other = std::get_if<Other>(&state_)) return other->kind;
        return UXPresentationStateKind::populated;
    }
    bool isPopulated() const { return std::holds_alternative<Populated>(state_); }

    // The ready value; null for every other case.
    const Value* value() const {
        const auto* populated = std::get_if<Populated>(&state_);
        return populated ? &populated->value : nullptr;
    }

    // The content of a forming, empty, loading or error state; none when populated, even when
    // the value itself is a content value.
    std::optional<UXPresentationStateContent> content() const {
        if (const auto* other = std::get_if<Other>(&state_)) return other->content;
        return std::nullopt;
    }

    // Same case and equal payloads; states of different kinds never compare equal.
    friend bool operator==(const UXPresentationState& a,
                           const UXPresentationState& b) requires std::equality_comparable<Value> {
        if (a.kind() != b.kind()) return false;
        if (const Value* value = a.value()) return *value == *b.value();
        return a.content() == b.content();
    }

private:
    struct Populated {
        Value value;
    };
    struct Other {
        UXPresentationStateKind kind;
        UXPresentationStateContent content;
    };

    explicit UXPresentationState(std::variant<Populated, Other> state) : state_(std::move(state)) {}

    std::variant<Populated, Other> state_;
};

// A tagged union: {"kind": "populated", "value": ...} or {"kind": <name>, "content": {...}}.
// The value is written by its own to_json.
template <typename Value> void to_json(Json& json, const UXPresentationState<Value>& state) {
    json = Json::object();
    json["kind"] = state.kind();
    if (const Value* value = state.value())
        json["value"] = *value;
    else
        json["content"] = *state.content();
}

} // namespace oxa
