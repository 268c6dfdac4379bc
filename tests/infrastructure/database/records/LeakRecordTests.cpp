/*
 * Checks the path of a Leak into a LeakRecord, through the leak table and back, and the exact
 * error kind and text when a value cannot be read or written. Free helpers build one valid leak,
 * and the tests then change either the leak before fromLeak or the record after it. Storing and
 * fetching accept broken column values; the rules are applied in toLeak, so that is where damaged
 * rows fail. Values that cannot be encoded fail earlier, in fromLeak, before a row exists.
 */
#include "infrastructure/database/records/LeakRecord.h"

#include "infrastructure/database/records/RecordPersistence.h"
#include "infrastructure/database/records/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace oxa {
namespace {

using testing::TemporaryDatabase;

// The time is fixed at noon with no milliseconds, so at(2024, 1, 10) becomes the column text
// 2024-01-10 12:00:00.000 and whole-second dates can be compared exactly after a round trip.
Date at(int64_t year, int month, int day) { return dateFromCivil(CivilDateTime{year, month, day, 12, 0, 0, 0}); }

// Each call draws new random ids, so two spots are never interchangeable and a swapped or repeated
// spot breaks equality. The villain pressure must stay filled in, because the UTF-8 case below
// writes through it without a check.
LeakEvidenceSpot spot() {
    return LeakEvidenceSpot{Uuid::random(),
                            Uuid::random(),
                            Street::preflop,
                            DecisionOpportunityKind::facingOpen,
                            ActionType::call,
                            Position::bb,
                            {Card{Rank::nine, Suit::hearts}, Card{Rank::eight, Suit::hearts}},
                            {},
                            3.5,
                            LeakVillainPressure{Uuid::random(), "Bob", ActionType::raise, 2.5, 1.5}};
}

// One measurement carries its last value and the other leaves it empty, so the round trip covers
// both a present and an absent optional inside the history JSON.
LeakRetestRecord retest() {
    return LeakRetestRecord{at(2024, 2, 1), at(2024, 2, 20), LeakRetestOutcome::improved, LeakSampleKind::opportunities,
                            LeakMeasurement{42, 120, 50}, LeakMeasurement{30, 220, std::nullopt}};
}

// Builds one episode holding one check. Tests index episodes[0] and checks[0] directly, so neither
// list may become empty.
LeakProgress progress() {
    LeakProgressCheck check;
    check.checkedAt = at(2024, 3, 1);
    check.verdict = LeakProgressVerdict::improving;
    check.measurement = LeakProgressMeasurement{31, 80, 25};
    check.targetBounds = LeakTargetBounds{10, 25};
    // The three probabilities add up to one: 0.7 + 0.1 + 0.2.
    check.towardProbability = 0.7;
    check.awayProbability = 0.1;
    check.insideProbability = 0.2;
    check.remainingSample = 40;
    return LeakProgress{{LeakProgressEpisode{at(2024, 2, 20), LeakProgressMeasurement{42, 120, 50}, std::nullopt,
                                             std::nullopt, {check}, std::nullopt}}};
}

// Without an identity the leak can be stored on its own; the test that passes one first inserts
// the matching poker_identity row. The two spots and the single retest are relied on by tests that
// use index 1 of the spots, index 0 of the history, and an expected spot count of 2.
Leak sampleLeak(std::optional<PokerIdentityID> identity = std::nullopt) {
    Leak leak(Uuid::random(), identity, "Ann", GameFormat::cash, "preflop.flat_call_gap", LeakLifecycle::recurring,
              LeakFixState::awaitingRetest, at(2024, 1, 10), at(2024, 3, 1), 0.85, LeakSeverity::high, 4.25, 38.5,
              LeakTargetBounds{10, 25}, 240, LeakSampleKind::opportunities, 92, LeakEvidenceSet({spot(), spot()}), 2,
              0.75, at(2024, 2, 1), 38.5, 240, 92, 150, {retest()});
    // These two members are set after construction because the constructor call above does not
    // take them.
    leak.analysisVersion = 3;
    leak.progress = progress();
    return leak;
}

class LeakRecordTest : public ::testing::Test {
protected:
    // Takes records whose columns may hold values that no valid leak produces, such as an identity
    // text with no poker_identity row, hence writeUnchecked instead of write.
    void store(const LeakRecord& record) {
        database.writeUnchecked([&](DatabaseConnection& connection) { insertRecord(connection, record); });
    }
    // The select has no filter or order, so the result is only well defined while the table holds
    // a single leak.
    LeakRecord stored() {
        return database.read([](DatabaseConnection& connection) {
            return fetchRecords<LeakRecord>(connection, "SELECT * FROM leak").at(0);
        });
    }

