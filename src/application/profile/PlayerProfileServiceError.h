#pragma once

#include "support/UserFacingError.h"

#include <string>

namespace oxa {

// Why the profile service has no profile to give for a player.
class PlayerProfileServiceError : public UserFacingError {
public:
    enum class Kind { noHands, unavailable };

    static PlayerProfileServiceError noHands(std::string heroUsername);
    static PlayerProfileServiceError unavailable(std::string heroUsername);

    Kind kind() const { return kind_; }
    const std::string& heroUsername() const { return heroUsername_; }

private:
    PlayerProfileServiceError(Kind kind, std::string description, std::string heroUsername);

    Kind kind_;
    std::string heroUsername_;
};

} // namespace oxa
