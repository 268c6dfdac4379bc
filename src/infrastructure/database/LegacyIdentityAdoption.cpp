/*
 * Gives rows without a pokerIdentityID the identity their own data points to, or records in
 * poker_identity_migration_issue why they have none. adoptLegacyRowsIntoIdentities sets the order:
 * identities are seeded from hero names, hands are matched to them in SQL, and sessions, import
 * files, rows with JSON evidence and dismissals follow, reading owners or names that earlier steps
 * settled. An owner is assigned when the evidence leaves exactly one candidate; doubt leaves the
 * row unowned. No transaction is begun here, so undoing the writes after a throw is up to the
 * caller.
 */
#include "infrastructure/database/LegacyIdentityAdoption.h"

#include "domain/identity/PokerIdentity.h"
#include "domain/identity/PokerSiteID.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/DatabaseSchemaError.h"
#include "support/Json.h"
#include "support/Sha256.h"
#include "support/Text.h"
#include "support/Uuid.h"

#include <sqlite3.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

namespace {

constexpr std::string_view absentEvidenceReason = "Ownership evidence is absent, invalid, or ambiguous";
constexpr std::string_view conflictReason = "Ownership conflicts with a record this account already has";
constexpr std::string_view detachedNicknameReason =
    "Another account on this site already uses this exported nickname; the nickname was detached from this account";

// One issue per table and record: a repeated run replaces the reason instead of adding a row.
constexpr std::string_view issueUpsertSQL =
    "INSERT INTO poker_identity_migration_issue (tableName, recordID, reason) VALUES (?, ?, ?) "
    "ON CONFLICT(tableName, recordID) DO UPDATE SET reason = excluded.reason";

// Evidence lookups bind at most this many ids per statement.
constexpr size_t evidenceChunkSize = 500;

using IdentityIDs = std::set<std::string>;
using OwnerMap = std::map<std::string, IdentityIDs>;

void upsertIssue(DatabaseConnection& connection, std::string_view table, const std::string& recordID,
                 std::string_view reason) {
    connection.execute(issueUpsertSQL, {table, recordID, reason});
}

// A column of a row as optional text; a column the row lacks reads as absent.
std::optional<std::string> optionalTextColumn(const DatabaseRow& row, std::string_view column) {
    auto index = row.columnIndex(column);
    if (!index || row.columnIsNull(*index)) return std::nullopt;
    return row.columnText(*index);
}

// The identity that all the rows share. One unowned row is enough to refuse: owners A, A give A,
// while A, B or A, NULL or no rows at all give none.
std::optional<std::string> soleOwnerIdentity(const std::vector<DatabaseRow>& rows) {
    if (rows.empty()) return std::nullopt;
    std::optional<std::string> owner;
    for (const auto& row : rows) {
        auto identity = optionalTextColumn(row, "pokerIdentityID");
        if (!identity) return std::nullopt;
        if (owner && *owner != *identity) return std::nullopt;
        owner = std::move(identity);
    }
    return owner;
}

// Import files are addressed by their path, the other tables by id; rowKey and assignLegacyOwner
// must agree on this, since the same key also becomes the recordID of an issue.
std::string keyColumn(std::string_view table) { return table == "import_file" ? "path" : "id"; }

// Gives the row its owner, or records why it has none. The table name is one of this file's
// constants.
bool assignLegacyOwner(DatabaseConnection& connection, const std::optional<std::string>& owner,
                       const std::string& key, std::string_view table) {
    // A missing owner is a normal outcome, not an error: the row stays unowned and the caller goes
    // on with the next one.
    if (!owner) {
        upsertIssue(connection, table, key, absentEvidenceReason);
        return false;
    }
    try {
        // The IS NULL condition keeps an owner that is already set from being overwritten.
        connection.execute("UPDATE " + std::string(table) + " SET pokerIdentityID = ? WHERE " + keyColumn(table) +
                               " = ? AND pokerIdentityID IS NULL",
                           {*owner, key});
    } catch (const DatabaseError& error) {
        // A unique index may already hold the same record under this owner. SQLite then undoes
        // just the failed UPDATE, so the row stays unowned and the run continues; other errors end
        // it.
        if (error.extendedResultCode() != SQLITE_CONSTRAINT_UNIQUE) throw;
        upsertIssue(connection, table, key, conflictReason);
        return false;
    }
    // The row may carry an issue from an earlier run, which its new owner settles.
    connection.execute("DELETE FROM poker_identity_migration_issue WHERE tableName = ? AND recordID = ?", {table, key});
    return true;
}

// The key of a legacy row as text. A NULL key cannot be addressed by an UPDATE or recorded in
// the ledger (whose recordID is NOT NULL), so such a row is left as it is.
std::optional<std::string> rowKey(const DatabaseRow& row, std::string_view table) {
    return optionalTextColumn(row, keyColumn(table));
}

// Builds a CASE that turns either spelling of a hand's site into the stored value. Each site takes
// two WHEN/THEN pairs, so four parameters, and siteExpressionArguments must yield exactly that
// many in the same order. There is no ELSE: an unknown site becomes NULL, which equals no siteID,
// so its hands match no identity.
std::string siteExpression() {
    std::string clauses;
    for (size_t index = 0; index < allPokerSites.size() * 2; ++index) {
        if (!clauses.empty()) clauses += " ";
        clauses += "WHEN ? THEN ?";
    }
    return "(CASE hand.site " + clauses + " END)";
}

// The twelve values of siteExpression(): each site's display name and stored value, then
// the stored value twice (every site's stored value differs from its display name).
DatabaseArguments siteExpressionArguments() {
    DatabaseArguments arguments;
    for (auto site : allPokerSites) {
        arguments.emplace_back(displayName(site));
        arguments.emplace_back(rawValue(site));
        if (rawValue(site) != displayName(site)) {
            arguments.emplace_back(rawValue(site));
            arguments.emplace_back(rawValue(site));
        }
    }
    return arguments;
}

// Assigns the hands whose site and hero name match exactly one identity. The same correlated body
// is used twice, once to pick the id and once to count the candidates; the count of 1 is what
// makes the picked id unambiguous. With two matching identities the hand stays unowned and gets an
// issue.
bool adoptLegacyHands(DatabaseConnection& connection) {
    const std::string sites = siteExpression();
    const DatabaseArguments siteArguments = siteExpressionArguments();
    const std::string body = "FROM poker_identity p WHERE p.siteID = " + sites +
                             " AND (p.legacyHeroUsername = hand.heroUsername OR p.knownExportedNickname = "
                             "hand.heroUsername)";

    // Sites whose exports name every player "Hero": that name says nothing about who played.
    std::vector<PokerSiteID> placeholderSites;
    for (auto site : allPokerSites) {
        if (site != PokerSiteID::pokerStars) placeholderSites.push_back(site);
    }
    std::string placeholders;
    for (size_t index = 0; index < placeholderSites.size(); ++index) placeholders += index == 0 ? "?" : ", ?";

    // The order follows the "?" marks in the SQL text: the site CASE in SET, the CASE before IN,
    // the placeholder sites, the default hero name, then the CASE in the COUNT. Moving a clause of
    // the statement means moving its arguments here.
    DatabaseArguments arguments = siteArguments;
    arguments.insert(arguments.end(), siteArguments.begin(), siteArguments.end());
    for (auto site : placeholderSites) arguments.emplace_back(rawValue(site));
    arguments.emplace_back(text::lowercased(defaultHeroUsername));
    arguments.insert(arguments.end(), siteArguments.begin(), siteArguments.end());

    connection.execute("UPDATE hand SET pokerIdentityID = (SELECT p.id " + body +
                           ")\nWHERE pokerIdentityID IS NULL\n  AND NOT (" + sites + " IN (" + placeholders +
                           ") AND LOWER(TRIM(hand.heroUsername)) = ?)\n  AND (SELECT COUNT(*) " + body + ") = 1",
                       arguments);
    // Read before the next statement runs, since that one sets a count of its own.
    const bool changed = connection.changes() > 0;

    // The hands still unowned get an issue in bulk. DO NOTHING leaves the reason of an issue that
    // is already there.
    connection.execute("INSERT INTO poker_identity_migration_issue (tableName, recordID, reason) SELECT 'hand', id, ? "
                       "FROM hand WHERE pokerIdentityID IS NULL ON CONFLICT(tableName, recordID) DO NOTHING",
                       {absentEvidenceReason});
    // Only an adoption in this call can have settled the issue of a hand, so the clean-up is
    // skipped when no hand changed.
    if (changed) {
        connection.execute("DELETE FROM poker_identity_migration_issue WHERE tableName = 'hand' AND recordID IN "
                           "(SELECT id FROM hand WHERE pokerIdentityID IS NOT NULL)");
    }
    return changed;
}

// Walks the JSON to its leaves and gathers ids as they are spelled. A string under "handId" or
// "handID" counts whatever it looks like; other strings count only with acceptBareUUIDs and only
// if they parse as a UUID. For {"handId": "h1", "refs": ["x"]} the result is h1 alone in both
// modes, as x is no UUID. A handId that holds an object or array is searched like any other
// member.
void collectEvidenceIDs(const Json& value, bool acceptBareUUIDs, std::set<std::string>& ids) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if ((key == "handId" || key == "handID") && member.is_string()) {
                ids.insert(member.get<std::string>());
            } else {
                collectEvidenceIDs(member, acceptBareUUIDs, ids);
            }
        }
    } else if (value.is_array()) {
        for (const auto& element : value) collectEvidenceIDs(element, acceptBareUUIDs, ids);
    } else if (value.is_string() && acceptBareUUIDs) {
        const auto& text = value.get_ref<const std::string&>();
        if (Uuid::parse(text)) ids.insert(text);
    }
}

