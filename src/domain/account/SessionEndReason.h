#pragma once

#include <string>
#include <utility>
#include <variant>

namespace oxa {

// Why a session ended: the service locked the account (its message), the player signed out
// (or the launch found no stored credentials), or the service no longer accepts the session.
struct SessionEndReason {
    struct Locked {
        std::string message;
        friend bool operator==(const Locked&, const Locked&) = default;
    };
    struct SignedOut {
        friend bool operator==(const SignedOut&, const SignedOut&) = default;
    };
    struct Expired {
        friend bool operator==(const Expired&, const Expired&) = default;
    };

    std::variant<Locked, SignedOut, Expired> value;

    static SessionEndReason locked(std::string message) { return {Locked{std::move(message)}}; }
    static SessionEndReason signedOut() { return {SignedOut{}}; }
    static SessionEndReason expired() { return {Expired{}}; }

    bool isSignedOut() const { return std::holds_alternative<SignedOut>(value); }

    friend bool operator==(const SessionEndReason&, const SessionEndReason&) = default;
};

} // namespace oxa
