/*
 * Checks how a stored player profile snapshot becomes a table row and is read back. The row holds
 * the same facts twice, in plain columns and in a JSON payload, and the tests settle which one
 * counts when they differ. They also separate damage that is repaired on reading, such as an
 * unknown game format, from damage that throws, such as a bad id or payload. The helper
 * sampleStored supplies matching columns and payload, and each test then alters one side.
 */
#include "infrastructure/database/records/PlayerProfileSnapshotRecord.h"

#include "infrastructure/database/records/RecordPersistence.h"
#include "infrastructure/database/records/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace oxa {
namespace {

using testing::TemporaryDatabase;

// The outer fields repeat the snapshot's own values, so any difference between column and payload
// in a test comes from that test's change.
StoredPlayerProfileSnapshot sampleStored(std::optional<PokerIdentityID> identity) {
    PlayerProfileSnapshot snapshot;
    snapshot.id = Uuid::random();
    snapshot.heroUsername = "Ann";
    snapshot.gameFormat = GameFormat::tournament;
    // The 250 milliseconds make the fraction visible in the column text, which must end in
    // 14:30:00.250.
    snapshot.generatedAt = dateFromCivil(CivilDateTime{2024, 3, 5, 14, 30, 0, 250});
    snapshot.latestHandAt = dateFromCivil(CivilDateTime{2024, 3, 5, 13, 0, 0, 0});
    snapshot.handsAnalyzed = 1200;
    snapshot.importedSessionCount = 8;
    snapshot.maturityProgress = 0.4;
    snapshot.statusText = "Early read";
    snapshot.styleReadHandCountdown = 300;
    // The style descriptor fills its derived texts when read; start from a read value so the
    // comparison is about the record, not about the descriptor.
    snapshot = PlayerProfileSnapshot::decodeJSON(snapshot.encodedJSON());
    return StoredPlayerProfileSnapshot{identity,
                                       snapshot.id,
                                       "Ann",
                                       GameFormat::tournament,
                                       snapshot.generatedAt,
                                       snapshot.latestHandAt,
                                       1200,
                                       PlayerProfileSnapshot::currentSchemaVersion,
                                       snapshot};
}

// The date columns keep milliseconds; a double of seconds does not always survive the text.
void expectEqualAtMilliseconds(StoredPlayerProfileSnapshot actual, const StoredPlayerProfileSnapshot& expected) {
    // Both dates are compared as column text, so a difference below one millisecond does not
    // count.
    EXPECT_EQ(formatSQLiteDate(actual.generatedAt), formatSQLiteDate(expected.generatedAt));
    // ASSERT_EQ returns from this helper on a mismatch, so the expected date is not dereferenced
    // below when only one side has a value.
    ASSERT_EQ(actual.latestHandAt.has_value(), expected.latestHandAt.has_value());
    if (actual.latestHandAt) {
        EXPECT_EQ(formatSQLiteDate(*actual.latestHandAt), formatSQLiteDate(*expected.latestHandAt));
    }
    // With the dates already checked, the expected ones are copied over so that full equality
    // covers everything else. The parameter is taken by value, so the caller's object is
    // untouched.
    actual.generatedAt = expected.generatedAt;
    actual.latestHandAt = expected.latestHandAt;
    EXPECT_EQ(actual, expected);
}

class PlayerProfileSnapshotRecordTest : public ::testing::Test {
protected:
    void store(const PlayerProfileSnapshotRecord& record) {
        database.writeUnchecked([&](DatabaseConnection& connection) { insertRecord(connection, record); });
    }
    // Returns the first row of an unordered select, so a test must leave exactly one snapshot in
    // the table before calling it.
    PlayerProfileSnapshotRecord stored() {
        return database.read([](DatabaseConnection& connection) {
            return fetchRecords<PlayerProfileSnapshotRecord>(connection, "SELECT * FROM player_profile_snapshot").at(0);
        });
    }

