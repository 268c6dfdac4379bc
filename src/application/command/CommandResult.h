#pragma once

#include <string>
#include <utility>
#include <variant>

namespace oxa {

// The outcome of running an app command: a message for the player, or the reason it failed.
// The texts come from AppCommandMessages.
struct CommandResult {
    struct Completed {
        std::string message;
        friend bool operator==(const Completed&, const Completed&) = default;
    };
    struct Failed {
        std::string reason;
        friend bool operator==(const Failed&, const Failed&) = default;
    };

    std::variant<Completed, Failed> value;

    static CommandResult completed(std::string message) { return {Completed{std::move(message)}}; }
    static CommandResult failed(std::string reason) { return {Failed{std::move(reason)}}; }

    bool isSuccess() const { return std::holds_alternative<Completed>(value); }
    // The message or the reason, whichever this result carries.
    const std::string& text() const;

    friend bool operator==(const CommandResult&, const CommandResult&) = default;
};

} // namespace oxa
