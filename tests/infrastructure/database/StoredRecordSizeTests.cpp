/*
 * Checks that the predicted size of a stored row agrees with what SQLite does with it. Declared
 * column types are first mapped to affinities, since these decide how a value is converted and how
 * many bytes it takes. The main test then uses the prediction to choose a text length that keeps a
 * row's size, updates the row and counts the pages written to the write-ahead log. The last test
 * covers the values for which no size is given.
 */
#include "infrastructure/database/StoredRecordSize.h"

#include "TemporaryDatabaseFolder.h"
#include "infrastructure/database/DatabaseConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

TEST(StoredRecordSizeTest, AffinityFollowsTheDeclaredType) {
    // Matching ignores case and looks for parts of the name, so 'bigint' is an integer and
    // 'varchar(20)' a text. An empty type gives blob, and names without a known part, such as
    // DATETIME, fall through to numeric.
    const std::vector<std::pair<std::string, ColumnAffinity>> cases{
        {"INTEGER", ColumnAffinity::integer}, {"bigint", ColumnAffinity::integer},
        {"TEXT", ColumnAffinity::text},       {"varchar(20)", ColumnAffinity::text},
        {"", ColumnAffinity::blob},           {"BLOB", ColumnAffinity::blob},
        {"DOUBLE", ColumnAffinity::real},     {"float", ColumnAffinity::real},
        {"DATETIME", ColumnAffinity::numeric}, {"BOOLEAN", ColumnAffinity::numeric},
        // "INT" is looked for first: this one is an integer column.
        {"POINT", ColumnAffinity::integer},
    };
    for (const auto& [type, affinity] : cases) EXPECT_EQ(columnAffinity(type), affinity) << type;
}