std::set<std::string> legacyEvidenceHandIDs(const Json& value, bool acceptBareUUIDs) {
    std::set<std::string> ids;
    collectEvidenceIDs(value, acceptBareUUIDs, ids);
    return ids;
}

// Looks the ids up table by table, in the order given. An id found in one table is not sought in
// the later ones, so the earlier table wins; an id found nowhere is missing from the result, which
// the caller treats as broken evidence.
std::map<std::string, DatabaseRow> fetchEvidenceRows(DatabaseConnection& connection, const std::set<std::string>& ids,
                                                     const std::vector<std::string_view>& tables) {
    std::map<std::string, DatabaseRow> found;
    std::set<std::string> unresolved = ids;
    for (auto table : tables) {
        if (unresolved.empty()) break;
        // A copy, because the loop below erases from the set while the chunks are still being
        // read.
        const std::vector<std::string> remaining(unresolved.begin(), unresolved.end());
        // 1,200 ids take three statements, of 500, 500 and 200.
        for (size_t start = 0; start < remaining.size(); start += evidenceChunkSize) {
            const size_t end = std::min(remaining.size(), start + evidenceChunkSize);
            std::string placeholders;
            DatabaseArguments arguments;
            for (size_t index = start; index < end; ++index) {
                placeholders += index == start ? "?" : ",?";
                arguments.emplace_back(remaining[index]);
            }
            auto rows = connection.fetchAll("SELECT id, pokerIdentityID, gameFormat FROM " + std::string(table) +
                                                " WHERE id IN (" + placeholders + ")",
                                            arguments);
            for (auto& row : rows) {
                auto id = optionalTextColumn(row, "id");
                if (!id) continue;
                unresolved.erase(*id);
                // The id is a string of its own, so moving the row away does not affect it.
                found.emplace(*id, std::move(row));
            }
        }
    }
    return found;
}

