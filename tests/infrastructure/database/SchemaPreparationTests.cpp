#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/DatabaseSchemaError.h"
#include "infrastructure/database/DatabaseTransaction.h"
#include "infrastructure/database/SchemaPreparation.h"
#include "infrastructure/database/records/HandRecord.h"
#include "infrastructure/database/records/RecordPersistence.h"

#include "LegacyDatabaseRows.h"
#include "TemporaryDatabaseFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace oxa {
namespace {

using namespace oxa::testing;

// Gives each test its own database file and connection. GoogleTest builds a new fixture object for
// each test, so no schema or row carries over from one to the next.
class SchemaPreparationTest : public ::testing::Test {
protected:
    // The folder must be declared before the connection: members are built in this order and
    // destroyed in reverse, so the file's folder exists when db opens and outlives it.
    TemporaryDatabaseFolder folder;
    DatabaseConnection db{folder.databaseFile()};

    // A query without a value yields -1, which no COUNT can return, so a missing result cannot
    // pass for an expected 0.
    int64_t count(const std::string& sql, const DatabaseArguments& arguments = {}) {
        return db.fetchInt64(sql, arguments).value_or(-1);
    }
    int64_t tableCount() {
        // Leaves out SQLite's own tables, such as sqlite_sequence, which would otherwise shift the
        // totals depending on whether AUTOINCREMENT was ever used in the file.
        return count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    }
    // The indexes SQLite makes by itself for PRIMARY KEY and UNIQUE constraints have a NULL sql
    // column. The filter drops them, so the total covers just those made with CREATE INDEX.
    int64_t indexCount() { return count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"); }
    // Prepares the schema in the expectation that validation rejects it, and hands back the listed
    // issues. Any other exception type passes through and fails the test.
    std::vector<std::string> schemaIssues() {
        try {
            prepareSchema(db);
        } catch (const DatabaseSchemaError& error) {
            return error.issues();
        }
        // ADD_FAILURE records the failure without leaving the function, which is why an empty list
        // still has to be returned; the caller's comparison then fails as well.
        ADD_FAILURE() << "the schema was accepted";
        return {};
    }
};

TEST_F(SchemaPreparationTest, FileWithOnlyInternalTablesCountsAsEmpty) {
    // AUTOINCREMENT makes SQLite create sqlite_sequence, and that table stays after counter is
    // dropped. The file therefore has a table in sqlite_master but none that belongs to the
    // application.
    db.executeScript("CREATE TABLE counter (id INTEGER PRIMARY KEY AUTOINCREMENT); INSERT INTO counter DEFAULT VALUES;"
                     "DROP TABLE counter;");
    ASSERT_TRUE(db.tableExists("sqlite_sequence"));
    prepareSchema(db);
    // A complete schema has 18 tables and 32 explicit indexes at version 2. Other tests here
    // compare with the same totals, so a new table or index means changing them together.
    EXPECT_EQ(tableCount(), 18);
    EXPECT_EQ(indexCount(), 32);
    EXPECT_EQ(count("PRAGMA user_version"), 2);
}

TEST_F(SchemaPreparationTest, SecondPreparationChangesNoDefinitionAndNoVersion) {
    prepareSchema(db);
    const auto before = schemaDefinitions(db);
    // SQLite raises schema_version whenever the schema changes. Comparing it catches a table or
    // index that was dropped and created again with identical text, which the comparison of
    // definitions alone would miss.
    const auto cookie = count("PRAGMA schema_version");
    prepareSchema(db);
    EXPECT_EQ(schemaDefinitions(db), before);
    EXPECT_EQ(count("PRAGMA schema_version"), cookie);
    EXPECT_EQ(count("PRAGMA user_version"), 2);
}

TEST_F(SchemaPreparationTest, MissingCoreTablesAreNotCreatedAndFailValidation) {
    // The helper creates the contract tables except those named, so this list of 17 leaves one of
    // the 18 in place.
    createContractTablesExcept(db, {"session", "hand", "poker_identity", "poker_identity_migration_issue", "leak",
                                    "import_file", "drill_session", "player_profile_snapshot", "oxa_chat_thread",
                                    "oxa_chat_message", "oxa_observation", "oxa_observation_dismissal", "user_memory",
                                    "usage_event", "academy_state", "academy_lesson_progress",
                                    "academy_check_attempt"});
    ASSERT_EQ(tableCount(), 1); // player only
    // Preparation creates absent tables except the core ones. With player present, hand and
    // session are the two left to report, and the count goes from 1 to 16: player plus fifteen new
    // tables.
    EXPECT_EQ(schemaIssues(), (std::vector<std::string>{"missing table hand", "missing table session"}));
    // The other fifteen tables were created before validation and stay.
    EXPECT_EQ(tableCount(), 16);
    EXPECT_TRUE(db.tableExists("poker_identity_migration_issue"));
    EXPECT_FALSE(db.tableExists("hand"));
}

TEST_F(SchemaPreparationTest, OldLeakTableGainsItsColumnsInOrderWithTheirDefaults) {
    createContractTablesExcept(db, {"leak"});
    // Builds leak with its first 15 columns and an index on the same name as the current one but
    // without its WHERE clause. The two rows differ in leakId, which decides their sampleKind
    // after the upgrade.
    db.executeScript(
        "CREATE TABLE leak (id TEXT PRIMARY KEY NOT NULL, heroUsername TEXT, leakId TEXT NOT NULL, status TEXT NOT NULL,"
        " fixState TEXT NOT NULL DEFAULT 'awareness', detectedDate DATETIME NOT NULL, lastUpdated DATETIME NOT NULL,"
        " confidence DOUBLE NOT NULL, severity TEXT NOT NULL, estimatedCostBBPer100 DOUBLE NOT NULL,"
        " frequency DOUBLE NOT NULL, sampleSize INTEGER NOT NULL, drillsCompleted INTEGER NOT NULL DEFAULT 0,"
        " trainingAccuracy DOUBLE, lastTrainedDate DATETIME);"
        "CREATE UNIQUE INDEX leak_on_hero_leakId_unique ON leak(heroUsername, leakId);"
        "INSERT INTO leak (id, heroUsername, leakId, status, detectedDate, lastUpdated, confidence, severity,"
        " estimatedCostBBPer100, frequency, sampleSize) VALUES"
        " ('L1', 'Nobody', 'preflop.limping_preflop', 'new', '2024-01-01', '2024-01-01', 0.5, 'low', 1, 0.1, 10),"
        " ('L2', 'Nobody', 'preflop.cold_call', 'new', '2024-01-01', '2024-01-01', 0.5, 'low', 1, 0.1, 10);"
        "PRAGMA user_version = 1;");
    prepareSchema(db);

    // SQLite appends added columns at the end, so the 15 new names show the order in which they
    // were added. Changing that order would give upgraded files a different column order and fail
    // here.
    EXPECT_EQ(db.columnNames("leak"),
              (std::vector<std::string>{"id", "heroUsername", "leakId", "status", "fixState", "detectedDate",
                                        "lastUpdated", "confidence", "severity", "estimatedCostBBPer100", "frequency",
                                        "sampleSize", "drillsCompleted", "trainingAccuracy", "lastTrainedDate",
                                        "gameFormat", "targetMinExpected", "targetMaxExpected", "sampleKind",
                                        "eventCount", "analysisVersion", "evidenceSpotsJSON", "retestStartFrequency",
                                        "retestStartSampleSize", "retestTargetAdditionalSample",
                                        "retestStartEventCount", "retestHistoryJSON", "retired", "progressJSON",
                                        "pokerIdentityID"}));
    // L2 is read for the defaults because its leakId keeps the default sampleKind, whereas L1 is
    // changed to 'hands' by a later step.
    auto row = db.fetchOne("SELECT * FROM leak WHERE id = 'L2'");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->columnText("gameFormat"), "cash");
    EXPECT_EQ(row->columnDouble("targetMaxExpected"), 0);
    EXPECT_EQ(row->columnText("sampleKind"), "opportunities");
    EXPECT_EQ(row->columnText("evidenceSpotsJSON"), "[]");
    EXPECT_EQ(row->columnText("retestHistoryJSON"), "[]");
    EXPECT_EQ(row->columnInt64("retired"), 0);
    // Columns added without a default read as NULL in rows that already existed, which keeps "no
    // retest started" distinct from a measured 0.
    EXPECT_TRUE(row->columnIsNull("retestStartFrequency"));
    EXPECT_TRUE(row->columnIsNull("progressJSON"));
    // Leaks measured per hand switch their sample kind.
    EXPECT_EQ(db.fetchText("SELECT sampleKind FROM leak WHERE id = 'L1'"), "hands");
    // The outdated hero index is replaced by its current definition.
    auto index = db.fetchText("SELECT sql FROM sqlite_master WHERE name = 'leak_on_hero_leakId_unique'");
    ASSERT_TRUE(index);
    // The index name alone proves nothing, since the old index had it too. Finding the WHERE
    // clause in the stored SQL shows that the old definition was really dropped and made anew.
    EXPECT_NE(index->find("WHERE pokerIdentityID IS NULL"), std::string::npos);
    EXPECT_EQ(indexCount(), 32);
    EXPECT_EQ(count("PRAGMA user_version"), 2);
}

TEST_F(SchemaPreparationTest, DatabaseFromBeforeIdentitiesGainsOwnershipColumnsAndValueFixes) {
    // Six tables are left out here, and the script adds older forms of three of them. The identity
    // tables and oxa_chat_message stay absent, so preparation has to create those while it
    // upgrades the others.
    createContractTablesExcept(db, {"poker_identity", "poker_identity_migration_issue", "user_memory",
                                    "oxa_chat_thread", "oxa_chat_message", "academy_lesson_progress"});
    // Older shapes: no identity column, no ownership, the old lesson phases, the old coach table.
    db.executeScript(
        "CREATE TABLE user_memory (id TEXT PRIMARY KEY NOT NULL, heroUsername TEXT NOT NULL, category TEXT NOT NULL,"
        " key TEXT, content TEXT NOT NULL, structuredValue TEXT, confidence DOUBLE NOT NULL,"
        " provenanceSource TEXT NOT NULL, provenanceNote TEXT, status TEXT NOT NULL DEFAULT 'active',"
        " createdAt DATETIME NOT NULL, updatedAt DATETIME NOT NULL, lastConfirmedAt DATETIME NOT NULL,"
        " supersedesID TEXT);"
        "CREATE TABLE oxa_chat_thread (id TEXT PRIMARY KEY NOT NULL, heroUsername TEXT, summary TEXT,"
        " updatedAt DATETIME NOT NULL);"
        "CREATE TABLE academy_lesson_progress (lessonID TEXT PRIMARY KEY NOT NULL, contentVersion TEXT NOT NULL,"
        " attemptID TEXT NOT NULL, phase TEXT NOT NULL, phaseIndex INTEGER NOT NULL,"
        " answeredCount INTEGER NOT NULL DEFAULT 0, correctCount INTEGER NOT NULL DEFAULT 0,"
        " startedAt DATETIME NOT NULL, updatedAt DATETIME NOT NULL, completedAt DATETIME);"
        "CREATE TABLE coach_message (id TEXT);"
        "INSERT INTO academy_lesson_progress (lessonID, contentVersion, attemptID, phase, phaseIndex, startedAt,"
        " updatedAt) VALUES ('a', '1', 'x', 'read', 0, '2024-01-01', '2024-01-01'),"
        " ('b', '1', 'x', 'practice', 1, '2024-01-01', '2024-01-01'), ('c', '1', 'x', 'done', 2, '2024-01-01', '2024-01-01');"
        "INSERT INTO user_memory (id, heroUsername, category, key, content, confidence, provenanceSource, createdAt,"
        " updatedAt, lastConfirmedAt) VALUES ('m1', 'Alice', 'profile', 'primary_goal', 'win', 1, 'onboarding',"
        " '2024-01-01', '2024-01-01', '2024-01-01');");
    prepareSchema(db);

    // The old coach table has no place in the contract, so it has to be dropped; otherwise it
    // would also raise the table count checked below to 19.
    EXPECT_FALSE(db.tableExists("coach_message"));
    // The phases 'read' and 'practice' both become 'teach', while 'done' is not turned into it.
    // That gives 2 of the 3 inserted lessons.
    EXPECT_EQ(count("SELECT COUNT(*) FROM academy_lesson_progress WHERE phase = 'teach'"), 2);
    EXPECT_EQ(db.fetchText("SELECT revealedHintCheckIDsJSON FROM academy_lesson_progress WHERE lessonID = 'a'"), "[]");
    // The old table ended in supersedesID, so a last column of gameFormat shows that it was the
    // final one appended.
    EXPECT_EQ(db.columnNames("user_memory").back(), "gameFormat");
    // Onboarding answers become account-wide in a run that added ownership columns.
    EXPECT_EQ(db.fetchText("SELECT ownership FROM user_memory WHERE id = 'm1'"), "account");
    // No hand exists in this file and the memory row became account-wide, so nothing is left over
    // that would have to be recorded as unassignable.
    EXPECT_TRUE(migrationIssues(db).empty());
    EXPECT_EQ(tableCount(), 18);
    EXPECT_EQ(indexCount(), 32);
}

TEST_F(SchemaPreparationTest, ImportFileKeyedByPathGainsTrackingKeyAndEveryTableIsRebuilt) {
    createContractTablesExcept(db, {"import_file"});
    // Here path is the primary key and there is no trackingKey. SQLite cannot change a primary key
    // in place, so this shape can only reach the contract by copying the rows into a new table.
    db.executeScript(
        "CREATE TABLE import_file (path TEXT PRIMARY KEY NOT NULL, pokerIdentityID TEXT REFERENCES poker_identity(id),"
        " fileSize INTEGER NOT NULL, modifiedAt DATETIME NOT NULL, lastScannedAt DATETIME NOT NULL,"
        " status TEXT NOT NULL, handsImported INTEGER NOT NULL DEFAULT 0, duplicatesSkipped INTEGER NOT NULL DEFAULT 0,"
        " errorMessage TEXT, source TEXT NOT NULL, sessionId TEXT REFERENCES session(id) ON DELETE SET NULL);");
    // The order follows the references: the identity comes first, then the session that names it,
    // then the hand that names both, and last the import row.
    insertIdentity(db, "ID-A", "pokerstars", "Alice", "Alice");
    insertSession(db, "S1", "ID-A");
    insertHand(db, {.id = "H1", .identity = "ID-A", .session = "S1"});
    // One row has an identity and one has NULL, to cover both ways in which the tracking key is
    // formed.
    db.execute("INSERT INTO import_file (path, pokerIdentityID, fileSize, modifiedAt, lastScannedAt, status, source) "
               "VALUES ('/a.txt', 'ID-A', 1, '2024-01-01', '2024-01-01', 'imported', 'import'), "
               "('/b.txt', NULL, 1, '2024-01-01', '2024-01-01', 'imported', 'import')");
    prepareSchema(db);

    EXPECT_EQ(db.primaryKeyColumns("import_file"), (std::vector<std::string>{"trackingKey"}));
    // The key joins the identity and the path with a colon: 'ID-A' and '/a.txt' give
    // 'ID-A:/a.txt'. A row without an identity takes the prefix 'legacy' instead, so its key is
    // not NULL.
    EXPECT_EQ(db.fetchText("SELECT trackingKey FROM import_file WHERE path = '/a.txt'"), "ID-A:/a.txt");
    EXPECT_EQ(db.fetchText("SELECT trackingKey FROM import_file WHERE path = '/b.txt'"), "legacy:/b.txt");
    // Columns now in contract order, rows kept, no table left under a legacy name.
    EXPECT_EQ(db.columnNames("import_file").front(), "pokerIdentityID");
    EXPECT_EQ(identityOf(db, "hand", "H1"), "ID-A");
    EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%legacy%'"), 0);
    EXPECT_EQ(tableCount(), 18);
    EXPECT_EQ(indexCount(), 32);
    EXPECT_FALSE(db.fetchOne("PRAGMA foreign_key_check").has_value());
}

TEST_F(SchemaPreparationTest, OutdatedSiteCheckOrAnExtraColumnRebuildsTheTables) {
    // One reason for a rebuild. A null pointer means that the step is skipped, so each case
    // departs from the contract in a single way.
    struct Case {
        const char* name;
        const char* identityTable;
        const char* extraColumn;
    };
    const Case cases[] = {
        {"two sites in the check",
         "CREATE TABLE poker_identity (id TEXT PRIMARY KEY NOT NULL, siteID TEXT NOT NULL CHECK (siteID IN "
         "('pokerstars', 'ggpoker')), label TEXT NOT NULL, knownExportedNickname TEXT, legacyHeroUsername TEXT, "
         "UNIQUE (siteID, legacyHeroUsername))",
         nullptr},
        {"an extra column", nullptr, "ALTER TABLE hand ADD COLUMN obsolete TEXT"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Every case gets its own file, because a rebuild from the first would leave a current
        // schema for the second. The fixture's db is not used in this test.
        TemporaryDatabaseFolder caseFolder;
        DatabaseConnection legacy(caseFolder.databaseFile());
        if (testCase.identityTable) {
            createContractTablesExcept(legacy, {"poker_identity"});
            // The table can be created after those that refer to it, since SQLite looks up the
            // parent of a foreign key when rows are written and not when the child table is
            // created.
            legacy.execute(testCase.identityTable);
        } else {
            createContractTablesExcept(legacy, {});
        }
        if (testCase.extraColumn) legacy.execute(testCase.extraColumn);
        // The site is one that the older check also allows, so the row can be stored before the
        // rebuild and has to satisfy the newer check when it is copied.
        insertIdentity(legacy, "ID-A", "ggpoker", "Bob", "Bob");
        insertHand(legacy, {.id = "H1", .site = "GGPoker", .heroUsername = "Bob", .identity = "ID-A"});
        prepareSchema(legacy);

        const auto identitySQL = legacy.fetchText("SELECT sql FROM sqlite_master WHERE name = 'poker_identity'");
        // 'coinpoker' is absent from the two-site check, so finding it in the stored SQL shows
        // that the identity table now has the wider definition.
        EXPECT_NE(identitySQL->find("'coinpoker'"), std::string::npos);
        const auto handColumns = legacy.columnNames("hand");
        EXPECT_EQ(std::count(handColumns.begin(), handColumns.end(), "obsolete"), 0);
        EXPECT_EQ(identityOf(legacy, "hand", "H1"), "ID-A");
        // Still exactly one identity: the copied row is kept under its id, and adoption adds no
        // second one for the same player.
        EXPECT_EQ(legacy.fetchInt64("SELECT COUNT(*) FROM poker_identity"), 1);
        EXPECT_EQ(legacy.fetchInt64("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%legacy%'"), 0);
        EXPECT_EQ(legacy.fetchInt64("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"), 32);
    }
}

TEST_F(SchemaPreparationTest, MissingColumnCancelsTheRebuildAndIssuesArriveSorted) {
    // Sets up three differences at once: an extra column, a table without accuracy and an absent
    // core table. The extra column alone would lead to a rebuild, as the previous test shows.
    createContractTablesExcept(db, {"player", "drill_session"});
    db.executeScript("ALTER TABLE hand ADD COLUMN obsolete TEXT;"
                     "CREATE TABLE drill_session (id TEXT PRIMARY KEY NOT NULL, heroUsername TEXT, leakId TEXT NOT NULL,"
                     " startedAt DATETIME NOT NULL, completedAt DATETIME, scenariosJSON TEXT NOT NULL,"
                     " resultsJSON TEXT NOT NULL);");
    // The issues come in plain text order, so "extra column" precedes "missing column", which
    // precedes "missing table". Callers and tests can compare the whole list without sorting it.
    EXPECT_EQ(schemaIssues(), (std::vector<std::string>{"extra column hand.obsolete",
                                                        "missing column drill_session.accuracy",
                                                        "missing table player"}));
    // No rebuild ran: the extra column is still there.
    const auto handColumns = db.columnNames("hand");
    // ADD COLUMN put obsolete at the end. Its presence there shows that the missing column stopped
    // the rebuild before the hand table was replaced, so no stored data was dropped.
    EXPECT_EQ(handColumns.back(), "obsolete");
}

TEST_F(SchemaPreparationTest, OpeningReportsSchemaIssuesInsideTheOpenError) {
    // Leaving out player is enough to fail validation, because it is one of the core tables that
    // preparation does not create.
    createContractTablesExcept(db, {"player"});
    try {
        AppDatabase::open(folder.databaseFile());
        FAIL() << "the database was opened";
    } catch (const AppDatabaseOpenError& error) {
        // The outer error carries a general message for the user, and the list of issues can be
        // reached only through underlying().
        EXPECT_EQ(error.description(), "OXAPoker couldn't open local app data. Quit and reopen OXAPoker.");
        try {
            // Rethrowing the stored exception gives it back its own type, so the catch below can
            // read the issues. A different type would leave the test as an uncaught exception and
            // fail it.
            std::rethrow_exception(error.underlying());
        } catch (const DatabaseSchemaError& inner) {
            EXPECT_EQ(inner.issues(), (std::vector<std::string>{"missing table player"}));
            EXPECT_EQ(inner.description(), "OXAPoker couldn't prepare the local database schema.");
        }
    }
}

TEST_F(SchemaPreparationTest, RebuildThatFailsPartWayLeavesTheDatabaseAsItWas) {
    // An older hand table without the (site, handNumber) uniqueness, holding a duplicate, and an
    // extra column that asks for a rebuild: the copy into the new table must fail.
    createContractTablesExcept(db, {"hand"});
    db.executeScript(
        "CREATE TABLE hand (pokerIdentityID TEXT REFERENCES poker_identity(id), id TEXT PRIMARY KEY NOT NULL,"
        " site TEXT NOT NULL, handNumber TEXT NOT NULL, timestamp DATETIME NOT NULL,"
        " sourceTimeZoneOffsetSeconds INTEGER, sourceTimeZoneAbbreviation TEXT, tableName TEXT NOT NULL,"
        " tableSize INTEGER NOT NULL, currencyCode TEXT, gameFormat TEXT NOT NULL DEFAULT 'cash',"
        " tournamentContextJSON TEXT, smallBlind DOUBLE NOT NULL, bigBlind DOUBLE NOT NULL, buttonSeat INTEGER NOT NULL,"
        " heroUsername TEXT NOT NULL, heroSeat INTEGER NOT NULL, heroPosition TEXT NOT NULL, finalStreet TEXT NOT NULL,"
        " pot DOUBLE NOT NULL, rake DOUBLE NOT NULL, heroResult DOUBLE NOT NULL, heroHoleCardsJSON TEXT,"
        " boardJSON TEXT, actionsJSON TEXT, playersJSON TEXT, heroVPIP BOOLEAN NOT NULL, heroPFR BOOLEAN NOT NULL,"
        " heroCBet BOOLEAN, heroWentToShowdown BOOLEAN NOT NULL, heroWonAtShowdown BOOLEAN,"
        " sessionId TEXT REFERENCES session(id) ON DELETE SET NULL, obsolete TEXT);"
        "PRAGMA user_version = 1;");
    // Both hands share the helper's default site and the number 7. The old table accepts them, but
    // the second breaks the uniqueness of site and hand number when it is copied.
    insertHand(db, {.id = "H1", .handNumber = "7"});
    insertHand(db, {.id = "H2", .handNumber = "7"});
    const auto before = schemaDefinitions(db);

    // The second round meets the file as the first failure left it. It has to fail in the same
    // way, which it would not if the first had left a half-built table or a raised version.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        try {
            prepareSchema(db);
            FAIL() << "the rebuild accepted two hands with one hand number";
        } catch (const DatabaseError& error) {
            // The extended code tells a UNIQUE violation from other constraint failures such as a
            // primary key or NOT NULL, so a copy that failed for another reason does not pass.
            EXPECT_EQ(error.extendedResultCode(), SQLITE_CONSTRAINT_UNIQUE);
        }
        // An open transaction would make the checks below read uncommitted state and would get in
        // the way of the next round.
        EXPECT_FALSE(db.isInTransaction());
        EXPECT_EQ(schemaDefinitions(db), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM hand"), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM poker_identity"), 0);
        // The version must stay at 1 after a failure, since a raised one would make the next
        // opening take the data upgrade as done.
        EXPECT_EQ(count("PRAGMA user_version"), 1);
    }
}

