#pragma once

#include "support/Date.h"

#include <string>

namespace oxa {

// The players (screen name and site) seen in hands. Names and sites compare exactly.
class PlayerRepository {
public:
    virtual ~PlayerRepository() = default;

    // Creates the row when the pair has none; an existing row stays as it is.
    virtual void savePlayer(const std::string& username, const std::string& site) = 0;
    // Adds to the hand count; lastSeen becomes the later of the stored and the given date.
    virtual void addHandsPlayed(const std::string& username, const std::string& site, int count, Date lastSeen) = 0;
    // Sets lastSeen unconditionally.
    virtual void updateLastSeen(const std::string& username, const std::string& site, Date lastSeen) = 0;
};

} // namespace oxa
