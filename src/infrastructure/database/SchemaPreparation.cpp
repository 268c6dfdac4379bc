#include "infrastructure/database/SchemaPreparation.h"

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/DatabaseSchema.h"
#include "infrastructure/database/DatabaseSchemaError.h"
#include "infrastructure/database/DatabaseTransaction.h"
#include "infrastructure/database/LegacyIdentityAdoption.h"
#include "infrastructure/database/records/HandRecord.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "support/Text.h"
#include "support/Uuid.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

namespace {

using TableNames = std::set<std::string, std::less<>>;

// The contract tables an upgrade creates when they are missing. session, hand and player are
// not among them: a database without them is not one of ours, and validation rejects it.
const TableNames& upgradeCreatedTables() {
    static const TableNames names = {
        "poker_identity",   "poker_identity_migration_issue", "leak",           "import_file",
        "drill_session",    "player_profile_snapshot",        "oxa_chat_thread", "oxa_chat_message",
        "oxa_observation",  "oxa_observation_dismissal",      "user_memory",     "usage_event",
        "academy_state",    "academy_lesson_progress",        "academy_check_attempt",
    };
    return names;
}

// The tables scoped by poker identity that older databases have without pokerIdentityID, in
// the order the upgrade gives it to them.
constexpr std::array<std::string_view, 10> identityScopedTables = {
    "hand", "session", "import_file", "leak", "drill_session", "player_profile_snapshot",
    "oxa_observation", "oxa_chat_thread", "user_memory", "oxa_observation_dismissal",
};

constexpr std::array<std::string_view, 3> siteIdentifiers = {"pokerstars", "ggpoker", "coinpoker"};

bool hasUserTables(DatabaseConnection& connection) {
    return connection.fetchOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
        .has_value();
}

bool tableExists(DatabaseConnection& connection, std::string_view table) {
    auto exists = connection.fetchValue("SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?)",
                                        {table});
    return exists && exists->int64().value_or(0) != 0;
}

// The table name comes from the contracts: it is placed into the PRAGMA text unquoted.
TableNames columnNames(DatabaseConnection& connection, std::string_view table) {
    auto names = connection.columnNames(table);
    return TableNames(names.begin(), names.end());
}

std::string normalizedSQL(std::string_view text) {
    const std::string lowered = text::lowercased(text);
    std::string normalized;
    std::string piece;
    auto flush = [&] {
        if (piece.empty()) return;
        if (!normalized.empty()) normalized += ' ';
        normalized += piece;
        piece.clear();
    };
    for (char c : lowered) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            flush();
        } else {
            piece += c;
        }
    }
    flush();
    return normalized;
}

template <typename Values>
bool containsQuotedValues(const Values& values, std::string_view text) {
    return std::all_of(values.begin(), values.end(), [text](std::string_view value) {
        return text.find("'" + std::string(value) + "'") != std::string_view::npos;
    });
}

bool pokerIdentitySiteCheckIsCurrent(DatabaseConnection& connection) {
    auto sql = connection.fetchText("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'poker_identity'");
    if (!sql) return true;
    return containsQuotedValues(siteIdentifiers, *sql);
}

void createMissingTables(DatabaseConnection& connection, const TableNames* limitedTo) {
    for (const auto& contract : DatabaseSchema::tableContracts()) {
        if (limitedTo && !limitedTo->contains(contract.name)) continue;
        if (tableExists(connection, contract.name)) continue;
        contract.createTable(connection);
    }
}

void createContractIndices(DatabaseConnection& connection) {
    for (const auto& index : DatabaseSchema::indexContracts()) {
        if (!tableExists(connection, index.table)) continue;
        const auto columns = columnNames(connection, index.table);
        const bool complete = std::all_of(index.requiredColumns.begin(), index.requiredColumns.end(),
                                          [&columns](const std::string& column) { return columns.contains(column); });
        if (complete) connection.execute(index.createSQL);
    }
}