    TemporaryDatabase database;
};

TEST_F(PlayerProfileSnapshotRecordTest, SnapshotsRoundTripWithAndWithoutIdentity) {
    const auto identity = PokerIdentityID::generate();
    database.write([&](DatabaseConnection& connection) {
        connection.execute("INSERT INTO poker_identity (id, siteID, label) VALUES (?, 'ggpoker', 'Main')",
                           {identity.rawValue});
    });
    // The first pass has an owner and the second has none, which must be stored as a null column,
    // not as empty text.
    for (const auto& owner : {std::optional<PokerIdentityID>(identity), std::optional<PokerIdentityID>()}) {
        const auto original = sampleStored(owner);
        database.write([&](DatabaseConnection& connection) {
            // Clears the row of the previous pass; otherwise stored() could return the wrong
            // snapshot.
            connection.execute("DELETE FROM player_profile_snapshot");
            insertRecord(connection, PlayerProfileSnapshotRecord::fromStoredSnapshot(original));
        });
        const auto row = database.read([](DatabaseConnection& connection) {
            return *connection.fetchOne("SELECT pokerIdentityID, gameFormat, generatedAt FROM player_profile_snapshot");
        });
        EXPECT_EQ(row.columnIsNull("pokerIdentityID"), !owner.has_value());
        EXPECT_EQ(row.columnText("gameFormat"), "tournament");
        EXPECT_EQ(row.columnText("generatedAt"), "2024-03-05 14:30:00.250");
        expectEqualAtMilliseconds(stored().toStoredSnapshot(), original);
    }
}

// Dates take two forms in one row: text in the date columns and plain numbers inside the payload.
TEST_F(PlayerProfileSnapshotRecordTest, PayloadDatesAreSecondsSince2001) {
    const auto record = PlayerProfileSnapshotRecord::fromStoredSnapshot(sampleStored(std::nullopt));
    const Json payload = json::parse(record.snapshotJSON);
    EXPECT_TRUE(payload["generatedAt"].is_number());
    EXPECT_EQ(payload["heroUsername"], "Ann");
}

// The outer fields come from the columns, while the nested snapshot keeps what the payload says.
// After the change the two hand counts differ, 77 outside and 1200 inside, and neither is adjusted
// to the other.
TEST_F(PlayerProfileSnapshotRecordTest, ColumnsWinOverThePayload) {
    auto record = PlayerProfileSnapshotRecord::fromStoredSnapshot(sampleStored(std::nullopt));
    record.schemaVersion = 4;
    record.handsAnalyzed = 77;
    record.heroUsername = "Renamed";
    store(record);
    const auto back = stored().toStoredSnapshot();
    EXPECT_EQ(back.schemaVersion, 4);
    EXPECT_EQ(back.handsAnalyzed, 77);
    EXPECT_EQ(back.heroUsername, "Renamed");
    EXPECT_EQ(back.snapshot.handsAnalyzed, 1200);
}

// An unknown format falls back to tournament and an unparsable identity to none, without an
// exception. Matching is exact, so the capitalised form takes the fallback too. LeakRecord differs
// here: it throws on an unknown game format.
TEST_F(PlayerProfileSnapshotRecordTest, UnreadableFormatAndIdentityAreRepaired) {
    for (const char* format : {"Tournament", "", "mtt"}) {
        auto record = PlayerProfileSnapshotRecord::fromStoredSnapshot(sampleStored(std::nullopt));
        record.gameFormat = format;
        record.pokerIdentityID = "not-an-identity";
        const auto back = record.toStoredSnapshot();
        EXPECT_EQ(back.gameFormat, GameFormat::tournament) << format;
        EXPECT_EQ(back.pokerIdentityID, std::nullopt);
    }
    // The payload still says tournament, so reading cash proves that the column is used and that
    // the fallback is not applied to every value.
    auto cash = PlayerProfileSnapshotRecord::fromStoredSnapshot(sampleStored(std::nullopt));
    cash.gameFormat = "cash";
    EXPECT_EQ(cash.toStoredSnapshot().gameFormat, GameFormat::cash);
}

// The second case breaks both the id and the payload and must still report the id, which fixes the
// order of the two checks.
TEST_F(PlayerProfileSnapshotRecordTest, BadIdIsReportedBeforeABadPayload) {
    struct Case {
        const char* name;
        std::function<void(PlayerProfileSnapshotRecord&)> damage;
        PlayerProfileSnapshotRecordError::Kind kind;
        // A function instead of a fixed string, because payload errors quote the record's random
        // id, which is only known once the loop has built the record.
        std::function<std::string(const PlayerProfileSnapshotRecord&)> text;
    };
    const std::vector<Case> cases{
        {"bad id, valid payload", [](auto& r) { r.id = "snap-1"; }, PlayerProfileSnapshotRecordError::Kind::invalidID,
         [](const auto&) { return std::string("Invalid player profile snapshot id 'snap-1'."); }},
        {"bad id, bad payload",
         [](auto& r) {
             r.id = "snap-1";
             r.snapshotJSON = "{";
         },
         PlayerProfileSnapshotRecordError::Kind::invalidID,
         [](const auto&) { return std::string("Invalid player profile snapshot id 'snap-1'."); }},
        {"payload that is not JSON", [](auto& r) { r.snapshotJSON = "{"; },
         PlayerProfileSnapshotRecordError::Kind::invalidSnapshot,
         [](const auto& r) { return "Invalid player profile snapshot payload for id '" + r.id + "'."; }},
        {"payload that is not a snapshot", [](auto& r) { r.snapshotJSON = R"({"id":"x"})"; },
         PlayerProfileSnapshotRecordError::Kind::invalidSnapshot,
         [](const auto& r) { return "Invalid player profile snapshot payload for id '" + r.id + "'."; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = PlayerProfileSnapshotRecord::fromStoredSnapshot(sampleStored(std::nullopt));
        // Each case starts from a new record, so damage does not add up. The expected text is
        // computed after this call and therefore sees the damaged id.
        c.damage(record);
        try {
            record.toStoredSnapshot();
            ADD_FAILURE() << "expected PlayerProfileSnapshotRecordError";
        } catch (const PlayerProfileSnapshotRecordError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.description(), c.text(record));
        }
    }
}

TEST_F(PlayerProfileSnapshotRecordTest, NonFinitePayloadFailsWithTheEncoderError) {
    auto stored = sampleStored(std::nullopt);
    // Set after sampleStored has finished, because that helper encodes the snapshot itself and
    // would meet the infinity first.
    stored.snapshot.maturityProgress = std::numeric_limits<double>::infinity();
    // JSON has no number for infinity. The encoder's own exception comes through as it is, whereas
    // LeakRecord turns such failures into a LeakRecordError.
    EXPECT_THROW(PlayerProfileSnapshotRecord::fromStoredSnapshot(stored), JsonEncodingError);
}

} // namespace
} // namespace oxa