// A table without an evidence column has its owner decided by the row's hero name alone.
struct EvidenceTable {
    std::string_view name;
    std::optional<std::string_view> evidenceColumn;
};

// A format missing on either side is no contradiction; only two known, unequal formats are.
bool formatsDiffer(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && *a != *b;
}

// Decides by evidence where the row names some, and by hero name only where it names none.
// Evidence that is broken refuses an owner outright instead of falling back to the name: a leak
// naming hands h1 and h2, both owned by A, goes to A, but if h2 no longer exists it gets no owner,
// even when its hero name would lead to A.
std::optional<std::string> ownerOfEvidenceRow(DatabaseConnection& connection, const EvidenceTable& table,
                                              const DatabaseRow& row, const OwnerMap& ownerByHeroName) {
    const auto heroUsername = optionalTextColumn(row, "heroUsername");
    const auto gameFormat = optionalTextColumn(row, "gameFormat");
    const bool isObservation = table.name == "oxa_observation";

    std::vector<DatabaseRow> evidence;
    bool invalid = false;
    bool foundIDs = false;

    if (table.evidenceColumn) {
        if (auto text = optionalTextColumn(row, *table.evidenceColumn)) {
            // The bounded parser: the evidence walk below goes one call per level.
            Json json(Json::value_t::discarded);
            // The value stays discarded both for text that is not UTF-8 and for text that fails to
            // parse, so one check below covers the two. A valid JSON without ids is not invalid;
            // it leaves the decision to the hero name.
            if (text::isValidUTF8(*text)) {
                try {
                    json = json::parse(*text);
                } catch (const JsonDecodingError&) {
                }
            }
            if (json.is_discarded()) {
                invalid = true;
            } else {
                // Observations may cite rows as plain strings in their evidence, so for them bare
                // UUIDs count too and are sought in more tables than hands.
                const auto ids = legacyEvidenceHandIDs(json, isObservation);
                foundIDs = !ids.empty();
                const std::vector<std::string_view> tables =
                    isObservation ? std::vector<std::string_view>{"hand", "session", "drill_session", "leak"}
                                  : std::vector<std::string_view>{"hand"};
                const auto found = fetchEvidenceRows(connection, ids, tables);
                for (const auto& id : ids) {
                    auto match = found.find(id);
                    // One id that leads nowhere spoils the whole row, since the missing record
                    // might have had another owner.
                    if (match == found.end()) {
                        invalid = true;
                        continue;
                    }
                    evidence.push_back(match->second);
                    if (formatsDiffer(gameFormat, optionalTextColumn(match->second, "gameFormat"))) invalid = true;
                }
            }
        }
    }

    bool decideByEvidence = foundIDs;
    // An observation about a session needs that session to exist and its format not to contradict.
    // The session then joins the other evidence, so soleOwnerIdentity demands that it and the
    // cited rows have the same owner.
    if (isObservation && optionalTextColumn(row, "subjectType") == std::optional<std::string>("session")) {
        if (auto subjectID = optionalTextColumn(row, "subjectID")) {
            auto session =
                connection.fetchOne("SELECT pokerIdentityID, gameFormat FROM session WHERE id = ?", {*subjectID});
            if (!session) return std::nullopt;
            if (formatsDiffer(gameFormat, optionalTextColumn(*session, "gameFormat"))) return std::nullopt;
            evidence.push_back(std::move(*session));
            decideByEvidence = true;
        }
    }

    // The name must lead to exactly one identity. Names that still have unowned hands were removed
    // from the map before, so they find nothing here.
    if (!decideByEvidence) {
        if (invalid || !heroUsername) return std::nullopt;
        auto owners = ownerByHeroName.find(*heroUsername);
        if (owners == ownerByHeroName.end() || owners->second.size() != 1) return std::nullopt;
        return *owners->second.begin();
    }
    // Even when the rows that were found agree, a missing id or a differing format refuses the
    // owner.
    if (invalid) return std::nullopt;
    return soleOwnerIdentity(evidence);
}

} // namespace

