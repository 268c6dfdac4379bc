/*
 * Runs a DatabasePool against a real SQLite file to pin down its connection settings, transaction
 * rules, table versions and behaviour under several threads. Work reaches a connection as a
 * closure given to read, write or writeWithoutTransaction, and the closure's result becomes the
 * result of the call. The fixture starts with two accounts of 50, so the sum of 100 shows which
 * commits a read can see. Where a test needs one exact interleaving, promises or a condition
 * variable force it.
 */
#include "infrastructure/database/DatabasePool.h"
#include "infrastructure/database/DatabaseError.h"

#include "TemporaryDatabaseFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace oxa {
namespace {

class DatabasePoolTest : public ::testing::Test {
protected:
    // Declared before pool because members are built in this order and destroyed in reverse: the
    // file needs its folder first, and the pool handle goes before the folder does.
    testing::TemporaryDatabaseFolder folder;
    DatabaseHandle pool = std::make_shared<DatabasePool>(folder.databaseFile());

    void SetUp() override {
        pool->writeWithoutTransaction([](DatabaseConnection& db) {
            db.executeScript("CREATE TABLE account (id TEXT PRIMARY KEY NOT NULL, balance INTEGER NOT NULL);"
                             "CREATE TABLE entry (id TEXT PRIMARY KEY NOT NULL,"
                             " accountID TEXT NOT NULL REFERENCES account(id));"
                             "INSERT INTO account VALUES ('a', 50), ('b', 50);");
        });
    }

    // Needs at least one account row, since SUM over an empty table is NULL and the result is
    // dereferenced here.
    int64_t total(DatabaseConnection& db) { return *db.fetchInt64("SELECT SUM(balance) FROM account"); }
};

TEST_F(DatabasePoolTest, UsesWriteAheadLoggingAndForeignKeysOnEveryConnection) {
    // The journal mode belongs to the file, so one connection can answer for it. Foreign key
    // enforcement is a setting of each connection, so both the read and the write side are asked.
    EXPECT_EQ(pool->read([](DatabaseConnection& db) { return db.fetchText("PRAGMA journal_mode"); }), "wal");
    EXPECT_EQ(pool->read([](DatabaseConnection& db) { return db.fetchInt64("PRAGMA foreign_keys"); }), 1);
    EXPECT_EQ(pool->write([](DatabaseConnection& db) { return db.fetchInt64("PRAGMA foreign_keys"); }), 1);
    EXPECT_THROW(pool->write([](DatabaseConnection& db) {
        db.execute("INSERT INTO entry (id, accountID) VALUES (?, ?)", {"e", "nobody"});
    }),
                 DatabaseError);
}

// The writer never gives up the log sync at checkpoints (synchronous NORMAL or stronger).
TEST_F(DatabasePoolTest, WriterSyncsTheLogAndNewFilesUseLargePages) {
    // SQLite numbers the levels 0 OFF, 1 NORMAL, 2 FULL and 3 EXTRA, so the bound rules out OFF
    // alone.
    EXPECT_GE(pool->write([](DatabaseConnection& db) { return db.fetchInt64("PRAGMA synchronous"); }), 1);
    EXPECT_EQ(pool->read([](DatabaseConnection& db) { return db.fetchInt64("PRAGMA page_size"); }), 8192);
}

// A file created with another page size keeps it, its rows and its log mode.
TEST(DatabasePoolPageSizeTest, ExistingFileKeepsItsPageSizeAndRows) {
    testing::TemporaryDatabaseFolder folder;
    {
        // The inner scope closes this connection before the pool opens the file. The page size has
        // to be set before the first table is created, because SQLite fixes it when the file is
        // first written.
        DatabaseConnection existing(folder.databaseFile());
        existing.executeScript("PRAGMA page_size = 4096; CREATE TABLE note (text TEXT NOT NULL);"
                               "INSERT INTO note VALUES ('kept');");
    }
    DatabasePool pool(folder.databaseFile());
    EXPECT_EQ(pool.read([](DatabaseConnection& db) { return db.fetchInt64("PRAGMA page_size"); }), 4096);
    EXPECT_EQ(pool.read([](DatabaseConnection& db) { return db.fetchText("PRAGMA journal_mode"); }), "wal");
    EXPECT_EQ(pool.read([](DatabaseConnection& db) { return db.fetchText("SELECT text FROM note"); }), "kept");
}

TEST_F(DatabasePoolTest, WriteCommitsOnReturnAndRollsBackOnThrow) {
    EXPECT_EQ(pool->write([](DatabaseConnection& db) {
        db.execute("UPDATE account SET balance = balance + 1 WHERE id = ?", {"a"});
        return db.changes();
    }),
              1);
    // The exception comes after the UPDATE has run, so the balances survive only if the
    // transaction is rolled back. The closure's own exception type must reach the caller.
    EXPECT_THROW(pool->write([](DatabaseConnection& db) {
        db.execute("UPDATE account SET balance = 0");
        throw std::runtime_error("closure failed");
    }),
                 std::runtime_error);
    // The first write left a = 51 and b = 50, which makes 101. A lost rollback would give 0.
    EXPECT_EQ(pool->read([this](DatabaseConnection& db) { return total(db); }), 101);
}

TEST_F(DatabasePoolTest, WriteRunsInsideATransactionAndWithoutTransactionDoesNot) {
    EXPECT_TRUE(pool->write([](DatabaseConnection& db) { return db.isInTransaction(); }));
    EXPECT_FALSE(pool->writeWithoutTransaction([](DatabaseConnection& db) { return db.isInTransaction(); }));
    EXPECT_THROW(pool->read([](DatabaseConnection& db) { db.execute("DELETE FROM account"); }), DatabaseError);
}

TEST_F(DatabasePoolTest, ClosureCallingBackIntoItsPoolIsRefusedInsteadOfDeadlocking) {
    // FAIL returns from the lambda, which is allowed because the lambda returns void. An exception
    // other than DatabaseError is not caught here and fails the test.
    auto expectMisuse = [](auto&& run) {
        try {
            run();
            FAIL() << "re-entrance was allowed";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.resultCode(), SQLITE_MISUSE);
        }
    };
    // The inner call throws inside the outer closure, so the error seen here has passed through
    // the outer call as well.
    expectMisuse([&] { pool->write([&](DatabaseConnection&) { pool->write([](DatabaseConnection&) {}); }); });
    expectMisuse([&] { pool->write([&](DatabaseConnection&) { pool->read([](DatabaseConnection&) {}); }); });
    expectMisuse([&] { pool->read([&](DatabaseConnection&) { pool->write([](DatabaseConnection&) {}); }); });
    // The pool is still usable afterwards.
    EXPECT_EQ(pool->read([this](DatabaseConnection& db) { return total(db); }), 100);
}

