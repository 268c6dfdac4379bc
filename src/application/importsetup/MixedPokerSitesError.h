#pragma once

#include "support/UserFacingError.h"

namespace oxa {

// A folder holds hands of several poker sites and none of them is the chosen account's.
// Described as "Choose a folder containing hands from one poker site.".
class MixedPokerSitesError : public UserFacingError {
public:
    MixedPokerSitesError();

    static constexpr const char* errorDomain = "OXAPoker.Import";
    static constexpr int errorCode = 1;
};

} // namespace oxa
