#include "infrastructure/repositories/SQLiteLeakRepository.h"

#include "LeakTestFixtures.h"
#include "domain/identity/PokerIdentityScopeError.h"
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

    PlantedDatabase database;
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
        {"one byte longer", [](const std::string& text) { return text + "x"; }},
        // The spaces the repository stores after a text hold no spots.
        {"equal, followed by spaces", [](const std::string& text) { return text + "    "; }, false, false, false},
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

// The leak rows as a connection of its own reads them: every column, with its storage class, in
// the order of the row ids.
std::vector<DatabaseRow> storedRows(const std::filesystem::path& file) {
    DatabaseConnection connection(file, {DatabaseAccess::readOnly});
    return connection.fetchAll("SELECT rowid, * FROM leak ORDER BY rowid");
}

std::vector<LeakRecord> recordsOf(std::vector<Leak> leaks) {
    std::sort(leaks.begin(), leaks.end(), [](const Leak& a, const Leak& b) { return a.leakId < b.leakId; });
    std::vector<LeakRecord> records;
    for (const Leak& leak : leaks) records.push_back(LeakRecord::fromLeak(leak));
    return records;
}

std::vector<LeakRecord> storedRecords(const std::filesystem::path& file) {
    DatabaseConnection connection(file, {DatabaseAccess::readOnly});
    return fetchRecords<LeakRecord>(connection, "SELECT * FROM leak ORDER BY leakId");
}

