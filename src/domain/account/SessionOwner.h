#pragma once

#include "support/Uuid.h"

#include <string>

namespace oxa {

// One signed-in session of one user: the user's id and the session's identity. The identity
// is renewed whenever another user (or none) takes over and whenever the session ends, so an
// owner taken before never matches again; any result for an owner that is no longer current
// is dropped.
struct SessionOwner {
    std::string userID;
    Uuid session;

    friend bool operator==(const SessionOwner&, const SessionOwner&) = default;
};

} // namespace oxa