// Makes sure that the hero names of unowned hands have an identity to match. For each pair of site
// and name, no match creates an identity, a single match without a legacy name receives this one,
// and otherwise nothing is written. Several matches are left alone, and adoptLegacyHands then
// leaves those hands unowned. Returns whether it wrote anything.
bool seedLegacyPokerIdentities(DatabaseConnection& connection) {
    bool changed = false;
    const auto pairs = connection.fetchAll(
        "SELECT DISTINCT site, heroUsername FROM hand WHERE pokerIdentityID IS NULL ORDER BY site, heroUsername");
    const std::string defaultHero = text::lowercased(defaultHeroUsername);
    for (const auto& pair : pairs) {
        const auto siteText = optionalTextColumn(pair, "site");
        const auto heroUsername = optionalTextColumn(pair, "heroUsername");
        if (!siteText || !heroUsername) continue;
        // A site text that does not parse belongs to no known site, so no identity can be made for
        // it.
        const auto site = pokerSite::parse(*siteText);
        if (!site) continue;
        // The trimmed form serves the checks alone. The name is searched and stored as the hand
        // has it, because adoptLegacyHands compares it with heroUsername unchanged.
        const std::string trimmed = text::trimWhitespaceNewlines(*heroUsername);
        if (trimmed.empty()) continue;
        // The same exemption as in adoptLegacyHands: on these sites the default hero name could
        // stand for different players, so it must not become an identity.
        if (*site != PokerSiteID::pokerStars && text::lowercased(trimmed) == defaultHero) continue;

        const std::string siteID(rawValue(*site));
        const auto matches = connection.fetchAll("SELECT id, legacyHeroUsername FROM poker_identity WHERE siteID = ? "
                                                 "AND (legacyHeroUsername = ? OR knownExportedNickname = ?)",
                                                 {siteID, *heroUsername, *heroUsername});
        if (matches.empty()) {
            // The name is written as both the nickname and the legacy name, so either comparison
            // finds this identity on a later run.
            connection.execute("INSERT INTO poker_identity (id, siteID, label, knownExportedNickname, "
                               "legacyHeroUsername) VALUES (?, ?, ?, ?, ?)",
                               {Uuid::random(), siteID, *heroUsername, *heroUsername, *heroUsername});
            changed = true;
        } else if (matches.size() == 1 && !optionalTextColumn(matches.front(), "legacyHeroUsername")) {
            // Example: an identity known by the nickname "Ann" with no legacy name gets "Ann" when
            // an unowned hand of its site has that hero. A legacy name already set is not
            // replaced.
            connection.execute("UPDATE poker_identity SET legacyHeroUsername = ? WHERE id = ?",
                               {*heroUsername, matches.front().valueOrNull("id")});
            changed = true;
        }
    }
    return changed;
}