TEST_F(SchemaPreparationTest, ForeignKeyFailureAfterAdoptionIsRolledBackAndRepeatedOnEveryOpening) {
    prepareSchema(db);
    // A hand that an older version stored with a session that no longer exists.
    db.execute("PRAGMA foreign_keys = OFF");
    // With enforcement off, SQLite accepts a hand whose session 'GONE' has no row. Turning it on
    // again does not examine rows already stored, so the broken reference stays until something
    // checks for it.
    insertHand(db, {.id = "H1", .session = "GONE"});
    db.execute("PRAGMA foreign_keys = ON");

    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        try {
            prepareSchema(db);
            FAIL() << "the dangling session reference was accepted";
        } catch (const DatabaseSchemaError& error) {
            // Adopting the hand changes data, and that makes preparation run the foreign-key
            // check, which then finds the missing session.
            EXPECT_EQ(error.issues(), (std::vector<std::string>{"Ownership migration failed foreign-key validation"}));
        }
        // The seeded identity and the hand's adoption were rolled back with the check.
        EXPECT_EQ(count("SELECT COUNT(*) FROM poker_identity"), 0);
        // The hand's identity is NULL again. Were it kept, the next round would find nothing to
        // adopt and could pass without a check.
        EXPECT_EQ(identityOf(db, "hand", "H1"), std::nullopt);
        EXPECT_TRUE(migrationIssues(db).empty());
    }
}

