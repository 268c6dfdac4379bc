#include "infrastructure/repositories/SQLiteLeakRepository.h"

#include "LeakTestFixtures.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/records/RecordJSON.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <typeinfo>

namespace oxa {
namespace {

using namespace testing;

// The repository decodes the evidence where SQLite holds it, without copying the text. What it
// returns, and what it throws for damaged rows, must be what reading the whole records and
// converting them one by one gives.

LeakEvidenceSet manySpots(size_t count, const std::string& villain = "Villain") {
    std::vector<LeakEvidenceSpot> spots;
    spots.reserve(count);
    for (size_t index = 0; index < count; ++index) {
        LeakEvidenceSpot spot = evidenceSpot();
        spot.potBeforeDecisionBB = 1.5 + static_cast<double>(index % 97) / 8;
        if (index % 3 == 0)
            spot.villainPressure = LeakVillainPressure{Uuid::random(), villain, ActionType::raise, 2.5, std::nullopt};
        spots.push_back(spot);
    }
    return LeakEvidenceSet(std::move(spots));
}

struct Outcome {
    std::vector<Leak> leaks;
    std::string error; // type and text of what was thrown
};

Outcome outcomeOf(const std::function<std::vector<Leak>()>& read) {
    try {
        return {read(), {}};
    } catch (const std::exception& error) {
        return {{}, std::string(typeid(error).name()) + ": " + error.what()};
    }
}

// A real account database with one identity's leaks, newest first in the order planted.
struct Account {
    Account() : ann(insertIdentity(database, "Ann")), scope(ann, "Ann", GameFormat::cash) {}
    explicit Account(const char* encoding)
        : database(encoding), ann(insertIdentity(database, "Ann")), scope(ann, "Ann", GameFormat::cash) {}

    void plant(const std::vector<LeakEvidenceSet>& evidence) {
        for (size_t index = 0; index < evidence.size(); ++index) {
            Leak leak = makeLeak(ann, "Ann", GameFormat::cash, "leak." + std::to_string(index), LeakSeverity::medium,
                                 day(2024, 3, 20 - static_cast<int>(index)));
            leak.evidenceSpots = evidence[index];
            ids.push_back(leak.id.string());
            insertLeakRow(database, leak);
        }
    }

    void damage(const std::string& sql, size_t row) {
        database.write([&](DatabaseConnection& connection) { connection.execute(sql, {ids.at(row)}); });
    }

    Outcome wholeRecords() {
        return outcomeOf([&] {
            return database.read([](DatabaseConnection& connection) {
                std::vector<Leak> leaks;
                for (const auto& record :
                     fetchRecords<LeakRecord>(connection, "SELECT * FROM leak ORDER BY lastUpdated DESC"))
                    leaks.push_back(record.toLeak());
                return leaks;
            });
        });
    }

    void expectSameAsWholeRecords() {
        const Outcome reference = wholeRecords();
        const std::vector<std::function<std::vector<Leak>()>> reads{
            [&] { return repository.fetchAllLeaks(scope); },
            [&] { return repository.fetchLeaks(scope); },
            [&] { return repository.fetchLeaksForHero("Ann", GameFormat::cash); },
            [&] { return repository.fetchCurrentAndActiveLeaks(scope).current; },
        };
        for (const auto& read : reads) {
            const Outcome actual = outcomeOf(read);
            EXPECT_EQ(actual.error, reference.error);
            EXPECT_EQ(actual.leaks.size(), reference.leaks.size());
            EXPECT_TRUE(actual.leaks == reference.leaks);
        }
    }