// Leaves each exported nickname of a site with one identity. The keeper is the first by this
// order: one with a legacy name, then the one owning more hands, then the lower id. So an identity
// with a legacy name and 2 hands keeps the nickname over one with 900 hands and no legacy name.
// The others lose the nickname, not their rows, and get an issue.
void detachDuplicateExportedNicknames(DatabaseConnection& connection) {
    if (!connection.tableExists("poker_identity") || !connection.tableExists("poker_identity_migration_issue")) return;
    std::string sql = "SELECT p.id FROM poker_identity p\n"
                      "WHERE p.knownExportedNickname IS NOT NULL AND p.id <> (\n"
                      "    SELECT q.id FROM poker_identity q\n"
                      "    WHERE q.siteID = p.siteID AND q.knownExportedNickname = p.knownExportedNickname\n"
                      "    ORDER BY (q.legacyHeroUsername IS NULL), ";
    // The count can be asked for only where the hand table exists; without it the legacy name and
    // the id decide.
    if (connection.tableExists("hand")) sql += "(SELECT COUNT(*) FROM hand WHERE hand.pokerIdentityID = q.id) DESC, ";
    sql += "q.id\n    LIMIT 1\n)";
    for (const auto& value : connection.fetchColumn(sql)) {
        if (value.isNull()) continue;
        connection.execute("UPDATE poker_identity SET knownExportedNickname = NULL WHERE id = ?", {value});
        connection.execute(issueUpsertSQL, {"poker_identity", value, detachedNicknameReason});
    }
}

