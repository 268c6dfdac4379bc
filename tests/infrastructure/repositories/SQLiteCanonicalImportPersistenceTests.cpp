/*
 * Tests how imported hands are stamped with an owning identity and then written together with
 * sessions, player totals and, when supplied, a new identity row. Stamping returns copies of the
 * hands; storing is a separate step with two forms. Session batches skip hands that are already
 * stored and drop sessions that gained none, while the single-session call relinks stored hands
 * and keeps a session even without hands. The fixture shares one database between the persistence
 * object and the SQL helpers, so tests plant rows, make the call and then inspect the tables. Many
 * failing calls are followed by row counts, which show that a write goes in whole or not at all.
 */
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"

#include "application/repositories/PokerIdentityRepositoryError.h"
#include "domain/identity/HandHistoryImportValidationError.h"
#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include <functional>

namespace oxa {
namespace {

using namespace oxa::testing;
using Kind = PokerIdentityScopeError::Kind;

// Takes a closure so that the call runs inside the try block. Returning normally is recorded as a
// failure but lets the test go on; an exception of another type is not caught here and fails the
// test through GoogleTest.
void expectScopeError(const std::function<void()>& call, Kind kind) {
    try {
        call();
        ADD_FAILURE() << "expected PokerIdentityScopeError";
    } catch (const PokerIdentityScopeError& error) {
        EXPECT_EQ(error.kind(), kind) << error.description();
    }
}

// Counts the statements the writer connection runs while it lives, by their leading text.
class WriterStatementTrace {
public:
    // Hands SQLite a pointer to this object as callback context, so the object has to stay in
    // place until its destructor clears the callback.
    explicit WriterStatementTrace(RepositoryDatabase& database) : database_(database) {
        database_.write([&](DatabaseConnection& connection) {
            connection_ = connection.handle();
            // SQLite reports a statement as it starts to run, with its SQL unexpanded: bound
            // values still read as "?", which the prefixes used in the tests count on.
            sqlite3_trace_v2(connection_, SQLITE_TRACE_STMT, &WriterStatementTrace::record, this);
        });
    }
    ~WriterStatementTrace() { sqlite3_trace_v2(connection_, 0, nullptr, nullptr); }

    int count(std::string_view prefix) const {
        int matches = 0;
        // rfind with position 0 can match only at the start of the text, so this is a starts-with
        // test.
        for (const auto& sql : statements_)
            if (sql.rfind(prefix, 0) == 0) ++matches;
        return matches;
    }

private:
    static int record(unsigned, void* context, void*, void* text) {
        // Stores a copy of the text, so the list does not depend on SQLite's buffer.
        static_cast<WriterStatementTrace*>(context)->statements_.emplace_back(static_cast<const char*>(text));
        return 0;
    }

    RepositoryDatabase& database_;
    sqlite3* connection_ = nullptr;
    std::vector<std::string> statements_;
};

class SQLiteCanonicalImportPersistenceTest : public ::testing::Test {
protected:
    RepositoryDatabase database;
    SQLiteCanonicalImportPersistence persistence{database.handle()};

    // Exists only in memory until a test inserts it, so it can also serve as the new identity
    // handed to a call.
    PokerIdentity ann = identity(PokerSiteID::pokerStars, "Ann", "Ann");

