/*
 * Saves profile snapshots through the SQLite repository and checks what reading, counting and
 * deleting them then gives. The tests share one pattern: build records with a helper, save them
 * into the fixture's database, then ask the repository about them. Snapshots are reached in two
 * ways, through an AnalysisScope that carries an identity or through a bare hero name plus a
 * format, and the tests pin where the two answers differ. GoogleTest builds a new fixture for each
 * test, so the counts start from that test's own rows.
 */
#include "infrastructure/repositories/SQLitePlayerProfileSnapshotRepository.h"

#include "LeakTestFixtures.h"
#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/database/DatabaseError.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace testing;

// Puts the same id, hero, format, date and hand count into the outer record and the nested
// snapshot, so the two agree. Each call draws a new random id; a test that needs a duplicate must
// save one returned value twice.
StoredPlayerProfileSnapshot snapshotFor(std::optional<PokerIdentityID> identity, std::string hero, GameFormat format,
                                        Date generatedAt) {
    PlayerProfileSnapshot snapshot;
    snapshot.id = Uuid::random();
    // Copied rather than moved, because hero is still needed for the outer record below.
    snapshot.heroUsername = hero;
    snapshot.gameFormat = format;
    snapshot.generatedAt = generatedAt;
    snapshot.handsAnalyzed = 100;
    return StoredPlayerProfileSnapshot{identity,    snapshot.id, std::move(hero),
                                       format,      generatedAt, std::nullopt,
                                       100,         PlayerProfileSnapshot::currentSchemaVersion, snapshot};
}

class ProfileSnapshotRepositoryTest : public ::testing::Test {
protected:
    PlantedDatabase database;
    // Must stay below database: members are initialised in declaration order, and the repository
    // needs the handle.
    SQLitePlayerProfileSnapshotRepository repository{database.handle()};
};

TEST_F(ProfileSnapshotRepositoryTest, RecentSnapshotsAreNewestFirstWithinTheLimitAndFormat) {
    const auto ann = insertIdentity(database, "Ann");
    const AnalysisScope scope(ann, "Ann", GameFormat::cash);
    // Saved oldest first, so a newest-first answer cannot simply be insertion order. With limit 3
    // the months 5, 4 and 3 come back.
    for (int month = 1; month <= 5; ++month)
        repository.saveSnapshot(snapshotFor(ann, "Ann", GameFormat::cash, day(2024, month, 1)));
    // Newer than the cash snapshots: if the format were ignored, this one would lead the list and
    // the count would be 6.
    repository.saveSnapshot(snapshotFor(ann, "Ann", GameFormat::tournament, day(2024, 9, 1)));

    const auto recent = repository.fetchRecentSnapshots(3, scope);
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0].generatedAt, day(2024, 5, 1));
    EXPECT_EQ(recent[2].generatedAt, day(2024, 3, 1));
    EXPECT_EQ(repository.fetchLatestSnapshot(scope)->generatedAt, day(2024, 5, 1));
    EXPECT_EQ(repository.countSnapshots(scope), 5);
    // A limit of zero means no rows, not an unlimited read.
    EXPECT_TRUE(repository.fetchRecentSnapshots(0, scope).empty());
}

TEST_F(ProfileSnapshotRepositoryTest, LatestOfAFormatWithoutSnapshotsIsNone) {
    repository.saveSnapshot(snapshotFor(std::nullopt, "Ann", GameFormat::cash, day(2024, 1, 1)));
    EXPECT_FALSE(repository.fetchLatestSnapshotForHero("Ann", GameFormat::tournament));
    // Shows the row is there, so the miss above comes from the format alone.
    EXPECT_TRUE(repository.fetchLatestSnapshotForHero("Ann", GameFormat::cash));
}

TEST_F(ProfileSnapshotRepositoryTest, LegacyReadsMatchTheNameAndIdentityReadsTheIdentity) {
    const auto ann = insertIdentity(database, "Ann");
    repository.saveSnapshot(snapshotFor(ann, "Ann", GameFormat::cash, day(2024, 1, 1)));
    repository.saveSnapshot(snapshotFor(std::nullopt, "Ann", GameFormat::cash, day(2024, 2, 1)));
    EXPECT_EQ(repository.countSnapshotsForHero("Ann", GameFormat::cash), 2);
    // The scope's name "Bob" matches no row, yet the count is 1: the identity decides, and the row
    // saved without an identity is left out.
    EXPECT_EQ(repository.countSnapshots(AnalysisScope(ann, "Bob", GameFormat::cash)), 1);
}

TEST_F(ProfileSnapshotRepositoryTest, SavingTheSameSnapshotTwiceFails) {
    const auto snapshot = snapshotFor(std::nullopt, "Ann", GameFormat::cash, day(2024, 1, 1));
    repository.saveSnapshot(snapshot);
    EXPECT_THROW(repository.saveSnapshot(snapshot), DatabaseError);
    // The failed second save neither replaces nor removes the first.
    EXPECT_EQ(repository.countSnapshotsForHero("Ann", GameFormat::cash), 1);
}

TEST_F(ProfileSnapshotRepositoryTest, DeleteRemovesBothFormatsOfTheNameOnly) {
    repository.saveSnapshot(snapshotFor(std::nullopt, "Ann", GameFormat::cash, day(2024, 1, 1)));
    repository.saveSnapshot(snapshotFor(std::nullopt, "Ann", GameFormat::tournament, day(2024, 1, 1)));
    repository.saveSnapshot(snapshotFor(std::nullopt, "Cy", GameFormat::cash, day(2024, 1, 1)));
    // The return value is the number of rows removed, here one cash and one tournament.
    EXPECT_EQ(repository.deleteSnapshots("Ann"), 2);
    EXPECT_EQ(repository.countSnapshotsForHero("Cy", GameFormat::cash), 1);
}

TEST_F(ProfileSnapshotRepositoryTest, DeleteWithABlankNameDeletesNothing) {
    repository.saveSnapshot(snapshotFor(std::nullopt, "Ann", GameFormat::cash, day(2024, 1, 1)));
    // Empty, spaces and a lone newline are all treated as blank.
    for (const std::string name : {"", "  ", "\n"}) EXPECT_EQ(repository.deleteSnapshots(name), 0);
    EXPECT_EQ(repository.countSnapshotsForHero("Ann", GameFormat::cash), 1);
}

} // namespace
} // namespace oxa
