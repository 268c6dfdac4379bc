/*
 * Stores player records in a temporary SQLite database and reads them back, with and without
 * notes, and tries a second row for a name and site already taken. samplePlayer builds the record,
 * insertRecord writes it inside database.write, and storedPlayers reads the whole table back for
 * comparison. Each test opens its own database, so the table holds just what that test wrote.
 */
#include "infrastructure/database/records/PlayerRecord.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "infrastructure/database/records/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::TemporaryDatabase;

// Every call draws a new id, so two samples clash by name and site, not by id.
PlayerRecord samplePlayer(std::optional<std::string> notes) {
    const Date seen = dateFromCivil(CivilDateTime{2024, 3, 5, 14, 0, 0, 0});
    return PlayerRecord{Uuid::random().string(), "Bob", "PokerStars", seen, seen.addingSeconds(3600), 12,
                        std::move(notes)};
}

std::vector<PlayerRecord> storedPlayers(TemporaryDatabase& database) {
    return database.read(
        [](DatabaseConnection& connection) { return fetchRecords<PlayerRecord>(connection, "SELECT * FROM player"); });
}

TEST(PlayerRecordTest, RoundTripsWithAndWithoutNotes) {
    for (const auto& notes : {std::optional<std::string>(), std::optional<std::string>("calls too wide")}) {
        TemporaryDatabase database;
        const PlayerRecord player = samplePlayer(notes);
        database.write([&](DatabaseConnection& connection) { insertRecord(connection, player); });
        EXPECT_EQ(storedPlayers(database), std::vector<PlayerRecord>{player});
        // The column is read directly as well, since equal records alone would not show that
        // missing notes are stored as SQL NULL.
        const bool isNull = database.read([](DatabaseConnection& connection) {
            return connection.fetchOne("SELECT notes FROM player")->columnIsNull("notes");
        });
        EXPECT_EQ(isNull, !notes.has_value());
    }
}

TEST(PlayerRecordTest, SecondRowForTheSameNameAndSiteFailsUnlessIgnored) {
    TemporaryDatabase database;
    const PlayerRecord first = samplePlayer(std::nullopt);
    PlayerRecord second = samplePlayer("other");
    second.handsPlayed = 99;
    database.write([&](DatabaseConnection& connection) { insertRecord(connection, first); });

    try {
        database.write([&](DatabaseConnection& connection) { insertRecord(connection, second); });
        FAIL() << "expected a unique-key failure";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.extendedResultCode(), 2067); // SQLITE_CONSTRAINT_UNIQUE
    }
    database.write([&](DatabaseConnection& connection) {
        insertRecord(connection, second, RecordConflictResolution::ignore);
    });
    // The ignored row leaves the first one untouched: handsPlayed is still 12, not 99.
    EXPECT_EQ(storedPlayers(database), std::vector<PlayerRecord>{first});
}

} // namespace
} // namespace oxa
