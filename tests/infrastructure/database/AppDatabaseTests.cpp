/*
 * Opens databases in temporary folders and checks what a successful opening leaves on disk, how a
 * failed one is reported and whether foreign keys hold on the connections. Each test has its own
 * folder, so no file carries over. Failing openings go through one helper that returns the caught
 * error, so the fixed sentence for the user and the nested cause can be checked apart.
 */
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/DatabaseSchemaError.h"
#include "support/Files.h"

#include "LegacyDatabaseRows.h"
#include "TemporaryDatabaseFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

namespace oxa {
namespace {

using namespace oxa::testing;

constexpr const char* openFailedText = "OXAPoker couldn't open local app data. Quit and reopen OXAPoker.";

// Opens and returns the error the opening failed with.
AppDatabaseOpenError openFailure(const std::filesystem::path& file) {
    try {
        AppDatabase::open(file);
    } catch (const AppDatabaseOpenError& error) {
        return error;
    }
    // Reached only if nothing was thrown. ADD_FAILURE records the failure and carries on, which a
    // function with a return value needs, since FAIL returns without one.
    ADD_FAILURE() << "the database was opened";
    return AppDatabaseOpenError(nullptr);
}

TEST(AppDatabaseTest, CreatesMissingFoldersAndAPreparedDatabase) {
    TemporaryDatabaseFolder folder;
    // None of these nested folders exists yet, so the opening has to create the whole chain before
    // the file.
    const auto file = folder.path() / "OXAPoker" / "accounts" / "acct-YWJj" / "db.sqlite";
    AppDatabase database = AppDatabase::open(file);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    database.writer->read([](DatabaseConnection& db) {
        // SQLite's own tables are filtered out by their name prefix. The index count skips entries
        // without SQL text, which are those SQLite makes itself for UNIQUE and PRIMARY KEY.
        EXPECT_EQ(db.fetchInt64("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"), 18);
        EXPECT_EQ(db.fetchInt64("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"), 32);
        EXPECT_EQ(db.fetchInt64("PRAGMA user_version"), 2);
    });
    // Copies share one pool.
    AppDatabase copy = database;
    EXPECT_EQ(copy.writer.get(), database.writer.get());
}

TEST(AppDatabaseTest, OpeningAPreparedFileAgainChangesNoDefinition) {
    TemporaryDatabaseFolder folder;
    std::vector<std::string> first;
    {
        // The inner block drops this database before the file is opened again, so the second
        // opening starts from the file and not from a shared pool.
        AppDatabase database = AppDatabase::open(folder.databaseFile());
        first = database.writer->read([](DatabaseConnection& db) { return schemaDefinitions(db); });
    }
    AppDatabase again = AppDatabase::open(folder.databaseFile());
    EXPECT_EQ(again.writer->read([](DatabaseConnection& db) { return schemaDefinitions(db); }), first);
}

TEST(AppDatabaseTest, PlainFileInPlaceOfTheFolderFailsWithTheFixedSentence) {
    TemporaryDatabaseFolder folder;
    // A plain file sits where the account folder should be, so the failure comes from the file
    // system and the nested error is a filesystem_error, not a DatabaseError.
    writeFileAtomically(folder.path() / "acct", "not a folder");
    const auto error = openFailure(folder.path() / "acct" / "db.sqlite");
    EXPECT_EQ(error.description(), openFailedText);
    EXPECT_EQ(error.errorCase(), AppDatabaseOpenError::Case::openFailed);
    EXPECT_THROW(std::rethrow_exception(error.underlying()), std::filesystem::filesystem_error);
}

TEST(AppDatabaseTest, FileThatIsNotADatabaseFailsWithTheDatabaseErrorInside) {
    TemporaryDatabaseFolder folder;
    // The file has a plausible size but lacks the SQLite header, which is reported as
    // SQLITE_NOTADB.
    writeFileAtomically(folder.databaseFile(), std::string(4096, 'x'));
    const auto error = openFailure(folder.databaseFile());
    EXPECT_EQ(error.description(), openFailedText);
    try {
        std::rethrow_exception(error.underlying());
    } catch (const DatabaseError& inner) {
        EXPECT_EQ(inner.resultCode(), SQLITE_NOTADB);
    } catch (...) {
        ADD_FAILURE() << "unexpected inner error: " << error.underlyingDescription();
    }
}

TEST(AppDatabaseTest, ForeignKeyViolationsAreRejectedOnEveryConnection) {
    TemporaryDatabaseFolder folder;
    AppDatabase database = AppDatabase::open(folder.databaseFile());
    auto insertDangling = [](DatabaseConnection& db) {
        insertHand(db, {.id = "H1", .session = "NO-SUCH-SESSION"});
    };
    try {
        database.writer->write(insertDangling);
        FAIL();
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.extendedResultCode(), SQLITE_CONSTRAINT_FOREIGNKEY);
    }
    EXPECT_THROW(database.writer->writeWithoutTransaction(insertDangling), DatabaseError);
    // SQLite keeps this setting per connection, so the reading side is asked separately from the
    // two writes above.
    EXPECT_EQ(database.writer->read([](DatabaseConnection& db) { return db.fetchInt64("PRAGMA foreign_keys"); }), 1);
}

} // namespace
} // namespace oxa
