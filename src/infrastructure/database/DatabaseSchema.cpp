/*
 * Declares the tables and indexes of the database as data: a table contract pairs a name and its
 * column names with a closure that creates the table on a given connection, and an index contract
 * pairs a name, table and columns with its CREATE INDEX statement. Nothing here touches a database
 * until a caller runs a closure or a statement. Both lists are built on the first call of their
 * accessor and shared from then on. Tables have to be created before the indexes, since SQLite
 * refuses an index on a missing table. The column names stand beside the SQL as separate text, so
 * the two must be changed together.
 */
#include "infrastructure/database/DatabaseSchema.h"

#include "infrastructure/database/DatabaseConnection.h"

namespace oxa::DatabaseSchema {

namespace {

// The statement runs in whatever transaction the caller has open; none is opened here. The table
// statements carry no IF NOT EXISTS, so running the closure where the table already exists makes
// SQLite report an error instead of passing over it. A caller therefore has to know that the table
// is missing before it runs the closure.
TableContract table(std::string name, std::vector<std::string> columns, std::string createSQL) {
    // The closure takes the SQL over by move: createSQL is a parameter that ends with this call,
    // while the closure lives on inside the contract, so a captured reference would dangle.
    return TableContract{std::move(name), std::move(columns),
                         [sql = std::move(createSQL)](DatabaseConnection& connection) { connection.execute(sql); }};
}

// A table named in a REFERENCES clause comes earlier in the list than the table that refers to it:
// poker_identity is first, session precedes hand and import_file, and oxa_chat_thread precedes
// oxa_chat_message. Creating the tables in list order thus never leaves a reference to a table
// still to come. None of them is declared WITHOUT ROWID, which matters to
// DatabasePool::tableVersion: SQLite's update hook reports no row changes for tables without row
// ids.
std::vector<TableContract> makeTableContracts() {
    // A new column has to go into both the name list and the CREATE TABLE text of its table. For
    // files that already hold the table, SQLite's ALTER TABLE ADD COLUMN accepts a NOT NULL column
    // only with a default that is not null, such as the DEFAULT 'cash' of gameFormat.
    std::vector<TableContract> tables;

    // The CHECK compares siteID exactly, including case, so a further site cannot be stored in a
    // table created with this statement. UNIQUE treats nulls as different from each other: two
    // rows with the same siteID and a null legacyHeroUsername are both accepted, while two with
    // the same siteID and the same name conflict. NOT NULL on the key is not redundant, because
    // SQLite otherwise allows nulls in a primary key that is not an INTEGER PRIMARY KEY.
    tables.push_back(table("poker_identity", {"id", "siteID", "label", "knownExportedNickname", "legacyHeroUsername"},
                           "CREATE TABLE poker_identity (\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  siteID TEXT NOT NULL CHECK (siteID IN ('pokerstars', 'ggpoker', 'coinpoker')),\n"
                           "  label TEXT NOT NULL,\n"
                           "  knownExportedNickname TEXT,\n"
                           "  legacyHeroUsername TEXT,\n"
                           "  UNIQUE (siteID, legacyHeroUsername)\n"
                           ")"));

    // The key is the pair of table and record, so a record holds one reason at a time; a second
    // insert for the same pair conflicts unless the statement says how to resolve it. Both parts
    // are plain text with no foreign key, so a row here stays when the record it names is deleted.
    tables.push_back(table("poker_identity_migration_issue", {"tableName", "recordID", "reason"},
                           "CREATE TABLE poker_identity_migration_issue (\n"
                           "  tableName TEXT NOT NULL,\n"
                           "  recordID TEXT NOT NULL,\n"
                           "  reason TEXT NOT NULL,\n"
                           "  PRIMARY KEY (tableName, recordID)\n"
                           ")"));

    // A null pokerIdentityID is accepted. Where foreign keys are enforced, which SQLite decides
    // per connection, a value that is not null must exist in poker_identity, and an identity still
    // referred to cannot be deleted, since the clause names no ON DELETE action. DATETIME is no
    // type of its own in SQLite: the column gets numeric affinity, so a written-out date stays
    // text while text that looks like a number is stored as a number. Numbers sort before text, so
    // dates sort properly only when all writers use one format.
    tables.push_back(table("session",
                           {"pokerIdentityID", "id", "startDate", "endDate", "site", "stakes", "currencyCode", "source",
                            "gameFormat", "tournamentContextJSON"},
                           "CREATE TABLE session (\n"
                           "  pokerIdentityID TEXT REFERENCES poker_identity(id),\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  startDate DATETIME NOT NULL,\n"
                           "  endDate DATETIME,\n"
                           "  site TEXT NOT NULL,\n"
                           "  stakes TEXT NOT NULL,\n"
                           "  currencyCode TEXT,\n"
                           "  source TEXT NOT NULL,\n"
                           "  gameFormat TEXT NOT NULL DEFAULT 'cash',\n"
                           "  tournamentContextJSON TEXT\n"
                           ")"));

    // UNIQUE (site, handNumber) is what refuses a hand stored twice. It leaves out
    // pokerIdentityID, so the same number at the same site conflicts even when the two rows belong
    // to different identities. Deleting a session keeps its hands and sets their sessionId to
    // null, given foreign key enforcement. heroCBet and heroWonAtShowdown may be null, unlike the
    // other hero flags, so a reader has three cases to handle there: true, false and no value.
    // Reading such a null through DatabaseRow::columnInt64 would turn it into 0, the same as
    // false.
    tables.push_back(table("hand",
                           {"pokerIdentityID", "id", "site", "handNumber", "timestamp", "sourceTimeZoneOffsetSeconds",
                            "sourceTimeZoneAbbreviation", "tableName", "tableSize", "currencyCode", "gameFormat",
                            "tournamentContextJSON", "smallBlind", "bigBlind", "buttonSeat", "heroUsername", "heroSeat",
                            "heroPosition", "finalStreet", "pot", "rake", "heroResult", "heroHoleCardsJSON",
                            "boardJSON", "actionsJSON", "playersJSON", "heroVPIP", "heroPFR", "heroCBet",
                            "heroWentToShowdown", "heroWonAtShowdown", "sessionId"},
                           "CREATE TABLE hand (\n"
                           "  pokerIdentityID TEXT REFERENCES poker_identity(id),\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  site TEXT NOT NULL,\n"
                           "  handNumber TEXT NOT NULL,\n"
                           "  timestamp DATETIME NOT NULL,\n"
                           "  sourceTimeZoneOffsetSeconds INTEGER,\n"
                           "  sourceTimeZoneAbbreviation TEXT,\n"
                           "  tableName TEXT NOT NULL,\n"
                           "  tableSize INTEGER NOT NULL,\n"
                           "  currencyCode TEXT,\n"
                           "  gameFormat TEXT NOT NULL DEFAULT 'cash',\n"
                           "  tournamentContextJSON TEXT,\n"
                           "  smallBlind DOUBLE NOT NULL,\n"
                           "  bigBlind DOUBLE NOT NULL,\n"
                           "  buttonSeat INTEGER NOT NULL,\n"
                           "  heroUsername TEXT NOT NULL,\n"
                           "  heroSeat INTEGER NOT NULL,\n"
                           "  heroPosition TEXT NOT NULL,\n"
                           "  finalStreet TEXT NOT NULL,\n"
                           "  pot DOUBLE NOT NULL,\n"
                           "  rake DOUBLE NOT NULL,\n"
                           "  heroResult DOUBLE NOT NULL,\n"
                           "  heroHoleCardsJSON TEXT,\n"
                           "  boardJSON TEXT,\n"
                           "  actionsJSON TEXT,\n"
                           "  playersJSON TEXT,\n"
                           "  heroVPIP BOOLEAN NOT NULL,\n"
                           "  heroPFR BOOLEAN NOT NULL,\n"
                           "  heroCBet BOOLEAN,\n"
                           "  heroWentToShowdown BOOLEAN NOT NULL,\n"
                           "  heroWonAtShowdown BOOLEAN,\n"
                           "  sessionId TEXT REFERENCES session(id) ON DELETE SET NULL,\n"
                           "  UNIQUE (site, handNumber)\n"
                           ")"));

    // Neither column of the UNIQUE pair can be null, so there is exactly one row per username and
    // site, with no gap for nulls. The comparison is by bytes: "Ann" and "ann" at one site are two
    // players. The index behind the constraint starts with username, so it also serves a search by
    // username alone, but not one by site alone.
    tables.push_back(table("player", {"id", "username", "site", "firstSeen", "lastSeen", "handsPlayed", "notes"},
                           "CREATE TABLE player (\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  username TEXT NOT NULL,\n"
                           "  site TEXT NOT NULL,\n"
                           "  firstSeen DATETIME NOT NULL,\n"
                           "  lastSeen DATETIME NOT NULL,\n"
                           "  handsPlayed INTEGER NOT NULL DEFAULT 0,\n"
                           "  notes TEXT,\n"
                           "  UNIQUE (username, site)\n"
                           ")"));

    // The column list names evidenceSpotsJSON before analysisVersion; the set is what counts.
    tables.push_back(table("leak",
                           {"pokerIdentityID", "id", "heroUsername", "gameFormat", "leakId", "status", "fixState",
                            "detectedDate", "lastUpdated", "confidence", "severity", "estimatedCostBBPer100",
                            "frequency", "targetMinExpected", "targetMaxExpected", "sampleSize", "sampleKind",
                            "eventCount", "evidenceSpotsJSON", "analysisVersion", "drillsCompleted",
                            "trainingAccuracy", "lastTrainedDate", "retestStartFrequency", "retestStartSampleSize",
                            "retestStartEventCount", "retestTargetAdditionalSample", "retestHistoryJSON", "retired",
                            "progressJSON"},
                           "CREATE TABLE leak (\n"
                           "  pokerIdentityID TEXT REFERENCES poker_identity(id),\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  heroUsername TEXT,\n"
                           "  gameFormat TEXT NOT NULL DEFAULT 'cash',\n"
                           "  leakId TEXT NOT NULL,\n"
                           "  status TEXT NOT NULL,\n"
                           "  fixState TEXT NOT NULL DEFAULT 'awareness',\n"
                           "  detectedDate DATETIME NOT NULL,\n"
                           "  lastUpdated DATETIME NOT NULL,\n"
                           "  confidence DOUBLE NOT NULL,\n"
                           "  severity TEXT NOT NULL,\n"
                           "  estimatedCostBBPer100 DOUBLE NOT NULL,\n"
                           "  frequency DOUBLE NOT NULL,\n"
                           "  targetMinExpected DOUBLE NOT NULL,\n"
                           "  targetMaxExpected DOUBLE NOT NULL,\n"
                           "  sampleSize INTEGER NOT NULL,\n"
                           "  sampleKind TEXT NOT NULL DEFAULT 'opportunities',\n"
                           "  eventCount INTEGER NOT NULL DEFAULT 0,\n"
                           "  analysisVersion INTEGER NOT NULL DEFAULT 0,\n"
                           "  evidenceSpotsJSON TEXT NOT NULL,\n"
                           "  drillsCompleted INTEGER NOT NULL DEFAULT 0,\n"
                           "  trainingAccuracy DOUBLE,\n"
                           "  lastTrainedDate DATETIME,\n"
                           "  retestStartFrequency DOUBLE,\n"
                           "  retestStartSampleSize INTEGER,\n"
                           "  retestStartEventCount INTEGER,\n"
                           "  retestTargetAdditionalSample INTEGER,\n"
                           "  retestHistoryJSON TEXT NOT NULL DEFAULT '[]',\n"
                           "  retired BOOLEAN NOT NULL DEFAULT 0,\n"
                           "  progressJSON TEXT\n"
                           ")"));

    // A row is identified by trackingKey, and the UNIQUE pair adds that an identity has a path
    // only once. That second rule does not bind rows without an identity: two rows with a null
    // pokerIdentityID and the same path are accepted as long as their tracking keys differ.
    // Deleting a session clears sessionId here as it does in hand, so the record of the file
    // outlives the session.
    tables.push_back(table("import_file",
                           {"pokerIdentityID", "trackingKey", "path", "fileSize", "modifiedAt", "lastScannedAt",
                            "status", "handsImported", "duplicatesSkipped", "errorMessage", "source", "sessionId"},
                           "CREATE TABLE import_file (\n"
                           "  pokerIdentityID TEXT REFERENCES poker_identity(id),\n"
                           "  trackingKey TEXT PRIMARY KEY NOT NULL,\n"
                           "  path TEXT NOT NULL,\n"
                           "  fileSize INTEGER NOT NULL,\n"
                           "  modifiedAt DATETIME NOT NULL,\n"
                           "  lastScannedAt DATETIME NOT NULL,\n"
                           "  status TEXT NOT NULL,\n"
                           "  handsImported INTEGER NOT NULL DEFAULT 0,\n"
                           "  duplicatesSkipped INTEGER NOT NULL DEFAULT 0,\n"
                           "  errorMessage TEXT,\n"
                           "  source TEXT NOT NULL,\n"
                           "  sessionId TEXT REFERENCES session(id) ON DELETE SET NULL,\n"
                           "  UNIQUE (pokerIdentityID, path)\n"
                           ")"));

    // resultsJSON and scenariosJSON are NOT NULL without a default, so an insert must supply both
    // even while completedAt is still null. An omitted accuracy becomes 0, which alone cannot be
    // told from a stored score of 0. leakId has no foreign key: the leak table is keyed by id and
    // may hold the same leakId for several identities or formats, so the rows to match depend on
    // those columns too.
    tables.push_back(table("drill_session",
                           {"pokerIdentityID", "id", "heroUsername", "gameFormat", "leakId", "startedAt", "completedAt",
                            "scenariosJSON", "resultsJSON", "accuracy"},
                           "CREATE TABLE drill_session (\n"
                           "  pokerIdentityID TEXT REFERENCES poker_identity(id),\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  heroUsername TEXT,\n"
                           "  gameFormat TEXT NOT NULL DEFAULT 'cash',\n"
                           "  leakId TEXT NOT NULL,\n"
                           "  startedAt DATETIME NOT NULL,\n"
                           "  completedAt DATETIME,\n"
                           "  scenariosJSON TEXT NOT NULL,\n"
                           "  resultsJSON TEXT NOT NULL,\n"
                           "  accuracy DOUBLE NOT NULL DEFAULT 0\n"
                           ")"));

    // There is no uniqueness beyond id, so an identity can have many snapshots for one game
    // format, and a reader that wants the newest has to order by generatedAt. The indexes that end
    // in generatedAt let SQLite find it without sorting. schemaVersion is stored per row, so rows
    // with different versions can stand side by side in the table. latestHandAt may be null, while
    // handsAnalyzed must be given.
    tables.push_back(table("player_profile_snapshot",
                           {"pokerIdentityID", "id", "heroUsername", "gameFormat", "generatedAt", "latestHandAt",
                            "handsAnalyzed", "schemaVersion", "snapshotJSON"},
                           "CREATE TABLE player_profile_snapshot (\n"
                           "  pokerIdentityID TEXT REFERENCES poker_identity(id),\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  heroUsername TEXT NOT NULL,\n"
                           "  gameFormat TEXT NOT NULL DEFAULT 'cash',\n"
                           "  generatedAt DATETIME NOT NULL,\n"
                           "  latestHandAt DATETIME,\n"
                           "  handsAnalyzed INTEGER NOT NULL,\n"
                           "  schemaVersion INTEGER NOT NULL,\n"
                           "  snapshotJSON TEXT NOT NULL\n"
                           ")"));

    // Nothing limits an identity to one thread. updatedAt has no default and no trigger behind it,
    // so it moves only when a statement sets it; adding a message does not change it by itself.
    tables.push_back(table("oxa_chat_thread", {"pokerIdentityID", "id", "heroUsername", "summary", "updatedAt"},
                           "CREATE TABLE oxa_chat_thread (\n"
                           "  pokerIdentityID TEXT REFERENCES poker_identity(id),\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  heroUsername TEXT,\n"
                           "  summary TEXT,\n"
                           "  updatedAt DATETIME NOT NULL\n"
                           ")"));

    // Messages carry no identity of their own; their owner is found through threadID. With foreign
    // keys enforced, deleting a thread deletes its messages, and a message cannot be stored before
    // its thread. On a connection without enforcement the cascade does not run, and the messages
    // stay behind with a threadID that leads nowhere.
    tables.push_back(table("oxa_chat_message", {"id", "threadID", "role", "origin", "text", "createdAt"},
                           "CREATE TABLE oxa_chat_message (\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  threadID TEXT NOT NULL REFERENCES oxa_chat_thread(id) ON DELETE CASCADE,\n"
                           "  role TEXT NOT NULL,\n"
                           "  origin TEXT NOT NULL,\n"
                           "  text TEXT NOT NULL,\n"
                           "  createdAt DATETIME NOT NULL\n"
                           ")"));

    // subjectType and subjectID together point at something the database does not check, so the
    // subject may be gone while the observation remains. SQLite does not act on expiresAt: a row
    // past that time stays until a statement deletes it, and queries have to filter it out. In
    // such a filter a null expiresAt needs its own test, because comparing null with a time is
    // never true.
    tables.push_back(table("oxa_observation",
                           {"pokerIdentityID", "id", "heroUsername", "gameFormat", "kind", "subjectType", "subjectID",
                            "title", "body", "evidenceJSON", "confidence", "source", "createdAt", "expiresAt"},
                           "CREATE TABLE oxa_observation (\n"
                           "  pokerIdentityID TEXT REFERENCES poker_identity(id),\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  heroUsername TEXT,\n"
                           "  gameFormat TEXT NOT NULL DEFAULT 'cash',\n"
                           "  kind TEXT NOT NULL,\n"
                           "  subjectType TEXT NOT NULL,\n"
                           "  subjectID TEXT NOT NULL,\n"
                           "  title TEXT NOT NULL,\n"
                           "  body TEXT NOT NULL,\n"
                           "  evidenceJSON TEXT NOT NULL,\n"
                           "  confidence DOUBLE NOT NULL,\n"
                           "  source TEXT NOT NULL,\n"
                           "  createdAt DATETIME NOT NULL,\n"
                           "  expiresAt DATETIME\n"
                           ")"));

    // The primary key allows one row per id, so dismissing the same id again conflicts unless the
    // insert handles it. The declaration has no foreign key to oxa_observation: a dismissal can
    // outlast an observation and can be stored without one.
    tables.push_back(table("oxa_observation_dismissal", {"pokerIdentityID", "id", "heroKey", "dismissedAt"},
                           "CREATE TABLE oxa_observation_dismissal (\n"
                           "  pokerIdentityID TEXT REFERENCES poker_identity(id),\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  heroKey TEXT,\n"
                           "  dismissedAt DATETIME NOT NULL\n"
                           ")"));

    // gameFormat has no default here and may be null, whereas the other tables with that column
    // declare it NOT NULL with 'cash'. A filter such as gameFormat = 'cash' therefore skips the
    // rows with null. An insert that leaves out ownership or status gets 'legacy' and 'active'.
    // supersedesID is plain text without a foreign key, so SQLite neither checks that the older
    // row exists nor changes its status. The key may be null and is not unique, so several rows of
    // one hero can share it.
    tables.push_back(table("user_memory",
                           {"pokerIdentityID", "ownership", "gameFormat", "id", "heroUsername", "category", "key",
                            "content", "structuredValue", "confidence", "provenanceSource", "provenanceNote", "status",
                            "createdAt", "updatedAt", "lastConfirmedAt", "supersedesID"},
                           "CREATE TABLE user_memory (\n"
                           "  pokerIdentityID TEXT REFERENCES poker_identity(id),\n"
                           "  ownership TEXT NOT NULL DEFAULT 'legacy',\n"
                           "  gameFormat TEXT,\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  heroUsername TEXT NOT NULL,\n"
                           "  category TEXT NOT NULL,\n"
                           "  key TEXT,\n"
                           "  content TEXT NOT NULL,\n"
                           "  structuredValue TEXT,\n"
                           "  confidence DOUBLE NOT NULL,\n"
                           "  provenanceSource TEXT NOT NULL,\n"
                           "  provenanceNote TEXT,\n"
                           "  status TEXT NOT NULL DEFAULT 'active',\n"
                           "  createdAt DATETIME NOT NULL,\n"
                           "  updatedAt DATETIME NOT NULL,\n"
                           "  lastConfirmedAt DATETIME NOT NULL,\n"
                           "  supersedesID TEXT\n"
                           ")"));

    // The column is spelled subjectId here but subjectID in oxa_observation. SQLite ignores ASCII
    // case in column names, as databaseColumnNameEquals does, but a plain string comparison would
    // treat the two as different.
    tables.push_back(table("usage_event", {"id", "kind", "subjectId", "occurredAt", "metadataJSON"},
                           "CREATE TABLE usage_event (\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  kind TEXT NOT NULL,\n"
                           "  subjectId TEXT,\n"
                           "  occurredAt DATETIME NOT NULL,\n"
                           "  metadataJSON TEXT\n"
                           ")"));

    // The table itself does not restrict the number of rows; keeping a single state depends on
    // writers using the same id. The active lesson and attempt may be null and are not checked
    // against the other academy tables.
    tables.push_back(table("academy_state", {"id", "activeLessonID", "activeAttemptID", "updatedAt"},
                           "CREATE TABLE academy_state (\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  activeLessonID TEXT,\n"
                           "  activeAttemptID TEXT,\n"
                           "  updatedAt DATETIME NOT NULL\n"
                           ")"));

    // lessonID is the whole key, so there is one row per lesson and a new attempt has to overwrite
    // the previous one; attemptID says which attempt the row now describes. The '[]' default gives
    // a reader valid JSON for an empty list, so it needs no case for null.
    tables.push_back(table("academy_lesson_progress",
                           {"lessonID", "contentVersion", "attemptID", "phase", "phaseIndex", "answeredCount",
                            "correctCount", "revealedHintCheckIDsJSON", "startedAt", "updatedAt", "completedAt"},
                           "CREATE TABLE academy_lesson_progress (\n"
                           "  lessonID TEXT PRIMARY KEY NOT NULL,\n"
                           "  contentVersion TEXT NOT NULL,\n"
                           "  attemptID TEXT NOT NULL,\n"
                           "  phase TEXT NOT NULL,\n"
                           "  phaseIndex INTEGER NOT NULL,\n"
                           "  answeredCount INTEGER NOT NULL DEFAULT 0,\n"
                           "  correctCount INTEGER NOT NULL DEFAULT 0,\n"
                           "  revealedHintCheckIDsJSON TEXT NOT NULL DEFAULT '[]',\n"
                           "  startedAt DATETIME NOT NULL,\n"
                           "  updatedAt DATETIME NOT NULL,\n"
                           "  completedAt DATETIME\n"
                           ")"));

    // Answers accumulate here: with only id unique, the same check can be answered many times,
    // also within one attempt. Since lessonAttemptID is stored with each answer, and not enforced
    // as a reference, answers of earlier attempts remain after academy_lesson_progress has moved
    // on to another one.
    tables.push_back(table("academy_check_attempt",
                           {"id", "lessonAttemptID", "lessonID", "checkID", "conceptIDsJSON", "kind", "responseIDsJSON",
                            "isCorrect", "usedHint", "contentVersion", "answeredAt"},
                           "CREATE TABLE academy_check_attempt (\n"
                           "  id TEXT PRIMARY KEY NOT NULL,\n"
                           "  lessonAttemptID TEXT NOT NULL,\n"
                           "  lessonID TEXT NOT NULL,\n"
                           "  checkID TEXT NOT NULL,\n"
                           "  conceptIDsJSON TEXT NOT NULL,\n"
                           "  kind TEXT NOT NULL,\n"
                           "  responseIDsJSON TEXT NOT NULL,\n"
                           "  isCorrect BOOLEAN NOT NULL,\n"
                           "  usedHint BOOLEAN NOT NULL,\n"
                           "  contentVersion TEXT NOT NULL,\n"
                           "  answeredAt DATETIME NOT NULL\n"
                           ")"));

    return tables;
}

// IF NOT EXISTS goes by the index name alone: a file that has an index of that name keeps it, even
// if its columns or condition differ. A changed definition therefore reaches existing files only
// under a new name or after the old index is dropped. The column lists hold bare names in index
// order; UNIQUE, WHERE, DESC and expressions appear only in the SQL. Column order matters to
// queries: hand_on_identity_format_timestamp serves one identity and format ordered by time, but a
// search by time alone needs hand_on_timestamp.
std::vector<IndexContract> makeIndexContracts() {
    // Two partial unique indexes divide the leak rows: those with an identity are unique by
    // identity, format and leakId, those without one by hero, format and leakId. The second wraps
    // heroUsername in COALESCE because nulls never conflict: two rows with no identity, no hero,
    // 'cash' and the same leakId would otherwise both be accepted. Its column list still says
    // heroUsername, although SQLite's index_info reports no name for an expression. An upsert that
    // targets a partial index must repeat its WHERE condition in the conflict clause, or SQLite
    // finds no matching constraint.
    return {
        {"poker_identity_on_site_nickname_unique", "poker_identity", {"siteID", "knownExportedNickname"},
         "CREATE UNIQUE INDEX IF NOT EXISTS poker_identity_on_site_nickname_unique ON poker_identity(siteID, "
         "knownExportedNickname) WHERE knownExportedNickname IS NOT NULL"},
        {"leak_on_identity_format_leakId_unique", "leak", {"pokerIdentityID", "gameFormat", "leakId"},
         "CREATE UNIQUE INDEX IF NOT EXISTS leak_on_identity_format_leakId_unique ON leak(pokerIdentityID, "
         "gameFormat, leakId) WHERE pokerIdentityID IS NOT NULL"},
        {"leak_on_identity_format_lastUpdated", "leak", {"pokerIdentityID", "gameFormat", "lastUpdated"},
         "CREATE INDEX IF NOT EXISTS leak_on_identity_format_lastUpdated ON leak(pokerIdentityID, gameFormat, "
         "lastUpdated)"},
        {"hand_on_identity_format_timestamp", "hand", {"pokerIdentityID", "gameFormat", "timestamp"},
         "CREATE INDEX IF NOT EXISTS hand_on_identity_format_timestamp ON hand(pokerIdentityID, gameFormat, "
         "timestamp)"},
        {"session_on_identity_startDate", "session", {"pokerIdentityID", "startDate"},
         "CREATE INDEX IF NOT EXISTS session_on_identity_startDate ON session(pokerIdentityID, startDate)"},
        {"drill_session_on_identity_format_startedAt", "drill_session", {"pokerIdentityID", "gameFormat", "startedAt"},
         "CREATE INDEX IF NOT EXISTS drill_session_on_identity_format_startedAt ON drill_session(pokerIdentityID, "
         "gameFormat, startedAt)"},
        {"player_profile_snapshot_on_identity_format_generatedAt",
         "player_profile_snapshot",
         {"pokerIdentityID", "gameFormat", "generatedAt"},
         "CREATE INDEX IF NOT EXISTS player_profile_snapshot_on_identity_format_generatedAt ON "
         "player_profile_snapshot(pokerIdentityID, gameFormat, generatedAt)"},
        {"oxa_observation_on_identity_format_createdAt", "oxa_observation", {"pokerIdentityID", "gameFormat", "createdAt"},
         "CREATE INDEX IF NOT EXISTS oxa_observation_on_identity_format_createdAt ON oxa_observation(pokerIdentityID, "
         "gameFormat, createdAt)"},
        {"oxa_chat_thread_on_identity_updatedAt", "oxa_chat_thread", {"pokerIdentityID", "updatedAt"},
         "CREATE INDEX IF NOT EXISTS oxa_chat_thread_on_identity_updatedAt ON oxa_chat_thread(pokerIdentityID, "
         "updatedAt)"},
        {"oxa_observation_dismissal_on_identity", "oxa_observation_dismissal", {"pokerIdentityID"},
         "CREATE INDEX IF NOT EXISTS oxa_observation_dismissal_on_identity ON "
         "oxa_observation_dismissal(pokerIdentityID)"},
        {"user_memory_on_identity_format_status_updatedAt",
         "user_memory",
         {"pokerIdentityID", "gameFormat", "status", "updatedAt"},
         "CREATE INDEX IF NOT EXISTS user_memory_on_identity_format_status_updatedAt ON user_memory(pokerIdentityID, "
         "gameFormat, status, updatedAt)"},
        {"hand_on_timestamp", "hand", {"timestamp"}, "CREATE INDEX IF NOT EXISTS hand_on_timestamp ON hand(timestamp)"},
        {"hand_on_session", "hand", {"sessionId"}, "CREATE INDEX IF NOT EXISTS hand_on_session ON hand(sessionId)"},
        {"hand_on_heroPosition", "hand", {"heroPosition"},
         "CREATE INDEX IF NOT EXISTS hand_on_heroPosition ON hand(heroPosition)"},
        {"leak_on_hero_leakId_unique", "leak", {"heroUsername", "gameFormat", "leakId"},
         "CREATE UNIQUE INDEX IF NOT EXISTS leak_on_hero_leakId_unique\n"
         "ON leak(COALESCE(heroUsername, ''), gameFormat, leakId) WHERE pokerIdentityID IS NULL"},
        {"leak_on_hero_format_lastUpdated", "leak", {"heroUsername", "gameFormat", "lastUpdated"},
         "CREATE INDEX IF NOT EXISTS leak_on_hero_format_lastUpdated ON leak(heroUsername, gameFormat, lastUpdated)"},
        {"import_file_on_lastScannedAt", "import_file", {"lastScannedAt"},
         "CREATE INDEX IF NOT EXISTS import_file_on_lastScannedAt ON import_file(lastScannedAt)"},
        {"drill_session_on_leakId", "drill_session", {"leakId"},
         "CREATE INDEX IF NOT EXISTS drill_session_on_leakId ON drill_session(leakId)"},
        {"drill_session_on_hero_startedAt", "drill_session", {"heroUsername", "startedAt"},
         "CREATE INDEX IF NOT EXISTS drill_session_on_hero_startedAt ON drill_session(heroUsername, startedAt)"},
        {"drill_session_on_hero_format_startedAt", "drill_session", {"heroUsername", "gameFormat", "startedAt"},
         "CREATE INDEX IF NOT EXISTS drill_session_on_hero_format_startedAt ON drill_session(heroUsername, "
         "gameFormat, startedAt)"},
        {"player_profile_snapshot_on_hero_generatedAt", "player_profile_snapshot", {"heroUsername", "generatedAt"},
         "CREATE INDEX IF NOT EXISTS player_profile_snapshot_on_hero_generatedAt ON "
         "player_profile_snapshot(heroUsername, generatedAt)"},
        {"player_profile_snapshot_on_hero_format_generatedAt",
         "player_profile_snapshot",
         {"heroUsername", "gameFormat", "generatedAt"},
         "CREATE INDEX IF NOT EXISTS player_profile_snapshot_on_hero_format_generatedAt ON "
         "player_profile_snapshot(heroUsername, gameFormat, generatedAt)"},
        {"oxa_chat_message_on_thread_createdAt", "oxa_chat_message", {"threadID", "createdAt"},
         "CREATE INDEX IF NOT EXISTS oxa_chat_message_on_thread_createdAt ON oxa_chat_message(threadID, createdAt)"},
        {"oxa_observation_on_hero_createdAt", "oxa_observation", {"heroUsername", "createdAt"},
         "CREATE INDEX IF NOT EXISTS oxa_observation_on_hero_createdAt ON oxa_observation(heroUsername, createdAt)"},
        {"oxa_observation_on_hero_format_createdAt", "oxa_observation", {"heroUsername", "gameFormat", "createdAt"},
         "CREATE INDEX IF NOT EXISTS oxa_observation_on_hero_format_createdAt ON oxa_observation(heroUsername, "
         "gameFormat, createdAt)"},
        {"oxa_observation_on_subject_createdAt", "oxa_observation", {"subjectType", "subjectID", "createdAt"},
         "CREATE INDEX IF NOT EXISTS oxa_observation_on_subject_createdAt ON oxa_observation(subjectType, subjectID, "
         "createdAt)"},
        {"oxa_observation_dismissal_on_heroKey", "oxa_observation_dismissal", {"heroKey"},
         "CREATE INDEX IF NOT EXISTS oxa_observation_dismissal_on_heroKey ON oxa_observation_dismissal(heroKey)"},
        {"user_memory_on_hero_status_updatedAt", "user_memory", {"heroUsername", "status", "updatedAt"},
         "CREATE INDEX IF NOT EXISTS user_memory_on_hero_status_updatedAt ON user_memory(heroUsername, status, "
         "updatedAt)"},
        {"user_memory_on_hero_key", "user_memory", {"heroUsername", "key"},
         "CREATE INDEX IF NOT EXISTS user_memory_on_hero_key ON user_memory(heroUsername, key)"},
        {"usage_event_on_kind_occurredAt", "usage_event", {"kind", "occurredAt"},
         "CREATE INDEX IF NOT EXISTS usage_event_on_kind_occurredAt ON usage_event(kind, occurredAt)"},
        {"academy_lesson_progress_on_completedAt", "academy_lesson_progress", {"completedAt"},
         "CREATE INDEX IF NOT EXISTS academy_lesson_progress_on_completedAt ON academy_lesson_progress(completedAt)"},
        {"academy_check_attempt_on_lesson_answeredAt", "academy_check_attempt", {"lessonID", "answeredAt"},
         "CREATE INDEX IF NOT EXISTS academy_check_attempt_on_lesson_answeredAt ON academy_check_attempt(lessonID, "
         "answeredAt DESC)"},
    };
}

} // namespace

// The returned reference stays valid until static objects are destroyed at program exit, so
// callers may keep it without copying the list. The order of the entries is the creation order
// described at makeTableContracts.
const std::vector<TableContract>& tableContracts() {
    // Initialization of a local static is thread-safe: threads that arrive together wait for one
    // to finish building. If building throws, for example for lack of memory, the next call tries
    // again.
    static const std::vector<TableContract> contracts = makeTableContracts();
    return contracts;
}

// The statements can be run again on a file that already has the indexes, unlike the table
// closures. Creating a unique index on a table that already holds duplicates fails, so such rows
// have to be resolved before its statement runs.
const std::vector<IndexContract>& indexContracts() {
    static const std::vector<IndexContract> contracts = makeIndexContracts();
    return contracts;
}

} // namespace oxa::DatabaseSchema
