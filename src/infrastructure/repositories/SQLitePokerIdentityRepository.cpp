/*
 * Stores, lists, renames and deletes poker identities, turning rows into domain values through one
 * strict row reader. Inserting and legacy seeding are static and take the caller's connection, so
 * they can join a larger transaction; createIdentity wraps the insert in its own write. Deleting
 * an identity also deletes the rows of other tables that carry its id, and finds those tables from
 * the live schema instead of a fixed list.
 */
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"

#include "application/repositories/PokerIdentityRepositoryError.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/LegacyIdentityAdoption.h"

#include <sqlite3.h>

namespace oxa {

namespace {

// A row of poker_identity as it is read; a site or id outside the stored forms fails the read.
PokerIdentity identityFromRow(const DatabaseRow& row) {
    const std::string idText = row.columnText("id");
    auto id = Uuid::parse(idText);
    if (!id) throw DatabaseError(SQLITE_MISMATCH, "poker_identity.id is not a UUID");
    const std::string siteText = row.columnText("siteID");
    auto site = pokerSiteFromRaw(siteText);
    if (!site) throw DatabaseError(SQLITE_MISMATCH, "poker_identity.siteID is not a known site");
    return PokerIdentity{PokerIdentityID{*id}, *site, row.columnText("label"), row.optionalText("knownExportedNickname")};
}

// Table names read back from the schema are quoted as identifiers, their own quotes doubled.
std::string quotedIdentifier(const std::string& name) {
    // For example, the name a"b comes out as "a""b", which SQL reads as one identifier.
    std::string quoted = "\"";
    for (char character : name) {
        quoted += character;
        if (character == '"') quoted += '"';
    }
    quoted += "\"";
    return quoted;
}

} // namespace

void SQLitePokerIdentityRepository::insertIdentity(const PokerIdentity& identity, DatabaseConnection& connection) {
    const std::string site(rawValue(identity.site));
    if (identity.knownExportedNickname) {
        // Nicknames are unique per site, so the same nickname on two sites is accepted. An
        // identity without a nickname skips the check, and a site can hold several of those. The
        // lookup runs on the caller's connection just before the insert, so it also sees rows that
        // the same transaction added earlier.
        auto exists = connection.fetchInt64(
            "SELECT EXISTS(SELECT 1 FROM poker_identity WHERE siteID = ? AND knownExportedNickname = ?)",
            {site, *identity.knownExportedNickname});
        if (exists.value_or(0) != 0)
            throw PokerIdentityRepositoryError::duplicateNickname(identity.site, *identity.knownExportedNickname);
    }
    std::optional<std::string> legacyHeroUsername;
    // The legacy name repeats the nickname for this one site; for other sites, or without a
    // nickname, the column is stored as NULL.
    if (identity.site == PokerSiteID::pokerStars) legacyHeroUsername = identity.knownExportedNickname;
    connection.execute(
        "INSERT INTO poker_identity (id, siteID, label, knownExportedNickname, legacyHeroUsername) VALUES (?, ?, ?, ?, ?)",
        {DatabaseValue(identity.id.rawValue), site, identity.label, DatabaseValue(identity.knownExportedNickname),
         DatabaseValue(legacyHeroUsername)});
}

bool SQLitePokerIdentityRepository::ensureIdentitiesForLegacyHands(DatabaseConnection& connection) {
    // The schema preparation's seeding is this same routine; it is kept in one place.
    return seedLegacyPokerIdentities(connection);
}

int SQLitePokerIdentityRepository::countMigrationIssues() {
    return writer->read([](DatabaseConnection& connection) {
        return static_cast<int>(connection.fetchInt64("SELECT COUNT(*) FROM poker_identity_migration_issue").value_or(0));
    });
}

void SQLitePokerIdentityRepository::createIdentity(const PokerIdentity& identity) {
    // The duplicate check and the insert share one write call, so an exception from the check
    // leaves before anything is inserted.
    writer->write([&](DatabaseConnection& connection) { insertIdentity(identity, connection); });
}

std::vector<PokerIdentity> SQLitePokerIdentityRepository::fetchIdentities() {
    return writer->read([](DatabaseConnection& connection) {
        std::vector<PokerIdentity> identities;
        // The id is the last sort key, so identities with equal site and label still come back in
        // a stable order. A single row with an unreadable id or site makes the whole list fail,
        // because identityFromRow throws.
        for (const auto& row : connection.fetchAll("SELECT id, siteID, label, knownExportedNickname FROM poker_identity "
                                                   "ORDER BY siteID ASC, label ASC, id ASC"))
            identities.push_back(identityFromRow(row));
        return identities;
    });
}

std::optional<PokerIdentity> SQLitePokerIdentityRepository::fetchIdentity(const PokerIdentityID& id) {
    return writer->read([&](DatabaseConnection& connection) -> std::optional<PokerIdentity> {
        auto row = connection.fetchOne("SELECT id, siteID, label, knownExportedNickname FROM poker_identity WHERE id = ?",
                                       {DatabaseValue(id.rawValue)});
        if (!row) return std::nullopt;
        return identityFromRow(*row);
    });
}

void SQLitePokerIdentityRepository::renameIdentity(const std::string& label, const PokerIdentityID& id) {
    writer->write([&](DatabaseConnection& connection) {
        // An unknown id matches no row and is not reported. The label is not checked for
        // duplicates here.
        connection.execute("UPDATE poker_identity SET label = ? WHERE id = ?", {label, DatabaseValue(id.rawValue)});
    });
}

void SQLitePokerIdentityRepository::deleteIdentity(const PokerIdentityID& id) {
    writer->write([&](DatabaseConnection& connection) {
        // References between the identity's own rows are checked at commit, so the order of
        // the tables below cannot fail the delete half-way.
        connection.execute("PRAGMA defer_foreign_keys = ON");
        // The names are gathered in full before the first delete, so the schema query is finished
        // when the tables start to change. The identity table is left out because its row is found
        // by id, not by pokerIdentityID, and is deleted last.
        std::vector<std::string> tables;
        for (const auto& value :
             connection.fetchColumn("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'poker_identity'"))
            if (auto name = value.text()) tables.push_back(std::move(*name));
        const DatabaseValue idText(id.rawValue);
        for (const auto& table : tables) {
            // The table name is bound, not spliced, to read its columns.
            auto hasColumn = connection.fetchInt64(
                "SELECT EXISTS(SELECT 1 FROM pragma_table_info(?) WHERE name = 'pokerIdentityID')", {table});
            // Tables without the column have nothing to delete, and the DELETE below would fail on
            // them. A table added later is covered as soon as it has a column with exactly this
            // name; one that refers to identities through another column name is not.
            if (hasColumn.value_or(0) == 0) continue;
            // A table name cannot be a bound parameter in a DELETE, so it is quoted into the text
            // while the id stays bound.
            connection.execute("DELETE FROM " + quotedIdentifier(table) + " WHERE pokerIdentityID = ?", {idText});
        }
        connection.execute("DELETE FROM poker_identity WHERE id = ?", {idText});
    });
}

} // namespace oxa