void dropContractIndices(DatabaseConnection& connection) {
    const auto& indices = DatabaseSchema::indexContracts();
    for (auto index = indices.rbegin(); index != indices.rend(); ++index) {
        connection.execute("DROP INDEX IF EXISTS " + index->name);
    }
}

void writeSchemaVersion(DatabaseConnection& connection) {
    connection.execute(fmt::format("PRAGMA user_version = {}", currentSchemaVersion));
}

void createFreshSchema(DatabaseConnection& connection) {
    createMissingTables(connection, nullptr);
    createContractIndices(connection);
}

// Runs the statement when the table exists and lacks the column (both read afresh); true
// when it ran.
bool addColumn(DatabaseConnection& connection, std::string_view table, std::string_view column,
               std::string_view statement) {
    if (!tableExists(connection, table)) return false;
    if (columnNames(connection, table).contains(column)) return false;
    connection.execute(statement);
    return true;
}

struct ColumnAddition {
    std::string_view table;
    std::string_view column;
    std::string_view statement;
};

void repairLegacyHeroLeakIndex(DatabaseConnection& connection) {
    auto sql = connection.fetchText("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?",
                                    {"leak_on_hero_leakId_unique"});
    if (!sql) return;
    const std::string normalized = normalizedSQL(*sql);
    if (normalized.find("gameformat") != std::string::npos &&
        normalized.find("where pokeridentityid is null") != std::string::npos) {
        return;
    }
    // The index is created again from its contract by the upgrade's index step.
    connection.execute("DROP INDEX IF EXISTS leak_on_hero_leakId_unique");
}

std::string joined(const std::vector<std::string>& names, std::string_view separator) {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) text += separator;
        text += name;
    }
    return text;
}

// Replaces every existing contract table by a freshly created one when the stored
// definitions have drifted in a way columns cannot be added to fix: a different key on
// import_file, an outdated site CHECK, or columns the contracts no longer list.
void rebuildDriftedTables(DatabaseConnection& connection) {
    bool rebuildNeeded = false;
    if (tableExists(connection, "import_file") &&
        connection.primaryKeyColumns("import_file") != std::vector<std::string>{"trackingKey"}) {
        rebuildNeeded = true;
    } else {
        rebuildNeeded = !pokerIdentitySiteCheckIsCurrent(connection);
    }

    std::vector<const TableContract*> candidates;
    for (const auto& contract : DatabaseSchema::tableContracts()) {
        if (!tableExists(connection, contract.name)) continue;
        const auto existing = columnNames(connection, contract.name);
        const TableNames expected(contract.columns.begin(), contract.columns.end());
        for (const auto& column : contract.columns) {
            // A missing column cannot be filled by copying; validation names it.
            if (!existing.contains(column)) return;
        }
        if (!rebuildNeeded) {
            rebuildNeeded = std::any_of(existing.begin(), existing.end(),
                                        [&expected](const std::string& column) { return !expected.contains(column); });
        }
        candidates.push_back(&contract);
    }
    if (!rebuildNeeded) return;

    std::string suffix = Uuid::random().string();
    std::replace(suffix.begin(), suffix.end(), '-', '_');
    auto legacyName = [&suffix](const TableContract& contract) { return contract.name + "_legacy_" + suffix; };

    dropContractIndices(connection);
    for (const auto* contract : candidates) {
        connection.execute("ALTER TABLE " + contract->name + " RENAME TO " + legacyName(*contract));
    }
    TableNames candidateNames;
    for (const auto* contract : candidates) candidateNames.insert(contract->name);
    createMissingTables(connection, &candidateNames);
    for (const auto* contract : candidates) {
        const std::string columns = joined(contract->columns, ", ");
        connection.execute("INSERT INTO " + contract->name + " (" + columns + ")\nSELECT " + columns + " FROM " +
                           legacyName(*contract));
    }
    for (auto contract = candidates.rbegin(); contract != candidates.rend(); ++contract) {
        connection.execute("DROP TABLE " + legacyName(**contract));
    }
}

