#pragma once

#include <string>

namespace oxa {

// The one recovery a coach notice offers: send or start again, check for an update of the
// application, sign in again, or nothing.
enum class OxaRecoveryAction { retry, update, signIn, none };

// The one form of notice the coach shows the player.
struct OxaPlayerNotice {
    std::string title;
    std::string message;
    OxaRecoveryAction action = OxaRecoveryAction::none;

    friend bool operator==(const OxaPlayerNotice&, const OxaPlayerNotice&) = default;
};

} // namespace oxa