    // The hero is "Ann" on PokerStars whoever the owner is, so a hand can be given to another
    // identity, or to none, to provoke a conflict.
    ParsedHand owned(const std::optional<PokerIdentityID>& owner, std::string number, int minute,
                     std::string villain = "Villain") {
        ParsedHand value = hand("PokerStars", std::move(number), "Ann", at(minute), HeroLine::foldPreflop, std::move(villain));
        value.pokerIdentityID = owner;
        return value;
    }
    // The table name is joined into the text because SQL parameters can stand for values but not
    // for table names.
    int64_t rows(const std::string& table) { return database.count("SELECT COUNT(*) FROM " + table); }
};

// --- assigning hands to identities

TEST_F(SQLiteCanonicalImportPersistenceTest, EmptyHandListIsReturnedWithoutTouchingTheDatabase) {
    // With a null handle nothing can be read, so the empty results show that both calls return
    // before they need the database. The unknown identity id is not reported either.
    SQLiteCanonicalImportPersistence unreadable{nullptr};
    EXPECT_TRUE(unreadable.assignHandsToIdentity({}, PokerIdentityID::generate(), std::nullopt).empty());
    EXPECT_TRUE(unreadable.storedHandIdentities({}).empty());
}

TEST_F(SQLiteCanonicalImportPersistenceTest, PokerStarsHeroNamesGetOneIdentityEach) {
    // "Ann" and "ann" count as different heroes, so three hands lead to two identities.
    std::vector<ParsedHand> hands{hand("PokerStars", "1", "Ann", at(1)), hand("PokerStars", "2", "Ann", at(2)),
                                  hand("PokerStars", "3", "ann", at(3))};
    auto stamped = persistence.assignHandsToIdentity(hands, std::nullopt, std::nullopt);
    ASSERT_EQ(stamped.size(), 3u);
    ASSERT_TRUE(stamped[0].pokerIdentityID.has_value());
    EXPECT_EQ(stamped[0].pokerIdentityID, stamped[1].pokerIdentityID);
    EXPECT_NE(stamped[0].pokerIdentityID, stamped[2].pokerIdentityID);
    EXPECT_EQ(rows("poker_identity"), 2);
    // An identity created from a hand takes the hero name as its label, its nickname and its
    // legacy name.
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM poker_identity WHERE id = ? AND siteID = 'pokerstars' AND label = 'Ann' "
                             "AND knownExportedNickname = 'Ann' AND legacyHeroUsername = 'Ann'",
                             {DatabaseValue(stamped[0].pokerIdentityID->rawValue)}),
              1);
    // A second import of the same hero finds the identity again.
    auto again = persistence.assignHandsToIdentity({hands[0]}, std::nullopt, std::nullopt);
    EXPECT_EQ(again[0].pokerIdentityID, stamped[0].pokerIdentityID);
    EXPECT_EQ(rows("poker_identity"), 2);
}

TEST_F(SQLiteCanonicalImportPersistenceTest, HandsWithoutAChosenAccountFailWholeAndLeaveNoIdentity) {
    // The PokerStars hand alone could be given an identity by its hero name; the GGPoker hand
    // needs an account chosen by the caller. One such hand fails the call, and no identity for Ann
    // stays behind.
    std::vector<ParsedHand> hands{hand("PokerStars", "1", "Ann", at(1)), hand("GGPoker", "2", "Hero", at(2))};
    expectScopeError([&] { persistence.assignHandsToIdentity(hands, std::nullopt, std::nullopt); },
                     Kind::destinationRequired);
    EXPECT_EQ(rows("poker_identity"), 0);
    // This site is refused with a validation error instead of a request for a destination.
    EXPECT_THROW(persistence.assignHandsToIdentity({hand("PartyPoker", "3", "Ann", at(3))}, std::nullopt, std::nullopt),
                 HandHistoryImportValidationError);
}

TEST_F(SQLiteCanonicalImportPersistenceTest, HeroNameOfTwoIdentitiesIsAmbiguous) {
    database.insertIdentity(ann);
    // Has no nickname and matches "Ann" only by its legacy name, while the first identity matches
    // by nickname. Both kinds of match count, so neither is picked.
    database.insertIdentity(identity(PokerSiteID::pokerStars, std::nullopt, "Old"), "Ann");
    expectScopeError([&] { persistence.assignHandsToIdentity({hand("PokerStars", "1", "Ann", at(1))}, std::nullopt, std::nullopt); },
                     Kind::ambiguousLegacyOwner);
}

TEST_F(SQLiteCanonicalImportPersistenceTest, UnstoredSuppliedIdentityIsTheTargetAndNothingIsWritten) {
    const PokerIdentity fresh = identity(PokerSiteID::pokerStars, "Ann", "New");
    // Stamping uses the supplied identity without storing it; the row is written when the identity
    // is handed to persistSessionBatches.
    auto stamped = persistence.assignHandsToIdentity({hand("PokerStars", "1", "Ann", at(1))}, fresh.id, fresh);
    EXPECT_EQ(stamped[0].pokerIdentityID, fresh.id);
    EXPECT_EQ(rows("poker_identity"), 0);
    // A hero name that differs from the identity's nickname is an ownership conflict, whereas a
    // hand from another site, as below, is a validation error.
    expectScopeError([&] { persistence.assignHandsToIdentity({hand("PokerStars", "2", "Bob", at(1))}, fresh.id, fresh); },
                     Kind::ownershipConflict);
    EXPECT_THROW(persistence.assignHandsToIdentity({hand("GGPoker", "3", "Hero", at(1))}, fresh.id, fresh),
                 HandHistoryImportValidationError);
}

