/*
 * Exercises the SQLite wrapper directly: binding and reading values, error codes, schema queries,
 * transactions and the ways of opening a file. Most tests share a fixture with a parent and a
 * child table, whose foreign key and unique pair supply the violations. Values are written through
 * one path and read back through another, so both the stored form and the conversion are checked.
 * The last two tests open their own connections, because access mode and a missing folder matter
 * only at opening.
 */
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/DatabaseTransaction.h"

#include "TemporaryDatabaseFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace oxa {
namespace {

class DatabaseConnectionTest : public ::testing::Test {
protected:
    testing::TemporaryDatabaseFolder folder;
    // Declared after the folder, so the connection is closed before the folder object is
    // destroyed.
    DatabaseConnection connection{folder.databaseFile()};

    void SetUp() override {
        // A child may leave parentID and count empty: a NULL reference is not checked, and NULLs
        // never clash under UNIQUE. Tests that insert children without a parent rely on both.
        connection.executeScript("CREATE TABLE parent (id TEXT PRIMARY KEY NOT NULL);"
                                 "CREATE TABLE child (id TEXT PRIMARY KEY NOT NULL, parentID TEXT REFERENCES parent(id),"
                                 " amount DOUBLE, count INTEGER, data BLOB, UNIQUE (parentID, count));");
    }
};

TEST_F(DatabaseConnectionTest, EnforcesForeignKeysWithExtendedResultCodes) {
    try {
        connection.execute("INSERT INTO child (id, parentID) VALUES (?, ?)", {"c1", "missing"});
        FAIL() << "a dangling reference was stored";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.extendedResultCode(), SQLITE_CONSTRAINT_FOREIGNKEY);
        // The primary code is the low byte of the extended one: 787 for the foreign key is 3 * 256
        // + 19, and 19 is SQLITE_CONSTRAINT.
        EXPECT_EQ(error.resultCode(), SQLITE_CONSTRAINT);
    }
}

TEST_F(DatabaseConnectionTest, UniqueViolationCarriesCode2067) {
    // The parent is stored first so that the unique pair is the only rule the second child can
    // break.
    connection.execute("INSERT INTO parent (id) VALUES (?)", {"p"});
    connection.execute("INSERT INTO child (id, parentID, count) VALUES (?, ?, ?)", {"a", "p", 1});
    try {
        // The id is new, so the clash is on the pair ("p", 1) and not on the primary key. The code
        // 2067 is 8 * 256 + 19, again a constraint error in its low byte.
        connection.execute("INSERT INTO child (id, parentID, count) VALUES (?, ?, ?)", {"b", "p", 1});
        FAIL() << "a duplicate was stored";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.extendedResultCode(), 2067);
        EXPECT_NE(error.message().find("UNIQUE"), std::string::npos);
        EXPECT_NE(error.description().find("UNIQUE"), std::string::npos);
    }
}

TEST_F(DatabaseConnectionTest, RefusesDoubleQuotedStringLiterals) {
    // With the legacy behaviour "p" would silently become the text 'p'.
    EXPECT_THROW(connection.execute("INSERT INTO parent (id) VALUES (\"p\")"), DatabaseError);
    // SQLite has separate switches for quoted strings in data statements and in schema statements,
    // so an index definition is tried as well.
    EXPECT_THROW(connection.executeScript("CREATE INDEX quoted ON parent(id) WHERE id <> \"a\""), DatabaseError);
}

