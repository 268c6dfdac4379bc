#pragma once

namespace oxa {

class DatabaseConnection;

// Rows written before the account knew its poker identities carry no pokerIdentityID; they
// belong to a hero name only. These operations, run by schema preparation, give each such
// row the identity its stored evidence names unambiguously, and record every row they
// cannot place in the ledger table poker_identity_migration_issue instead of guessing.

// Creates or completes one identity for every (site, hero name) pair of hands without an
// identity. True when it inserted or updated at least one identity.
bool seedLegacyPokerIdentities(DatabaseConnection& connection);

// Where several identities of one site share an exported nickname, keeps it on one (the one
// with a legacy hero name, then the one with most hands, then the smallest id) and clears
// it on the others, each with a ledger row. Runs before the unique nickname index exists.
void detachDuplicateExportedNicknames(DatabaseConnection& connection);

// Assigns legacy rows to identities. `columnsAdded` tells whether this upgrade added any
// ownership column. Returns whether anything changed (the run's changed mark); when it did,
// the run ends with the foreign-key check, which throws DatabaseSchemaError on a violation.
bool adoptLegacyRowsIntoIdentities(DatabaseConnection& connection, bool columnsAdded);

// Throws DatabaseSchemaError ("Ownership migration failed foreign-key validation") when
// any row of the database names a parent row that does not exist.
void verifyOwnershipForeignKeys(DatabaseConnection& connection);

} // namespace oxa
