/*
 * Checks how sessions and import file statuses become table rows and come back. fromSession and
 * fromStatus build a record, insertRecord or saveRecord stores it, storedRecords reads the table,
 * and toSession or toImportedFileStatus turns a record back into its domain value. That last step
 * returns an optional: an unknown word in a required column gives nothing, while damaged optional
 * values are dropped and the rest is kept.
 */
#include "infrastructure/database/records/ImportFileRecord.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "infrastructure/database/records/RecordTestSupport.h"
#include "infrastructure/database/records/SessionRecord.h"

#include <gtest/gtest.h>

#include <limits>

namespace oxa {
namespace {

using testing::CapturedDiagnostics;
using testing::TemporaryDatabase;

Date at(int64_t year, int month, int day, int hour, int minute) {
    return dateFromCivil(CivilDateTime{year, month, day, hour, minute, 0, 0});
}

// Stored before any session or file status that carries the id, since those rows are written with
// foreign keys left as the database sets them.
PokerIdentityID insertIdentity(TemporaryDatabase& database, std::string_view site) {
    const auto id = PokerIdentityID::generate();
    database.write([&](DatabaseConnection& connection) {
        connection.execute("INSERT INTO poker_identity (id, siteID, label) VALUES (?, ?, 'Main')", {id.rawValue, site});
    });
    return id;
}

// Each call gives a new id, so two samples can lie in the table together.
Session sampleSession() {
    Session session;
    session.id = Uuid::random();
    session.startDate = at(2024, 3, 5, 14, 0);
    session.endDate = at(2024, 3, 5, 16, 30);
    session.site = "PokerStars";
    session.stakes = "$0.50/$1";
    session.currencyCode = "USD";
    return session;
}

ImportedFileStatus sampleStatus(std::optional<PokerIdentityID> identity, std::string path) {
    ImportedFileStatus status;
    status.pokerIdentityID = identity;
    status.path = std::move(path);
    status.fileSize = 5'000'000'000; // beyond 32 bits
    status.modifiedAt = at(2024, 3, 5, 16, 31);
    status.lastScannedAt = at(2024, 3, 5, 16, 32);
    status.status = ImportedFileStatusType::imported;
    status.handsImported = 120;
    status.duplicatesSkipped = 3;
    return status;
}

// Without ORDER BY the row order is SQLite's choice, so callers with several rows sort or search
// the result.
template <class R>
std::vector<R> storedRecords(TemporaryDatabase& database) {
    return database.read([](DatabaseConnection& connection) {
        return fetchRecords<R>(connection, "SELECT * FROM " + std::string(R::databaseTableName));
    });
}

TEST(SessionRecordTest, SessionsRoundTripThroughTheTable) {
    TemporaryDatabase database;
    const auto identity = insertIdentity(database, "pokerstars");
    Session cash = sampleSession();
    cash.pokerIdentityID = identity;
    // Takes the opposite of the cash session: no identity, no end, no currency, another source and
    // a context, so both the filled and the empty form of these columns are stored.
    Session tournament = sampleSession();
    tournament.source = SessionSource::live;
    tournament.gameFormat = GameFormat::tournament;
    tournament.endDate = std::nullopt;
    tournament.currencyCode = std::nullopt;
    tournament.tournamentContext = TournamentContext{"998877", std::nullopt, std::nullopt, 10, std::nullopt, 1, "USD"};
    database.write([&](DatabaseConnection& connection) {
        insertRecord(connection, SessionRecord::fromSession(cash));
        insertRecord(connection, SessionRecord::fromSession(tournament));
    });

    // The word cash sorts before tournament, so row 0 is the cash session and row 1 the
    // tournament.
    const auto rows = database.read([](DatabaseConnection& connection) {
        return connection.fetchAll("SELECT source, gameFormat, tournamentContextJSON, pokerIdentityID FROM session "
                                   "ORDER BY gameFormat");
    });
    EXPECT_EQ(rows.at(0).columnText("source"), "import");
    EXPECT_TRUE(rows.at(0).columnIsNull("tournamentContextJSON"));
    EXPECT_EQ(rows.at(0).columnText("pokerIdentityID"), identity.rawValue.string());
    EXPECT_EQ(rows.at(1).columnText("source"), "live");
    // Parsed before comparing, so key order and spacing do not matter. Of the context's seven
    // fields the four that are set appear; the empty ones are left out, not written as null.
    EXPECT_EQ(json::parse(rows.at(1).columnText("tournamentContextJSON")),
              json::parse(R"({"tournamentId":"998877","buyIn":10,"fee":1,"currencyCode":"USD"})"));
    EXPECT_TRUE(rows.at(1).columnIsNull("pokerIdentityID"));

    std::vector<Session> back;
    for (const auto& record : storedRecords<SessionRecord>(database)) back.push_back(*record.toSession());
    // Orders by the enum, which has to place cash before tournament to match the expected list.
    std::sort(back.begin(), back.end(), [](const Session& a, const Session& b) { return a.gameFormat < b.gameFormat; });
    EXPECT_EQ(back, (std::vector<Session>{cash, tournament}));
}

// A session cannot be made without these values, so one bad word gives none at all instead of a
// default, and no error is logged.
TEST(SessionRecordTest, RowsWithWordsOutsideTheStoredSetGiveNoSession) {
    const SessionRecord good = SessionRecord::fromSession(sampleSession());
    struct Case {
        const char* name;
        std::function<void(SessionRecord&)> damage;
    };
    // Words are matched exactly: live is stored, Live is unknown. The file status word imported is
    // close to the session source import but is no source.
    const std::vector<Case> cases{
        {"capitalised source", [](SessionRecord& r) { r.source = "Live"; }},
        {"file-status word as source", [](SessionRecord& r) { r.source = "imported"; }},
        {"capitalised game format", [](SessionRecord& r) { r.gameFormat = "Cash"; }},
        {"id that is no UUID", [](SessionRecord& r) { r.id = "s-1"; }},
    };
    CapturedDiagnostics log;
    for (const auto& c : cases) {
        SessionRecord record = good;
        c.damage(record);
        EXPECT_EQ(record.toSession(), std::nullopt) << c.name;
    }
    EXPECT_TRUE(log.errors().empty());
}

// Unlike a bad source or id, an unreadable context or identity costs only that value; the stakes
// still come back.
TEST(SessionRecordTest, DamagedOptionalValuesAreDroppedSilently) {
    TemporaryDatabase database;
    SessionRecord record = SessionRecord::fromSession(sampleSession());
    record.tournamentContextJSON = "tournament 7";
    record.pokerIdentityID = "nobody";
    // Written with foreign keys off, as no identity row has the id nobody.
    database.writeUnchecked([&](DatabaseConnection& connection) { insertRecord(connection, record); });
    CapturedDiagnostics log;
    const auto session = storedRecords<SessionRecord>(database).at(0).toSession();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->tournamentContext, std::nullopt);
    EXPECT_EQ(session->pokerIdentityID, std::nullopt);
    EXPECT_EQ(session->stakes, "$0.50/$1");
    EXPECT_TRUE(log.errors().empty());
}

// JSON has no form for infinity, so the whole context is given up; the column becomes NULL and the
// record is still built.
TEST(SessionRecordTest, UnwritableTournamentContextIsStoredAsNull) {
    Session session = sampleSession();
    session.tournamentContext = TournamentContext{"1", std::nullopt, std::numeric_limits<double>::infinity(), std::nullopt,
                                                  std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(SessionRecord::fromSession(session).tournamentContextJSON, std::nullopt);
}

// The first save inserts, and the second, with the same id, fills in the end time of that row; a
// second row would break the size check.
TEST(SessionRecordTest, SavingUpdatesTheRowWithTheSameId) {
    TemporaryDatabase database;
    Session session = sampleSession();
    session.endDate = std::nullopt;
    database.write([&](DatabaseConnection& connection) { saveRecord(connection, SessionRecord::fromSession(session)); });
    session.endDate = at(2024, 3, 6, 1, 0);
    database.write([&](DatabaseConnection& connection) { saveRecord(connection, SessionRecord::fromSession(session)); });
    const auto records = storedRecords<SessionRecord>(database);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].toSession(), session);
}