void verifyOwnershipForeignKeys(DatabaseConnection& connection) {
    if (connection.fetchOne("PRAGMA foreign_key_check")) {
        throw DatabaseSchemaError({"Ownership migration failed foreign-key validation"});
    }
}

// Returns whether the run changed something; if not, the follow-ups and the foreign-key check at
// the end are skipped. columnsAdded counts as a change, so they run after new columns even if no
// row found an owner. adoptLegacyHands must stay first in its || chain, since a true value before
// it would skip the call. Rows left unowned are looked at again on the next run.
bool adoptLegacyRowsIntoIdentities(DatabaseConnection& connection, bool columnsAdded) {
    // A database without its hand or session table cannot be adopted; validation rejects it
    // right after, with every missing table named.
    if (!connection.tableExists("hand") || !connection.tableExists("session")) return false;

    // 1. Identities for the hero names of unassigned hands.
    const bool seeded = seedLegacyPokerIdentities(connection);

    // 2. Every name an identity is known by, to its identities.
    OwnerMap ownerByHeroName;
    for (const auto& row :
         connection.fetchAll("SELECT id, siteID, legacyHeroUsername, knownExportedNickname FROM poker_identity")) {
        const auto id = optionalTextColumn(row, "id");
        if (!id) continue;
        // The site is not part of the key: one name used by identities on two sites holds two ids
        // and so decides nothing by itself.
        for (auto column : {"legacyHeroUsername", "knownExportedNickname"}) {
            if (auto name = optionalTextColumn(row, column)) ownerByHeroName[*name].insert(*id);
        }
    }

    // 3. Hands, in one statement.
    bool changed = adoptLegacyHands(connection) || seeded || columnsAdded;

    // 4. A name that still has unassigned hands names no owner.
    for (const auto& value : connection.fetchColumn("SELECT DISTINCT heroUsername FROM hand WHERE pokerIdentityID IS NULL")) {
        // This has to come after the hands are adopted and before steps 7 and 8 use the map.
        // Otherwise a leak could get an owner by a name for which some hands were refused one.
        if (auto name = value.text()) ownerByHeroName.erase(*name);
    }

    // 5. Sessions: the identity all their hands share.
    for (const auto& row : connection.fetchAll("SELECT id FROM session WHERE pokerIdentityID IS NULL")) {
        const auto key = rowKey(row, "session");
        if (!key) continue;
        // A session without hands, or with a single unowned hand, gets no owner.
        const auto hands = connection.fetchAll("SELECT pokerIdentityID FROM hand WHERE sessionId = ?", {*key});
        if (assignLegacyOwner(connection, soleOwnerIdentity(hands), *key, "session")) changed = true;
    }

    // 6. Import files: the identity of their session.
    for (const auto& row : connection.fetchAll("SELECT path, sessionId FROM import_file WHERE pokerIdentityID IS NULL")) {
        const auto key = rowKey(row, "import_file");
        if (!key) continue;
        std::optional<std::string> owner;
        if (auto sessionID = optionalTextColumn(row, "sessionId")) {
            // Reads what step 5 has just written, so sessions must be done first; an unowned
            // session leaves its files unowned.
            owner = connection.fetchText("SELECT pokerIdentityID FROM session WHERE id = ?", {*sessionID});
        }
        if (assignLegacyOwner(connection, owner, *key, "import_file")) changed = true;
    }

    // 7. Rows whose JSON names the hands (or, for observations, other rows) they came from.
    // Leaks and drill sessions come before observations, which may name them.
    const std::vector<EvidenceTable> evidenceTables = {
        {"leak", "evidenceSpotsJSON"},       {"drill_session", "scenariosJSON"},
        {"player_profile_snapshot", "snapshotJSON"}, {"oxa_observation", "evidenceJSON"},
        {"oxa_chat_thread", std::nullopt},   {"user_memory", std::nullopt},
    };
    for (const auto& table : evidenceTables) {
        // A table name cannot be a bound parameter, so it is joined in from the constants above.
        // The tables differ in their columns, hence the *; optionalTextColumn reads a column that
        // one of them lacks as absent.
        std::string sql = "SELECT * FROM " + std::string(table.name) + " WHERE pokerIdentityID IS NULL";
        // Newest first, so that of two colliding leaks the newer one is adopted.
        if (table.name == "leak") sql += " ORDER BY lastUpdated DESC";
        for (const auto& row : connection.fetchAll(sql)) {
            const auto key = rowKey(row, table.name);
            if (!key) continue;
            const auto owner = ownerOfEvidenceRow(connection, table, row, ownerByHeroName);
            if (assignLegacyOwner(connection, owner, *key, table.name)) changed = true;
        }
    }

    // 8. Dismissals, keyed by the digest of the trimmed hero name.
    OwnerMap ownerByHeroKey;
    for (const auto& [name, ids] : ownerByHeroName) {
        const std::string trimmed = text::trimWhitespaceNewlines(name);
        if (trimmed.empty()) continue;
        // Names that differ only in outer whitespace share a digest, so their identities are
        // united: "Ann" of A and "Ann " of B give two ids, and a dismissal with that key gets no
        // owner.
        ownerByHeroKey[sha256Hex(trimmed)].insert(ids.begin(), ids.end());
    }
    for (const auto& row :
         connection.fetchAll("SELECT id, heroKey FROM oxa_observation_dismissal WHERE pokerIdentityID IS NULL")) {
        const auto key = rowKey(row, "oxa_observation_dismissal");
        if (!key) continue;
        std::optional<std::string> owner;
        if (auto heroKey = optionalTextColumn(row, "heroKey")) {
            auto owners = ownerByHeroKey.find(*heroKey);
            if (owners != ownerByHeroKey.end() && owners->second.size() == 1) owner = *owners->second.begin();
        }
        if (assignLegacyOwner(connection, owner, *key, "oxa_observation_dismissal")) changed = true;
    }

    // 9. Follow-ups of a run that changed something.
    if (!changed) return false;
    // The key carries the owner, which this run may have changed: path p becomes "A:p" under
    // identity A and "legacy:p" without one. The WHERE leaves rows whose key is already right
    // untouched.
    connection.execute("UPDATE import_file SET trackingKey = COALESCE(pokerIdentityID, 'legacy') || ':' || path "
                       "WHERE trackingKey <> COALESCE(pokerIdentityID, 'legacy') || ':' || path");
    // These onboarding answers belong to the account, not to one identity, so an owner that step 7
    // may have given them is taken away again.
    connection.execute("UPDATE user_memory SET ownership = 'account', pokerIdentityID = NULL, gameFormat = NULL WHERE "
                       "ownership <> 'account' AND provenanceSource = 'onboarding' AND key IN ('experience_level', "
                       "'primary_goal', 'self_perceived_weakness', 'motivation', 'tilt_proneness', 'coach_tone')");
    // Runs after the UPDATE above, whose rows it looks for: a memory owned by the account needs no
    // identity, so its issue is void.
    connection.execute("DELETE FROM poker_identity_migration_issue WHERE tableName = 'user_memory' AND recordID IN "
                       "(SELECT id FROM user_memory WHERE ownership = 'account')");
    // Placed after the last write, so that it sees the final state of the run.
    verifyOwnershipForeignKeys(connection);
    return true;
}

} // namespace oxa
