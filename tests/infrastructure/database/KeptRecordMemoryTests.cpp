/*
 * Checks, with direct allocator calls and with real statements on an in-memory database, that a
 * large block freed by SQLite is held back while at least one KeptRecordMemory object lives and is
 * released with the last one. The byte count is static, so both tests share it and each ends with
 * no holder left and a count of zero.
 */
#include "infrastructure/database/KeptRecordMemory.h"

#include "infrastructure/database/DatabaseConnection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

namespace oxa {
namespace {

constexpr int megabyte = 1 << 20;

// The records SQLite builds for rows it writes go through the keeping: while held, the block of a
// large row's record stays after its statement, and it is freed when the holding ends.
TEST(KeptRecordMemoryTest, ALargeRowsRecordBlockStaysWhileHeldAndGoesAfter) {
    DatabaseConnection connection = DatabaseConnection::openInMemory();
    // The assertion ends the test at once, since the counts below mean nothing without the
    // installed keeping.
    ASSERT_TRUE(installKeptRecordMemory()) << "SQLite was started before the first connection opened";
    connection.execute("CREATE TABLE evidence (text TEXT NOT NULL)");
    const std::string text(12 * megabyte, 'a');

    connection.execute("INSERT INTO evidence (text) VALUES (?)", {text});
    EXPECT_EQ(KeptRecordMemory::keptBytes(), 0U) << "nothing is kept while nobody holds the keeping";
    {
        const KeptRecordMemory held;
        connection.execute("INSERT INTO evidence (text) VALUES (?)", {text});
        // A lower bound is used because a SQLite record holds a header besides the text.
        EXPECT_GE(KeptRecordMemory::keptBytes(), text.size());
        // Without a WHERE clause both rows are rewritten to 12582913 bytes, one more than text,
        // which the final count relies on.
        connection.execute("UPDATE evidence SET text = ? || 'b'", {text});
        EXPECT_GE(KeptRecordMemory::keptBytes(), text.size());
    }
    EXPECT_EQ(KeptRecordMemory::keptBytes(), 0U);
    EXPECT_EQ(connection.fetchInt64("SELECT count(*) FROM evidence WHERE length(text) = ?",
                                    {static_cast<int64_t>(text.size() + 1)}),
              2);
}

TEST(KeptRecordMemoryTest, OnlyTheLargestLargeBlockIsKeptAndGivenToTheNextOneItHolds) {
    DatabaseConnection connection = DatabaseConnection::openInMemory();
    ASSERT_TRUE(installKeptRecordMemory());
    // The optional lets this holder end at a chosen point, after the inner one has gone out of
    // scope.
    auto outer = std::make_optional<KeptRecordMemory>();
    {
        const KeptRecordMemory inner;
        void* small = sqlite3_malloc(megabyte / 4);
        sqlite3_free(small);
        EXPECT_EQ(KeptRecordMemory::keptBytes(), 0U) << "small blocks go back to the heap";

        void* large = sqlite3_malloc(16 * megabyte);
        void* larger = sqlite3_malloc(20 * megabyte);
        sqlite3_free(large);
        // Freeing 20 MB displaces the kept 16 MB; the range below would fail if the two were added
        // up to 36.
        sqlite3_free(larger);
        EXPECT_GE(KeptRecordMemory::keptBytes(), size_t(20 * megabyte));
        EXPECT_LT(KeptRecordMemory::keptBytes(), size_t(21 * megabyte));

        EXPECT_EQ(sqlite3_malloc(9 * megabyte), larger) << "the kept block serves a smaller large block";
        EXPECT_EQ(KeptRecordMemory::keptBytes(), 0U);
        // The 9 MB request handed this address out again, so this free matches that allocation and
        // puts the whole 20 MB block back.
        sqlite3_free(larger);
    }
    EXPECT_GE(KeptRecordMemory::keptBytes(), size_t(20 * megabyte)) << "another holder still holds the keeping";
    void* tooLarge = sqlite3_malloc(24 * megabyte);
    EXPECT_NE(tooLarge, nullptr);
    EXPECT_GE(KeptRecordMemory::keptBytes(), size_t(20 * megabyte)) << "a larger block is allocated anew";
    sqlite3_free(tooLarge);
    EXPECT_GE(KeptRecordMemory::keptBytes(), size_t(24 * megabyte)) << "and kept instead of the smaller one";
    outer.reset();
    EXPECT_EQ(KeptRecordMemory::keptBytes(), 0U);
}

} // namespace
} // namespace oxa