TEST_F(SchemaPreparationTest, LeftoverTablesOfAnInterruptedRebuildForceTheForeignKeyCheck) {
    prepareSchema(db);
    db.execute("PRAGMA foreign_keys = OFF");
    // Unassignable (GGPoker "Hero") so that adoption itself changes nothing.
    insertHand(db, {.id = "H1", .site = "GGPoker", .heroUsername = "Hero", .session = "GONE"});
    db.execute("PRAGMA foreign_keys = ON");
    // Adoption changes nothing here and neither does the rest: no check, as before.
    EXPECT_NO_THROW(prepareSchema(db));
    // The one issue shows that preparation did look at the hand and could not assign it. Recording
    // that does not count as a change that calls for the check, so the dangling session went
    // unnoticed.
    EXPECT_EQ(migrationIssues(db).size(), 1u);

    // The name marks this as a table left by a rebuild; its single column matches no real hand
    // table. Its presence alone turns on the check, and the same hand that passed above is now
    // rejected.
    db.execute("CREATE TABLE hand_legacy_0F8FAD5B_D9CB_469F_A165_70867728950E (id TEXT)");
    EXPECT_THROW(prepareSchema(db), DatabaseSchemaError);
}

// Version-2 data upgrade: positions of stored hands are assigned again.
ParsedHand threeHandedHand(Uuid id, Position wrongHeroPosition) {
    // Alice sits in seat 1, which is also the button, so her correct position is BTN. The given
    // position goes into both the hand and her player entry, as the upgrade has to correct both.
    ParsedHand hand;
    hand.id = id;
    hand.site = "PokerStars";
    // Taking the number from the id keeps it distinct for each hand. Hands at one site with the
    // same number would break the unique constraint when many are inserted.
    hand.handNumber = id.string();
    hand.timestamp = Date{700000000};
    hand.tableName = "T";
    hand.tableSize = 3;
    hand.blinds = {0.01, 0.02};
    hand.buttonSeat = 1;
    hand.heroUsername = "Alice";
    hand.heroSeat = 1;
    hand.heroPosition = wrongHeroPosition;
    hand.finalStreet = Street::preflop;
    hand.players = {{"Alice", 1, wrongHeroPosition, 2.0, std::nullopt},
                    {"Bob", 2, Position::sb, 2.0, std::nullopt},
                    {"Carol", 3, Position::bb, 2.0, std::nullopt}};
    return hand;
}

