/*
 * Lets database tests write identity, session, hand and leak rows with few arguments and then read
 * back who owns a record, which issues were logged and what the schema looks like. The writers
 * fill the remaining columns with fixed values and, unless told otherwise, leave hands and
 * sessions without an owner, so that a later adoption step has something to place. The tables must
 * exist before a writer is called.
 */
#pragma once

// Small SQL writers for building account databases in the shapes older versions left.

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/DatabaseSchema.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa::testing {

// Creates every contract table except the named ones, as the current version would.
inline void createContractTablesExcept(DatabaseConnection& db, const std::set<std::string>& skipped) {
    // Tables are created in the order the contracts are listed. A skipped name that matches no
    // contract has no effect, so a misspelt one leaves its table in place.
    for (const auto& contract : DatabaseSchema::tableContracts()) {
        if (!skipped.contains(contract.name)) contract.createTable(db);
    }
}

// The two optional names are separate evidence of ownership: the nickname known from exports and
// the hero name of an older database. Tests set either, both or neither.
inline void insertIdentity(DatabaseConnection& db, const std::string& id, const std::string& site,
                           std::optional<std::string> nickname = std::nullopt,
                           std::optional<std::string> legacy = std::nullopt) {
    db.execute("INSERT INTO poker_identity (id, siteID, label, knownExportedNickname, legacyHeroUsername) "
               "VALUES (?, ?, ?, ?, ?)",
               {id, site, "label", nickname, legacy});
}

inline void insertSession(DatabaseConnection& db, const std::string& id, std::optional<std::string> identity = std::nullopt,
                          const std::string& gameFormat = "cash") {
    // The identity is bound first because its column leads the list; left out, it makes the
    // session an unowned one.
    db.execute("INSERT INTO session (pokerIdentityID, id, startDate, site, stakes, source, gameFormat) "
               "VALUES (?, ?, '2024-01-01 00:00:00.000', 'PokerStars', '$0.01/$0.02', 'import', ?)",
               {identity, id, gameFormat});
}

// Callers fill this with designated initializers, which C++ accepts only in declaration order, so
// moving a field breaks them.
struct HandRow {
    std::string id = {};
    std::string site = "PokerStars";
    std::string heroUsername = "Alice";
    std::optional<std::string> identity = std::nullopt;
    std::optional<std::string> session = std::nullopt;
    std::string gameFormat = "cash";
    // When empty, insertHand stores the id as the hand number, so H1 and H2 also differ in their
    // numbers.
    std::optional<std::string> handNumber = std::nullopt;
};

inline void insertHand(DatabaseConnection& db, const HandRow& hand) {
    // Seven placeholders are scattered among fixed values, so the bound list must follow the
    // column order: owner, id, site, hand number, game format, hero name, session.
    db.execute("INSERT INTO hand (pokerIdentityID, id, site, handNumber, timestamp, tableName, tableSize, gameFormat, "
               "smallBlind, bigBlind, buttonSeat, heroUsername, heroSeat, heroPosition, finalStreet, pot, rake, "
               "heroResult, heroVPIP, heroPFR, heroWentToShowdown, sessionId) VALUES (?, ?, ?, ?, "
               "'2024-01-01 00:00:00.000', 'T', 6, ?, 0.01, 0.02, 1, ?, 1, 'BTN', 'preflop', 0, 0, 0, 0, 0, 0, ?)",
               {hand.identity, hand.id, hand.site, hand.handNumber.value_or(hand.id), hand.gameFormat,
                hand.heroUsername, hand.session});
}

// There is no identity field: a leak written from this row starts unowned, and its owner can come
// only from evidenceSpotsJSON or heroUsername.
struct LeakRow {
    std::string id = {};
    std::optional<std::string> heroUsername = "Alice";
    std::string leakId = "preflop.x";
    std::string gameFormat = "cash";
    std::string evidenceSpotsJSON = "[]";
    std::string lastUpdated = "2024-01-01 00:00:00.000";
};

inline void insertLeak(DatabaseConnection& db, const LeakRow& leak) {
    // The bound values follow the columns and not the struct, so gameFormat comes before leakId
    // here. Both are strings, and a swap would go unnoticed by the compiler.
    db.execute("INSERT INTO leak (id, heroUsername, gameFormat, leakId, status, detectedDate, lastUpdated, confidence, "
               "severity, estimatedCostBBPer100, frequency, targetMinExpected, targetMaxExpected, sampleSize, "
               "evidenceSpotsJSON) VALUES (?, ?, ?, ?, 'new', '2024-01-01 00:00:00.000', ?, 0.5, 'low', 1, 0.1, 0, "
               "1, 10, ?)",
               {leak.id, leak.heroUsername, leak.gameFormat, leak.leakId, leak.lastUpdated, leak.evidenceSpotsJSON});
}

inline std::optional<std::string> identityOf(DatabaseConnection& db, const std::string& table, const std::string& id,
                                             const std::string& keyColumn = "id") {
    // SQL cannot bind table or column names, so these are joined into the text and must be fixed
    // names from the test; the record id is bound.
    return db.fetchText("SELECT pokerIdentityID FROM " + table + " WHERE " + keyColumn + " = ?", {id});
}

// The ledger as (table, record) -> reason.
inline std::map<std::pair<std::string, std::string>, std::string> migrationIssues(DatabaseConnection& db) {
    std::map<std::pair<std::string, std::string>, std::string> issues;
    for (const auto& row : db.fetchAll("SELECT tableName, recordID, reason FROM poker_identity_migration_issue")) {
        // Assignment through the index overwrites, so if a record had two ledger rows only the
        // last one read would show.
        issues[{row.columnText("tableName"), row.columnText("recordID")}] = row.columnText("reason");
    }
    return issues;
}

// Every schema definition, for comparing a database before and after.
inline std::vector<std::string> schemaDefinitions(DatabaseConnection& db) {
    std::vector<std::string> definitions;
    // Sorting by type and name makes two lists comparable even when their objects were created in
    // a different order.
    for (const auto& row : db.fetchAll("SELECT type, name, sql FROM sqlite_master ORDER BY type, name")) {
        definitions.push_back(row.columnText("type") + " " + row.columnText("name") + ": " + row.columnText("sql"));
    }
    return definitions;
}

// Tests compare these texts with the stored reasons for equality, so a change of wording in the
// adoption code has to be repeated here.
inline const std::string absentEvidence = "Ownership evidence is absent, invalid, or ambiguous";
inline const std::string ownershipConflict = "Ownership conflicts with a record this account already has";
inline const std::string detachedNickname =
    "Another account on this site already uses this exported nickname; the nickname was detached from this account";

} // namespace oxa::testing