TEST_F(DatabaseConnectionTest, BindsValuesByIndexAndNameAndReadsThemBack) {
    connection.execute("INSERT INTO parent (id) VALUES (?)", {"p"});
    // Mixes all placeholder styles. Parameters are numbered from left to right, so $count is the
    // fourth and ?5 continues the sequence.
    auto insert = connection.prepare("INSERT INTO child (id, parentID, amount, count, data) "
                                     "VALUES (:id, :parent, @amount, $count, ?5)");
    // A name may be given with or without its prefix: "id" finds :id and "amount" finds @amount,
    // just as ":parent" and "$count" match exactly.
    insert.bind("id", "c1").bind(":parent", "p").bind("amount", 2.5).bind("$count", int64_t{7});
    insert.bind(5, DatabaseBlob{0, 1, 2});
    insert.execute();
    EXPECT_EQ(connection.changes(), 1);

    // An empty optional and nullopt both become NULL, and true is stored in the integer column to
    // be read back as a boolean. The NULL parent also keeps the row clear of the foreign key.
    connection.execute("INSERT INTO child (id, parentID, amount, count, data) VALUES (?, ?, ?, ?, ?)",
                       {"c2", std::optional<std::string>{}, std::nullopt, true, DatabaseBlob{}});

    auto select = connection.prepare("SELECT id, parentID AS parent, amount, count, data FROM child ORDER BY id");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnText("id"), "c1");
    EXPECT_EQ(select.columnText("PARENT"), "p"); // names compare without case, as SQL's do
    EXPECT_DOUBLE_EQ(select.columnDouble(2), 2.5);
    EXPECT_EQ(select.columnInt64("count"), 7);
    EXPECT_EQ(select.columnBytes("data"), (DatabaseBlob{0, 1, 2}));
    EXPECT_EQ(select.columnType("data"), DatabaseColumnType::blob);

    ASSERT_TRUE(select.step());
    const DatabaseRow row = select.row();
    EXPECT_TRUE(row.columnIsNull("parent"));
    EXPECT_EQ(row.optionalText("parent"), std::nullopt);
    EXPECT_EQ(row.optionalDouble("amount"), std::nullopt);
    EXPECT_TRUE(row.columnBool("count"));
    // An empty blob is a blob, not NULL.
    EXPECT_EQ(row.columnType("data"), DatabaseColumnType::blob);
    EXPECT_FALSE(select.step());

    // Asking for an unknown column is an error with the typed getters, while valueOrNull gives a
    // null value instead. Use the latter only where a column may be absent, as it also hides a
    // misspelt name.
    EXPECT_THROW(row.columnText("nonexistent"), DatabaseError);
    EXPECT_TRUE(row.valueOrNull("nonexistent").isNull());
}

// Texts and bytes bound where they lie: stored as they are, an empty one as an empty text or
// blob (not NULL), and a later binding of the same statement replaces them.
TEST_F(DatabaseConnectionTest, BindsTextsAndBytesInPlace) {
    // The first value contains a zero byte, so its length of 3 is passed explicitly; otherwise the
    // string would end at once. The others cover empty values, text beyond ASCII and a large blob.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"c1", std::string("\0\1\2", 3)}, {"", ""}, {"c3 ♠", std::string(100'000, 'x')}};
    auto insert = connection.prepare("INSERT INTO child (id, data) VALUES (?, ?)");
    for (const auto& [id, bytes] : cases) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset comes first in each round.
        insert.reset();
        // The loop variables refer to strings inside the list, which stay in place until the
        // statement has run. Binding a temporary here would leave the statement pointing at freed
        // memory.
        insert.bindTextInPlace(1, id).bindBlobInPlace(2, bytes);
        insert.execute();
    }
    // Ordered by rowid to match the order of insertion; sorting by id would put the empty one
    // first.
    auto select = connection.prepare("SELECT id, data FROM child ORDER BY rowid");
    for (const auto& [id, bytes] : cases) {
        ASSERT_TRUE(select.step());
        EXPECT_EQ(select.columnType(0), DatabaseColumnType::text);
        EXPECT_EQ(select.columnText(0), id);
        EXPECT_EQ(select.columnType(1), DatabaseColumnType::blob);
        EXPECT_EQ(select.columnBytes(1), DatabaseBlob(bytes.begin(), bytes.end()));
    }
    EXPECT_FALSE(select.step());
}

TEST_F(DatabaseConnectionTest, DatesAndIdentifiersUseTheStoredTextForms) {
    // Parsed from lower case but stored in upper case, as checked below. SQL compares text by case
    // by default, so identifiers need one stored form to be found again.
    const Uuid id = *Uuid::parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    // The earliest date shows that the year is padded to four digits, which keeps stored dates
    // sortable as text.
    const Date date = Date::distantPast();
    auto row = connection.fetchOne("SELECT ? AS id, ? AS date", {id, date});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->columnText("id"), "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(row->columnText("date"), "0001-01-01 00:00:00.000");
    EXPECT_EQ(row->columnDate("date"), date);
    EXPECT_EQ(row->columnUuid("id"), id);
}

TEST_F(DatabaseConnectionTest, ArgumentCountMustMatchAndOneStatementPerText) {
    // Too few and too many arguments are both refused before the row is stored.
    EXPECT_THROW(connection.execute("INSERT INTO parent (id) VALUES (?)", {}), DatabaseError);
    EXPECT_THROW(connection.execute("INSERT INTO parent (id) VALUES (?)", {"a", "b"}), DatabaseError);
    EXPECT_THROW(connection.prepare("SELECT 1; SELECT 2"), DatabaseError);
    // Blank space after the semicolon is not a second statement, so it is accepted.
    EXPECT_NO_THROW(connection.prepare("SELECT 1;  \n"));
}