TEST_F(SchemaPreparationTest, Version1HandsWithOutdatedPositionsAreRewrittenOnce) {
    prepareSchema(db);
    const Uuid wrong = Uuid::random();
    const Uuid right = Uuid::random();
    // Starting from unknown and deriving the positions gives a hand that already holds what the
    // upgrade would store, so it serves as the row that must not change.
    const ParsedHand correct = threeHandedHand(right, Position::unknown).withDerivedPositions();
    // Owned hands, so that adoption leaves them alone and only the data upgrade can touch them.
    insertIdentity(db, "ID-A", "pokerstars", "Alice", "Alice");
    for (auto record : {HandRecord::fromHand(threeHandedHand(wrong, Position::utg)), HandRecord::fromHand(correct)}) {
        record.pokerIdentityID = "ID-A";
        insertRecord(db, record);
    }
    // A row that is no hand at all is skipped and kept.
    insertHand(db, {.id = "not-a-uuid", .heroUsername = "Zed"});
    // 'nowhere' is no position the upgrade would write. If it survives, the row was passed over,
    // and its unreadable id did not stop the other hands from being upgraded.
    db.execute("UPDATE hand SET heroPosition = 'nowhere' WHERE id = 'not-a-uuid'");
    // The first preparation set version 2, at which the upgrade is skipped. Going back to 1 makes
    // the next call treat these rows as older data.
    db.execute("PRAGMA user_version = 1");
    // Keeps the complete row, so the comparison after the upgrade notices a change in any column
    // and not just in the position.
    const auto rightBefore = db.fetchOne("SELECT * FROM hand WHERE id = ?", {right});

    prepareSchema(db);
    EXPECT_EQ(count("PRAGMA user_version"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM hand"), 3);
    const auto rewritten = HandRecord::fromRow(*db.fetchOne("SELECT * FROM hand WHERE id = ?", {wrong}));
    // The expected JSON comes from the same hand with derived positions, so the test does not
    // depend on how the JSON is laid out.
    const auto expected = HandRecord::fromHand(threeHandedHand(wrong, Position::utg).withDerivedPositions());
    EXPECT_EQ(rewritten.heroPosition, "BTN");
    EXPECT_EQ(rewritten.playersJSON, expected.playersJSON);
    EXPECT_EQ(db.fetchOne("SELECT * FROM hand WHERE id = ?", {right}), rightBefore);
    EXPECT_EQ(db.fetchText("SELECT heroPosition FROM hand WHERE id = 'not-a-uuid'"), "nowhere");
}

TEST_F(SchemaPreparationTest, NewerVersionIsNeitherLoweredNorUpgraded) {
    prepareSchema(db);
    insertRecord(db, HandRecord::fromHand(threeHandedHand(Uuid::random(), Position::utg)));
    // Version 3 is above the 2 that this code writes. Preparation must accept such a file and
    // leave its number alone.
    db.execute("PRAGMA user_version = 3");
    prepareSchema(db);
    EXPECT_EQ(count("PRAGMA user_version"), 3);
    // The hand went in with UTG although BTN would be derived. Seeing UTG again proves that the
    // position upgrade did not run on the newer file.
    EXPECT_EQ(db.fetchText("SELECT heroPosition FROM hand"), "UTG");
}

TEST_F(SchemaPreparationTest, Version2UpgradeStreamsManyHandsInBatches) {
    prepareSchema(db);
    // One transaction around the inserts spares SQLite a separate commit for each of the 1203
    // hands. It has to be committed before prepareSchema works on the same connection.
    DatabaseTransaction transaction(db);
    for (int index = 0; index < 1203; ++index) {
        insertRecord(db, HandRecord::fromHand(threeHandedHand(Uuid::random(), Position::utg)));
    }
    transaction.commit();
    // Version 0 is below 2 just as 1 is, so the upgrade runs from there as well.
    db.execute("PRAGMA user_version = 0");
    prepareSchema(db);
    // All 1203 hands must be corrected. A batch boundary that skipped rows, or a last partial
    // batch left out, would make the count smaller.
    EXPECT_EQ(count("SELECT COUNT(*) FROM hand WHERE heroPosition = 'BTN'"), 1203);
}

} // namespace
} // namespace oxa
