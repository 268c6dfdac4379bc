/*
 * Exercises the SQLite store for user memories, mainly the ownership rules that decide which rows
 * a write may replace and which rows a read or delete may reach. A helper builds memories with
 * chosen ownership, identity, format, hero and key; the tests pass them through the repository and
 * then check the result through its reads or through the raw status column. Status matters because
 * superseded and dismissed rows stay in the table while leaving the active reads. Some tests
 * damage a stored row with SQL to pin down what reading does with values the enums do not know.
 */
#include "infrastructure/repositories/SQLiteUserMemoryRepository.h"

#include "LeakTestFixtures.h"
#include "domain/identity/PokerIdentityScopeError.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace testing;

// Builds a memory with a fresh random id and fixed content, category and confidence, so two calls
// with equal arguments still give two separate rows. It does not check that ownership agrees with
// identity and format, which lets a test build invalid combinations on purpose.
UserMemory memory(MemoryOwnership ownership, std::optional<PokerIdentityID> identity, std::optional<GameFormat> format,
                  std::string hero = "Ann", std::optional<std::string> key = std::nullopt, Date updatedAt = day(2024, 1, 1)) {
    UserMemory value;
    value.id = Uuid::random();
    value.ownership = ownership;
    value.pokerIdentityID = identity;
    value.gameFormat = format;
    value.heroUsername = std::move(hero);
    value.category = MemoryCategory::goals;
    value.key = std::move(key);
    value.content = "Wants to move up in stakes.";
    value.confidence = 0.9;
    value.provenance = MemoryProvenance{MemoryProvenance::Source::userStated, std::nullopt};
    // One date fills all three timestamps, so a test that later finds a different updatedAt knows
    // that the repository changed it.
    value.createdAt = updatedAt;
    value.updatedAt = updatedAt;
    value.lastConfirmedAt = updatedAt;
    return value;
}

class UserMemoryRepositoryTest : public ::testing::Test {
protected:
    // Scoped memories refer to a poker identity, so one for Ann is stored before each test body
    // runs.
    void SetUp() override { ann = insertIdentity(database, "Ann"); }
    // Reads the status column by id without going through the repository, so superseded rows can
    // be seen as well. An id with no row gives "missing", which the tests use to prove that a
    // write was refused or a row deleted.
    std::string statusOf(const Uuid& id) {
        return database.read([&](DatabaseConnection& connection) {
            return connection.fetchText("SELECT status FROM user_memory WHERE id = ?", {id}).value_or("missing");
        });
    }

    // Declared ahead of the repository, which is built from its handle.
    PlantedDatabase database;
    SQLiteUserMemoryRepository repository{database.handle()};
    PokerIdentityID ann;
};

TEST_F(UserMemoryRepositoryTest, OwnershipMustAgreeWithIdentityAndFormat) {
    // Scoped ownership needs both an identity and a format, and account ownership takes neither.
    // Each of the four values breaks one half of that rule.
    for (const auto& invalid : {memory(MemoryOwnership::scoped, ann, std::nullopt),
                                memory(MemoryOwnership::scoped, std::nullopt, GameFormat::cash),
                                memory(MemoryOwnership::account, ann, std::nullopt),
                                memory(MemoryOwnership::account, std::nullopt, GameFormat::cash)}) {
        try {
            repository.insertMemory(invalid);
            ADD_FAILURE() << "accepted";
        } catch (const UserMemoryRecordError& error) {
            // The message must carry the id of the refused memory, which is random and therefore
            // different for each case.
            EXPECT_EQ(error.description(), "Invalid user memory id '" + invalid.id.string() + "'.");
        }
    }
    repository.insertMemory(memory(MemoryOwnership::legacy, ann, GameFormat::tournament));
    // Legacy ownership accepts an identity and a format. The count of 1 also shows that none of
    // the four refused memories left a row behind.
    EXPECT_EQ(repository.fetchActiveMemories().size(), 1u);
}

TEST_F(UserMemoryRepositoryTest, InsertOverwritesTheSameOwnerAndRefusesAnother) {
    auto stored = memory(MemoryOwnership::scoped, ann, GameFormat::cash);
    repository.insertMemory(stored);
    stored.content = "Changed.";
    repository.updateMemory(stored);
    EXPECT_EQ(repository.fetchActiveMemories().at(0).content, "Changed.");
    auto moved = stored;
    // Same id, but cash becomes tournament, which makes it a different owner. The insert must
    // throw instead of moving the row.
    moved.gameFormat = GameFormat::tournament;
    EXPECT_THROW(repository.insertMemory(moved), PokerIdentityScopeError);
    // Compares the whole memory, so a partial overwrite before the throw would show up here.
    EXPECT_EQ(repository.fetchActiveMemories().at(0), stored);
}

