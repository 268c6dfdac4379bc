#pragma once

#include "support/UserFacingError.h"

#include <string_view>

namespace oxa {

// Why the practice engine refused an operation; the description is the sentence the player sees.
class HUForwardPlayError : public UserFacingError {
public:
    enum class Code { handComplete, notPlayersTurn, illegalAction, invalidDeck, bettingStillOpen };

    explicit HUForwardPlayError(Code code);

    Code code() const { return code_; }
    static std::string_view sentence(Code code);

private:
    Code code_;
};

} // namespace oxa
