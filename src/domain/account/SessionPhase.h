#pragma once

#include <string>
#include <utility>
#include <variant>

namespace oxa {

// Where the account session stands.
// - locked: the service refused the account; the message is the service's text, shown to the
//   player;
// - restoring: before the launch decision;
// - signedOut: no session;
// - authenticated: a user is signed in.
struct SessionPhase {
    struct Locked {
        std::string message;
        friend bool operator==(const Locked&, const Locked&) = default;
    };
    struct Restoring {
        friend bool operator==(const Restoring&, const Restoring&) = default;
    };
    struct SignedOut {
        friend bool operator==(const SignedOut&, const SignedOut&) = default;
    };
    struct Authenticated {
        friend bool operator==(const Authenticated&, const Authenticated&) = default;
    };

    std::variant<Locked, Restoring, SignedOut, Authenticated> value = Restoring{};

    static SessionPhase locked(std::string message) { return {Locked{std::move(message)}}; }
    static SessionPhase restoring() { return {Restoring{}}; }
    static SessionPhase signedOut() { return {SignedOut{}}; }
    static SessionPhase authenticated() { return {Authenticated{}}; }

    bool isLocked() const { return std::holds_alternative<Locked>(value); }
    bool isRestoring() const { return std::holds_alternative<Restoring>(value); }
    bool isSignedOut() const { return std::holds_alternative<SignedOut>(value); }
    bool isAuthenticated() const { return std::holds_alternative<Authenticated>(value); }

    friend bool operator==(const SessionPhase&, const SessionPhase&) = default;
};

} // namespace oxa