// The key is the identity's id, or the word legacy, then a colon and the path. The same file can
// so be tracked once for each identity and once without one.
TEST(ImportFileRecordTest, TrackingKeyNamesTheIdentityOrLegacy) {
    const auto first = PokerIdentityID::generate();
    const auto second = PokerIdentityID::generate();
    const std::string path = "/hands/HH20240305 Alcor.txt";
    EXPECT_EQ(ImportFileRecord::fromStatus(sampleStatus(std::nullopt, path)).trackingKey, "legacy:" + path);
    EXPECT_EQ(ImportFileRecord::fromStatus(sampleStatus(first, path)).trackingKey, first.rawValue.string() + ":" + path);
    EXPECT_NE(ImportFileRecord::fromStatus(sampleStatus(first, path)).trackingKey,
              ImportFileRecord::fromStatus(sampleStatus(second, path)).trackingKey);
}

TEST(ImportFileRecordTest, StatusesRoundTripThroughTheTable) {
    TemporaryDatabase database;
    const auto identity = insertIdentity(database, "pokerstars");
    // Inserted before the statuses, because the imported one refers to its id.
    Session session = sampleSession();
    ImportedFileStatus imported = sampleStatus(identity, "/hands/a.txt");
    imported.sessionId = session.id;
    // Has the same path as the imported status but no identity, so the two tracking keys differ
    // and both rows fit in the table.
    ImportedFileStatus failed = sampleStatus(std::nullopt, "/hands/a.txt");
    failed.status = ImportedFileStatusType::failed;
    failed.errorMessage = "The selected file is empty.";
    failed.source = SessionSource::live;
    ImportedFileStatus unchanged = sampleStatus(identity, "/hands/b.txt");
    unchanged.status = ImportedFileStatusType::unchanged;
    database.write([&](DatabaseConnection& connection) {
        insertRecord(connection, SessionRecord::fromSession(session));
        for (const auto* status : {&imported, &failed, &unchanged})
            insertRecord(connection, ImportFileRecord::fromStatus(*status));
    });

    const auto words = database.read([](DatabaseConnection& connection) {
        return connection.fetchColumn("SELECT status || '/' || source FROM import_file ORDER BY handsImported, path, status");
    });
    std::vector<std::string> texts;
    for (const auto& value : words) texts.push_back(*value.text());
    // Sorted here, so the comparison does not depend on the order of the rows.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"failed/live", "imported/import", "unchanged/import"}));

    std::vector<ImportedFileStatus> back;
    for (const auto& record : storedRecords<ImportFileRecord>(database)) back.push_back(*record.toImportedFileStatus());
    // Together with the three searches below this shows that nothing is lost or added.
    EXPECT_EQ(back.size(), 3u);
    for (const auto* expected : {&imported, &failed, &unchanged})
        EXPECT_NE(std::find(back.begin(), back.end(), *expected), back.end()) << expected->path;
}