// Returns whether any step added an ownership column (a pokerIdentityID, the ownership or
// gameFormat of user_memory, or the trackingKey of import_file).
bool upgradeLegacySchemaSteps(DatabaseConnection& connection) {
    bool columnsAdded = false;

    // 1.
    createMissingTables(connection, &upgradeCreatedTables());
    // 2.
    connection.execute("DROP TABLE IF EXISTS coach_message");
    // 3.
    static constexpr std::array<ColumnAddition, 18> sessionHandLeakColumns = {{
        {"session", "gameFormat", "ALTER TABLE session ADD COLUMN gameFormat TEXT NOT NULL DEFAULT 'cash'"},
        {"session", "tournamentContextJSON", "ALTER TABLE session ADD COLUMN tournamentContextJSON TEXT"},
        {"hand", "gameFormat", "ALTER TABLE hand ADD COLUMN gameFormat TEXT NOT NULL DEFAULT 'cash'"},
        {"hand", "tournamentContextJSON", "ALTER TABLE hand ADD COLUMN tournamentContextJSON TEXT"},
        {"leak", "gameFormat", "ALTER TABLE leak ADD COLUMN gameFormat TEXT NOT NULL DEFAULT 'cash'"},
        {"leak", "targetMinExpected", "ALTER TABLE leak ADD COLUMN targetMinExpected DOUBLE NOT NULL DEFAULT 0"},
        {"leak", "targetMaxExpected", "ALTER TABLE leak ADD COLUMN targetMaxExpected DOUBLE NOT NULL DEFAULT 0"},
        {"leak", "sampleKind", "ALTER TABLE leak ADD COLUMN sampleKind TEXT NOT NULL DEFAULT 'opportunities'"},
        {"leak", "eventCount", "ALTER TABLE leak ADD COLUMN eventCount INTEGER NOT NULL DEFAULT 0"},
        {"leak", "analysisVersion", "ALTER TABLE leak ADD COLUMN analysisVersion INTEGER NOT NULL DEFAULT 0"},
        {"leak", "evidenceSpotsJSON", "ALTER TABLE leak ADD COLUMN evidenceSpotsJSON TEXT NOT NULL DEFAULT '[]'"},
        {"leak", "retestStartFrequency", "ALTER TABLE leak ADD COLUMN retestStartFrequency DOUBLE"},
        {"leak", "retestStartSampleSize", "ALTER TABLE leak ADD COLUMN retestStartSampleSize INTEGER"},
        {"leak", "retestTargetAdditionalSample", "ALTER TABLE leak ADD COLUMN retestTargetAdditionalSample INTEGER"},
        {"leak", "retestStartEventCount", "ALTER TABLE leak ADD COLUMN retestStartEventCount INTEGER"},
        {"leak", "retestHistoryJSON", "ALTER TABLE leak ADD COLUMN retestHistoryJSON TEXT NOT NULL DEFAULT '[]'"},
        {"leak", "retired", "ALTER TABLE leak ADD COLUMN retired BOOLEAN NOT NULL DEFAULT 0"},
        {"leak", "progressJSON", "ALTER TABLE leak ADD COLUMN progressJSON TEXT"},
    }};
    for (const auto& addition : sessionHandLeakColumns) {
        addColumn(connection, addition.table, addition.column, addition.statement);
    }
    // 4. Two leaks are measured per hand, not per opportunity.
    if (tableExists(connection, "leak")) {
        const auto columns = columnNames(connection, "leak");
        if (columns.contains("leakId") && columns.contains("sampleKind")) {
            connection.execute("UPDATE leak\nSET sampleKind = ?\nWHERE leakId IN (?, ?)\n  AND sampleKind = ?",
                               {"hands", "preflop.passive_preflop_gap", "preflop.limping_preflop", "opportunities"});
        }
    }
    // 5.
    static constexpr std::array<ColumnAddition, 4> formatColumns = {{
        {"drill_session", "gameFormat", "ALTER TABLE drill_session ADD COLUMN gameFormat TEXT NOT NULL DEFAULT 'cash'"},
        {"player_profile_snapshot", "gameFormat",
         "ALTER TABLE player_profile_snapshot ADD COLUMN gameFormat TEXT NOT NULL DEFAULT 'cash'"},
        {"oxa_observation", "gameFormat", "ALTER TABLE oxa_observation ADD COLUMN gameFormat TEXT NOT NULL DEFAULT 'cash'"},
        {"academy_lesson_progress", "revealedHintCheckIDsJSON",
         "ALTER TABLE academy_lesson_progress ADD COLUMN revealedHintCheckIDsJSON TEXT NOT NULL DEFAULT '[]'"},
    }};
    for (const auto& addition : formatColumns) addColumn(connection, addition.table, addition.column, addition.statement);
    // 6. The lesson phases "read" and "practice" became one phase, "teach".
    if (tableExists(connection, "academy_lesson_progress")) {
        connection.execute("UPDATE academy_lesson_progress SET phase = ? WHERE phase IN (?, ?)",
                           {"teach", "read", "practice"});
    }
    // 7.
    for (auto table : identityScopedTables) {
        if (addColumn(connection, table, "pokerIdentityID",
                      "ALTER TABLE " + std::string(table) + " ADD COLUMN pokerIdentityID TEXT REFERENCES poker_identity(id)")) {
            columnsAdded = true;
        }
    }
    // 8.
    static constexpr std::array<ColumnAddition, 3> ownershipColumns = {{
        {"user_memory", "ownership", "ALTER TABLE user_memory ADD COLUMN ownership TEXT NOT NULL DEFAULT 'legacy'"},
        {"user_memory", "gameFormat", "ALTER TABLE user_memory ADD COLUMN gameFormat TEXT"},
        {"import_file", "trackingKey", "ALTER TABLE import_file ADD COLUMN trackingKey TEXT NOT NULL DEFAULT ''"},
    }};
    for (const auto& addition : ownershipColumns) {
        if (addColumn(connection, addition.table, addition.column, addition.statement)) columnsAdded = true;
    }
    // 9.
    connection.execute("UPDATE import_file SET trackingKey = COALESCE(pokerIdentityID, 'legacy') || ':' || path "
                       "WHERE trackingKey = ''");
    // 10.
    repairLegacyHeroLeakIndex(connection);
    // 11.
    rebuildDriftedTables(connection);
    // 12. Before the unique nickname index can refuse the duplicates.
    detachDuplicateExportedNicknames(connection);
    // 13.
    createContractIndices(connection);
    return columnsAdded;
}

