/*
 * Runs SQLiteLeakRepository against a SQLite database that belongs to one test at a time, and
 * checks what its reads return and what its writes leave behind. A test plants rows directly with
 * insertLeakRow or raw SQL, or writes them through the repository, then compares the lists read
 * for an AnalysisScope or a hero name with expected leaks. Several reference results are computed
 * rather than written out: by a plain SQL statement, by a repository created for one read, or by
 * the separate calls that a combined call replaces. Damaged evidence text is planted to show which
 * reads decode that column, and addresses of evidence storage are compared to show which leaks
 * share it. The rest covers refusals: a different owner, a missing or retired row, a blank name
 * and an ambiguous one.
 */
#include "infrastructure/repositories/SQLiteLeakRepository.h"

#include "LeakTestFixtures.h"
#include "application/repositories/LeakRepositoryError.h"
#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/database/DatabaseError.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include <algorithm>

namespace oxa {
namespace {

using namespace testing;

// Keeps the order and any duplicates of the list, so comparing two results checks the sorting as
// well as the membership.
std::vector<std::string> leakIds(const std::vector<Leak>& leaks) {
    std::vector<std::string> ids;
    for (const auto& leak : leaks) ids.push_back(leak.leakId);
    return ids;
}

// GoogleTest builds a new fixture object for each test, so rows planted by one test are not there
// for the next.
class LeakRepositoryTest : public ::testing::Test {
protected:
    PlantedDatabase database;
    // Declared after database because its initializer takes the handle from it; members are built
    // in declaration order and destroyed in reverse.
    SQLiteLeakRepository repository{database.handle()};
};

// Three rows differ from one another in owner or format. With an identity in the scope the owner
// decides, so the hero name passed along has no effect on the list.
TEST_F(LeakRepositoryTest, IdentityScopeReadsOnlyThatIdentityAndFormat) {
    const auto ann = insertIdentity(database, "Ann");
    const auto bob = insertIdentity(database, "Bob");
    insertLeakRow(database, makeLeak(ann, "Ann", GameFormat::cash, "a"));
    insertLeakRow(database, makeLeak(ann, "Ann", GameFormat::tournament, "b"));
    // Owned by Bob but carrying the hero name Ann: a match by name would return both "a" and "c"
    // below.
    insertLeakRow(database, makeLeak(bob, "Ann", GameFormat::cash, "c"));

    EXPECT_EQ(leakIds(repository.fetchLeaks(AnalysisScope(ann, "ignored", GameFormat::cash))),
              std::vector<std::string>{"a"});
    EXPECT_TRUE(repository.fetchLeak("a", AnalysisScope(ann, "Ann", GameFormat::cash)));
    // Row "b" exists and belongs to Ann, but as a tournament leak, so the cash scope must come
    // back empty even for an exact leak id.
    EXPECT_FALSE(repository.fetchLeak("b", AnalysisScope(ann, "Ann", GameFormat::cash)));
}

// A lookup by name takes rows without an identity and rows that have one, as long as the name is
// equal in case too: "ann" is left out for "Ann".
TEST_F(LeakRepositoryTest, LegacyScopeMatchesTheExactHeroNameIncludingIdentityRows) {
    const auto ann = insertIdentity(database, "Ann");
    insertLeakRow(database, makeLeak(std::nullopt, "Ann", GameFormat::cash, "legacy"));
    insertLeakRow(database, makeLeak(ann, "Ann", GameFormat::cash, "owned"));
    insertLeakRow(database, makeLeak(std::nullopt, "ann", GameFormat::cash, "other-case"));

    auto ids = leakIds(repository.fetchLeaksForHero("Ann", std::nullopt));
    // This test is about which rows match, so the ids are sorted to make the comparison
    // independent of the list's order.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"legacy", "owned"}));
}

// Six rows are planted, of which four are active. The resolved and the retired leak both have high
// severity, so if either slipped through it would push "medium" out of position 2.
TEST_F(LeakRepositoryTest, ActiveLeaksAreOrderedBySeverityWithoutResolvedOrRetired) {
    const auto ann = insertIdentity(database, "Ann");
    const AnalysisScope scope(ann, "Ann", GameFormat::cash);
    insertLeakRow(database, makeLeak(ann, "Ann", GameFormat::cash, "low", LeakSeverity::low));
    insertLeakRow(database, makeLeak(ann, "Ann", GameFormat::cash, "high1", LeakSeverity::high));
    insertLeakRow(database, makeLeak(ann, "Ann", GameFormat::cash, "medium", LeakSeverity::medium));
    insertLeakRow(database, makeLeak(ann, "Ann", GameFormat::cash, "high2", LeakSeverity::high));
    Leak resolved = makeLeak(ann, "Ann", GameFormat::cash, "resolved", LeakSeverity::high);
    resolved.status = LeakLifecycle::resolved;
    insertLeakRow(database, resolved);
    Leak retired = makeLeak(ann, "Ann", GameFormat::cash, "retired", LeakSeverity::high);
    retired.isRetired = true;
    insertLeakRow(database, retired);

    const auto active = leakIds(repository.fetchActiveLeaks(scope));
    // An assertion that ends the test on failure, because the next lines index the vector.
    // Positions 0 and 1 hold the two high leaks, whose order relative to each other is not checked
    // here.
    ASSERT_EQ(active.size(), 4u);
    EXPECT_EQ(active[2], "medium");
    EXPECT_EQ(active[3], "low");
    EXPECT_EQ(repository.fetchLeaks(scope).size(), 5u);    // retired left out, status ignored
    EXPECT_EQ(repository.fetchAllLeaks(scope).size(), 6u); // everything of the format
}

// Active lists are sorted through their row ids; leaks of one severity must still come in the
// order the statement that sorted the whole rows gave, for an identity and a legacy scope.
TEST_F(LeakRepositoryTest, ActiveLeaksOfOneSeverityKeepTheOrderOfSortingWholeRows) {
    const auto ann = insertIdentity(database, "Ann");
    // High stands at indexes 1, 3, 5 and 7, medium at 2 and 6, low at 0, 4 and 8, so every
    // severity has ties to put in order.
    const std::vector<LeakSeverity> severities{LeakSeverity::low,  LeakSeverity::high,   LeakSeverity::medium,
                                               LeakSeverity::high, LeakSeverity::low,    LeakSeverity::high,
                                               LeakSeverity::medium, LeakSeverity::high, LeakSeverity::low};
    for (size_t index = 0; index < severities.size(); ++index) {
        const std::string name = "leak" + std::to_string(index);
        // Later rows are updated earlier, so neither the insert order nor the date orders them.
        const Date updated = day(2024, 3, 20 - static_cast<int>(index));
        // The same leak ids are planted for Ann's identity and for Bob without one, so a list that
        // mixed the two owners would show repeated ids.
        insertLeakRow(database, makeLeak(ann, "Ann", GameFormat::cash, name, severities[index], updated));
        insertLeakRow(database, makeLeak(std::nullopt, "Bob", GameFormat::cash, name, severities[index], updated));
    }
    // Builds the reference order by running the sorting statement on the same table. The statement
    // names no second sort key, so the order of ties is whatever SQLite gives it, and the
    // repository has to reproduce exactly that. The condition is joined into the text, while the
    // owner's value is bound to its placeholder.
    const auto wholeRowOrder = [&](const std::string& condition, const DatabaseValue& owner) {
        std::vector<std::string> ids;
        for (const DatabaseValue& id : database.handle()->read([&](DatabaseConnection& connection) {
                 return connection.fetchColumn("SELECT leakId FROM leak WHERE " + condition +
                                                   " AND gameFormat = 'cash' AND retired = 0 AND status <> 'resolved'"
                                                   " ORDER BY CASE severity WHEN 'high' THEN 0 WHEN 'medium' THEN 1"
                                                   " WHEN 'low' THEN 2 ELSE 3 END ASC",
                                               {owner});
             }))
            ids.push_back(id.text().value_or(""));
        return ids;
    };

    EXPECT_EQ(leakIds(repository.fetchActiveLeaks(AnalysisScope(ann, "Ann", GameFormat::cash))),
              wholeRowOrder("pokerIdentityID = ?", DatabaseValue(ann.rawValue)));
    EXPECT_EQ(leakIds(repository.fetchActiveLeaksForHero("Bob", GameFormat::cash)),
              wholeRowOrder("heroUsername = ?", DatabaseValue(std::string("Bob"))));
}

// Read together, the current and the active leaks are the two lists read apart, in their
// orders, and an active leak shares its evidence with the same current leak.
TEST_F(LeakRepositoryTest, CurrentAndActiveLeaksReadTogetherAreTheListsReadApart) {
    // In cash, index 2 is resolved and index 4 retired, so out of six leaks the current list has
    // five (0, 1, 2, 3, 5) and the active list four (0, 1, 3, 5).
    const auto ann = insertIdentity(database, "Ann");
    const std::vector<LeakSeverity> severities{LeakSeverity::low, LeakSeverity::high, LeakSeverity::medium,
                                               LeakSeverity::high, LeakSeverity::low, LeakSeverity::medium};
    for (size_t index = 0; index < severities.size(); ++index) {
        const std::string name = "leak" + std::to_string(index);
        // The remainder makes dates tie in pairs: indexes 0 and 3 get day 20, 1 and 4 day 19, 2
        // and 5 day 18. The two lists therefore have to agree on ties of date as well as of
        // severity.
        const Date updated = day(2024, 3, 20 - static_cast<int>(index % 3));
        // Both pairs must have the same type for the braced list to be deduced, which is why the
        // second one spells out an empty optional instead of nullopt.
        for (const auto& [identity, hero] : {std::pair{std::optional(ann), "Ann"}, std::pair{std::optional<PokerIdentityID>(), "Bob"}}) {
            Leak leak = makeLeak(identity, hero, GameFormat::cash, name, severities[index], updated);
            if (index == 2) leak.status = LeakLifecycle::resolved;
            if (index == 4) leak.isRetired = true;
            insertLeakRow(database, leak);
        }
        // Tournament rows are never resolved or retired here, so in that scope both lists hold all
        // six leaks and differ at most in order.
        insertLeakRow(database, makeLeak(ann, "Ann", GameFormat::tournament, name, severities[index], updated));
    }
    for (const AnalysisScope& scope : {AnalysisScope(ann, "Ann", GameFormat::cash), AnalysisScope("Bob", GameFormat::cash),
                                       AnalysisScope(ann, "Ann", GameFormat::tournament)}) {
        SCOPED_TRACE(scope.heroUsername + "/" + std::string(rawValue(scope.gameFormat)));
        const auto both = repository.fetchCurrentAndActiveLeaks(scope);
        EXPECT_TRUE(both.current == repository.fetchLeaks(scope));
        EXPECT_TRUE(both.active == repository.fetchActiveLeaks(scope));
        // The equality check above reports just true or false; comparing the ids prints both
        // sequences when the order is wrong.
        EXPECT_EQ(leakIds(both.active), leakIds(repository.fetchActiveLeaks(scope)));
        for (const Leak& active : both.active) {
            const auto same = std::find_if(both.current.begin(), both.current.end(),
                                           [&](const Leak& leak) { return leak.id == active.id; });
            // Stops before the iterator is dereferenced if the active leak is absent, and so also
            // proves that the active list is a subset of the current one.
            ASSERT_NE(same, both.current.end());
            // Compares addresses, not contents: two equal sets decoded separately would fail here.
            EXPECT_EQ(&same->evidenceSpots.storage(), &active.evidenceSpots.storage());
        }
    }
}

// Rows written together, or read whole, are taken back from what the repository kept while the
// table holds them: every read equals that of a repository keeping nothing, whatever changed the
// rows in between, and shares the evidence sets kept.
TEST_F(LeakRepositoryTest, KeptRowsAnswerReadsOnlyWhileTheTableHoldsThem) {
    using Kind = LeakRepository::LeakWrite::Kind;
    const auto ann = insertIdentity(database, "Ann");
    const AnalysisScope scope(ann, "Ann", GameFormat::cash);
    std::vector<Leak> leaks;
    // Even indexes are low and odd ones high; indexes 0 to 2 are dated day 1 and 3 to 5 day 2.
    // With 4 resolved and 5 retired, the active leaks start out as 0, 1, 2 and 3.
    for (int index = 0; index < 6; ++index) {
        // Severities and dates that tie, a resolved and a retired leak.
        Leak leak = makeLeak(ann, "Ann", GameFormat::cash, "leak" + std::to_string(index),
                             index % 2 ? LeakSeverity::high : LeakSeverity::low, day(2024, 3, 1 + index / 3));
        if (index == 4) leak.status = LeakLifecycle::resolved;
        if (index == 5) leak.isRetired = true;
        leaks.push_back(leak);
    }
    // Two rows are planted past the repository, because both kinds of update below need a stored
    // row to work on. The other four reach the table through the repository's inserts.
    insertLeakRow(database, leaks[0]);
    insertLeakRow(database, leaks[1]);
    // Differs from the stored leak0 in its evidence and in two training values, so a read that
    // returned the row from before the write would be noticed.
    Leak grown = leaks[0];
    grown.evidenceSpots = LeakEvidenceSet({evidenceSpot(), evidenceSpot()});
    grown.drillsCompleted = 2;
    grown.trainingAccuracy = 0.75;
    // Covers the three kinds of write in one call. leaks[1] equals its stored row, so it goes
    // through the kind that writes nothing when there is no difference.
    repository.writeLeaks({{Kind::update, grown},
                           {Kind::updateUnlessStored, leaks[1]},
                           {Kind::insert, leaks[2]},
                           {Kind::insert, leaks[3]},
                           {Kind::insert, leaks[4]},
                           {Kind::insert, leaks[5]}});

    const std::map<std::string, LeakEvidenceSet> replacing{{"leak1", LeakEvidenceSet({evidenceSpot()})}};
    // Compares each kind of read on the long-lived repository with the same read on a repository
    // made for that one call. No expected values are listed, so the check stays valid after any
    // change to the rows, including deletions.
    const auto expectReadsAsStored = [&] {
        // A new repository for each read keeps nothing before it.
        const auto stored = [&] { return SQLiteLeakRepository(database.handle()); };
        EXPECT_TRUE(repository.fetchLeaks(scope) == stored().fetchLeaks(scope));
        EXPECT_EQ(leakIds(repository.fetchLeaks(scope)), leakIds(stored().fetchLeaks(scope)));
        EXPECT_EQ(leakIds(repository.fetchActiveLeaks(scope)), leakIds(stored().fetchActiveLeaks(scope)));
        EXPECT_TRUE(repository.fetchActiveLeaks(scope) == stored().fetchActiveLeaks(scope));
        // With no evidence given, this read has to equal the plain active list.
        EXPECT_TRUE(repository.fetchActiveLeaksKnowingEvidence(scope, {}) == stored().fetchActiveLeaks(scope));
        EXPECT_EQ(leakIds(repository.fetchAllLeaks(scope)), leakIds(stored().fetchAllLeaks(scope)));
        EXPECT_TRUE(repository.fetchAllLeaks(scope) == stored().fetchAllLeaks(scope));
        EXPECT_TRUE(repository.fetchAllLeaksReplacingEvidence(scope, replacing) ==
                    stored().fetchAllLeaksReplacingEvidence(scope, replacing));
        // leak5 is retired from the start, leak3 gets deleted and leak0 retired by the changes
        // below, so single lookups are compared in those states too, where both sides must agree
        // on whether there is a result.
        for (const char* leakId : {"leak0", "leak3", "leak5"})
            EXPECT_TRUE(repository.fetchLeak(leakId, scope) == stored().fetchLeak(leakId, scope)) << leakId;
        const auto both = repository.fetchCurrentAndActiveLeaks(scope);
        EXPECT_TRUE(both.current == stored().fetchLeaks(scope));
        EXPECT_TRUE(both.active == stored().fetchActiveLeaks(scope));
    };
    // Gives the address of a leak's evidence storage, or null when the list lacks that id. The
    // list may be a temporary that is gone after the statement, so the address serves for
    // comparison and must not be dereferenced.
    const auto evidenceOf = [&](const std::vector<Leak>& read, const std::string& leakId) {
        const auto found = std::find_if(read.begin(), read.end(), [&](const Leak& leak) { return leak.leakId == leakId; });
        return found == read.end() ? nullptr : &found->evidenceSpots.storage();
    };

    {
        SCOPED_TRACE("as written");
        // The storage returned is the very object that grown holds, which shows that the read took
        // over the set handed to writeLeaks instead of decoding the stored text.
        EXPECT_EQ(evidenceOf(repository.fetchActiveLeaks(scope), "leak0"), &grown.evidenceSpots.storage());
        expectReadsAsStored();
    }

    // One way of altering the table, with the name that appears in the failure trace.
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes run in this order on the same rows and are not undone, so each one meets the
    // state the previous ones left. leak0, for example, is first updated and in the last step
    // retired.
    const std::vector<Change> changes{
        {"another repository's update",
         [&] {
             // Starts from grown, the state already stored for leak0, so the fix state is the one
             // thing that changes.
             Leak fixed = grown;
             fixed.fixState = LeakFixState::awaitingRetest;
             // This instance shares the database handle but not what the other repository keeps,
             // so the long-lived one has to learn of the update from the table.
             SQLiteLeakRepository(database.handle()).updateLeak(fixed);
         }},
        {"a column behind the evidence, through the pool",
         [&] { database.write([](DatabaseConnection& db) { db.execute("UPDATE leak SET drillsCompleted = 3 WHERE leakId = 'leak1'"); }); }},
        {"a connection outside the pool",
         [&] { DatabaseConnection(database.file()).execute("UPDATE leak SET retestHistoryJSON = '[]', drillsCompleted = 5 WHERE leakId = 'leak2'"); }},
        {"a row deleted", [&] { database.write([](DatabaseConnection& db) { db.execute("DELETE FROM leak WHERE leakId = 'leak3'"); }); }},
        {"a row retired", [&] { database.write([](DatabaseConnection& db) { db.execute("UPDATE leak SET retired = 1 WHERE leakId = 'leak0'"); }); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        expectReadsAsStored();
        // The whole read keeps its rows for the next reads.
        const auto both = repository.fetchCurrentAndActiveLeaks(scope);
        // The combined result stays alive during this comparison, so equal addresses mean that the
        // later active read shares its storage for leak1.
        EXPECT_EQ(evidenceOf(repository.fetchActiveLeaks(scope), "leak1"), evidenceOf(both.current, "leak1"));
    }
}

TEST_F(LeakRepositoryTest, ListsAreNewestFirst) {
    // The older row goes in first, so a list in insertion order would come out the wrong way
    // round.
    insertLeakRow(database, makeLeak(std::nullopt, "Ann", GameFormat::cash, "old", LeakSeverity::low, day(2024, 1, 1)));
    insertLeakRow(database, makeLeak(std::nullopt, "Ann", GameFormat::cash, "new", LeakSeverity::low, day(2024, 5, 1)));
    EXPECT_EQ(leakIds(repository.fetchLeaks(AnalysisScope("Ann", GameFormat::cash))),
              (std::vector<std::string>{"new", "old"}));
}

TEST_F(LeakRepositoryTest, SaveRefusesAnotherOwnerAndAStoredID) {
    const auto ann = insertIdentity(database, "Ann");
    const auto bob = insertIdentity(database, "Bob");
    const Leak leak = makeLeak(ann, "Ann", GameFormat::cash, "a");
    repository.saveLeak(leak);

    // A copy keeps the row's id, so this save collides with the stored row both in its key and in
    // its owner.
    Leak moved = leak;
    moved.pokerIdentityID = bob;
    // Caught by hand because the kind of the error is checked, which EXPECT_THROW cannot do. The
    // owner conflict has to be the error reported, although the same key is already taken.
    try {
        repository.saveLeak(moved);
        FAIL() << "expected an ownership conflict";
    } catch (const PokerIdentityScopeError& error) {
        EXPECT_EQ(error.kind(), PokerIdentityScopeError::Kind::ownershipConflict);
    }
    EXPECT_THROW(repository.saveLeak(leak), DatabaseError); // same owner: the primary key refuses it
}

TEST_F(LeakRepositoryTest, UpdateOfAnUnsavedLeakFailsWithRecordNotFound) {
    const auto ann = insertIdentity(database, "Ann");
    // The identity exists and just the leak row is missing, so the failure comes from the row that
    // the update could not find.
    EXPECT_THROW(repository.updateLeak(makeLeak(ann, "Ann", GameFormat::cash, "a")), RecordNotFoundError);
}

// Of three rows one qualifies: "b" is retired and "c" belongs to the other format, which leaves
// "a" with version 3.
TEST_F(LeakRepositoryTest, VersionsAreThoseOfTheCurrentLeaksOfTheScope) {
    const auto ann = insertIdentity(database, "Ann");
    Leak current = makeLeak(ann, "Ann", GameFormat::cash, "a");
    current.analysisVersion = 3;
    Leak retired = makeLeak(ann, "Ann", GameFormat::cash, "b");
    retired.isRetired = true;
    insertLeakRow(database, current);
    insertLeakRow(database, retired);
    insertLeakRow(database, makeLeak(ann, "Ann", GameFormat::tournament, "c"));
    // A row whose evidence cannot be read still tells its version.
    database.write([](DatabaseConnection& connection) {
        connection.execute("UPDATE leak SET evidenceSpotsJSON = 'damaged' WHERE leakId = 'a'");
    });

    const auto versions = repository.fetchLeakVersions(AnalysisScope(ann, "Ann", GameFormat::cash));
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].leakId, "a");
    EXPECT_EQ(versions[0].analysisVersion, 3);
}

TEST_F(LeakRepositoryTest, ReadingForAMergeTakesTheReplacingEvidenceInsteadOfTheStoredOne) {
    const auto ann = insertIdentity(database, "Ann");
    const AnalysisScope scope(ann, "Ann", GameFormat::cash);
    const Leak replaced = makeLeak(ann, "Ann", GameFormat::cash, "a", LeakSeverity::high, day(2024, 3, 2));
    const Leak kept = makeLeak(ann, "Ann", GameFormat::cash, "b");
    insertLeakRow(database, replaced);
    insertLeakRow(database, kept);
    // The replaced row's evidence is never decoded: damaged text does not stop the read.
    database.write([](DatabaseConnection& connection) {
        connection.execute("UPDATE leak SET evidenceSpotsJSON = 'damaged' WHERE leakId = 'a'");
    });
    const LeakEvidenceSet fresh({evidenceSpot(), evidenceSpot()});

    // The map is keyed by leak id. The entry "z" names no stored row and must neither add a leak
    // nor cause an error.
    const auto leaks = repository.fetchAllLeaksReplacingEvidence(scope, {{"a", fresh}, {"z", fresh}});
    ASSERT_EQ(leakIds(leaks), (std::vector<std::string>{"a", "b"}));
    // Everything except the evidence must still come from the stored row, so the expected leak is
    // the planted one with that single member exchanged.
    Leak expected = replaced;
    expected.evidenceSpots = fresh;
    EXPECT_EQ(leaks[0], expected);
    Leak expectedKept = kept;
    EXPECT_EQ(leaks[1], expectedKept);
    // Without a replacement the damaged text fails the read as before.
    EXPECT_ANY_THROW(repository.fetchAllLeaksReplacingEvidence(scope, {{"b", fresh}}));
}

TEST_F(LeakRepositoryTest, ActiveLeaksKnowingEvidenceTakeTheGivenSetOfTheRowsItNames) {
    const auto ann = insertIdentity(database, "Ann");
    const AnalysisScope scope(ann, "Ann", GameFormat::cash);
    const Leak known = makeLeak(ann, "Ann", GameFormat::cash, "a", LeakSeverity::low);
    const Leak read = makeLeak(ann, "Ann", GameFormat::cash, "b", LeakSeverity::high);
    Leak retired = makeLeak(ann, "Ann", GameFormat::cash, "c", LeakSeverity::high);
    retired.isRetired = true;
    // The three rows are a low leak whose evidence will be supplied, a high one whose evidence is
    // read from the table, and a retired one that must stay out of the list.
    for (const Leak& leak : {known, read, retired}) insertLeakRow(database, leak);
    // The named row's evidence is never decoded: damaged text does not stop the read.
    database.write([](DatabaseConnection& connection) {
        connection.execute("UPDATE leak SET evidenceSpotsJSON = 'damaged' WHERE leakId = 'a'");
    });
    const LeakEvidenceSet fresh({evidenceSpot(), evidenceSpot()});

    // Keyed by the row's id, not its leak id; in the order fetchActiveLeaks gives.
    const auto leaks = repository.fetchActiveLeaksKnowingEvidence(
        scope, {{known.id.string(), fresh}, {"a", fresh}, {Uuid::random().string(), fresh}});
    // "b" is high and "a" low, so severity puts "b" first. The random id matches no row and leaves
    // no mark on the result.
    ASSERT_EQ(leakIds(leaks), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(leaks[0], read);
    Leak expected = known;
    expected.evidenceSpots = fresh;
    EXPECT_EQ(leaks[1], expected);
    // Without it the damaged text fails the read as before.
    EXPECT_ANY_THROW(repository.fetchActiveLeaksKnowingEvidence(scope, {{"a", fresh}}));
}

TEST_F(LeakRepositoryTest, UpdateUnlessStoredWritesOnlyARowThatDiffers) {
    const auto ann = insertIdentity(database, "Ann");
    const AnalysisScope scope(ann, "Ann", GameFormat::cash);
    Leak leak = makeLeak(ann, "Ann", GameFormat::cash, "a");
    leak.analysisVersion = 4;
    repository.saveLeak(leak);
    // Returns the raw column text, so a rewrite in another form would show even if it decoded to
    // the same set. The result is dereferenced unchecked, which relies on row "a" being stored
    // before the call.
    const auto storedEvidence = [&] {
        return database.read([](DatabaseConnection& connection) {
            return *connection.fetchText("SELECT evidenceSpotsJSON FROM leak WHERE leakId = 'a'");
        });
    };
    // Rows changed on the writer's connection, which the repository writes through.
    const auto totalChanges = [&] {
        // The counter runs from the opening of the connection, so its absolute value says nothing
        // and just differences are compared. SQLite also counts rows that an UPDATE sets to the
        // values they already have, so an unchanged total shows that no row was rewritten.
        return database.write([](DatabaseConnection& connection) {
            return sqlite3_total_changes64(connection.handle());
        });
    };

    const auto before = totalChanges();
    repository.updateLeakUnlessStored(leak);
    EXPECT_EQ(totalChanges(), before); // the same row: nothing written

    struct Case {
        const char* what;
        std::function<void(Leak&)> change;
    };
    const std::vector<Case> cases{
        {"evidence only", [](Leak& changed) { changed.evidenceSpots = LeakEvidenceSet({evidenceSpot()}); }},
        {"a number only", [](Leak& changed) { changed.frequency += 0.5; }},
        {"an absent value set", [](Leak& changed) { changed.trainingAccuracy = 0.25; }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        // Each case starts from what the previous one stored, so the changes pile up: the second
        // case adds 0.5 to the frequency of a row that already has the new evidence.
        Leak changed = *repository.fetchLeak("a", scope);
        change(changed);
        const auto written = totalChanges();
        repository.updateLeakUnlessStored(changed);
        // Exactly one more changed row: the difference was noticed and the leak was written once.
        EXPECT_EQ(totalChanges(), written + 1);
        EXPECT_EQ(*repository.fetchLeak("a", scope), changed);
    }
    const std::string evidence = storedEvidence();
    // Writing back a leak just as it was read must leave the text alone, so decoding a row and
    // comparing it again may not count as a difference.
    repository.updateLeakUnlessStored(*repository.fetchLeak("a", scope));
    EXPECT_EQ(storedEvidence(), evidence);

    EXPECT_THROW(repository.updateLeakUnlessStored(makeLeak(ann, "Ann", GameFormat::cash, "b")), RecordNotFoundError);
    // Same row id but another format: the write is refused as a matter of ownership, not treated
    // as a changed value.
    Leak otherOwner = leak;
    otherOwner.gameFormat = GameFormat::tournament;
    EXPECT_THROW(repository.updateLeakUnlessStored(otherOwner), PokerIdentityScopeError);
}

// Writes made together leave the rows the single calls leave; a failing write keeps those
// before it, makes none after it and reaches the caller unchanged.
TEST_F(LeakRepositoryTest, WritesTogetherStoreWhatSingleCallsStoreAndStopAtTheFirstFailure) {
    using LeakWrite = LeakRepository::LeakWrite;
    using Kind = LeakWrite::Kind;
    const auto ann = insertIdentity(database, "Ann");
    const AnalysisScope scope(ann, "Ann", GameFormat::cash);
    const Leak storedA = makeLeak(ann, "Ann", GameFormat::cash, "a");
    const Leak storedB = makeLeak(ann, "Ann", GameFormat::cash, "b");
    insertLeakRow(database, storedA);
    insertLeakRow(database, storedB);
    Leak changedA = storedA;
    changedA.frequency += 0.5;
    changedA.evidenceSpots = LeakEvidenceSet({evidenceSpot(), evidenceSpot()});
    Leak changedB = storedB;
    changedB.evidenceSpots = LeakEvidenceSet({evidenceSpot()});
    const Leak inserted = makeLeak(ann, "Ann", GameFormat::cash, "c");
    // Never planted or inserted, so any update of it must fail.
    Leak missing = makeLeak(ann, "Ann", GameFormat::cash, "e");

    // One call of writeLeaks with the rows and the outcome it should leave.
    struct Case {
        const char* what;
        std::vector<LeakWrite> writes;
        std::vector<Leak> stored; // the scope's leaks afterwards, by leak id
        std::function<void(const std::exception_ptr&)> failure; // none: nothing thrown
    };
    // Takes an exception object for its type alone; the value is not looked at, so the arguments
    // it was built with do not matter.
    const auto throws = [](auto expected) {
        return [](const std::exception_ptr& error) {
            // Ends the check when nothing was thrown, because rethrowing a null exception pointer
            // is undefined.
            ASSERT_TRUE(error);
            EXPECT_THROW(std::rethrow_exception(error), decltype(expected));
        };
    };
    // In the case of the stored id, changedA is written, the insert of storedB is refused and "c"
    // is never tried, so the table ends up with changedA and storedB. The two cases with a missing
    // row follow the same pattern.
    const std::vector<Case> cases{
        {"nothing", {}, {storedA, storedB}, {}},
        {"each kind",
         {{Kind::update, changedA}, {Kind::updateUnlessStored, changedB}, {Kind::insert, inserted}},
         {changedA, changedB, inserted},
         {}},
        {"a stored row left as it is", {{Kind::updateUnlessStored, storedA}}, {storedA, storedB}, {}},
        {"an insert of a stored id", {{Kind::update, changedA}, {Kind::insert, storedB}, {Kind::insert, inserted}},
         {changedA, storedB}, [](const std::exception_ptr& error) { EXPECT_TRUE(error); }},
        {"an update of a missing row", {{Kind::update, changedA}, {Kind::update, missing}, {Kind::update, changedB}},
         {changedA, storedB}, throws(RecordNotFoundError("leak", ""))},
        {"an unless-stored update of a missing row",
         {{Kind::updateUnlessStored, changedB}, {Kind::updateUnlessStored, missing}, {Kind::update, changedA}},
         {storedA, changedB}, throws(RecordNotFoundError("leak", ""))},
    };
    for (const auto& [what, writes, stored, failure] : cases) {
        SCOPED_TRACE(what);
        // Every case begins again with "a" and "b" as first planted. The reset bypasses the
        // repository, so rows it kept from the case before would show up as wrong results.
        database.write([](DatabaseConnection& connection) { connection.execute("DELETE FROM leak"); });
        insertLeakRow(database, storedA);
        insertLeakRow(database, storedB);
        // The exception is held until after the call, so the stored rows are checked for failing
        // and succeeding writes alike.
        std::exception_ptr error;
        try {
            repository.writeLeaks(writes);
        } catch (...) {
            error = std::current_exception();
        }
        if (failure) failure(error);
        else if (error) ADD_FAILURE() << "the writes failed";
        std::vector<Leak> leaks = repository.fetchAllLeaks(scope);
        // The expected leaks are listed by leak id, so the result is brought into that order
        // before comparing.
        std::sort(leaks.begin(), leaks.end(), [](const Leak& a, const Leak& b) { return a.leakId < b.leakId; });
        EXPECT_EQ(leaks, stored);
        // The rows themselves are the records of those leaks, every text stored as text.
        std::vector<LeakRecord> expected;
        for (const Leak& leak : stored) expected.push_back(LeakRecord::fromLeak(leak));
        // Reads the table past the repository. A row with either JSON column stored as something
        // other than text is filtered out, which leaves the list shorter than expected and fails
        // the comparison.
        EXPECT_EQ(database.read([](DatabaseConnection& connection) {
                      return fetchRecords<LeakRecord>(
                          connection, "SELECT * FROM leak WHERE typeof(evidenceSpotsJSON) = 'text' AND "
                                      "typeof(retestHistoryJSON) = 'text' ORDER BY leakId");
                  }),
                  expected);
    }

    // A write of a row another identity or format owns fails before anything of it is written.
    const Leak storedD = makeLeak(ann, "Ann", GameFormat::cash, "d");
    insertLeakRow(database, storedD);
    Leak otherOwner = storedD;
    otherOwner.gameFormat = GameFormat::tournament;
    EXPECT_THROW(repository.writeLeaks({{Kind::update, changedA}, {Kind::update, otherOwner}}), PokerIdentityScopeError);
    // The last case left "a" as storedA, so finding changedA here shows that the write ahead of
    // the refused one was kept.
    EXPECT_EQ(*repository.fetchLeak("a", scope), changedA);
    EXPECT_EQ(*repository.fetchLeak("d", scope), storedD);
}

TEST_F(LeakRepositoryTest, ModifyChangesTheStoredLeakButNeverItsOwner) {
    const auto ann = insertIdentity(database, "Ann");
    const AnalysisScope scope(ann, "Ann", GameFormat::cash);
    insertLeakRow(database, makeLeak(ann, "Ann", GameFormat::cash, "a"));

    repository.modifyLeak("a", scope, [](Leak& leak) { leak.drillsCompleted = 3; });
    EXPECT_EQ(repository.fetchLeak("a", scope)->drillsCompleted, 3);

    // The callback may change the leak but not move it to another format; the last line of the
    // test confirms that the row is still a cash leak.
    EXPECT_THROW(repository.modifyLeak("a", scope, [](Leak& leak) { leak.gameFormat = GameFormat::tournament; }),
                 PokerIdentityScopeError);
    EXPECT_THROW(repository.modifyLeak("a", scope,
                                       [](Leak& leak) {
                                           // Set before the throw on purpose of the check: the
                                           // stored value must still be 3 afterwards, so a change
                                           // made by a callback that fails is dropped, and the
                                           // callback's own exception reaches the caller.
                                           leak.drillsCompleted = 9;
                                           throw std::runtime_error("stop");
                                       }),
                 std::runtime_error);
    EXPECT_EQ(repository.fetchLeak("a", scope)->drillsCompleted, 3);
    EXPECT_EQ(repository.fetchLeak("a", scope)->gameFormat, GameFormat::cash);
}

// The row is in the table, yet for modifyLeak a retired leak counts as absent. The callback is
// empty because the lookup should fail first.
TEST_F(LeakRepositoryTest, ModifyOfARetiredLeakIsNotFound) {
    const auto ann = insertIdentity(database, "Ann");
    Leak retired = makeLeak(ann, "Ann", GameFormat::cash, "a");
    retired.isRetired = true;
    insertLeakRow(database, retired);
    try {
        repository.modifyLeak("a", AnalysisScope(ann, "Ann", GameFormat::cash), [](Leak&) {});
        FAIL() << "expected notFound";
    } catch (const LeakRepositoryError& error) {
        EXPECT_EQ(error.description(), "Leak 'a' not found.");
    }
}

TEST_F(LeakRepositoryTest, DeleteLeaksRemovesEveryFormatOfTheName) {
    insertLeakRow(database, makeLeak(std::nullopt, "Ann", GameFormat::cash, "a"));
    insertLeakRow(database, makeLeak(std::nullopt, "Ann", GameFormat::tournament, "b"));
    insertLeakRow(database, makeLeak(std::nullopt, "Cy", GameFormat::cash, "c"));
    // The return value is the number of rows removed, one cash and one tournament leak. Cy's row
    // shows that other names are untouched.
    EXPECT_EQ(repository.deleteLeaks("Ann"), 2);
    EXPECT_EQ(repository.fetchLeaksForHero("Cy", std::nullopt).size(), 1u);
}

// A name that is empty or consists of spaces, a newline or a tab gives a count of 0 instead of
// matching rows, and Ann's leak is still there afterwards.
TEST_F(LeakRepositoryTest, DeleteLeaksWithABlankNameDeletesNothing) {
    insertLeakRow(database, makeLeak(std::nullopt, "Ann", GameFormat::cash, "a"));
    for (const std::string name : {"", "   ", "\n\t"}) EXPECT_EQ(repository.deleteLeaks(name), 0) << name;
    EXPECT_EQ(repository.fetchLeaksForHero("Ann", std::nullopt).size(), 1u);
}

// Two identities share the name and each has a cash hand under it, so the name alone cannot tell
// whose leaks are meant. No leak is planted, so the read must throw where it could otherwise have
// returned an empty list.
TEST_F(LeakRepositoryTest, AmbiguousLegacyNameIsRefused) {
    const auto first = insertIdentity(database, "Ann");
    const auto second = insertIdentity(database, "Ann", "ggpoker");
    insertHand(database, first, GameFormat::cash, "Ann");
    insertHand(database, second, GameFormat::cash, "Ann");
    EXPECT_THROW(repository.fetchLeaksForHero("Ann", std::nullopt), PokerIdentityScopeError);
}

} // namespace
} // namespace oxa
