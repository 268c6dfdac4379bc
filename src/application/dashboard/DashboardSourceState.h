#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace oxa {

enum class DashboardSourceStateKind { loaded, error, loading, empty };

// Where one independently loaded source of the dashboard home page stands. Rebuilt on every
// render; it has no equality and no coded form.
template <typename Value>
class DashboardSourceState {
public:
    static DashboardSourceState loaded(Value value) {
        return loaded(std::make_shared<const Value>(std::move(value)));
    }
    // A large value is shared rather than copied into every render.
    static DashboardSourceState loaded(std::shared_ptr<const Value> value) {
        return DashboardSourceState(Loaded{std::move(value)});
    }
    static DashboardSourceState error(std::string message) { return DashboardSourceState(Error{std::move(message)}); }
    static DashboardSourceState loading() { return DashboardSourceState(Loading{}); }
    static DashboardSourceState empty() { return DashboardSourceState(Empty{}); }

    // The first rule that applies wins: a load under way (even with a stale value), then an
    // error message (even beside a value), then a value, else empty.
    static DashboardSourceState make(std::optional<Value> value, bool isLoading,
                                     std::optional<std::string> errorMessage) {
        if (isLoading) return loading();
        if (errorMessage) return error(std::move(*errorMessage));
        if (value) return loaded(std::move(*value));
        return empty();
    }
    static DashboardSourceState make(std::shared_ptr<const Value> value, bool isLoading,
                                     std::optional<std::string> errorMessage) {
        if (isLoading) return loading();
        if (errorMessage) return error(std::move(*errorMessage));
        if (value) return loaded(std::move(value));
        return empty();
    }

    DashboardSourceStateKind kind() const {
        switch (state_.index()) {
        case 0: return DashboardSourceStateKind::loaded;
        case 1: return DashboardSourceStateKind::error;
        case 2: return DashboardSourceStateKind::loading;
        default: return DashboardSourceStateKind::empty;
        }
    }
    // The loaded value; null in every other case.
    const Value* value() const {
        const auto* loadedState = std::get_if<Loaded>(&state_);
        return loadedState ? loadedState->value.get() : nullptr;
    }
    // The failure message; null in every other case.
    const std::string* errorMessage() const {
        const auto* errorState = std::get_if<Error>(&state_);
        return errorState ? &errorState->message : nullptr;
    }

private:
    struct Loaded {
        std::shared_ptr<const Value> value;
    };
    struct Error {
        std::string message;
    };
    struct Loading {};
    struct Empty {};

    explicit DashboardSourceState(std::variant<Loaded, Error, Loading, Empty> state) : state_(std::move(state)) {}

    std::variant<Loaded, Error, Loading, Empty> state_;
};

} // namespace oxa