// Updates written together leave the very rows that updates written one by one leave, whatever
// order the writes come in and whatever the sizes of the texts before and after each one.
// The evidence text is stored with room around it. Spots appended within the room, with columns
// before and behind the text taking other sizes, rewrite only the pages they change, whichever
// write makes them; spots beyond the room, or far fewer spots, write the row anew, with room again. Every row reads back
// as the leak written, through the repository and as a whole record.
TEST(LeakRepositoryLargeEvidenceTest, SpotsAppendedWithinTheRoomWriteOnlyThePagesTheyChange) {
    using Kind = LeakRepository::LeakWrite::Kind;
    Account account;
    account.plant({manySpots(10)});
    Leak leak = account.repository.fetchAllLeaks(account.scope).at(0);
    leak.evidenceSpots = manySpots(2'000);
    account.repository.writeLeaks({{Kind::update, leak}});
    const auto appended = [](const LeakEvidenceSet& spots, size_t count) {
        std::vector<LeakEvidenceSpot> all = spots.storage();
        for (const LeakEvidenceSpot& spot : manySpots(count, "Later villain")) all.push_back(spot);
        return LeakEvidenceSet(std::move(all));
    };
    struct Step {
        const char* what;
        std::function<void(Leak&)> change;
        std::function<void(SQLiteLeakRepository&, const Leak&)> write;
        bool inPlace;
    };
    const auto together = [](Kind kind) {
        return [kind](SQLiteLeakRepository& repository, const Leak& written) { repository.writeLeaks({{kind, written}}); };
    };
    const auto modified = [&account](SQLiteLeakRepository& repository, const Leak& written) {
        repository.modifyLeak(written.leakId, account.scope, [&written](Leak& stored) { stored = written; });
    };
    const auto alone = [](SQLiteLeakRepository& repository, const Leak& written) { repository.updateLeak(written); };
    const std::vector<Step> steps{
        {"a few spots more, a larger sample, columns behind the text longer",
         [&](Leak& changed) {
             changed.evidenceSpots = appended(changed.evidenceSpots, 5);
             changed.sampleSize += 5;
             changed.frequency = 12.0;
             changed.drillsCompleted = 1'000;
             changed.trainingAccuracy = 0.75;
         },
         together(Kind::update), true},
        {"a sample that takes more bytes, a status of another length",
         [&](Leak& changed) {
             changed.evidenceSpots = appended(changed.evidenceSpots, 1);
             changed.sampleSize += 100'000;
             changed.status = LeakLifecycle::recurring;
         },
         together(Kind::update), true},
        {"a few more, unless stored", [&](Leak& changed) { changed.evidenceSpots = appended(changed.evidenceSpots, 3); },
         together(Kind::updateUnlessStored), true},
        {"a drill's count, modified", [](Leak& changed) { changed.drillsCompleted += 1; }, modified, true},
        {"a few more, alone", [&](Leak& changed) { changed.evidenceSpots = appended(changed.evidenceSpots, 2); }, alone,
         true},
        {"more spots than the room holds",
         [&](Leak& changed) { changed.evidenceSpots = appended(changed.evidenceSpots, 1'000); },
         together(Kind::update), false},
        {"a few again", [&](Leak& changed) { changed.evidenceSpots = appended(changed.evidenceSpots, 4); },
         together(Kind::update), true},
        {"far fewer spots", [](Leak& changed) { changed.evidenceSpots = manySpots(100); }, together(Kind::update), false},
    };
    // The pages a write adds to the log, counted on a connection of the test's own.
    DatabaseConnection own(account.database.file());
    const auto logFrames = [&own](const char* checkpoint) {
        return own.fetchAll(std::string("PRAGMA wal_checkpoint(") + checkpoint + ")").at(0).columnInt64(1);
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(leak);
        const size_t pages = LeakRecord::fromLeak(leak).evidenceSpotsJSON.size() / 8192;
        logFrames("TRUNCATE");
        step.write(account.repository, leak);
        const int64_t frames = logFrames("PASSIVE");
        if (step.inPlace) EXPECT_LE(frames, 10);
        else EXPECT_GT(frames, static_cast<int64_t>(pages));

        EXPECT_TRUE(account.repository.fetchAllLeaks(account.scope) == std::vector<Leak>{leak});
        EXPECT_TRUE(SQLiteLeakRepository(account.database.handle()).fetchAllLeaks(account.scope) == std::vector<Leak>{leak});
        EXPECT_EQ(account.database.read([](DatabaseConnection& connection) {
                      return fetchRecords<LeakRecord>(connection, "SELECT * FROM leak");
                  }),
                  std::vector<LeakRecord>{LeakRecord::fromLeak(leak)});
    }
}

TEST(LeakRepositoryLargeEvidenceTest, UpdatesWrittenTogetherAreTheRowsWrittenOneByOne) {
    using Kind = LeakRepository::LeakWrite::Kind;
    // Spots of each row's evidence before and after, in the order the rows are stored.
    const std::vector<std::pair<size_t, size_t>> spots = {{10, 6'000}, {3'000, 1},   {40, 9'000},
                                                          {5'000, 4'500}, {1, 300}, {200, 200}};
    const std::vector<std::vector<size_t>> orders = {{0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, {2, 0, 5, 3, 1, 4}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        Account together;
        Account oneByOne;
        // The same identity in both, so that the same leaks go into both.
        oneByOne.database.write([&](DatabaseConnection& connection) {
            connection.execute("UPDATE poker_identity SET id = ? WHERE id = ?",
                               {together.ann.rawValue, oneByOne.ann.rawValue});
        });
        std::vector<Leak> stored;
        for (size_t index = 0; index < spots.size(); ++index) {
            Leak leak = makeLeak(together.ann, "Ann", GameFormat::cash, "leak." + std::to_string(index));
            leak.evidenceSpots = manySpots(spots[index].first);
            insertLeakRow(together.database, leak);
            insertLeakRow(oneByOne.database, leak);
            stored.push_back(leak);
        }
        std::vector<LeakRepository::LeakWrite> writes;
        for (const size_t index : order) {
            Leak changed = stored[index];
            changed.evidenceSpots = manySpots(spots[index].second, "Villain " + std::to_string(index));
            changed.sampleSize += 7;
            changed.frequency += 0.25;
            if (index % 2 == 0) changed.lastTrainedDate = day(2024, 3, 2);
            writes.push_back({Kind::update, changed});
        }
        together.repository.writeLeaks(writes);
        for (const auto& write : writes) oneByOne.repository.updateLeak(write.leak);

        EXPECT_EQ(storedRows(together.database.file()), storedRows(oneByOne.database.file()));
        std::vector<Leak> written;
        for (const auto& write : writes) written.push_back(write.leak);
        EXPECT_EQ(storedRecords(together.database.file()), recordsOf(written));
    }
}

// A failing write among updates made together reaches the caller as it is; the writes before it,
// in the order given (not that of the rows), stay, the others are not made, and the repository
// writes on afterwards.
TEST(LeakRepositoryLargeEvidenceTest, AFailureAmongUpdatesKeepsTheWritesBeforeItOnly) {
    using Kind = LeakRepository::LeakWrite::Kind;
    struct Case {
        const char* name;
        // Makes the third write fail: changes the leak written, or the database.
        std::function<void(Account&, Leak&)> fail;
        std::function<void(const std::exception_ptr&)> check;
    };
    const auto throws = [](auto expected) {
        return [](const std::exception_ptr& error) {
            ASSERT_TRUE(error);
            EXPECT_THROW(std::rethrow_exception(error), decltype(expected));
        };
    };
    const std::vector<Case> cases{
        {"an owner check", [](Account&, Leak& leak) { leak.gameFormat = GameFormat::tournament; },
         throws(PokerIdentityScopeError(PokerIdentityScopeError::Kind::ownershipConflict))},
        {"a row that is not stored", [](Account&, Leak& leak) { leak.id = Uuid::random(); },
         throws(RecordNotFoundError("leak", ""))},
        {"evidence that cannot be stored", [](Account&, Leak& leak) { leak.evidenceSpots = manySpots(3'000, "\xff"); },
         throws(LeakRecordError::failedToEncodeEvidenceSpots("", ""))},
        {"a statement that fails",
         [](Account& account, Leak& leak) {
             account.database.write([&](DatabaseConnection& connection) {
                 connection.execute("CREATE TRIGGER refused BEFORE UPDATE ON leak WHEN old.leakId = '" + leak.leakId +
                                    "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
             });
         },
         [](const std::exception_ptr& error) {
             ASSERT_TRUE(error);
             try {
                 std::rethrow_exception(error);
             } catch (const DatabaseError& failure) {
                 EXPECT_EQ(failure.resultCode(), SQLITE_CONSTRAINT);
                 EXPECT_NE(std::string(failure.what()).find("refused"), std::string::npos);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Account account;
        account.plant({manySpots(10), manySpots(4'000), manySpots(10), manySpots(2'000)});
        std::vector<Leak> stored = account.repository.fetchAllLeaks(account.scope);
        std::sort(stored.begin(), stored.end(), [](const Leak& a, const Leak& b) { return a.leakId < b.leakId; });
        // Written in another order than the rows': the last row first, the third row third.
        const std::vector<size_t> order = {3, 0, 2, 1};
        std::vector<LeakRepository::LeakWrite> writes;
        for (const size_t index : order) {
            Leak changed = stored[index];
            changed.evidenceSpots = manySpots(5'000 - 1'000 * index);
            changed.sampleSize += 3;
            writes.push_back({Kind::update, changed});
        }
        Leak failing = writes[2].leak;
        c.fail(account, failing);
        std::vector<LeakRepository::LeakWrite> attempted = writes;
        attempted[2].leak = failing;
        std::exception_ptr error;
        try {
            account.repository.writeLeaks(attempted);
        } catch (...) {
            error = std::current_exception();
        }
        c.check(error);
        EXPECT_EQ(storedRecords(account.database.file()),
                  recordsOf({writes[0].leak, writes[1].leak, stored[2], stored[1]}));

        account.database.write([](DatabaseConnection& connection) { connection.execute("DROP TRIGGER IF EXISTS refused"); });
        account.repository.writeLeaks(writes);
        std::vector<Leak> written;
        for (const auto& write : writes) written.push_back(write.leak);
        EXPECT_EQ(storedRecords(account.database.file()), recordsOf(written));
    }
}

// A full disk during the writes fails them with SQLite's error and changes no row; once there is
// room again, the same writes are made.
TEST(LeakRepositoryLargeEvidenceTest, AFullDiskFailsTheWritesAndChangesNoRow) {
    using Kind = LeakRepository::LeakWrite::Kind;
    Account account;
    account.plant({manySpots(10), manySpots(10), manySpots(10), manySpots(10)});
    std::vector<Leak> stored = account.repository.fetchAllLeaks(account.scope);
    std::sort(stored.begin(), stored.end(), [](const Leak& a, const Leak& b) { return a.leakId < b.leakId; });
    std::vector<LeakRepository::LeakWrite> writes;
    for (const size_t index : {3, 0, 2, 1}) {
        Leak changed = stored[index];
        // The first write alone needs more pages than the file may grow by.
        changed.evidenceSpots = manySpots(index == 3 ? 9'000 : 20);
        changed.sampleSize += 3;
        writes.push_back({Kind::update, changed});
    }
    const auto limitPages = [&](const std::string& limit) {
        account.database.write([&](DatabaseConnection& connection) {
            connection.fetchInt64("PRAGMA max_page_count = " + limit);
        });
    };
    limitPages(std::to_string(account.database.read([](DatabaseConnection& connection) {
        return *connection.fetchInt64("PRAGMA page_count");
    }) + 8));
    try {
        account.repository.writeLeaks(writes);
        ADD_FAILURE() << "expected the writes to fail";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.resultCode(), SQLITE_FULL);
    }
    EXPECT_EQ(storedRecords(account.database.file()), recordsOf(stored));

    limitPages("1073741823");
    account.repository.writeLeaks(writes);
    std::vector<Leak> written;
    for (const auto& write : writes) written.push_back(write.leak);
    EXPECT_EQ(storedRecords(account.database.file()), recordsOf(written));
}

} // namespace
} // namespace oxa