    RepositoryDatabase database;
    SQLiteLeakRepository repository{database.handle()};
    PokerIdentityID ann;
    AnalysisScope scope;
    std::vector<std::string> ids;
};

TEST(LeakRepositoryLargeEvidenceTest, LargeAndSmallRowsReadAsWholeRecordsInOrder) {
    Account account;
    account.plant({manySpots(6'000), manySpots(1), manySpots(3'500), manySpots(40)});
    const Outcome reference = account.wholeRecords();
    ASSERT_EQ(reference.error, "");
    ASSERT_EQ(reference.leaks.size(), 4U);
    EXPECT_EQ(reference.leaks[0].evidenceSpots.count(), 6'000U);
    account.expectSameAsWholeRecords();
    EXPECT_TRUE(account.repository.fetchLeak("leak.0", account.scope) == reference.leaks[0]);
}

// The evidence is read where SQLite keeps it only as UTF-8 text; a database that stores its text
// in another encoding reads it through the statement, converted, and reads the same leaks.
TEST(LeakRepositoryLargeEvidenceTest, TextStoredInAnotherEncodingReadsAsWholeRecords) {
    for (const char* encoding : {"UTF-8", "UTF-16le", "UTF-16be"}) {
        SCOPED_TRACE(encoding);
        Account account(encoding);
        ASSERT_EQ(account.database.read([](DatabaseConnection& connection) { return connection.fetchText("PRAGMA encoding"); }),
                  encoding);
        account.plant({manySpots(6'000, "Zoë Ångström"), manySpots(1, "Zoë"), manySpots(3'500)});
        const Outcome reference = account.wholeRecords();
        ASSERT_EQ(reference.error, "");
        ASSERT_EQ(reference.leaks.size(), 3U);
        account.expectSameAsWholeRecords();
        // Read again: shared while unchanged.
        account.expectSameAsWholeRecords();
    }
}

TEST(LeakRepositoryLargeEvidenceTest, DamagedRowsFailAsWholeRecordsDo) {
    struct Case {
        const char* name;
        std::string villain; // of the first leak's spots
        std::vector<std::pair<std::string, size_t>> damages; // statement, row
        bool fails;
    };
    const std::vector<Case> cases{
        {"a bad state before a damaged date: the date fails first",
         "V",
         {{"UPDATE leak SET status = 'open' WHERE id = ?", 0}, {"UPDATE leak SET detectedDate = 'x' WHERE id = ?", 2}},
         true},
        {"a bad state before large evidence that is cut short",
         "V",
         {{"UPDATE leak SET status = 'open' WHERE id = ?", 1},
          {"UPDATE leak SET evidenceSpotsJSON = substr(evidenceSpotsJSON, 1, length(evidenceSpotsJSON) - 1) "
           "WHERE id = ?",
           0}},
         true},
        {"evidence that is not JSON beside large rows",
         "V",
         {{"UPDATE leak SET evidenceSpotsJSON = '[{' WHERE id = ?", 1}},
         true},
        {"large evidence cut short",
         "V",
         {{"UPDATE leak SET evidenceSpotsJSON = substr(evidenceSpotsJSON, 1, length(evidenceSpotsJSON) - 1) "
           "WHERE id = ?",
           2}},
         true},
        {"large evidence with spots nested in lists",
         "V",
         {{"UPDATE leak SET evidenceSpotsJSON = replace(evidenceSpotsJSON, ',{\"boardCards\":', ',[{\"boardCards\":') "
           "WHERE id = ?",
           0}},
         true},
        {"an empty evidence list", "V", {{"UPDATE leak SET evidenceSpotsJSON = '[]' WHERE id = ?", 3}}, true},
        {"large evidence spaced apart, which only the decoder reads",
         "V",
         {{"UPDATE leak SET evidenceSpotsJSON = replace(evidenceSpotsJSON, ',{\"boardCards\":', ' , {\"boardCards\":') "
           "WHERE id = ?",
           0}},
         false},
        {"large evidence with escaped names, which only the decoder reads", "Quote\"Back\\slash", {}, false},
        {"large evidence stored as a blob",
         "V",
         {{"UPDATE leak SET evidenceSpotsJSON = CAST(evidenceSpotsJSON AS BLOB) WHERE id = ?", 0}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Account account;
        account.plant({manySpots(6'000, c.villain), manySpots(2), manySpots(3'500), manySpots(40)});
        for (const auto& [sql, row] : c.damages) account.damage(sql, row);
        EXPECT_EQ(account.wholeRecords().error.empty(), !c.fails);
        account.expectSameAsWholeRecords();
    }
}

// Evidence of tens of megabytes is decoded apart while the next rows are read, more rows than there
// are threads for them included; the rows, their order and the failures stay those of whole records.
TEST(LeakRepositoryLargeEvidenceTest, RowsOfTensOfMegabytesReadAsWholeRecords) {
    struct Case {
        const char* name;
        size_t largeRows;
        std::string villain;
        std::vector<std::pair<std::string, size_t>> damages; // statement, row
        bool fails;
    };
    const std::vector<Case> cases{
        {"intact rows, more large ones than threads", 5, "V", {}, false},
        {"a large row cut short",
         1,
         "V",
         {{"UPDATE leak SET evidenceSpotsJSON = substr(evidenceSpotsJSON, 1, length(evidenceSpotsJSON) - 1) "
           "WHERE id = ?",
           0}},
         true},
        {"a large row with escaped names, which only the decoder reads", 1, "Quote\"Back\\slash", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Account account;
        std::vector<LeakEvidenceSet> evidence;
        const LeakEvidenceSet large = manySpots(52'000, c.villain);
        for (size_t row = 0; row < c.largeRows; ++row) {
            // Each large row told apart by its first spot.
            std::vector<LeakEvidenceSpot> spots = large.storage();
            spots.front().potBeforeDecisionBB = 100.0 + static_cast<double>(row);
            evidence.push_back(LeakEvidenceSet(std::move(spots)));
            evidence.push_back(manySpots(3 + row));
        }
        account.plant(evidence);
        // The premise: rows large enough to be decoded apart.
        ASSERT_GE(account.database.read([](DatabaseConnection& connection) {
            return connection.fetchInt64("SELECT MIN(length(evidenceSpotsJSON)) FROM leak WHERE length(evidenceSpotsJSON) > 1000000")
                .value_or(0);
        }), int64_t{16} << 20);
        for (const auto& [sql, row] : c.damages) account.damage(sql, row);
        const Outcome reference = account.wholeRecords();
        EXPECT_EQ(reference.error.empty(), !c.fails);
        for (const auto& read : std::vector<std::function<std::vector<Leak>()>>{
                 [&] { return account.repository.fetchLeaks(account.scope); },
                 [&] { return account.repository.fetchCurrentAndActiveLeaks(account.scope).current; }}) {
            const Outcome actual = outcomeOf(read);
            EXPECT_EQ(actual.error, reference.error);
            EXPECT_TRUE(actual.leaks == reference.leaks);
        }
    }
}

// The current and active leaks read again share each row's evidence with the read before only
// while the row holds the very text it was decoded from; every read is what whole records give.
TEST(LeakRepositoryLargeEvidenceTest, EvidenceReadAgainIsSharedWhileItsTextIsUnchanged) {
    Account account;
    const std::vector<LeakEvidenceSet> planted{manySpots(52'000), manySpots(3), manySpots(3'500)};
    account.plant(planted);
    const auto read = [&] { return account.repository.fetchCurrentAndActiveLeaks(account.scope).current; };
    struct Change {
        const char* name;
        std::string sql;
        size_t row;
    };
    const std::vector<Change> changes{
        {"nothing changed", "UPDATE leak SET confidence = confidence WHERE id = ?", 99},
        {"a name changed, the text as long as it was",
         "UPDATE leak SET evidenceSpotsJSON = replace(evidenceSpotsJSON, 'Villain', 'Villein') WHERE id = ?", 0},
        {"a spot fewer", "UPDATE leak SET evidenceSpotsJSON = json_remove(evidenceSpotsJSON, '$[#-1]') WHERE id = ?", 2},
        {"spaced apart, which only the decoder reads",
         "UPDATE leak SET evidenceSpotsJSON = replace(evidenceSpotsJSON, ',{\"boardCards\":', ' , {\"boardCards\":') "
         "WHERE id = ?",
         1},
        {"the text put back as written", "UPDATE leak SET evidenceSpotsJSON = ?2 WHERE id = ?1", 1},
    };
    std::vector<Leak> before = read();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        account.database.write([&](DatabaseConnection& connection) {
            DatabaseArguments arguments{change.row < account.ids.size() ? account.ids[change.row] : std::string()};
            if (change.sql.find("?2") != std::string::npos) arguments.emplace_back(record_json::encode(planted[change.row]));
            connection.execute(change.sql, arguments);
        });
        const std::vector<Leak> after = read();
        const Outcome reference = account.wholeRecords();
        ASSERT_EQ(reference.error, "");
        EXPECT_TRUE(after == reference.leaks);
        ASSERT_EQ(after.size(), before.size());
        for (size_t row = 0; row < after.size(); ++row) {
            const bool shared = &after[row].evidenceSpots.storage() == &before[row].evidenceSpots.storage();
            EXPECT_EQ(shared, row != change.row) << "row " << row;
        }
        before = after;
    }
}

// Rows written together, each evidence text written into the memory of one stored before it:
// whatever the sizes before it, every row holds its own leak's record, as a fresh connection
// reads it.
TEST(LeakRepositoryLargeEvidenceTest, RowsWrittenTogetherEachHoldTheirOwnRecord) {
    using Kind = LeakRepository::LeakWrite::Kind;
    Account account;
    account.plant({manySpots(10), manySpots(10), manySpots(10), manySpots(10), manySpots(10)});
    std::vector<Leak> leaks = account.repository.fetchAllLeaks(account.scope);
    ASSERT_EQ(leaks.size(), 5u);
    std::sort(leaks.begin(), leaks.end(), [](const Leak& a, const Leak& b) { return a.leakId < b.leakId; });
    const std::vector<std::pair<size_t, Kind>> writes = {
        {6'000, Kind::update}, {1, Kind::update}, {9'000, Kind::updateUnlessStored}, {4'500, Kind::update}, {300, Kind::update}};
    std::vector<LeakRepository::LeakWrite> batch;
    for (size_t index = 0; index < writes.size(); ++index) {
        leaks[index].evidenceSpots = manySpots(writes[index].first, "Villain " + std::to_string(index));
        leaks[index].sampleSize += 1;
        batch.push_back({writes[index].second, leaks[index]});
    }
    account.repository.writeLeaks(batch);

    std::vector<LeakRecord> expected;
    for (const Leak& leak : leaks) expected.push_back(LeakRecord::fromLeak(leak));
    EXPECT_EQ(account.database.read([](DatabaseConnection& connection) {
                  return fetchRecords<LeakRecord>(connection, "SELECT * FROM leak ORDER BY leakId");
              }),
              expected);
}

// A write reads only the owner and the dates of the stored row, not its evidence; damaged
// dates still fail it as a read of the whole row did, and the row is stored as the record.
// Alone or among others, where the dates behind the evidence are read through a map.
TEST(LeakRepositoryLargeEvidenceTest, WritesStoreTheRecordAndFailOnDamagedStoredDates) {
    using LeakWrite = LeakRepository::LeakWrite;
    const std::vector<std::pair<std::string, std::function<void(SQLiteLeakRepository&, const Leak&)>>> ways = {
        {"alone", [](SQLiteLeakRepository& repository, const Leak& leak) { repository.updateLeak(leak); }},
        {"among others",
         [](SQLiteLeakRepository& repository, const Leak& leak) {
             repository.writeLeaks({{LeakWrite::Kind::update, leak}});
         }},
    };
    for (const auto& [way, write] : ways) {
        SCOPED_TRACE(way);
        Account account;
        Leak leak = makeLeak(account.ann, "Ann", GameFormat::cash, "big");
        leak.evidenceSpots = manySpots(5'000);
        account.repository.saveLeak(leak);
        leak.drillsCompleted = 4;
        leak.evidenceSpots = manySpots(4'500);
        write(account.repository, leak);
        const LeakRecord stored = account.database.read([](DatabaseConnection& connection) {
            return fetchRecords<LeakRecord>(connection, "SELECT * FROM leak").at(0);
        });
        EXPECT_EQ(stored, LeakRecord::fromLeak(leak));
        EXPECT_EQ(stored.evidenceSpotsJSON, record_json::encode(leak.evidenceSpots));

        for (const std::string column : {"detectedDate", "lastUpdated", "lastTrainedDate"}) {
            SCOPED_TRACE(column);
            account.database.write([&](DatabaseConnection& connection) {
                connection.execute("UPDATE leak SET detectedDate = ?, lastUpdated = ?, lastTrainedDate = NULL",
                                   {day(2024, 1, 10), day(2024, 3, 1)});
                connection.execute("UPDATE leak SET " + column + " = 'x'");
            });
            try {
                write(account.repository, leak);
                ADD_FAILURE() << "expected the damaged date to fail the write";
            } catch (const DatabaseError& error) {
                EXPECT_EQ(std::string(error.what()),
                          DatabaseError(SQLITE_MISMATCH, "could not read a date from column " + column).what());
            }
        }
    }
}

// A row is left as it is only where it already holds the record byte for byte. Its evidence text
// spans many pages and several of the parts it is compared in; a stored text that differs anywhere
// (its first or last byte, at a page's or a part's edge, one byte longer or shorter), or that is
// stored as a blob, is written over, as is a row whose evidence is equal but another column is
// not. Written or not, the row is then the record, as a connection of its own reads it.
TEST(LeakRepositoryLargeEvidenceTest, AnUnlessStoredWriteLeavesOnlyARowEqualByteForByte) {
    constexpr size_t part = size_t(1) << 20;
    const auto flipped = [](size_t offset) {
        return [offset](std::string text) {
            text.at(offset) = text[offset] == 'x' ? 'y' : 'x';
            return text;
        };
    };
    const auto last = [](const std::string& text) { return text.size() - 1; };
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> stored; // the stored text, from the record's
        bool asBlob = false;
        bool otherColumnChanged = false;
        bool written = true;
    };
    const std::vector<Case> cases{
        {"equal", [](const std::string& text) { return text; }, false, false, false},
        {"first byte", flipped(0)},
        {"last byte of a page", flipped(8191)},
        {"first byte of the next page", flipped(8192)},
        {"last byte of a part", flipped(part - 1)},
        {"first byte of the next part", flipped(part)},
        {"byte after a part's first", flipped(part + 1)},
        {"last byte", [&](const std::string& text) { return flipped(last(text))(text); }},
        {"one byte longer", [](const std::string& text) { return text + " "; }},
        {"one byte shorter", [](const std::string& text) { return text.substr(0, text.size() - 1); }},
        {"the same bytes as a blob", [](const std::string& text) { return text; }, true},
        {"equal evidence, another column changed", [](const std::string& text) { return text; }, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Account account;
        account.plant({manySpots(10)});
        Leak leak = account.repository.fetchAllLeaks(account.scope).at(0);
        leak.evidenceSpots = manySpots(12'000);
        const LeakRecord record = LeakRecord::fromLeak(leak);
        ASSERT_GT(record.evidenceSpotsJSON.size(), 2 * part + 1);
        const std::string stored = test.stored(record.evidenceSpotsJSON);
        account.database.write([&](DatabaseConnection& connection) {
            connection.execute(std::string("UPDATE leak SET drillsCompleted = ?, evidenceSpotsJSON = ") +
                                   (test.asBlob ? "CAST(? AS BLOB)" : "?") + " WHERE id = ?",
                               {leak.drillsCompleted + (test.otherColumnChanged ? 1 : 0), stored, record.id});
        });
        const auto totalChanges = [&] {
            return account.database.write(
                [](DatabaseConnection& connection) { return sqlite3_total_changes64(connection.handle()); });
        };
        const auto before = totalChanges();
        account.repository.updateLeakUnlessStored(leak);
        EXPECT_EQ(totalChanges() - before, test.written ? 1 : 0);

        DatabaseConnection own(account.database.file());
        EXPECT_EQ(own.fetchText("SELECT typeof(evidenceSpotsJSON) FROM leak"), "text");
        EXPECT_EQ(fetchRecords<LeakRecord>(own, "SELECT * FROM leak"), std::vector<LeakRecord>{record});
    }
}

// In a database whose text is stored in another encoding the stored bytes are not the record's, so
// an unless-stored write compares nothing there: the row it leaves holds the record's text all the
// same, whether it held it before or another.
TEST(LeakRepositoryLargeEvidenceTest, AnUnlessStoredWriteInAnotherEncodingLeavesTheRecord) {
    for (const bool sameText : {true, false}) {
        SCOPED_TRACE(sameText ? "the same text" : "another text");
        Account account("UTF-16le");
        account.plant({manySpots(10)});
        Leak leak = account.repository.fetchAllLeaks(account.scope).at(0);
        if (!sameText) leak.evidenceSpots = manySpots(3'000);
        account.repository.updateLeakUnlessStored(leak);
        DatabaseConnection own(account.database.file());
        EXPECT_EQ(fetchRecords<LeakRecord>(own, "SELECT * FROM leak"),
                  std::vector<LeakRecord>{LeakRecord::fromLeak(leak)});
    }
}

} // namespace
} // namespace oxa
