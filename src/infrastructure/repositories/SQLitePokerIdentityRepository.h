#pragma once

#include "application/repositories/PokerIdentityRepository.h"
#include "infrastructure/database/DatabasePool.h"

namespace oxa {

class DatabaseConnection;

// The poker identities of one account database.
class SQLitePokerIdentityRepository final : public PokerIdentityRepository {
public:
    explicit SQLitePokerIdentityRepository(DatabaseHandle writer) : writer(std::move(writer)) {}

    DatabaseHandle writer;

    int countMigrationIssues() override;
    void createIdentity(const PokerIdentity& identity) override;
    std::vector<PokerIdentity> fetchIdentities() override;
    std::optional<PokerIdentity> fetchIdentity(const PokerIdentityID& id) override;
    void renameIdentity(const std::string& label, const PokerIdentityID& id) override;
    void deleteIdentity(const PokerIdentityID& id) override;

    // The insert with its duplicate-nickname rule, inside the caller's open transaction.
    // Throws PokerIdentityRepositoryError (duplicateNickname) and database errors.
    static void insertIdentity(const PokerIdentity& identity, DatabaseConnection& connection);
    // Gives every (site, hero name) pair of hands without identity an identity to be adopted
    // into, inside the caller's transaction. True when an identity was inserted or updated.
    static bool ensureIdentitiesForLegacyHands(DatabaseConnection& connection);
};

} // namespace oxa