TEST_F(DatabaseConnectionTest, FetchHelpersDistinguishNoRowFromNull) {
    // No row gives an empty optional, while a row holding NULL gives a filled optional with a null
    // value inside.
    EXPECT_EQ(connection.fetchValue("SELECT id FROM parent"), std::nullopt);
    auto null = connection.fetchValue("SELECT NULL");
    ASSERT_TRUE(null);
    EXPECT_TRUE(null->isNull());
    // Unlike fetchValue, the text helper turns a NULL into an empty optional, so use fetchValue
    // where the difference matters.
    EXPECT_EQ(connection.fetchText("SELECT NULL"), std::nullopt);
    EXPECT_EQ(connection.fetchInt64("SELECT 41 + 1"), 42);
    connection.execute("INSERT INTO parent (id) VALUES (?)", {"a"});
    connection.execute("INSERT INTO parent (id) VALUES (?)", {"b"});
    auto ids = connection.fetchColumn("SELECT id FROM parent ORDER BY id");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1].text(), "b");
}

TEST_F(DatabaseConnectionTest, IntrospectsColumnsAndPrimaryKeys) {
    // The table lists b before a while the key lists a before b, so the result shows that key
    // columns come back in key order.
    connection.executeScript("CREATE TABLE composite (b TEXT, a TEXT, c TEXT, PRIMARY KEY (a, b))");
    EXPECT_EQ(connection.columnNames("child"),
              (std::vector<std::string>{"id", "parentID", "amount", "count", "data"}));
    EXPECT_EQ(connection.primaryKeyColumns("composite"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(connection.tableExists("child"));
    EXPECT_FALSE(connection.tableExists("nothing"));
    connection.executeScript("CREATE TABLE keyless (x TEXT)");
    // A table without a declared key gives an empty list; SQLite's hidden rowid is not reported.
    EXPECT_TRUE(connection.primaryKeyColumns("keyless").empty());
}

TEST_F(DatabaseConnectionTest, TransactionRollsBackUnlessCommitted) {
    {
        // The block ends without a commit, so the destructor rolls back and the count below is 0.
        DatabaseTransaction transaction(connection);
        connection.execute("INSERT INTO parent (id) VALUES (?)", {"dropped"});
        EXPECT_TRUE(connection.isInTransaction());
    }
    EXPECT_FALSE(connection.isInTransaction());
    EXPECT_EQ(connection.fetchInt64("SELECT COUNT(*) FROM parent"), 0);
    {
        DatabaseTransaction transaction(connection);
        connection.execute("INSERT INTO parent (id) VALUES (?)", {"kept"});
        transaction.commit();
    }
    EXPECT_EQ(connection.fetchInt64("SELECT COUNT(*) FROM parent"), 1);

    // The outer transaction stays open while the inner one is tried. SQLite cannot begin a
    // transaction inside another, and the wrapper reports that as an error instead of joining the
    // outer one.
    DatabaseTransaction outer(connection);
    EXPECT_THROW(DatabaseTransaction inner(connection), DatabaseError);
}

TEST(DatabaseConnectionOpeningTest, ReadOnlyConnectionRefusesWrites) {
    testing::TemporaryDatabaseFolder folder;
    { DatabaseConnection(folder.databaseFile()).execute("CREATE TABLE t (x TEXT)"); }
    // A read-only opening cannot create the file, so the line above writes it first and closes
    // that connection.
    DatabaseConnection reader(folder.databaseFile(), {DatabaseAccess::readOnly});
    EXPECT_TRUE(reader.isReadOnly());
    try {
        reader.execute("INSERT INTO t (x) VALUES (?)", {"a"});
        FAIL();
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.resultCode(), SQLITE_READONLY);
    }
}

TEST(DatabaseConnectionOpeningTest, MissingFolderFailsWithDatabaseError) {
    testing::TemporaryDatabaseFolder folder;
    // SQLite creates a missing file but not a missing folder. The connection leaves that as an
    // error, whereas AppDatabase::open makes the folders itself.
    EXPECT_THROW(DatabaseConnection(folder.path() / "missing" / "db.sqlite"), DatabaseError);
}

} // namespace
} // namespace oxa
