#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace oxa {

// Whether a command can run now; unavailable carries one sentence that says what has to
// happen first.
struct CommandAvailability {
    struct Available {
        friend bool operator==(const Available&, const Available&) = default;
    };
    struct Unavailable {
        std::string reason;
        friend bool operator==(const Unavailable&, const Unavailable&) = default;
    };

    std::variant<Unavailable, Available> value;

    static CommandAvailability available() { return {Available{}}; }
    static CommandAvailability unavailable(std::string reason) { return {Unavailable{std::move(reason)}}; }

    bool isAvailable() const { return std::holds_alternative<Available>(value); }
    std::optional<std::string> reason() const;

    friend bool operator==(const CommandAvailability&, const CommandAvailability&) = default;
};

} // namespace oxa