TEST_F(UserMemoryRepositoryTest, KeyedUpsertSupersedesOnlyTheSameOwnersActiveKey) {
    // The first two share owner and key and are both stored as active, because a plain insert does
    // not retire earlier rows. The other three each miss the match: by format, by the capital
    // letter in the key, or by ownership and hero.
    const auto first = memory(MemoryOwnership::scoped, ann, GameFormat::cash, "Ann", "primary_goal");
    const auto second = memory(MemoryOwnership::scoped, ann, GameFormat::cash, "Ann", "primary_goal");
    const auto otherFormat = memory(MemoryOwnership::scoped, ann, GameFormat::tournament, "Ann", "primary_goal");
    const auto otherCase = memory(MemoryOwnership::scoped, ann, GameFormat::cash, "Ann", "Primary_goal");
    const auto legacyOtherHero = memory(MemoryOwnership::legacy, std::nullopt, std::nullopt, "Bob", "primary_goal");
    for (const auto& value : {first, second, otherFormat, otherCase, legacyOtherHero}) repository.insertMemory(value);

    const auto third =
        memory(MemoryOwnership::scoped, ann, GameFormat::cash, "Ann", "primary_goal", day(2024, 2, 1));
    // One upsert has to retire both matching rows, not just the latest one, and store the third as
    // active.
    repository.upsertMemoryByKey(third);
    EXPECT_EQ(statusOf(first.id), "superseded");
    EXPECT_EQ(statusOf(second.id), "superseded");
    EXPECT_EQ(statusOf(third.id), "active");
    for (const auto& untouched : {otherFormat, otherCase, legacyOtherHero}) EXPECT_EQ(statusOf(untouched.id), "active");
    const auto updatedAt = database.read([&](DatabaseConnection& connection) {
        return *connection.fetchText("SELECT updatedAt FROM user_memory WHERE id = ?", {first.id});
    });
    // A retired row takes its updatedAt from the incoming memory: it was stored with 1 January and
    // now reads 1 February.
    EXPECT_EQ(updatedAt, formatSQLiteDate(day(2024, 2, 1)));
}

TEST_F(UserMemoryRepositoryTest, EmptyKeyUpsertSupersedesNothing) {
    // The key is present but empty. Two memories of one owner with such a key must not count as
    // sharing it, otherwise the second would retire the first.
    const auto stored = memory(MemoryOwnership::account, std::nullopt, std::nullopt, "Ann", "");
    repository.insertMemory(stored);
    repository.upsertMemoryByKey(memory(MemoryOwnership::account, std::nullopt, std::nullopt, "Ann", ""));
    EXPECT_EQ(statusOf(stored.id), "active");
}

TEST_F(UserMemoryRepositoryTest, StatusUpdateMovesAnyWayAndIgnoresUnknownIDs) {
    const auto stored = memory(MemoryOwnership::account, std::nullopt, std::nullopt);
    repository.insertMemory(stored);
    repository.updateMemoryStatus(stored.id, MemoryStatus::dismissed, day(2024, 3, 1));
    EXPECT_EQ(repository.fetchDismissedMemoriesForHero("Ann", 10).size(), 1u);
    // A limit of 0 means no rows, not an unlimited read; the call above finds the same row with a
    // limit of 10.
    EXPECT_TRUE(repository.fetchDismissedMemoriesForHero("Ann", 0).empty());
    // Dismissal is not final: the same call brings the memory back to active.
    repository.updateMemoryStatus(stored.id, MemoryStatus::active, day(2024, 3, 2));
    EXPECT_EQ(statusOf(stored.id), "active");
    // An id with no row is silently accepted; the test would fail here if the call threw.
    repository.updateMemoryStatus(Uuid::random(), MemoryStatus::dismissed, day(2024, 3, 2));
}

