#pragma once

#include "support/UserFacingError.h"

#include <functional>

namespace oxa {

// Data that cannot be filed under, or analysed for, a poker account.
class PokerIdentityScopeError : public UserFacingError {
public:
    enum class Kind {
        ambiguousLegacyOwner, // an unassigned hero name matches several accounts of its site
        missingIdentity,      // no account given, or it does not exist
        ownershipConflict,    // the data belongs to another account
        destinationRequired,  // hands that do not name the hero arrived without a chosen account
    };

    explicit PokerIdentityScopeError(Kind kind);

    Kind kind() const { return kind_; }

    friend bool operator==(const PokerIdentityScopeError& a, const PokerIdentityScopeError& b) {
        return a.kind_ == b.kind_;
    }

private:
    Kind kind_;
};

} // namespace oxa

template <>
struct std::hash<oxa::PokerIdentityScopeError> {
    size_t operator()(const oxa::PokerIdentityScopeError& error) const noexcept {
        return std::hash<oxa::PokerIdentityScopeError::Kind>{}(error.kind());
    }
};