TEST(ImportFileRecordTest, RowsWithUnknownStatusOrSourceGiveNoStatus) {
    const ImportFileRecord good = ImportFileRecord::fromStatus(sampleStatus(std::nullopt, "/a.txt"));
    // A word has to match in case and belong to this column: import is a valid source but no
    // status.
    for (const char* word : {"Imported", "skipped", "", "import"}) {
        ImportFileRecord record = good;
        record.status = word;
        EXPECT_EQ(record.toImportedFileStatus(), std::nullopt) << word;
    }
    // The reverse mix-up: imported is a status, not a source.
    for (const char* word : {"imported", "Live", ""}) {
        ImportFileRecord record = good;
        record.source = word;
        EXPECT_EQ(record.toImportedFileStatus(), std::nullopt) << word;
    }
}

// The ids are optional links, so text that is no UUID leaves them empty while the counts survive.
TEST(ImportFileRecordTest, BadIdentifierTextOnlyDropsThatValue) {
    ImportFileRecord record = ImportFileRecord::fromStatus(sampleStatus(std::nullopt, "/a.txt"));
    record.pokerIdentityID = "x";
    record.sessionId = "y";
    const auto status = record.toImportedFileStatus();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->pokerIdentityID, std::nullopt);
    EXPECT_EQ(status->sessionId, std::nullopt);
    EXPECT_EQ(status->handsImported, 120);
}

} // namespace
} // namespace oxa