TEST_F(UserMemoryRepositoryTest, SupersedeWithAKeyedReplacementUsesTheSupersedeDate) {
    const auto old = memory(MemoryOwnership::scoped, ann, GameFormat::cash, "Ann", "coach_tone");
    // Shares owner and key with the memory being replaced but is never named in the supersede
    // call. It must still be retired, because the replacement carries the same key.
    const auto sibling = memory(MemoryOwnership::scoped, ann, GameFormat::cash, "Ann", "coach_tone");
    repository.insertMemory(old);
    repository.insertMemory(sibling);
    auto replacement = memory(MemoryOwnership::scoped, ann, GameFormat::cash, "Ann", "coach_tone", day(2024, 5, 1));
    replacement.supersedesID = old.id;
    repository.supersedeMemory(old.id, replacement, day(2024, 4, 1));
    EXPECT_EQ(statusOf(old.id), "superseded");
    EXPECT_EQ(statusOf(sibling.id), "superseded");
    // With both earlier rows superseded, the replacement is the one active memory left under this
    // key.
    EXPECT_EQ(repository.fetchActiveMemoryForKey("Ann", "coach_tone")->id, replacement.id);
}

TEST_F(UserMemoryRepositoryTest, SupersedeRefusesAReplacementOfAnotherOwner) {
    const auto bob = insertIdentity(database, "Bob");
    const auto old = memory(MemoryOwnership::scoped, ann, GameFormat::cash);
    repository.insertMemory(old);
    const auto replacement = memory(MemoryOwnership::scoped, bob, GameFormat::cash);
    // Ann's memory cannot be replaced by one of Bob's, although both are scoped to cash. The two
    // checks below show that the refusal changes nothing: the old row stays active and the
    // replacement is not stored.
    EXPECT_THROW(repository.supersedeMemory(old.id, replacement, day(2024, 4, 1)), PokerIdentityScopeError);
    EXPECT_EQ(statusOf(old.id), "active");
    EXPECT_EQ(statusOf(replacement.id), "missing");
}

TEST_F(UserMemoryRepositoryTest, SupersedeOfAnUnknownIDStillGuardsTheReplacementsOwnRow) {
    // The superseded id is not stored, so there is no owner to compare with; the
    // replacement's own id must still not take over a row of another owner.
    const auto stored = memory(MemoryOwnership::scoped, ann, GameFormat::cash);
    repository.insertMemory(stored);
    // Keeps the stored id but turns into an account memory. Identity and format are cleared so
    // that it is valid in itself, which leaves the change of owner as the reason for the refusal.
    auto hijack = stored;
    hijack.ownership = MemoryOwnership::account;
    hijack.pokerIdentityID.reset();
    hijack.gameFormat.reset();
    EXPECT_THROW(repository.supersedeMemory(Uuid::random(), hijack, day(2024, 4, 1)), PokerIdentityScopeError);
    EXPECT_EQ(repository.fetchActiveMemories().at(0), stored);

    const auto fresh = memory(MemoryOwnership::account, std::nullopt, std::nullopt);
    // With an unknown superseded id and an unused id of its own, the replacement is simply stored.
    repository.supersedeMemory(Uuid::random(), fresh, day(2024, 4, 1));
    EXPECT_EQ(statusOf(fresh.id), "active");
    // Nothing to retire and nothing to insert: the call must return without throwing.
    repository.supersedeMemory(Uuid::random(), std::nullopt, day(2024, 4, 1));
}

TEST_F(UserMemoryRepositoryTest, ScopeReadsAndDeletesFollowOwnership) {
    // The hero name differs from the scope's on purpose: the scope reads below must still return
    // this account memory.
    const auto account = memory(MemoryOwnership::account, std::nullopt, std::nullopt, "Someone else");
    const auto scoped = memory(MemoryOwnership::scoped, ann, GameFormat::cash);
    const auto legacy = memory(MemoryOwnership::legacy, std::nullopt, std::nullopt);
    for (const auto& value : {account, scoped, legacy}) repository.insertMemory(value);

    // A scope without an identity reaches account memories only; Ann's scoped cash memory stays
    // out even though name and format match.
    EXPECT_EQ(repository.fetchActiveMemoriesInScope(AnalysisScope("Ann", GameFormat::cash), MemoryCategory::goals),
              std::vector<UserMemory>{account});
    // With the identity the result is the account and the scoped memory, so 2. The legacy one is
    // left out.
    EXPECT_EQ(repository.fetchActiveMemoriesInScope(AnalysisScope(ann, "Ann", GameFormat::cash), MemoryCategory::goals)
                  .size(),
              2u);
    // Reading by hero name goes by the stored name: scoped and legacy are Ann's, while the account
    // memory belongs to "Someone else".
    EXPECT_EQ(repository.fetchActiveMemoriesForHero("Ann", std::nullopt).size(), 2u); // legacy appears here
    // This read is narrower than fetchActiveMemoriesInScope: for the same scope it returns the
    // scoped memory without the account one. Without a scope it returns nothing.
    EXPECT_EQ(repository.activeMemoriesForScope(AnalysisScope(ann, "Ann", GameFormat::cash), std::nullopt),
              std::vector<UserMemory>{scoped});
    EXPECT_TRUE(repository.activeMemoriesForScope(std::nullopt, std::nullopt).empty());

    // Deleting reaches as far as the wider scope read: the account memory goes together with the
    // scoped one, and only the legacy memory survives.
    repository.deleteMemoriesInScope(AnalysisScope(ann, "Ann", GameFormat::cash));
    EXPECT_EQ(repository.fetchActiveMemories(), std::vector<UserMemory>{legacy});
}

