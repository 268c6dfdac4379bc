#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/database/DatabaseError.h"

#include "TemporaryDatabaseFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace oxa {
namespace {

// Describes one column in the terms SQLite reports it. The same type holds the expected rows and
// the rows rebuilt from the catalogue, so the two can be compared field by field.
struct ExpectedColumn {
    // Rows of one table have to stay next to each other in the list, because the table names are
    // derived by watching this value change from one row to the next.
    std::string table;
    std::string column;
    // The type name as spelled in CREATE TABLE. SQLite accepts free names such as DATETIME or
    // BOOLEAN and derives only an affinity from them, so the comparison is about the spelling, not
    // about how values are stored.
    std::string type;
    // True for the primary keys as well: SQLite lets a TEXT primary key hold NULL unless the
    // column is also declared NOT NULL, so the flag is not implied by the key.
    bool notNull;
    // The default as SQL text, not as a value: a text default keeps its quotes, as in 'cash',
    // while a number is plain 0. nullopt means that no default is declared.
    std::optional<std::string> defaultValue;
    // Counted from 1 within the primary key, with 0 for a column outside it. The key of
    // poker_identity_migration_issue spans two columns, so tableName has 1 and recordID has 2.
    int primaryKeyPosition;
    // The parent table of a foreign key, or empty for a column without one. The parent column is
    // not stored here because the test requires it to be id for every key.
    std::string references;
    // Reads NO ACTION both for a foreign key without a delete rule and for a column with no
    // foreign key at all, so it has meaning only together with references.
    std::string onDelete;
};

// The account database's shape, written out independently of the schema code.
const std::vector<ExpectedColumn>& expectedSchemaColumns() {
    // table, column, declared type, NOT NULL, default, primary-key position, referenced table, ON DELETE
        static const std::vector<ExpectedColumn> expectedColumns = {
        {"poker_identity", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"poker_identity", "siteID", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"poker_identity", "label", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"poker_identity", "knownExportedNickname", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"poker_identity", "legacyHeroUsername", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"poker_identity_migration_issue", "tableName", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"poker_identity_migration_issue", "recordID", "TEXT", true, std::nullopt, 2, "", "NO ACTION"},
        {"poker_identity_migration_issue", "reason", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"session", "pokerIdentityID", "TEXT", false, std::nullopt, 0, "poker_identity", "NO ACTION"},
        {"session", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"session", "startDate", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"session", "endDate", "DATETIME", false, std::nullopt, 0, "", "NO ACTION"},
        {"session", "site", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"session", "stakes", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"session", "currencyCode", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"session", "source", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"session", "gameFormat", "TEXT", true, "'cash'", 0, "", "NO ACTION"},
        {"session", "tournamentContextJSON", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "pokerIdentityID", "TEXT", false, std::nullopt, 0, "poker_identity", "NO ACTION"},
        {"hand", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"hand", "site", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "handNumber", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "timestamp", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "sourceTimeZoneOffsetSeconds", "INTEGER", false, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "sourceTimeZoneAbbreviation", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "tableName", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "tableSize", "INTEGER", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "currencyCode", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "gameFormat", "TEXT", true, "'cash'", 0, "", "NO ACTION"},
        {"hand", "tournamentContextJSON", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "smallBlind", "DOUBLE", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "bigBlind", "DOUBLE", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "buttonSeat", "INTEGER", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "heroUsername", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "heroSeat", "INTEGER", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "heroPosition", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "finalStreet", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "pot", "DOUBLE", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "rake", "DOUBLE", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "heroResult", "DOUBLE", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "heroHoleCardsJSON", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "boardJSON", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "actionsJSON", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "playersJSON", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "heroVPIP", "BOOLEAN", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "heroPFR", "BOOLEAN", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "heroCBet", "BOOLEAN", false, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "heroWentToShowdown", "BOOLEAN", true, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "heroWonAtShowdown", "BOOLEAN", false, std::nullopt, 0, "", "NO ACTION"},
        {"hand", "sessionId", "TEXT", false, std::nullopt, 0, "session", "SET NULL"},
        {"player", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"player", "username", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"player", "site", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"player", "firstSeen", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"player", "lastSeen", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"player", "handsPlayed", "INTEGER", true, "0", 0, "", "NO ACTION"},
        {"player", "notes", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "pokerIdentityID", "TEXT", false, std::nullopt, 0, "poker_identity", "NO ACTION"},
        {"leak", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"leak", "heroUsername", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "gameFormat", "TEXT", true, "'cash'", 0, "", "NO ACTION"},
        {"leak", "leakId", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "status", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "fixState", "TEXT", true, "'awareness'", 0, "", "NO ACTION"},
        {"leak", "detectedDate", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "lastUpdated", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "confidence", "DOUBLE", true, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "severity", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "estimatedCostBBPer100", "DOUBLE", true, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "frequency", "DOUBLE", true, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "targetMinExpected", "DOUBLE", true, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "targetMaxExpected", "DOUBLE", true, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "sampleSize", "INTEGER", true, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "sampleKind", "TEXT", true, "'opportunities'", 0, "", "NO ACTION"},
        {"leak", "eventCount", "INTEGER", true, "0", 0, "", "NO ACTION"},
        {"leak", "analysisVersion", "INTEGER", true, "0", 0, "", "NO ACTION"},
        {"leak", "evidenceSpotsJSON", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "drillsCompleted", "INTEGER", true, "0", 0, "", "NO ACTION"},
        {"leak", "trainingAccuracy", "DOUBLE", false, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "lastTrainedDate", "DATETIME", false, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "retestStartFrequency", "DOUBLE", false, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "retestStartSampleSize", "INTEGER", false, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "retestStartEventCount", "INTEGER", false, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "retestTargetAdditionalSample", "INTEGER", false, std::nullopt, 0, "", "NO ACTION"},
        {"leak", "retestHistoryJSON", "TEXT", true, "'[]'", 0, "", "NO ACTION"},
        {"leak", "retired", "BOOLEAN", true, "0", 0, "", "NO ACTION"},
        {"leak", "progressJSON", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"import_file", "pokerIdentityID", "TEXT", false, std::nullopt, 0, "poker_identity", "NO ACTION"},
        {"import_file", "trackingKey", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"import_file", "path", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"import_file", "fileSize", "INTEGER", true, std::nullopt, 0, "", "NO ACTION"},
        {"import_file", "modifiedAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"import_file", "lastScannedAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"import_file", "status", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"import_file", "handsImported", "INTEGER", true, "0", 0, "", "NO ACTION"},
        {"import_file", "duplicatesSkipped", "INTEGER", true, "0", 0, "", "NO ACTION"},
        {"import_file", "errorMessage", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"import_file", "source", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"import_file", "sessionId", "TEXT", false, std::nullopt, 0, "session", "SET NULL"},
        {"drill_session", "pokerIdentityID", "TEXT", false, std::nullopt, 0, "poker_identity", "NO ACTION"},
        {"drill_session", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"drill_session", "heroUsername", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"drill_session", "gameFormat", "TEXT", true, "'cash'", 0, "", "NO ACTION"},
        {"drill_session", "leakId", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"drill_session", "startedAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"drill_session", "completedAt", "DATETIME", false, std::nullopt, 0, "", "NO ACTION"},
        {"drill_session", "scenariosJSON", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"drill_session", "resultsJSON", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"drill_session", "accuracy", "DOUBLE", true, "0", 0, "", "NO ACTION"},
        {"player_profile_snapshot", "pokerIdentityID", "TEXT", false, std::nullopt, 0, "poker_identity", "NO ACTION"},
        {"player_profile_snapshot", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"player_profile_snapshot", "heroUsername", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"player_profile_snapshot", "gameFormat", "TEXT", true, "'cash'", 0, "", "NO ACTION"},
        {"player_profile_snapshot", "generatedAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"player_profile_snapshot", "latestHandAt", "DATETIME", false, std::nullopt, 0, "", "NO ACTION"},
        {"player_profile_snapshot", "handsAnalyzed", "INTEGER", true, std::nullopt, 0, "", "NO ACTION"},
        {"player_profile_snapshot", "schemaVersion", "INTEGER", true, std::nullopt, 0, "", "NO ACTION"},
        {"player_profile_snapshot", "snapshotJSON", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_chat_thread", "pokerIdentityID", "TEXT", false, std::nullopt, 0, "poker_identity", "NO ACTION"},
        {"oxa_chat_thread", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"oxa_chat_thread", "heroUsername", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_chat_thread", "summary", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_chat_thread", "updatedAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_chat_message", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"oxa_chat_message", "threadID", "TEXT", true, std::nullopt, 0, "oxa_chat_thread", "CASCADE"},
        {"oxa_chat_message", "role", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_chat_message", "origin", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_chat_message", "text", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_chat_message", "createdAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_observation", "pokerIdentityID", "TEXT", false, std::nullopt, 0, "poker_identity", "NO ACTION"},
        {"oxa_observation", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"oxa_observation", "heroUsername", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_observation", "gameFormat", "TEXT", true, "'cash'", 0, "", "NO ACTION"},
        {"oxa_observation", "kind", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_observation", "subjectType", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_observation", "subjectID", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_observation", "title", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_observation", "body", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_observation", "evidenceJSON", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_observation", "confidence", "DOUBLE", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_observation", "source", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_observation", "createdAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_observation", "expiresAt", "DATETIME", false, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_observation_dismissal", "pokerIdentityID", "TEXT", false, std::nullopt, 0, "poker_identity", "NO ACTION"},
        {"oxa_observation_dismissal", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"oxa_observation_dismissal", "heroKey", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"oxa_observation_dismissal", "dismissedAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"user_memory", "pokerIdentityID", "TEXT", false, std::nullopt, 0, "poker_identity", "NO ACTION"},
        {"user_memory", "ownership", "TEXT", true, "'legacy'", 0, "", "NO ACTION"},
        {"user_memory", "gameFormat", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"user_memory", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"user_memory", "heroUsername", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"user_memory", "category", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"user_memory", "key", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"user_memory", "content", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"user_memory", "structuredValue", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"user_memory", "confidence", "DOUBLE", true, std::nullopt, 0, "", "NO ACTION"},
        {"user_memory", "provenanceSource", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"user_memory", "provenanceNote", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"user_memory", "status", "TEXT", true, "'active'", 0, "", "NO ACTION"},
        {"user_memory", "createdAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"user_memory", "updatedAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"user_memory", "lastConfirmedAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"user_memory", "supersedesID", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"usage_event", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"usage_event", "kind", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"usage_event", "subjectId", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"usage_event", "occurredAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"usage_event", "metadataJSON", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"academy_state", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"academy_state", "activeLessonID", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"academy_state", "activeAttemptID", "TEXT", false, std::nullopt, 0, "", "NO ACTION"},
        {"academy_state", "updatedAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_lesson_progress", "lessonID", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"academy_lesson_progress", "contentVersion", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_lesson_progress", "attemptID", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_lesson_progress", "phase", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_lesson_progress", "phaseIndex", "INTEGER", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_lesson_progress", "answeredCount", "INTEGER", true, "0", 0, "", "NO ACTION"},
        {"academy_lesson_progress", "correctCount", "INTEGER", true, "0", 0, "", "NO ACTION"},
        {"academy_lesson_progress", "revealedHintCheckIDsJSON", "TEXT", true, "'[]'", 0, "", "NO ACTION"},
        {"academy_lesson_progress", "startedAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_lesson_progress", "updatedAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_lesson_progress", "completedAt", "DATETIME", false, std::nullopt, 0, "", "NO ACTION"},
        {"academy_check_attempt", "id", "TEXT", true, std::nullopt, 1, "", "NO ACTION"},
        {"academy_check_attempt", "lessonAttemptID", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_check_attempt", "lessonID", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_check_attempt", "checkID", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_check_attempt", "conceptIDsJSON", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_check_attempt", "kind", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_check_attempt", "responseIDsJSON", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_check_attempt", "isCorrect", "BOOLEAN", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_check_attempt", "usedHint", "BOOLEAN", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_check_attempt", "contentVersion", "TEXT", true, std::nullopt, 0, "", "NO ACTION"},
        {"academy_check_attempt", "answeredAt", "DATETIME", true, std::nullopt, 0, "", "NO ACTION"},
    };
    // The list is a function-local static: it is built on the first call and lives until the
    // program ends, so the returned reference stays valid. Its order is part of the contract.
    // Tables stand in creation order and columns in declared order, which is why pokerIdentityID
    // comes first in some tables and not in others.
    return expectedColumns;
}

// Pairs an index name with its full CREATE statement. The order of the pairs is free because the
// test moves them into a map, but the statement text counts to the character, including the line
// break inside leak_on_hero_leakId_unique.
const std::vector<std::pair<std::string, std::string>>& expectedSchemaIndices() {
    // Two partial unique indexes share the leak table: one covers rows whose pokerIdentityID is
    // set, the other those where it is NULL. Each leak row therefore falls under exactly one of
    // them, and changing one WHERE clause without the other would leave a gap or an overlap.
    static const std::vector<std::pair<std::string, std::string>> expectedIndices = {
        {"poker_identity_on_site_nickname_unique", "CREATE UNIQUE INDEX IF NOT EXISTS poker_identity_on_site_nickname_unique ON poker_identity(siteID, knownExportedNickname) WHERE knownExportedNickname IS NOT NULL"},
        {"leak_on_identity_format_leakId_unique", "CREATE UNIQUE INDEX IF NOT EXISTS leak_on_identity_format_leakId_unique ON leak(pokerIdentityID, gameFormat, leakId) WHERE pokerIdentityID IS NOT NULL"},
        {"leak_on_identity_format_lastUpdated", "CREATE INDEX IF NOT EXISTS leak_on_identity_format_lastUpdated ON leak(pokerIdentityID, gameFormat, lastUpdated)"},
        {"hand_on_identity_format_timestamp", "CREATE INDEX IF NOT EXISTS hand_on_identity_format_timestamp ON hand(pokerIdentityID, gameFormat, timestamp)"},
        {"session_on_identity_startDate", "CREATE INDEX IF NOT EXISTS session_on_identity_startDate ON session(pokerIdentityID, startDate)"},
        {"drill_session_on_identity_format_startedAt", "CREATE INDEX IF NOT EXISTS drill_session_on_identity_format_startedAt ON drill_session(pokerIdentityID, gameFormat, startedAt)"},
        {"player_profile_snapshot_on_identity_format_generatedAt", "CREATE INDEX IF NOT EXISTS player_profile_snapshot_on_identity_format_generatedAt ON player_profile_snapshot(pokerIdentityID, gameFormat, generatedAt)"},
        {"oxa_observation_on_identity_format_createdAt", "CREATE INDEX IF NOT EXISTS oxa_observation_on_identity_format_createdAt ON oxa_observation(pokerIdentityID, gameFormat, createdAt)"},
        {"oxa_chat_thread_on_identity_updatedAt", "CREATE INDEX IF NOT EXISTS oxa_chat_thread_on_identity_updatedAt ON oxa_chat_thread(pokerIdentityID, updatedAt)"},
        {"oxa_observation_dismissal_on_identity", "CREATE INDEX IF NOT EXISTS oxa_observation_dismissal_on_identity ON oxa_observation_dismissal(pokerIdentityID)"},
        {"user_memory_on_identity_format_status_updatedAt", "CREATE INDEX IF NOT EXISTS user_memory_on_identity_format_status_updatedAt ON user_memory(pokerIdentityID, gameFormat, status, updatedAt)"},
        {"hand_on_timestamp", "CREATE INDEX IF NOT EXISTS hand_on_timestamp ON hand(timestamp)"},
        {"hand_on_session", "CREATE INDEX IF NOT EXISTS hand_on_session ON hand(sessionId)"},
        {"hand_on_heroPosition", "CREATE INDEX IF NOT EXISTS hand_on_heroPosition ON hand(heroPosition)"},
        {"leak_on_hero_leakId_unique", "CREATE UNIQUE INDEX IF NOT EXISTS leak_on_hero_leakId_unique\nON leak(COALESCE(heroUsername, ''), gameFormat, leakId) WHERE pokerIdentityID IS NULL"},
        {"leak_on_hero_format_lastUpdated", "CREATE INDEX IF NOT EXISTS leak_on_hero_format_lastUpdated ON leak(heroUsername, gameFormat, lastUpdated)"},
        {"import_file_on_lastScannedAt", "CREATE INDEX IF NOT EXISTS import_file_on_lastScannedAt ON import_file(lastScannedAt)"},
        {"drill_session_on_leakId", "CREATE INDEX IF NOT EXISTS drill_session_on_leakId ON drill_session(leakId)"},
        {"drill_session_on_hero_startedAt", "CREATE INDEX IF NOT EXISTS drill_session_on_hero_startedAt ON drill_session(heroUsername, startedAt)"},
        {"drill_session_on_hero_format_startedAt", "CREATE INDEX IF NOT EXISTS drill_session_on_hero_format_startedAt ON drill_session(heroUsername, gameFormat, startedAt)"},
        {"player_profile_snapshot_on_hero_generatedAt", "CREATE INDEX IF NOT EXISTS player_profile_snapshot_on_hero_generatedAt ON player_profile_snapshot(heroUsername, generatedAt)"},
        {"player_profile_snapshot_on_hero_format_generatedAt", "CREATE INDEX IF NOT EXISTS player_profile_snapshot_on_hero_format_generatedAt ON player_profile_snapshot(heroUsername, gameFormat, generatedAt)"},
        {"oxa_chat_message_on_thread_createdAt", "CREATE INDEX IF NOT EXISTS oxa_chat_message_on_thread_createdAt ON oxa_chat_message(threadID, createdAt)"},
        {"oxa_observation_on_hero_createdAt", "CREATE INDEX IF NOT EXISTS oxa_observation_on_hero_createdAt ON oxa_observation(heroUsername, createdAt)"},
        {"oxa_observation_on_hero_format_createdAt", "CREATE INDEX IF NOT EXISTS oxa_observation_on_hero_format_createdAt ON oxa_observation(heroUsername, gameFormat, createdAt)"},
        {"oxa_observation_on_subject_createdAt", "CREATE INDEX IF NOT EXISTS oxa_observation_on_subject_createdAt ON oxa_observation(subjectType, subjectID, createdAt)"},
        {"oxa_observation_dismissal_on_heroKey", "CREATE INDEX IF NOT EXISTS oxa_observation_dismissal_on_heroKey ON oxa_observation_dismissal(heroKey)"},
        {"user_memory_on_hero_status_updatedAt", "CREATE INDEX IF NOT EXISTS user_memory_on_hero_status_updatedAt ON user_memory(heroUsername, status, updatedAt)"},
        {"user_memory_on_hero_key", "CREATE INDEX IF NOT EXISTS user_memory_on_hero_key ON user_memory(heroUsername, key)"},
        {"usage_event_on_kind_occurredAt", "CREATE INDEX IF NOT EXISTS usage_event_on_kind_occurredAt ON usage_event(kind, occurredAt)"},
        {"academy_lesson_progress_on_completedAt", "CREATE INDEX IF NOT EXISTS academy_lesson_progress_on_completedAt ON academy_lesson_progress(completedAt)"},
        {"academy_check_attempt_on_lesson_answeredAt", "CREATE INDEX IF NOT EXISTS academy_check_attempt_on_lesson_answeredAt ON academy_check_attempt(lessonID, answeredAt DESC)"},
    };
    // Each statement must contain the words IF NOT EXISTS followed by a space, because the test
    // cuts them out before it compares.
    return expectedIndices;
}

// Table-level UNIQUE constraints: table -> column lists.
const std::multimap<std::string, std::vector<std::string>> expectedUniqueConstraints = {
    {"poker_identity", {"siteID", "legacyHeroUsername"}},
    {"hand", {"site", "handNumber"}},
    {"player", {"username", "site"}},
    {"import_file", {"pokerIdentityID", "path"}},
};

// Opens the application database on a file in a new temporary folder. GoogleTest builds a new
// fixture object for each test, so no test sees rows left by another.
class FreshDatabaseTest : public ::testing::Test {
protected:
    // Has to precede database: the file path comes from this object, and reverse destruction lets
    // go of the database before the folder.
    testing::TemporaryDatabaseFolder folder;
    AppDatabase database = AppDatabase::open(folder.databaseFile());

    template <typename Closure>
    auto write(Closure&& closure) {
        // Runs the closure in a transaction that commits when the closure returns. The plain auto
        // return type hands the result back by value, even if the closure returns a reference.
        return database.writer->write(std::forward<Closure>(closure));
    }
    template <typename Closure>
    auto read(Closure&& closure) {
        // Goes through the same writer member as the write helper, since that one handle offers
        // both kinds of access.
        return database.writer->read(std::forward<Closure>(closure));
    }
};

TEST_F(FreshDatabaseTest, HasExactlyTheContractTablesAndColumns) {
    // All catalogue queries share one read closure. An ASSERT inside it returns from the lambda
    // only, which is enough here because nothing follows the call in the test body.
    read([](DatabaseConnection& db) {
        std::vector<std::string> expectedTables;
        for (const auto& column : expectedSchemaColumns()) {
            // Compares with the last name only, which is enough while the rows are grouped by
            // table. The five rows of poker_identity and the three of
            // poker_identity_migration_issue give two names. If a table's rows were split into two
            // groups, its name would appear twice.
            if (expectedTables.empty() || expectedTables.back() != column.table) expectedTables.push_back(column.table);
        }
        // Guards the list itself. If a table is added to or dropped from the expected rows, this
        // number has to follow, and a name listed twice shows up here before the database is
        // looked at.
        ASSERT_EQ(expectedTables.size(), 18u);
        std::vector<std::string> tables;
        // Names starting with sqlite_ belong to SQLite and are left out. In a newly created file
        // the rowid order of sqlite_master follows the order of creation, which is what the
        // comparison below relies on.
        for (const auto& value :
             db.fetchColumn("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid")) {
            tables.push_back(*value.text());
        }
        // Created in contract order: every table after the tables it references.
        EXPECT_EQ(tables, expectedTables);

        std::map<std::string, std::vector<ExpectedColumn>> actual;
        for (const auto& table : expectedTables) {
            // Maps a child column to its parent table and delete rule. It starts empty for each
            // table because column names such as pokerIdentityID recur across tables.
            std::map<std::string, std::pair<std::string, std::string>> foreignKeys;
            for (const auto& key : db.fetchAll("PRAGMA foreign_key_list(" + table + ")")) {
                // The parent column and the update rule are the same for all foreign keys, so they
                // are checked here once per key and not carried in ExpectedColumn.
                EXPECT_EQ(key.columnText("to"), "id");
                EXPECT_EQ(key.columnText("on_update"), "NO ACTION");
                foreignKeys[key.columnText("from")] = {key.columnText("table"), key.columnText("on_delete")};
            }
            // table_info reports columns in declared order, and push_back keeps that order, so the
            // later comparison can go by position.
            for (const auto& info : db.fetchAll("PRAGMA table_info(" + table + ")")) {
                const std::string column = info.columnText("name");
                auto key = foreignKeys.find(column);
                actual[table].push_back({table, column, info.columnText("type"), info.columnBool("notnull"),
                                         info.optionalText("dflt_value"), static_cast<int>(info.columnInt64("pk")),
                                         key == foreignKeys.end() ? "" : key->second.first,
                                         key == foreignKeys.end() ? "NO ACTION" : key->second.second});
            }
        }
        // Splits the flat list by table. The map sorts the tables by name, but within a table the
        // columns keep their listed order.
        std::map<std::string, std::vector<ExpectedColumn>> expected;
        for (const auto& column : expectedSchemaColumns()) expected[column.table].push_back(column);
        for (const auto& [table, columns] : expected) {
            // Stops before the loop below could index past the shorter list. A table with no entry
            // in actual gives an empty vector through operator[], so it fails on the size and not
            // on an invalid access.
            ASSERT_EQ(actual[table].size(), columns.size()) << table;
            for (size_t index = 0; index < columns.size(); ++index) {
                const auto& want = columns[index];
                const auto& got = actual[table][index];
                // Adds a name such as leak.status to a failure, since the checks below would
                // otherwise show only the differing values.
                SCOPED_TRACE(table + "." + want.column);
                // Because the comparison goes by position, a column inserted in the middle makes
                // the later ones of that table differ as well. The first failure reported is the
                // one to look at.
                EXPECT_EQ(got.column, want.column);
                EXPECT_EQ(got.type, want.type);
                EXPECT_EQ(got.notNull, want.notNull);
                EXPECT_EQ(got.defaultValue, want.defaultValue);
                EXPECT_EQ(got.primaryKeyPosition, want.primaryKeyPosition);
                EXPECT_EQ(got.references, want.references);
                EXPECT_EQ(got.onDelete, want.onDelete);
            }
        }

        // A multimap because a table may have more than one UNIQUE constraint. Tables without one
        // add nothing.
        std::multimap<std::string, std::vector<std::string>> uniques;
        for (const auto& table : expectedTables) {
            for (const auto& index : db.fetchAll("PRAGMA index_list(" + table + ")")) {
                // The origin tells where an index came from: u for a UNIQUE constraint, pk for a
                // primary key, c for CREATE INDEX. The c kind is covered by the index test, and
                // primary keys by primaryKeyPosition.
                if (index.columnText("origin") != "u") continue;
                std::vector<std::string> columns;
                // index_info lists the columns in key order, so a constraint on the same columns
                // in another order counts as different. The index name has to be taken from
                // index_list because SQLite generates it for constraints.
                for (const auto& info : db.fetchAll("PRAGMA index_info(" + index.columnText("name") + ")")) {
                    columns.push_back(info.columnText("name"));
                }
                uniques.emplace(table, columns);
            }
        }
        // Fails on an extra constraint as well as on a missing one. Entries with the same table
        // are compared in insertion order, so a second constraint on one table would have to be
        // listed in the order index_list returns it.
        EXPECT_EQ(uniques, expectedUniqueConstraints);

        const auto identitySQL = db.fetchText("SELECT sql FROM sqlite_master WHERE name = 'poker_identity'");
        // The loop below dereferences this optional, so the test has to stop if no such table is
        // stored.
        ASSERT_TRUE(identitySQL);
        // The quotes are part of the search text, so a name matches as a complete SQL literal and
        // not as a piece of a longer word.
        for (const char* site : {"'pokerstars'", "'ggpoker'", "'coinpoker'"}) {
            EXPECT_NE(identitySQL->find(site), std::string::npos) << site;
        }
    });
}

TEST_F(FreshDatabaseTest, HasExactlyTheContractIndicesAndVersion2) {
    read([](DatabaseConnection& db) {
        std::map<std::string, std::string> stored;
        // Indexes that SQLite creates for PRIMARY KEY and UNIQUE constraints have a NULL sql
        // column. The filter leaves those made by CREATE INDEX, which are the ones listed by hand.
        for (const auto& row : db.fetchAll("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")) {
            stored[row.columnText("name")] = row.columnText("sql");
        }
        // Counts the list before it becomes a map, where two entries with the same name would
        // silently merge into one. It has to be raised or lowered with the list.
        ASSERT_EQ(expectedSchemaIndices().size(), 32u);
        std::map<std::string, std::string> expected;
        for (const auto& [name, statement] : expectedSchemaIndices()) {
            // SQLite keeps the statement without its IF NOT EXISTS.
            std::string kept = statement;
            // Turns CREATE INDEX IF NOT EXISTS hand_on_timestamp ON hand(timestamp) into CREATE
            // INDEX hand_on_timestamp ON hand(timestamp). For a statement without the phrase, find
            // returns npos and erase throws std::out_of_range.
            kept.erase(kept.find("IF NOT EXISTS "), std::string("IF NOT EXISTS ").size());
            expected[name] = kept;
        }
        // Comparing whole maps catches a missing index, an extra one and a changed statement at
        // once. Spacing counts too, since SQLite stores the rest of the text as it was written.
        EXPECT_EQ(stored, expected);
        // user_version is an integer in the file header that SQLite leaves to the application and
        // that starts at 0. A value of 2 therefore means that creating the schema has also
        // recorded its version.
        EXPECT_EQ(db.fetchInt64("PRAGMA user_version"), 2);
    });
}

// Helpers that write minimal rows.
void insertIdentity(DatabaseConnection& db, const std::string& id, const std::string& site,
                    std::optional<std::string> nickname = std::nullopt, std::optional<std::string> legacy = std::nullopt) {
    // The site goes in exactly as given, so that tests can also try values the CHECK constraint
    // refuses. An omitted nickname or legacy name is stored as NULL, which the uniqueness rules
    // treat differently from a text.
    db.execute("INSERT INTO poker_identity (id, siteID, label, knownExportedNickname, legacyHeroUsername) "
               "VALUES (?, ?, ?, ?, ?)",
               {id, site, "label", nickname, legacy});
}

// Fills only the columns that must have a value. The identity stays NULL and gameFormat takes its
// default, 'cash'.
void insertSchemaSession(DatabaseConnection& db, const std::string& id) {
    db.execute("INSERT INTO session (id, startDate, site, stakes, source) VALUES (?, ?, ?, ?, ?)",
               {id, "2024-01-01 00:00:00.000", "PokerStars", "$0.01/$0.02", "import"});
}

// The site is fixed, so two hands with the same number collide whatever their ids are. The two
// optional arguments link the row to an identity and a session, which must already exist because
// foreign keys are enforced.
void insertSchemaHand(DatabaseConnection& db, const std::string& id, const std::string& handNumber,
                std::optional<std::string> identity = std::nullopt, std::optional<std::string> session = std::nullopt) {
    // The bound values follow the column list, not the parameter list: the identity is bound first
    // although it is the third text argument. The columns are those that are NOT NULL without a
    // default, plus the two links, so a further column of that kind in hand would make this insert
    // fail.
    db.execute("INSERT INTO hand (pokerIdentityID, id, site, handNumber, timestamp, tableName, tableSize, smallBlind, "
               "bigBlind, buttonSeat, heroUsername, heroSeat, heroPosition, finalStreet, pot, rake, heroResult, "
               "heroVPIP, heroPFR, heroWentToShowdown, sessionId) VALUES (?, ?, 'PokerStars', ?, "
               "'2024-01-01 00:00:00.000', 'T', 6, 0.01, 0.02, 1, 'me', 1, 'BTN', 'preflop', 0, 0, 0, 0, 0, 0, ?)",
               {identity, id, handNumber, session});
}

// Leaves pokerIdentityID out, so the row falls under the unique index for leaks without an
// identity. The leakId is fixed and gameFormat takes its default, which makes hero the only part
// of that index key that varies between calls.
void insertSchemaLeak(DatabaseConnection& db, const std::string& id, std::optional<std::string> hero) {
    db.execute("INSERT INTO leak (id, heroUsername, leakId, status, detectedDate, lastUpdated, confidence, severity, "
               "estimatedCostBBPer100, frequency, targetMinExpected, targetMaxExpected, sampleSize, evidenceSpotsJSON) "
               "VALUES (?, ?, 'preflop.x', 'new', '2024-01-01 00:00:00.000', '2024-01-01 00:00:00.000', 0.5, "
               "'low', 1, 0.1, 0, 1, 10, '[]')",
               {id, hero});
}

// Matches the extended code because the primary code is SQLITE_CONSTRAINT for every kind of
// violation. A duplicate id would report SQLITE_CONSTRAINT_PRIMARYKEY, so a test that expects
// UNIQUE cannot pass by reusing an id by mistake.
void expectConstraint(int extendedCode, const std::function<void()>& run) {
    try {
        // A constraint error undoes the failed statement but leaves the transaction open. Since
        // the exception is caught in this function, the surrounding write closure goes on and its
        // earlier rows are still there.
        run();
        // Records a failure without leaving the caller, so the remaining checks still run. Nothing
        // is thrown here, so the handler below is skipped.
        ADD_FAILURE() << "the row was accepted";
    } catch (const DatabaseError& error) {
        // Prints SQLite's message on a mismatch, which usually names the columns or the constraint
        // involved. Exceptions of other types are not caught and end the test.
        EXPECT_EQ(error.extendedResultCode(), extendedCode) << error.message();
    }
}

TEST_F(FreshDatabaseTest, HandNumberIsUniquePerSiteWhateverTheIdentity) {
    write([](DatabaseConnection& db) {
        insertIdentity(db, "A", "pokerstars");
        insertIdentity(db, "B", "pokerstars");
        // Occupies the site and number pair for the two attempts below. They use other ids, so
        // only that pair can collide.
        insertSchemaHand(db, "h1", "100", "A");
        // The identity is not part of the constraint, so the same hand cannot be stored a second
        // time under another identity.
        expectConstraint(SQLITE_CONSTRAINT_UNIQUE, [&] { insertSchemaHand(db, "h2", "100", "B"); });
        // Without an identity the result is the same. The NULL does not help, because it stands in
        // a column outside the constraint.
        expectConstraint(SQLITE_CONSTRAINT_UNIQUE, [&] { insertSchemaHand(db, "h3", "100"); });
    });
}

TEST_F(FreshDatabaseTest, NicknamesAreUniquePerSiteOnlyWhenPresent) {
    write([](DatabaseConnection& db) {
        insertIdentity(db, "A", "ggpoker");
        // Accepted beside the first row for two reasons: the nickname index skips rows with a NULL
        // nickname, and SQLite treats NULLs as distinct in the UNIQUE constraint on siteID and
        // legacyHeroUsername.
        insertIdentity(db, "B", "ggpoker"); // both NULL nickname and NULL legacy name
        // The first row of this test to enter the nickname index, where its key is the site
        // together with the nickname. The rows before it have no nickname and so no entry there.
        insertIdentity(db, "C", "ggpoker", "nick");
        insertIdentity(db, "D", "pokerstars", "nick"); // another site
        // Same site and same nickname as row C, so the index refuses it. Row D did not get in the
        // way because its site differs.
        expectConstraint(SQLITE_CONSTRAINT_UNIQUE, [&] { insertIdentity(db, "E", "ggpoker", "nick"); });
        // A site outside the CHECK list is refused, and the code is CHECK and not UNIQUE because
        // the row brings no nickname that could collide.
        expectConstraint(SQLITE_CONSTRAINT_CHECK, [&] { insertIdentity(db, "F", "partypoker"); });
        // Differs from a permitted site only in its capitals. SQLite compares text
        // case-sensitively by default, so callers have to pass the lower-case form.
        expectConstraint(SQLITE_CONSTRAINT_CHECK, [&] { insertIdentity(db, "G", "PokerStars"); });
    });
}

TEST_F(FreshDatabaseTest, LegacyLeaksCollideWhetherTheHeroIsNullOrEmpty) {
    write([](DatabaseConnection& db) {
        // The index key applies COALESCE to the hero, so this NULL is indexed as empty text,
        // together with the default format 'cash' and the fixed leakId.
        insertSchemaLeak(db, "l1", std::nullopt);
        // Brings the same key as l1 and is refused. On the bare column the two rows would have
        // been accepted, since SQLite does not count a NULL as equal to anything in a unique
        // index.
        expectConstraint(SQLITE_CONSTRAINT_UNIQUE, [&] { insertSchemaLeak(db, "l2", ""); });
        // Another hero gives another key, so the same leakId is accepted. This shows that the
        // refusal above came from the hero part and not from the leakId alone.
        insertSchemaLeak(db, "l3", "someone");
    });
}

TEST_F(FreshDatabaseTest, DeletingParentsSetsNullCascadesOrIsRefused) {
    write([](DatabaseConnection& db) {
        // Parents go in before the rows that refer to them, because these foreign keys are checked
        // at the end of each statement and not at the commit.
        insertIdentity(db, "A", "pokerstars");
        insertSchemaSession(db, "s1");
        // One hand refers to both parents. That lets it show SET NULL when the session goes and a
        // refusal when the identity should go.
        insertSchemaHand(db, "h1", "1", "A", "s1");
        // A second child of the same session, in another table, so that a single DELETE has to
        // clear both references.
        db.execute("INSERT INTO import_file (trackingKey, path, fileSize, modifiedAt, lastScannedAt, status, source, "
                   "sessionId) VALUES ('legacy:/f', '/f', 1, '2024-01-01', '2024-01-01', 'imported', 'import', 's1')");
        db.execute("INSERT INTO oxa_chat_thread (id, updatedAt) VALUES ('t1', '2024-01-01')");
        db.execute("INSERT INTO oxa_chat_message (id, threadID, role, origin, text, createdAt) "
                   "VALUES ('m1', 't1', 'user', 'typed', 'hi', '2024-01-01')");

        // Succeeds although two rows refer to the session, since both foreign keys are declared ON
        // DELETE SET NULL.
        db.execute("DELETE FROM session WHERE id = 's1'");
        // The count proves two things: the link was cleared, and the hand itself survived. A
        // cascade would have given 0 here.
        EXPECT_EQ(db.fetchInt64("SELECT COUNT(*) FROM hand WHERE sessionId IS NULL"), 1);
        EXPECT_EQ(db.fetchInt64("SELECT COUNT(*) FROM import_file WHERE sessionId IS NULL"), 1);

        // Deletes only the thread. The message has to go with it through ON DELETE CASCADE, as no
        // statement here touches that table.
        db.execute("DELETE FROM oxa_chat_thread WHERE id = 't1'");
        // The count needs no filter because m1 was the only message in the database.
        EXPECT_EQ(db.fetchInt64("SELECT COUNT(*) FROM oxa_chat_message"), 0);

        // Hand h1 still refers to A and its key has no delete rule, so the DELETE is refused and
        // the identity stays in place for the next steps.
        expectConstraint(SQLITE_CONSTRAINT_FOREIGNKEY, [&] { db.execute("DELETE FROM poker_identity WHERE id = 'A'"); });
        // Clears the last reference to A. The import file and the chat thread were inserted
        // without an identity, so they do not hold it.
        db.execute("UPDATE hand SET pokerIdentityID = NULL");
        // The same statement now goes through, which shows that the reference from the hand was
        // the only obstacle. An exception here would leave the closure and fail the test.
        db.execute("DELETE FROM poker_identity WHERE id = 'A'");
    });
}

} // namespace
} // namespace oxa