    // GoogleTest creates a new fixture object for each test, so rows stored by one test are not
    // seen by the next.
    TemporaryDatabase database;
};

TEST_F(LeakRecordTest, LeakRoundTripsThroughTheTable) {
    const auto identity = PokerIdentityID::generate();
    // The owner row goes in before the leak that refers to it by id.
    database.write([&](DatabaseConnection& connection) {
        connection.execute("INSERT INTO poker_identity (id, siteID, label) VALUES (?, 'pokerstars', 'Main')",
                           {identity.rawValue});
    });
    const Leak leak = sampleLeak(identity);
    database.write([&](DatabaseConnection& connection) { insertRecord(connection, LeakRecord::fromLeak(leak)); });

    const LeakRecord record = stored();
    // Comparing records exercises the table alone, while comparing leaks adds the decoding in
    // toLeak. If only the second check fails, the columns survived and the decoding is at fault.
    EXPECT_EQ(record, LeakRecord::fromLeak(leak));
    EXPECT_EQ(record.toLeak(), leak);

    // Reading the raw columns bypasses LeakRecord. A changed spelling used by both the writer and
    // the reader would still pass the round trip, but would fail here.
    const auto row = database.read([](DatabaseConnection& connection) {
        return *connection.fetchOne("SELECT status, fixState, severity, sampleKind, detectedDate, pokerIdentityID, "
                                    "retestHistoryJSON, progressJSON, retired FROM leak");
    });
    EXPECT_EQ(row.columnText("status"), "recurring");
    EXPECT_EQ(row.columnText("fixState"), "awaiting_retest");
    EXPECT_EQ(row.columnText("severity"), "high");
    EXPECT_EQ(row.columnText("sampleKind"), "opportunities");
    EXPECT_EQ(row.columnText("detectedDate"), "2024-01-10 12:00:00.000");
    EXPECT_EQ(row.columnText("pokerIdentityID"), identity.rawValue.string());
    EXPECT_EQ(row.columnInt64("retired"), 0);
    // Dates inside the JSON columns are seconds since 2001-01-01, not the column's text form.
    const Json history = json::parse(row.columnText("retestHistoryJSON"));
    EXPECT_EQ(history[0]["completedAt"], at(2024, 2, 20).secondsSinceReferenceDate);
    EXPECT_EQ(history[0]["outcome"], "improved");
    EXPECT_TRUE(json::parse(row.columnText("progressJSON"))["episodes"][0]["baselineDate"].is_number());
}

// Absence is stored in three ways: an empty history as an empty array, missing progress as a null
// column, and a missing analysis version as 0.
TEST_F(LeakRecordTest, DefaultsOfAnEmptyHistoryNoProgressAndNoAnalysisVersion) {
    Leak leak = sampleLeak();
    leak.retestHistory.clear();
    leak.progress = std::nullopt;
    leak.analysisVersion = std::nullopt;
    const LeakRecord record = LeakRecord::fromLeak(leak);
    EXPECT_EQ(record.retestHistoryJSON, "[]");
    EXPECT_EQ(record.progressJSON, std::nullopt);
    EXPECT_EQ(record.analysisVersion, 0);
    store(record);

    const Leak back = stored().toLeak();
    EXPECT_TRUE(back.retestHistory.empty());
    EXPECT_EQ(back.progress, std::nullopt);
    // The version does not return to its original state: nullopt was written as 0, and 0 is read
    // as a present value.
    EXPECT_EQ(back.analysisVersion, std::optional<int64_t>(0));
}

// Zero counts as not recorded, so the two sample spots give 2. A nonzero count is kept even when
// it disagrees with the spots, as 7 does here.
TEST_F(LeakRecordTest, StoredEventCountOfZeroFallsBackToTheNumberOfSpots) {
    LeakRecord record = LeakRecord::fromLeak(sampleLeak());
    record.eventCount = 0;
    EXPECT_EQ(record.toLeak().eventCount, 2);
    record.eventCount = 7;
    EXPECT_EQ(record.toLeak().eventCount, 7);
}

// A null username becomes an empty string and an unparsable identity becomes no identity. Neither
// throws, unlike a broken record id.
TEST_F(LeakRecordTest, MissingOwnerColumnsReadAsLegacyLeak) {
    LeakRecord record = LeakRecord::fromLeak(sampleLeak());
    record.heroUsername = std::nullopt;
    record.pokerIdentityID = "not-an-identity";
    store(record);
    const Leak back = stored().toLeak();
    EXPECT_EQ(back.heroUsername, "");
    EXPECT_EQ(back.pokerIdentityID, std::nullopt);
}

// Most cases break two fields at once, so they pin the order of the checks as well as the error.
// That order is record identity, status and severity, game format, fix state, sample kind,
// evidence, retest history, then progress.
TEST_F(LeakRecordTest, DamagedRowsFailWithTheFirstBrokenRuleInOrder) {
    const LeakRecord good = LeakRecord::fromLeak(sampleLeak());
    // Kept apart because most expected texts quote the id; only the case that replaces the id
    // spells out its own.
    const std::string id = good.id;
    const std::string readFailure = "The data couldn’t be read because it isn’t in the correct format.";
    struct Case {
        const char* name;
        std::function<void(LeakRecord&)> damage;
        LeakRecordError::Kind kind;
        std::string text;
    };
    const std::vector<Case> cases{
        {"id that is no UUID, bad status too",
         [](LeakRecord& r) {
             r.id = "leak-1";
             r.status = "open";
         },
         LeakRecordError::Kind::invalidRecordIdentity,
         "Invalid leak record identity (id: leak-1, leakId: preflop.flat_call_gap)."},
        {"empty leak id with a valid id", [](LeakRecord& r) { r.leakId = ""; },
         LeakRecordError::Kind::invalidRecordIdentity, "Invalid leak record identity (id: " + id + ", leakId: )."},
        {"unknown status, bad severity too",
         [](LeakRecord& r) {
             r.status = "New";
             r.severity = "severe";
         },
         LeakRecordError::Kind::invalidLeakState,
         "Invalid leak state in record (id: " + id + ", leakId: preflop.flat_call_gap)."},
        {"unknown severity before an unknown game format",
         [](LeakRecord& r) {
             r.severity = "severe";
             r.gameFormat = "Cash";
         },
         LeakRecordError::Kind::invalidLeakState,
         "Invalid leak state in record (id: " + id + ", leakId: preflop.flat_call_gap)."},
        {"unknown game format, bad fix state too",
         [](LeakRecord& r) {
             // The capital letter alone makes this invalid, so matching is case-sensitive.
             r.gameFormat = "Cash";
             r.fixState = "retest";
         },
         LeakRecordError::Kind::invalidGameFormat, "Invalid game format 'Cash' for leak record id " + id + "."},
        {"unknown fix state, bad sample kind too",
         [](LeakRecord& r) {
             // This is the enumerator's name, not the stored text, which is awaiting_retest.
             r.fixState = "awaitingRetest";
             r.sampleKind = "spots";
         },
         LeakRecordError::Kind::invalidLeakFixState,
         "Invalid leak fix state in record (id: " + id + ", leakId: preflop.flat_call_gap)."},
        {"unknown sample kind, empty evidence too",
         [](LeakRecord& r) {
             r.sampleKind = "spots";
             r.evidenceSpotsJSON = "[]";
         },
         LeakRecordError::Kind::invalidSampleKind,
         "Invalid sample kind 'spots' in leak record (id: " + id + ", leakId: preflop.flat_call_gap)."},
        {"empty evidence array, bad history too",
         [](LeakRecord& r) {
             // An empty array decodes without trouble but is still refused, with a different kind
             // from text that is not JSON.
             r.evidenceSpotsJSON = "[]";
             r.retestHistoryJSON = "{";
         },
         LeakRecordError::Kind::missingEvidenceSpots, "Leak 'preflop.flat_call_gap' is missing evidence spots."},
        {"evidence that is not JSON", [](LeakRecord& r) { r.evidenceSpotsJSON = "[{"; },
         LeakRecordError::Kind::failedToDecodeEvidenceSpots,
         "Failed to decode evidence spots for leak 'preflop.flat_call_gap': " + readFailure + "."},
        {"history that is not an array, bad progress too",
         [](LeakRecord& r) {
             // Both values are well-formed JSON of the wrong shape: the history must be an array,
             // and progress must be an object with episodes.
             r.retestHistoryJSON = "{}";
             r.progressJSON = "[]";
         },
         LeakRecordError::Kind::failedToDecodeRetestHistory,
         "Failed to decode retest history for leak 'preflop.flat_call_gap': " + readFailure + "."},
        {"progress without episodes", [](LeakRecord& r) { r.progressJSON = "{}"; },
         LeakRecordError::Kind::failedToDecodeProgress,
         "Failed to decode progress for leak 'preflop.flat_call_gap': " + readFailure + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LeakRecord record = good;
        c.damage(record);
        // All cases share the id of the good record, so a separate database keeps the row read
        // back from being that of an earlier case.
        TemporaryDatabase fresh;
        fresh.writeUnchecked([&](DatabaseConnection& connection) { insertRecord(connection, record); });
        // Stands outside the try block because fetching a damaged row must succeed; only toLeak
        // may throw.
        const LeakRecord read = fresh.read([](DatabaseConnection& connection) {
            return fetchRecords<LeakRecord>(connection, "SELECT * FROM leak").at(0);
        });
        try {
            read.toLeak();
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "expected LeakRecordError";
        } catch (const LeakRecordError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.description(), c.text);
        }
    }
}

// The damage is done to the leak, not the record, since fromLeak is what throws. Each JSON column
// has its own error kind, and no database is involved.
TEST_F(LeakRecordTest, UnwritableValuesFailWithTheirColumnsEncodeCase) {
    const std::string writeFailure = "The data couldn’t be written because it isn’t in the correct format.";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(Leak&)> damage;
        LeakRecordError::Kind kind;
        std::string text;
    };
    const std::vector<Case> cases{
        {"non-finite pot in a spot",
         [nan](Leak& l) {
             // Edits a copy of the spots and builds a new set from it. Using the second spot shows
             // that encoding looks past the first.
             auto spots = l.evidenceSpots.storage();
             spots[1].potBeforeDecisionBB = nan;
             l.evidenceSpots = LeakEvidenceSet(spots);
         },
         LeakRecordError::Kind::failedToEncodeEvidenceSpots,
         "Failed to encode evidence spots for leak 'preflop.flat_call_gap': " + writeFailure + "."},
        {"player name that is not UTF-8",
         [](Leak& l) {
             auto spots = l.evidenceSpots.storage();
             // The byte 0xff cannot occur in UTF-8. The kind matches that of the non-finite pot,
             // but the text differs, so the two causes stay distinguishable.
             spots[0].villainPressure->playerName = "Bob\xff";
             l.evidenceSpots = LeakEvidenceSet(spots);
         },
         LeakRecordError::Kind::failedToEncodeEvidenceSpots,
         "Failed to encode evidence spots for leak 'preflop.flat_call_gap': unable to convert encoded payload to "
         "UTF-8 string."},
        {"infinite retest frequency", [](Leak& l) { l.retestHistory[0].end.frequency = INFINITY; },
         LeakRecordError::Kind::failedToEncodeRetestHistory,
         "Failed to encode retest history for leak 'preflop.flat_call_gap': " + writeFailure + "."},
        {"non-finite progress probability", [nan](Leak& l) { l.progress->episodes[0].checks[0].towardProbability = nan; },
         LeakRecordError::Kind::failedToEncodeProgress,
         "Failed to encode progress for leak 'preflop.flat_call_gap': " + writeFailure + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Leak leak = sampleLeak();
        c.damage(leak);
        try {
            LeakRecord::fromLeak(leak);
            ADD_FAILURE() << "expected LeakRecordError";
        } catch (const LeakRecordError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.description(), c.text);
        }
    }
}

TEST_F(LeakRecordTest, ServiceDateFormOnTheThreadDoesNotLeakIntoTheColumns) {
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before fromLeak runs.
    ScopedDateEncoding service(DateEncodingStrategy::iso8601);
    const LeakRecord record = LeakRecord::fromLeak(sampleLeak());
    // Even under the ISO 8601 strategy the column must hold a number, the same form the round trip
    // test expects.
    EXPECT_TRUE(json::parse(record.retestHistoryJSON)[0]["completedAt"].is_number());
}

} // namespace
} // namespace oxa