TEST_F(SQLiteCanonicalImportPersistenceTest, StoredIdentityWinsOverASuppliedOneWithTheSameId) {
    database.insertIdentity(ann);
    PokerIdentity supplied = ann;
    // The stored nickname stays "Ann", so a hand by "Ann" passes and one by "Other" conflicts: the
    // supplied copy is not consulted when the id is stored.
    supplied.knownExportedNickname = "Other";
    EXPECT_EQ(persistence.assignHandsToIdentity({hand("PokerStars", "1", "Ann", at(1))}, ann.id, supplied)[0].pokerIdentityID,
              ann.id);
    expectScopeError([&] { persistence.assignHandsToIdentity({hand("PokerStars", "2", "Other", at(1))}, ann.id, supplied); },
                     Kind::ownershipConflict);
    // The id is neither stored nor backed by a supplied identity, so there is no account to stamp
    // with.
    expectScopeError([&] { persistence.assignHandsToIdentity({hand("PokerStars", "3", "Ann", at(1))}, PokerIdentityID::generate(), std::nullopt); },
                     Kind::missingIdentity);
}

// --- stored hands

TEST_F(SQLiteCanonicalImportPersistenceTest, StoredIdentitiesMayPairOneHandsSiteWithAnothersNumber) {
    database.insertIdentity(ann);
    database.insertHand(owned(ann.id, "2", 1));
    ParsedHand first = owned(ann.id, "1", 2);
    ParsedHand second = owned(ann.id, "2", 3);
    second.site = "GGPoker";
    // Sites and numbers are matched as two separate lists. Asking for PokerStars 1 and GGPoker 2
    // therefore returns the stored PokerStars 2, which was not asked for; callers must look up
    // their exact pair in the set.
    auto stored = persistence.storedHandIdentities({first, second});
    EXPECT_EQ(stored, (std::unordered_set<CanonicalHandIdentity>{{"PokerStars", "2"}}));
}

TEST_F(SQLiteCanonicalImportPersistenceTest, StoredHandOfAnotherOwnerIsAConflict) {
    const PokerIdentity bob = identity(PokerSiteID::pokerStars, "Bob", "Bob");
    database.insertIdentity(ann);
    database.insertIdentity(bob);
    // One stored hand belongs to Bob and the other to nobody. Both conflict with Ann: a hand
    // without an owner is not quietly claimed.
    database.insertHand(owned(bob.id, "1", 1));
    database.insertHand(owned(std::nullopt, "2", 1));
    for (const char* number : {"1", "2"}) {
        const Session target = session(ann.id);
        expectScopeError([&] { persistence.storedHandIdentities({owned(ann.id, number, 2)}); }, Kind::ownershipConflict);
        // Hand 9 is new and comes before the conflicting one, so it must be undone along with the
        // session.
        expectScopeError([&] { persistence.persistSessionBatches({{target, {owned(ann.id, "9", 3), owned(ann.id, number, 2)}}}, std::nullopt); },
                         Kind::ownershipConflict);
        expectScopeError([&] { persistence.persistHandsInSession(target, {owned(ann.id, number, 2)}); },
                         Kind::ownershipConflict);
        // Behind more hands than one run of the rows' encoding: found at its turn, after the
        // hands before it went in, which the failed write takes back.
        std::vector<ParsedHand> many;
        for (int index = 0; index < 200; ++index) many.push_back(owned(ann.id, fmt::format("new {}", index), 3));
        many.push_back(owned(ann.id, number, 2));
        expectScopeError([&] { persistence.persistSessionBatches({{target, many}}, std::nullopt); },
                         Kind::ownershipConflict);
    }
    // Just the two planted hands remain after the failed calls.
    EXPECT_EQ(rows("hand"), 2);
    EXPECT_EQ(rows("session"), 0);
}

// --- session batches