// A table's version moves with every commit that changed one of its rows, through the pool or
// from outside it, and with nothing else; it is not told while the writer is busy.
TEST_F(DatabasePoolTest, TableVersionMovesWithEachCommitThatChangedTheTable) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool accountMoves;
        bool entryMoves;
    };
    // The cases run in order on one database and build on each other: the row e1 added by the
    // second case is what the rolled back DELETE would remove.
    const std::vector<Case> cases{
        {"an update of account", [&] { pool->write([](DatabaseConnection& db) { db.execute("UPDATE account SET balance = 7 WHERE id = 'a'"); }); }, true, false},
        {"an insert into entry without a transaction",
         [&] { pool->writeWithoutTransaction([](DatabaseConnection& db) { db.execute("INSERT INTO entry VALUES ('e1', 'a')"); }); },
         false, true},
        {"a write that changed nothing", [&] { pool->write([](DatabaseConnection& db) { db.execute("UPDATE account SET balance = 1 WHERE id = 'none'"); }); }, false, false},
        {"a write rolled back",
         [&] {
             EXPECT_THROW(pool->write([](DatabaseConnection& db) {
                 db.execute("DELETE FROM entry");
                 throw std::runtime_error("rolled back");
             }),
                          std::runtime_error);
         },
         false, false},
        {"a read", [&] { pool->read([](DatabaseConnection& db) { db.fetchInt64("SELECT COUNT(*) FROM account"); }); }, false, false},
        {"a commit of a connection outside the pool",
         [&] {
             // Only entry gets a row, yet both versions are expected to move: after a commit from
             // outside the pool, a table that was not touched counts as changed too.
             DatabaseConnection outside(folder.databaseFile());
             outside.execute("INSERT INTO entry VALUES ('e2', 'b')");
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto account = pool->tableVersion("account");
        const auto entry = pool->tableVersion("entry");
        // A version is optional, so both must be present before a comparison with the later value
        // says anything.
        ASSERT_TRUE(account && entry);
        c.change();
        EXPECT_EQ(pool->tableVersion("account") != account, c.accountMoves);
        EXPECT_EQ(pool->tableVersion("entry") != entry, c.entryMoves);
    }

    // Inside a write, the version the table has once it commits: the one before until a row
    // changes.
    const auto before = pool->tableVersion("account");
    // One version is taken on each side of the UPDATE within the same transaction. The second one
    // announces the value that tableVersion gives after the commit.
    const auto [atStart, afterUpdate] = pool->write([&](DatabaseConnection& db) {
        const DatabasePool::TableVersion start = pool->tableVersionOnCommit(db, "account");
        db.execute("UPDATE account SET balance = 8 WHERE id = 'a'");
        return std::pair{start, pool->tableVersionOnCommit(db, "account")};
    });
    EXPECT_EQ(atStart, before);
    EXPECT_EQ(afterUpdate, pool->tableVersion("account"));
    EXPECT_NE(afterUpdate, before);

    // Not told from a closure of the pool. Told without waiting while another thread writes in a
    // transaction (as it stands until that commits), not while it writes outside one.
    EXPECT_FALSE(pool->read([&](DatabaseConnection&) { return pool->tableVersion("account"); }));
    for (const bool inTransaction : {true, false}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside a transaction");
        const auto committed = pool->tableVersion("account");
        // Two signals hold the writer still: writing says that the UPDATE has run, release lets
        // the closure end. In between, the main thread can ask for the version while the writer is
        // known to be busy.
        std::promise<void> writing;
        std::promise<void> release;
        auto writer = std::async(std::launch::async, [&] {
            const auto body = [&](DatabaseConnection& db) {
                db.execute("UPDATE account SET balance = balance + 1 WHERE id = 'b'");
                writing.set_value();
                release.get_future().wait();
            };
            if (inTransaction) pool->write(body);
            else pool->writeWithoutTransaction(body);
        });
        writing.get_future().wait();
        const auto whileWriting = pool->tableVersion("account");
        // Must come before writer.get(), or the two threads would wait for each other forever.
        release.set_value();
        writer.get();
        if (inTransaction) EXPECT_EQ(whileWriting, committed);
        else EXPECT_FALSE(whileWriting);
        EXPECT_NE(pool->tableVersion("account"), committed);
    }
}

TEST_F(DatabasePoolTest, ReaderKeepsOneSnapshotWhileTheWriterCommits) {
    std::promise<void> firstReadDone;
    std::promise<void> writeCommitted;
    auto reader = std::async(std::launch::async, [&] {
        return pool->read([&](DatabaseConnection& db) {
            // In write-ahead mode a snapshot is fixed by the first SELECT, so the total is read
            // before the writer is told to go on.
            const int64_t before = total(db);
            const int64_t entriesBefore = *db.fetchInt64("SELECT COUNT(*) FROM entry");
            firstReadDone.set_value();
            writeCommitted.get_future().wait();
            // Same snapshot: neither the transfer nor the new entry is visible.
            return std::tuple{before, entriesBefore, total(db), *db.fetchInt64("SELECT balance FROM account WHERE id = 'a'"),
                              *db.fetchInt64("SELECT COUNT(*) FROM entry")};
        });
    });
    firstReadDone.get_future().wait();
    pool->write([](DatabaseConnection& db) {
        // The amounts differ on purpose: 100 - 30 + 20 = 90, so the sum alone tells the old state
        // from the new one.
        db.execute("UPDATE account SET balance = balance - 30 WHERE id = 'a'");
        db.execute("UPDATE account SET balance = balance + 20 WHERE id = 'b'");
        db.execute("INSERT INTO entry (id, accountID) VALUES ('e1', 'a')");
    });
    writeCommitted.set_value();

    const auto [before, entriesBefore, after, balanceA, entriesAfter] = reader.get();
    EXPECT_EQ(before, 100);
    EXPECT_EQ(after, 100);
    EXPECT_EQ(balanceA, 50);
    EXPECT_EQ(entriesBefore, 0);
    EXPECT_EQ(entriesAfter, 0);
    // A new read sees the commit.
    EXPECT_EQ(pool->read([this](DatabaseConnection& db) { return total(db); }), 90);
}

TEST_F(DatabasePoolTest, ReadsRunConcurrentlyUpToTheReaderLimit) {
    constexpr int readers = 5;
    std::mutex mutex;
    std::condition_variable allInside;
    int inside = 0;
    // Declared last so that it is destroyed first: a future from std::async waits for its thread,
    // which still uses the mutex and the counter above.
    std::vector<std::future<int64_t>> reads;
    for (int index = 0; index < readers; ++index) {
        reads.push_back(std::async(std::launch::async, [&] {
            return pool->read([&](DatabaseConnection& db) {
                std::unique_lock lock(mutex);
                ++inside;
                allInside.notify_all();
                // Every reader waits until all five are inside at the same time.
                const bool together =
                    allInside.wait_for(lock, std::chrono::seconds(10), [&] { return inside == readers; });
                // Unlocked before the query so that the queries do not queue on the test's own
                // mutex. A reader that timed out returns -1, which turns a lower reader limit into
                // a failure instead of a hang.
                lock.unlock();
                return together ? total(db) : int64_t{-1};
            });
        }));
    }
    for (auto& read : reads) EXPECT_EQ(read.get(), 100);
}

TEST_F(DatabasePoolTest, ConcurrentWritesAreSerialized) {
    std::vector<std::thread> threads;
    for (int index = 0; index < 8; ++index) {
        threads.emplace_back([this] {
            for (int repeat = 0; repeat < 25; ++repeat) {
                pool->write([](DatabaseConnection& db) {
                    // Reading and then writing back loses updates if two closures overlap. With 8
                    // threads of 25 rounds each, 50 + 200 = 250 comes out only if no write started
                    // from a stale balance.
                    const int64_t balance = *db.fetchInt64("SELECT balance FROM account WHERE id = 'a'");
                    db.execute("UPDATE account SET balance = ? WHERE id = 'a'", {balance + 1});
                });
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(pool->read([](DatabaseConnection& db) { return *db.fetchInt64("SELECT balance FROM account WHERE id = 'a'"); }),
              250);
}

} // namespace
} // namespace oxa