// Account memories may be stored without a hero name; a blank name must not reach them.
TEST_F(UserMemoryRepositoryTest, DeletingForAHeroTakesOnlyThatHerosMemoriesAndABlankNameNone) {
    const auto anns = memory(MemoryOwnership::scoped, ann, GameFormat::cash);
    const auto nameless = memory(MemoryOwnership::account, std::nullopt, std::nullopt, "");
    const auto blank = memory(MemoryOwnership::account, std::nullopt, std::nullopt, "  ");
    const auto bobs = memory(MemoryOwnership::legacy, std::nullopt, std::nullopt, "Bob");
    for (const auto& value : {anns, nameless, blank, bobs}) repository.insertMemory(value);

    // Covers the empty name, spaces, and a mix with newline and tab. The empty name and the two
    // spaces equal stored hero names exactly, so a plain text comparison would delete those rows.
    for (const char* name : {"", "  ", " \n\t"}) repository.deleteMemoriesForHero(name);
    EXPECT_EQ(repository.fetchActiveMemories().size(), 4u);

    repository.deleteMemoriesForHero("Ann");
    EXPECT_EQ(statusOf(anns.id), "missing");
    // Four rows minus Ann's one leaves the nameless, the blank and Bob's.
    EXPECT_EQ(repository.fetchActiveMemories().size(), 3u);
}

TEST_F(UserMemoryRepositoryTest, BadStoredIDFailsReadsButNotKeyedRewrites) {
    const auto stored = memory(MemoryOwnership::account, std::nullopt, std::nullopt, "Ann", "primary_goal");
    repository.insertMemory(stored);
    // Has no WHERE clause, which is fine because the table holds a single row.
    database.write([](DatabaseConnection& connection) { connection.execute("UPDATE user_memory SET id = 'bad'"); });
    EXPECT_THROW(repository.fetchActiveMemories(), UserMemoryRecordError);
    // The keyed rewrite has to retire the row without parsing its id; otherwise one bad id would
    // block each later write under that key.
    repository.upsertMemoryByKey(memory(MemoryOwnership::account, std::nullopt, std::nullopt, "Ann", "primary_goal"));
    const auto status = database.read([](DatabaseConnection& connection) {
        return *connection.fetchText("SELECT status FROM user_memory WHERE id = 'bad'");
    });
    EXPECT_EQ(status, "superseded");
}

TEST_F(UserMemoryRepositoryTest, UnknownTextsFallBackOnReading) {
    repository.insertMemory(memory(MemoryOwnership::account, std::nullopt, std::nullopt));
    database.write([](DatabaseConnection& connection) {
        // The row was stored as goals, userStated and account, all different from the fallbacks
        // expected below. The checks therefore cannot pass on values left over from the insert.
        connection.execute("UPDATE user_memory SET category = 'x', provenanceSource = 'y', ownership = 'z', "
                           "gameFormat = 'w'");
    });
    const auto read = repository.fetchActiveMemoriesForHero("Ann", std::nullopt).at(0);
    EXPECT_EQ(read.category, MemoryCategory::tendencies);
    EXPECT_EQ(read.provenance.source, MemoryProvenance::Source::systemDerived);
    EXPECT_EQ(read.ownership, MemoryOwnership::legacy);
    EXPECT_FALSE(read.gameFormat);
}

} // namespace
} // namespace oxa