int64_t schemaCookie(DatabaseConnection& connection) {
    return connection.fetchInt64("PRAGMA schema_version").value_or(0);
}

bool hasLeftoverRebuildTables(DatabaseConnection& connection) {
    return connection.fetchInt64("SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE type = 'table' AND name LIKE "
                                 "'%\\_legacy\\_%' ESCAPE '\\')")
               .value_or(0) != 0;
}

// The upgrade runs as one transaction: a step that fails (a rebuild's copy refused by a
// constraint, a failed adoption) leaves the database exactly as it was, instead of leaving
// user rows in renamed tables that later openings would no longer look at.
void upgradeLegacySchema(DatabaseConnection& connection) {
    DatabaseTransaction transaction(connection, DatabaseTransaction::Kind::immediate);
    const int64_t cookieBefore = schemaCookie(connection);
    const int64_t changesBefore = sqlite3_total_changes64(connection.handle());

    const bool columnsAdded = upgradeLegacySchemaSteps(connection);
    const bool preparationChanged =
        schemaCookie(connection) != cookieBefore || sqlite3_total_changes64(connection.handle()) != changesBefore;

    // 14.
    const bool adoptionChanged = adoptLegacyRowsIntoIdentities(connection, columnsAdded);
    // Adoption checks foreign keys only when it changed something itself. A run whose other
    // steps changed the database, or a database that still holds tables of an interrupted
    // rebuild, is checked as well, so that a broken migration is never accepted silently.
    if (!adoptionChanged && (preparationChanged || hasLeftoverRebuildTables(connection))) {
        verifyOwnershipForeignKeys(connection);
    }
    transaction.commit();
}