// The sizes are those SQLite gives: a row updated to a record the size says is the same is
// overwritten where it lies, and only the pages whose bytes change reach the log, while a text one
// byte off writes the whole row again.
TEST(StoredRecordSizeTest, ARecordOfTheSameSizeOverwritesOnlyTheChangedPages) {
    // One update of the value column from before to after, with the declared type that sets its
    // affinity.
    struct Case {
        const char* what;
        const char* type;
        DatabaseValue before;
        DatabaseValue after;
        int offBy = 0; // bytes added to the text beyond the size that keeps the record's
    };
    // The values sit on SQLite's size steps: 0 and 1 take no bytes, -128 to 127 one, 300 two, and
    // 2^47 needs eight where 2^46 fits in six. A whole number in a DOUBLE column is stored as an
    // integer, so 2.0 takes one byte and 1.5 eight.
    const std::vector<Case> cases{
        {"an integer of as many bytes", "INTEGER", 5, 6},
        {"an integer that needs more bytes", "INTEGER", 5, 300},
        {"0 and 1, stored in no bytes", "INTEGER", 1, 2},
        {"a negative integer", "INTEGER", 0, -129},
        {"the edge of a byte", "INTEGER", 127, 128},
        {"six bytes to eight", "INTEGER", int64_t(1) << 46, int64_t(1) << 47},
        {"a fraction to a whole number", "DOUBLE", 1.5, 2.0},
        {"a whole number to zero", "DOUBLE", 2.0, 0.0},
        {"a fraction to another", "DOUBLE", 0.25, -3.75},
        {"a large whole number", "DOUBLE", 0.5, 1e15},
        {"a longer text", "TEXT", "ab", "abcd"},
        {"null to a text", "TEXT", nullptr, "x"},
        {"null to an integer", "INTEGER", nullptr, 5},
        {"a date", "DATETIME", "2026-12-20 11:29:04.359", "2026-12-21 01:00:00.000"},
        {"a truth value", "BOOLEAN", 0, 1},
        {"one byte off", "INTEGER", 5, 6, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        testing::TemporaryDatabaseFolder folder;
        DatabaseConnection connection(folder.databaseFile());
        connection.fetchText("PRAGMA journal_mode = WAL");
        // Without automatic checkpoints the frames stay in the log until the test asks for them,
        // so the count below is complete.
        connection.fetchInt64("PRAGMA wal_autocheckpoint = 0");
        connection.execute(std::string("CREATE TABLE t (id TEXT PRIMARY KEY NOT NULL, value ") + test.type +
                           ", evidence TEXT NOT NULL)");
        // The text is far larger than a page, so the row spreads over many overflow pages and a
        // full rewrite stands out clearly in the log.
        const std::string text(200'000, 'a');
        connection.execute("INSERT INTO t VALUES ('row', ?, ?)", {test.before, text});

        const ColumnAffinity affinity = columnAffinity(test.type);
        StoredRecordSize before;
        // add returns false if it cannot tell the size, and the sums below would then mean
        // nothing, hence the ASSERT. The values follow the column order of the table.
        ASSERT_TRUE(before.add("row", ColumnAffinity::text));
        ASSERT_TRUE(before.add(test.before, affinity));
        before.addText(text.size());
        StoredRecordSize after;
        ASSERT_TRUE(after.add("row", ColumnAffinity::text));
        ASSERT_TRUE(after.add(test.after, affinity));
        StoredRecordSize same = after;
        same.addText(text.size());
        // Shifts the text length by what the other value gained or lost. From 5 to 300 the value
        // grows by one byte, so the text gets 199,999; from 1.5 to 2.0 it shrinks by seven, so
        // 200,007. Adding before subtracting keeps the unsigned result from wrapping.
        const size_t size = text.size() + before.bytes() - same.bytes();
        after.addText(size);
        ASSERT_EQ(after.bytes(), before.bytes());

        // The text's last bytes change, as when spots are appended.
        std::string changed = text.substr(0, size - 10) + std::string(10, 'b') + std::string(test.offBy, 'c');
        // substr stops at the end of the text, so a size more than ten bytes above it would come
        // out short and is filled up with spaces.
        if (changed.size() < size) changed.append(size - changed.size(), ' ');
        // Empties the log, so that the frames counted next come from the update alone.
        connection.fetchAll("PRAGMA wal_checkpoint(TRUNCATE)");
        connection.execute("UPDATE t SET value = ?, evidence = ? WHERE id = 'row'", {test.after, changed});
        // The checkpoint returns a row whose second column is the number of frames in the log.
        const int64_t frames = connection.fetchAll("PRAGMA wal_checkpoint(PASSIVE)").at(0).columnInt64(1);
        const int64_t pages = static_cast<int64_t>(text.size()) / connection.fetchInt64("PRAGMA page_size").value_or(4096);
        // Three frames leave room for the page where the row starts and the last pages of its
        // text. A full rewrite has to exceed the text's own page count, which is 48 for 4096-byte
        // pages.
        if (test.offBy == 0) EXPECT_LE(frames, 3);
        else EXPECT_GT(frames, pages);
    }
}

TEST(StoredRecordSizeTest, ConversionsNotWorkedOutLeaveTheSizeUnknown) {
    // Here the column would convert the value: a number into text, or text that reads as a number
    // into a number. The stored size then differs from that of the value given, and add reports
    // this with false.
    const std::vector<std::pair<DatabaseValue, ColumnAffinity>> unknown{
        {5, ColumnAffinity::text},      {2.5, ColumnAffinity::text},       {"12", ColumnAffinity::integer},
        {" -1.5e3 ", ColumnAffinity::numeric}, {".5", ColumnAffinity::real},
    };
    for (const auto& [value, affinity] : unknown) EXPECT_FALSE(StoredRecordSize().add(value, affinity));
    // These are stored as they are. '1e', a date and '0x10' do not read as decimal numbers, so
    // they stay text even in a numeric or integer column, and a blob column converts nothing.
    const std::vector<std::pair<DatabaseValue, ColumnAffinity>> known{
        {"12", ColumnAffinity::text}, {"1e", ColumnAffinity::numeric}, {"2026-12-20", ColumnAffinity::numeric},
        {5, ColumnAffinity::blob},    {"0x10", ColumnAffinity::integer},
    };
    for (const auto& [value, affinity] : known) EXPECT_TRUE(StoredRecordSize().add(value, affinity));
}

} // namespace
} // namespace oxa
