#pragma once

#include "domain/identity/PokerIdentity.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The player's poker accounts. A known exported nickname exists at most once per site.
class PokerIdentityRepository {
public:
    virtual ~PokerIdentityRepository() = default;

    // Legacy rows the identity adoption could not place.
    virtual int countMigrationIssues() = 0;
    // Throws PokerIdentityRepositoryError (duplicateNickname).
    virtual void createIdentity(const PokerIdentity& identity) = 0;
    // By site, then label, then id (plain text order).
    virtual std::vector<PokerIdentity> fetchIdentities() = 0;
    virtual std::optional<PokerIdentity> fetchIdentity(const PokerIdentityID& id) = 0;
    virtual void renameIdentity(const std::string& label, const PokerIdentityID& id) = 0;
    // Removes the identity and every row that belongs to it.
    virtual void deleteIdentity(const PokerIdentityID& id) = 0;
};

} // namespace oxa
