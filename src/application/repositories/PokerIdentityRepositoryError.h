#pragma once

#include "domain/identity/PokerSiteID.h"
#include "support/UserFacingError.h"

#include <string>

namespace oxa {

// Creating a poker identity whose site already has an identity with that exported nickname.
class PokerIdentityRepositoryError : public UserFacingError {
public:
    struct DuplicateNickname {
        PokerSiteID site;
        std::string nickname;
    };

    static PokerIdentityRepositoryError duplicateNickname(PokerSiteID site, std::string nickname) {
        return PokerIdentityRepositoryError(DuplicateNickname{site, std::move(nickname)});
    }

    explicit PokerIdentityRepositoryError(DuplicateNickname value);

    const DuplicateNickname& value() const { return value_; }

private:
    DuplicateNickname value_;
};

} // namespace oxa