TEST_F(SQLiteCanonicalImportPersistenceTest, BatchesStoreNewHandsAndDropSessionsThatGotNone) {
    database.insertIdentity(ann);
    database.insertHand(owned(ann.id, "1", 1));
    // Its single hand is already stored, so this session gains nothing and its row must not
    // remain.
    const Session allStored = session(ann.id);
    const Session fresh = session(ann.id);
    auto result = persistence.persistSessionBatches(
        {{allStored, {owned(ann.id, "1", 1)}}, {fresh, {owned(ann.id, "2", 2), owned(ann.id, "2", 3), owned(ann.id, "3", 4)}}},
        std::nullopt);
    // Reports only hands that became rows, in input order: 2, 2, 3 gives 2, 3, and the already
    // stored 1 is absent.
    EXPECT_EQ(handNumbers(result.insertedHands), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(result.insertedSessionIDs, (std::vector<Uuid>{fresh.id}));
    EXPECT_EQ(rows("session"), 1);
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM hand WHERE sessionId = ?", {DatabaseValue(fresh.id)}), 2);
    // The second copy of number 2 was ignored, not stored with its later time.
    EXPECT_EQ(database.text("SELECT timestamp FROM hand WHERE handNumber = '2'"), formatSQLiteDate(at(2)));
}

TEST_F(SQLiteCanonicalImportPersistenceTest, NewIdentityIsStoredWithItsFirstHands) {
    // Neither the session's identity nor the hand's is stored yet; passing ann as the second
    // argument lets the call create it in the same write.
    auto result = persistence.persistSessionBatches({{session(ann.id), {owned(ann.id, "1", 1)}}}, ann);
    EXPECT_EQ(result.insertedHands.size(), 1u);
    EXPECT_EQ(database.text("SELECT legacyHeroUsername FROM poker_identity WHERE id = ?", {DatabaseValue(ann.id.rawValue)}),
              "Ann");
}

TEST_F(SQLiteCanonicalImportPersistenceTest, FailureInALaterBatchLeavesNoIdentitySessionOrHand) {
    const Session good = session(ann.id);
    Session wrongFormat = session(ann.id);
    // The only mismatch with the hand, whose format keeps its default. The first batch is valid,
    // so the empty tables below show that it was undone too.
    wrongFormat.gameFormat = GameFormat::tournament;
    expectScopeError([&] { persistence.persistSessionBatches({{good, {owned(ann.id, "1", 1)}}, {wrongFormat, {owned(ann.id, "2", 2)}}}, ann); },
                     Kind::ownershipConflict);
    EXPECT_EQ(rows("poker_identity"), 0);
    EXPECT_EQ(rows("session"), 0);
    EXPECT_EQ(rows("hand"), 0);
    // Player totals belong to the same write and vanish with it.
    EXPECT_EQ(rows("player"), 0);
}

TEST_F(SQLiteCanonicalImportPersistenceTest, NewIdentityIsCheckedInFullBeforeItIsInserted) {
    // The hand agrees with its session, but both name an identity other than the one being
    // created.
    Session foreign = session(PokerIdentityID::generate());
    expectScopeError([&] { persistence.persistSessionBatches({{foreign, {owned(foreign.pokerIdentityID, "1", 1)}}}, ann); },
                     Kind::ownershipConflict);
    ParsedHand otherHero = owned(ann.id, "1", 1);
    otherHero.heroUsername = "Bob";
    expectScopeError([&] { persistence.persistSessionBatches({{session(ann.id), {otherHero}}}, ann); }, Kind::ownershipConflict);

    // Same site and nickname as ann but a different id, so creating ann would make a second
    // account for one name.
    database.insertIdentity(identity(PokerSiteID::pokerStars, "Ann", "Taken"));
    try {
        persistence.persistSessionBatches({{session(ann.id), {owned(ann.id, "1", 1)}}}, ann);
        FAIL() << "expected duplicateNickname";
    } catch (const PokerIdentityRepositoryError& error) {
        EXPECT_EQ(error.description(), "A PokerStars account for 'Ann' already exists.");
    }
    // The one remaining row is the identity planted above.
    EXPECT_EQ(rows("poker_identity"), 1);
    EXPECT_EQ(rows("hand"), 0);
}

TEST_F(SQLiteCanonicalImportPersistenceTest, UnstoredIdentityWithOnlyEmptyBatchesIsNeitherCheckedNorCreated) {
    // Without hands the supplied identity is not created, so an imported session that names it
    // finds no owner.
    expectScopeError([&] { persistence.persistSessionBatches({{session(ann.id), {}}}, ann); }, Kind::missingIdentity);
    // A live session naming the unstored identity breaks the session's foreign key; the call
    // fails and leaves nothing.
    EXPECT_THROW(persistence.persistSessionBatches({{session(ann.id, "PokerStars", SessionSource::live), {}}}, ann),
                 DatabaseError);
    EXPECT_EQ(rows("poker_identity"), 0);
    // A live session that receives no hand is inserted and deleted again.
    auto result = persistence.persistSessionBatches({{session(std::nullopt, "PokerStars", SessionSource::live), {}}},
                                                    std::nullopt);
    EXPECT_TRUE(result.insertedSessionIDs.empty());
    EXPECT_EQ(rows("session"), 0);
}

TEST_F(SQLiteCanonicalImportPersistenceTest, SessionOwnershipRules) {
    const PokerIdentity gg = identity(PokerSiteID::ggPoker, std::nullopt, "GG");
    database.insertIdentity(ann);
    database.insertIdentity(gg);
    // An imported session needs a stored identity of its own site.
    expectScopeError([&] { persistence.persistSessionBatches({{session(gg.id, "PokerStars"), {}}}, std::nullopt); },
                     Kind::missingIdentity);
    expectScopeError([&] { persistence.persistSessionBatches({{session(std::nullopt), {}}}, std::nullopt); },
                     Kind::missingIdentity);
    // Every hand shares the session's identity and site.
    ParsedHand otherSite = owned(ann.id, "1", 1);
    // Differs from the session's "PokerStars" only in case: site names are compared exactly.
    otherSite.site = "pokerstars";
    expectScopeError([&] { persistence.persistSessionBatches({{session(ann.id), {otherSite}}}, std::nullopt); },
                     Kind::ownershipConflict);
    // A live session without identity takes hands without identity.
    auto result = persistence.persistSessionBatches(
        {{session(std::nullopt, "PokerStars", SessionSource::live), {owned(std::nullopt, "2", 2)}}}, std::nullopt);
    EXPECT_EQ(result.insertedHands.size(), 1u);
}

TEST_F(SQLiteCanonicalImportPersistenceTest, PlayersAreAggregatedPerSiteAndName) {
    database.insertIdentity(ann);
    // The later hand comes first, minute 5 before minute 1, so firstSeen and lastSeen must be a
    // true minimum and maximum and not the first and last hand processed.
    const std::vector<CanonicalSessionBatch> batches{{session(ann.id), {owned(ann.id, "1", 5, "Carl"), owned(ann.id, "2", 1, "Carl")}}};
    persistence.persistSessionBatches(batches, std::nullopt);
    auto carl = [&](const std::string& column) {
        return database.text("SELECT " + column + " FROM player WHERE username = 'Carl' AND site = 'PokerStars'");
    };
    EXPECT_EQ(carl("handsPlayed"), "2");
    EXPECT_EQ(carl("firstSeen"), formatSQLiteDate(at(1)));
    EXPECT_EQ(carl("lastSeen"), formatSQLiteDate(at(5)));
    EXPECT_EQ(database.count("SELECT handsPlayed FROM player WHERE username = 'Ann'"), 2);
    // Two players, Ann and Carl: the hero gets a row as well, and new rows have null notes.
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM player WHERE notes IS NULL"), 2);

    // Re-importing the same hands stores nothing and counts nothing.
    std::vector<CanonicalSessionBatch> again = batches;
    // A new session id makes this a different session, so only the repeated hands can explain that
    // nothing is stored.
    again[0].session.id = Uuid::random();
    EXPECT_TRUE(persistence.persistSessionBatches(again, std::nullopt).insertedHands.empty());
    EXPECT_EQ(carl("handsPlayed"), "2");
}

TEST_F(SQLiteCanonicalImportPersistenceTest, LookupsAndUpsertsAreCutIntoBoundedStatements) {
    database.insertIdentity(ann);
    std::vector<ParsedHand> hands;
    // Opponent 7 meets indexes 7, 257, 507, 757 and 1007, which gives the 5 hands checked at the
    // end.
    for (int index = 0; index < 1200; ++index)
        hands.push_back(owned(ann.id, fmt::format("{}", index), index, fmt::format("Opponent {}", index % 250)));
    WriterStatementTrace trace(database);
    auto result = persistence.persistSessionBatches({{session(ann.id), hands}}, std::nullopt);
    EXPECT_EQ(result.insertedHands.size(), 1200u);
    // New hands are not looked up: only a hand the insert passed over has its owner read.
    EXPECT_EQ(trace.count("SELECT * FROM hand"), 0);
    EXPECT_EQ(trace.count("SELECT pokerIdentityID FROM hand"), 0);
    // The hands of one session are looked up twice (for their owners, then for the rows to relink), 500 at a time.
    persistence.persistHandsInSession(session(ann.id), hands);
    // 1200 hands make chunks of 500, 500 and 200, so two passes need 6 statements. The prefix
    // stops at the opening bracket because the number of placeholders varies with the chunk.
    EXPECT_EQ(trace.count("SELECT * FROM hand WHERE site IN (?) AND handNumber IN ("), 6);
    // 250 opponents and the hero: 251 rows in statements of 100, 100 and 51.
    EXPECT_EQ(trace.count("INSERT INTO player"), 3);
    EXPECT_EQ(rows("player"), 251);
    EXPECT_EQ(database.count("SELECT handsPlayed FROM player WHERE username = 'Opponent 7'"), 5);
}

// --- hands in one session

TEST_F(SQLiteCanonicalImportPersistenceTest, StoredHandsAreRelinkedToTheSessionKeepingTheirId) {
    database.insertIdentity(ann);
    const Session first = session(ann.id);
    const ParsedHand original = owned(ann.id, "1", 1, "Carl");
    persistence.persistSessionBatches({{first, {original}}}, std::nullopt);

    Session second = session(ann.id);
    // Same site and number as the stored hand but with its own random id, a later time and a
    // result, so it is clear which values the rewrite takes over.
    ParsedHand rewritten = owned(ann.id, "1", 3, "Carl");
    rewritten.heroResult = 12;
    const ParsedHand added = owned(ann.id, "2", 2, "Carl");
    auto result = persistence.persistHandsInSession(second, {rewritten, added});

    // insertedHands lists the new rows, touchedHands also the relinked ones.
    EXPECT_EQ(handNumbers(result.insertedHands), (std::vector<std::string>{"2"}));
    EXPECT_EQ(handNumbers(result.touchedHands), (std::vector<std::string>{"1", "2"}));
    // The row keeps the id it was first stored with, not that of the rewritten hand, so references
    // to it stay valid.
    EXPECT_EQ(database.text("SELECT id FROM hand WHERE handNumber = '1'"), original.id.string());
    EXPECT_EQ(database.text("SELECT sessionId FROM hand WHERE handNumber = '1'"), second.id.string());
    EXPECT_EQ(database.text("SELECT heroResult FROM hand WHERE handNumber = '1'"), "12.0");
    // Only the new hand counts; lastSeen is recomputed from the stored hands.
    EXPECT_EQ(database.count("SELECT handsPlayed FROM player WHERE username = 'Carl'"), 2);
    EXPECT_EQ(database.text("SELECT lastSeen FROM player WHERE username = 'Carl'"), formatSQLiteDate(at(3)));
    // The hands passed in the second call are from minutes 3 and 2, yet firstSeen stays at minute
    // 1: the earlier value is kept.
    EXPECT_EQ(database.text("SELECT firstSeen FROM player WHERE username = 'Carl'"), formatSQLiteDate(at(1)));
}

// A second plain insert of the same number failed the whole call on the table's unique index.
TEST_F(SQLiteCanonicalImportPersistenceTest, AHandTwiceInOneSessionCallIsStoredOnceAndTheRestGoIn) {
    database.insertIdentity(ann);
    const Session target = session(ann.id);
    auto result = persistence.persistHandsInSession(
        target, {owned(ann.id, "1", 1, "Carl"), owned(ann.id, "1", 2, "Carl"), owned(ann.id, "2", 3, "Carl")});
    EXPECT_EQ(handNumbers(result.insertedHands), (std::vector<std::string>{"1", "2"}));
    // The repeated number is not reported as touched a second time.
    EXPECT_EQ(handNumbers(result.touchedHands), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(rows("hand"), 2);
    // The first copy is the one stored, and the player is counted once per stored hand.
    EXPECT_EQ(database.text("SELECT timestamp FROM hand WHERE handNumber = '1'"), formatSQLiteDate(at(1)));
    EXPECT_EQ(database.count("SELECT handsPlayed FROM player WHERE username = 'Carl'"), 2);
}

// Rows are encoded ahead of their inserts, runs of hands at a time: long batches still go in
// in their order, and of a number repeated across runs the first copy is the one stored.
TEST_F(SQLiteCanonicalImportPersistenceTest, LongBatchesGoInInTheirOrderWithTheFirstCopyOfEachNumber) {
    database.insertIdentity(ann);
    std::vector<ParsedHand> first;
    std::vector<ParsedHand> second;
    std::vector<std::string> expected;
    // After indexes 49, 99 and so on up to 299, a copy of the number 45 places back is added: 4,
    // 54, 104, 154, 204 and 254. The copies carry times from minute 1049 on, so a stored copy
    // would be visible by its timestamp.
    for (int index = 0; index < 300; ++index) {
        first.push_back(owned(ann.id, fmt::format("{}", index), index));
        expected.push_back(fmt::format("{}", index));
        // A later copy of a hand a run or more before it.
        if (index % 50 == 49) first.push_back(owned(ann.id, fmt::format("{}", index - 45), 1000 + index));
    }
    for (int index = 1000; index < 1150; ++index) {
        second.push_back(owned(ann.id, fmt::format("{}", index), index));
        expected.push_back(fmt::format("{}", index));
    }
    // Repeats a number from the other batch. It stays with the first session, which is why the
    // later one ends up with 150 hands and not 151.
    second.push_back(owned(ann.id, "7", 2000));
    const Session later = session(ann.id);
    auto result = persistence.persistSessionBatches({{session(ann.id), first}, {later, second}}, std::nullopt);

    EXPECT_EQ(handNumbers(result.insertedHands), expected);
    std::vector<std::string> stored;
    database.read([&](DatabaseConnection& connection) {
        // Ordering by rowid gives the order in which the rows were inserted, not their order by
        // number or time.
        for (const auto& row : connection.fetchAll("SELECT handNumber FROM hand ORDER BY rowid"))
            stored.push_back(row.columnText("handNumber"));
    });
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(database.text("SELECT timestamp FROM hand WHERE handNumber = '4'"), formatSQLiteDate(at(4)));
    EXPECT_EQ(database.text("SELECT timestamp FROM hand WHERE handNumber = '7'"), formatSQLiteDate(at(7)));
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM hand WHERE sessionId = ?", {DatabaseValue(later.id)}), 150);
}

TEST_F(SQLiteCanonicalImportPersistenceTest, SessionIsInsertedOrRewrittenButNeverTakenFromAnotherOwner) {
    database.insertIdentity(ann);
    Session target = session(ann.id);
    // No hands are passed and the session is stored all the same, unlike in persistSessionBatches.
    persistence.persistHandsInSession(target, {});
    EXPECT_EQ(rows("session"), 1);
    target.stakes = "$1/$2";
    target.endDate = at(60);
    // The id is already stored, so the row is rewritten with the new stakes instead of failing as
    // a duplicate.
    persistence.persistHandsInSession(target, {});
    EXPECT_EQ(database.text("SELECT stakes FROM session WHERE id = ?", {DatabaseValue(target.id)}), "$1/$2");

    const PokerIdentity bob = identity(PokerSiteID::pokerStars, "Bob", "Bob");
    database.insertIdentity(bob);
    // Bob is stored and on the right site, so the refusal comes from the change of owner on an
    // existing session and not from a missing identity.
    Session taken = target;
    taken.pokerIdentityID = bob.id;
    expectScopeError([&] { persistence.persistHandsInSession(taken, {}); }, Kind::ownershipConflict);
    expectScopeError([&] { persistence.persistHandsInSession(session(PokerIdentityID::generate()), {}); },
                     Kind::missingIdentity);
}

} // namespace
} // namespace oxa