void validateTableContracts(DatabaseConnection& connection) {
    std::vector<std::string> issues;
    for (const auto& contract : DatabaseSchema::tableContracts()) {
        if (!tableExists(connection, contract.name)) {
            issues.push_back("missing table " + contract.name);
            continue;
        }
        const auto existing = columnNames(connection, contract.name);
        const TableNames expected(contract.columns.begin(), contract.columns.end());
        for (const auto& column : contract.columns) {
            if (!existing.contains(column)) issues.push_back("missing column " + contract.name + "." + column);
        }
        for (const auto& column : existing) {
            if (!expected.contains(column)) issues.push_back("extra column " + contract.name + "." + column);
        }
    }
    if (issues.empty()) return;
    std::sort(issues.begin(), issues.end());
    throw DatabaseSchemaError(std::move(issues));
}

// Hands are read in batches of this many rows, so the upgrade's memory does not grow with
// the number of stored hands.
constexpr int64_t handUpgradeBatchSize = 500;

// Re-derives one stored hand's positions; the replacement row when any of the columns that
// depend on positions changed.
std::optional<HandRecord> rederivedHandRecord(const HandRecord& stored) {
    auto hand = stored.toParsedHand();
    if (!hand) return std::nullopt;
    HandRecord rederived = HandRecord::fromHand(hand->withDerivedPositions(), stored.sessionId
                                                                               ? Uuid::parse(*stored.sessionId)
                                                                               : std::nullopt);
    // The row keeps its own key, owner and session reference exactly as stored: the key may
    // be lower-case text, and a session id that is no UUID text would otherwise be cleared.
    rederived.id = stored.id;
    rederived.pokerIdentityID = stored.pokerIdentityID;
    rederived.sessionId = stored.sessionId;
    if (rederived.heroPosition == stored.heroPosition && rederived.playersJSON == stored.playersJSON &&
        rederived.actionsJSON == stored.actionsJSON && rederived.heroWonAtShowdown == stored.heroWonAtShowdown) {
        return std::nullopt;
    }
    return rederived;
}

// The version-2 data upgrade: hands stored by older versions get their positions assigned
// again. Runs once, while the stored version is below 2.
void upgradeSchemaVersion(DatabaseConnection& connection) {
    auto version = connection.fetchInt64("PRAGMA user_version");
    // A newer version is never lowered.
    if (version && *version > 1) return;

    DatabaseTransaction transaction(connection, DatabaseTransaction::Kind::immediate);
    if (tableExists(connection, "hand")) {
        std::optional<std::string> lastID;
        while (true) {
            const auto rows =
                lastID ? connection.fetchAll("SELECT * FROM hand WHERE id > ? ORDER BY id LIMIT ?", {*lastID, handUpgradeBatchSize})
                       : connection.fetchAll("SELECT * FROM hand ORDER BY id LIMIT ?", {handUpgradeBatchSize});
            if (rows.empty()) break;
            lastID = rows.back().columnText("id");
            for (const auto& row : rows) {
                std::optional<HandRecord> stored;
                try {
                    stored = HandRecord::fromRow(row);
                } catch (const DatabaseError&) {
                    // A row whose columns cannot be read (a damaged date) is left as it is, like
                    // a row that does not convert to a hand.
                    continue;
                }
                if (auto replacement = rederivedHandRecord(*stored)) updateRecord(connection, *replacement);
            }
            if (static_cast<int64_t>(rows.size()) < handUpgradeBatchSize) break;
        }
    }
    writeSchemaVersion(connection);
    transaction.commit();
}

} // namespace

void prepareSchema(DatabaseConnection& connection) {
    if (!hasUserTables(connection)) {
        DatabaseTransaction transaction(connection, DatabaseTransaction::Kind::immediate);
        createFreshSchema(connection);
        writeSchemaVersion(connection);
        transaction.commit();
        return;
    }
    upgradeLegacySchema(connection);
    validateTableContracts(connection);
    upgradeSchemaVersion(connection);
}

} // namespace oxa
