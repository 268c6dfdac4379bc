/*
 * Exercises SQLiteHandRepository against a database that the fixture sets up anew for each test. A
 * test stores identities, sessions and hands through the database helper, sometimes bends rows
 * with raw SQL, then compares what the repository reads back. Reads are scoped either by a poker
 * identity plus a game format, or by a bare hero name with an optional format, and much of the
 * checking is that nothing leaks across those scopes. Hands get their times from small minute
 * numbers, so the expected orders can be read straight from the set-up. Expected lists are mostly
 * hand numbers, which are unrelated to time order where a test is about sorting.
 */
#include "infrastructure/repositories/SQLiteHandRepository.h"

#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace oxa {
namespace {

using namespace oxa::testing;

// GoogleTest builds a new fixture object for each test, so no rows or kept counts carry over from
// one test to the next.
class SQLiteHandRepositoryTest : public ::testing::Test {
protected:
    // Must stay declared before the repository: members are initialised in declaration order, and
    // the repository is built from this database's handle.
    RepositoryDatabase database;
    SQLiteHandRepository repository{database.handle()};

    // Both identities are plain values until a test passes them to insertIdentity. Several tests
    // query bob without storing him, to get a scope that holds nothing.
    PokerIdentity ann = identity(PokerSiteID::pokerStars, "Ann", "Ann");
    PokerIdentity bob = identity(PokerSiteID::pokerStars, "Bob", "Bob");

    // Builds an identity scope for one format, cash by default. An identity without an exported
    // nickname gets the name "Hero" here, whereas owned() needs the nickname to be present.
    HandAnalysisQuery query(const PokerIdentity& owner, GameFormat format = GameFormat::cash) {
        return HandAnalysisQuery{AnalysisScope(owner.id, owner.knownExportedNickname.value_or("Hero"), format)};
    }
    // Makes a hand that belongs to the owner both by identity id and by hero name, so the same row
    // can be found through query(owner) and through the ...ForHero calls.
    ParsedHand owned(const PokerIdentity& owner, std::string number, int minute,
                     HeroLine line = HeroLine::foldPreflop, GameFormat format = GameFormat::cash) {
        // The nickname is dereferenced without a check, so the owner passed in must have one.
        ParsedHand value = hand("PokerStars", std::move(number), *owner.knownExportedNickname, at(minute), line);
        value.pokerIdentityID = owner.id;
        value.gameFormat = format;
        return value;
    }
};

TEST_F(SQLiteHandRepositoryTest, IdentityScopeSeesOnlyItsOwnHandsOfItsFormatNewestFirst) {
    database.insertIdentity(ann);
    database.insertIdentity(bob);
    // Minutes 1, 3 and 2 for hands 1, 2 and 3 make newest-first read 2, 3, 1, which matches
    // neither the insertion order nor the number order.
    database.insertHand(owned(ann, "1", 1));
    database.insertHand(owned(ann, "2", 3));
    database.insertHand(owned(ann, "3", 2));
    // This is Ann's newest hand, so a cash read that ignored the format would show it at the front
    // of the list.
    database.insertHand(owned(ann, "4", 4, HeroLine::foldPreflop, GameFormat::tournament));
    const ParsedHand bobsHand = owned(bob, "5", 5);
    database.insertHand(bobsHand);

    EXPECT_EQ(handNumbers(repository.fetchHands(query(ann))), (std::vector<std::string>{"2", "3", "1"}));
    EXPECT_EQ(handNumbers(repository.fetchHands(query(ann, GameFormat::tournament))), (std::vector<std::string>{"4"}));
    EXPECT_EQ(handNumbers(repository.fetchHands(query(bob))), (std::vector<std::string>{"5"}));
    EXPECT_EQ(repository.countHands(query(ann), std::nullopt), 3);
    EXPECT_EQ(repository.countHands(query(bob), std::nullopt), 1);
    EXPECT_TRUE(repository.holdsHands(query(ann)));
    EXPECT_TRUE(repository.holdsHands(query(ann, GameFormat::tournament)));
    EXPECT_TRUE(repository.holdsHands(query(bob)));
    EXPECT_FALSE(repository.holdsHands(query(bob, GameFormat::tournament)));
    // Carl is stored but has no hands: his scope is valid and must come back as empty, with a
    // count of 0 and no newest date.
    const PokerIdentity carl = identity(PokerSiteID::pokerStars, "Carl", "Carl");
    database.insertIdentity(carl);
    EXPECT_FALSE(repository.holdsHands(query(carl)));
    // The newest date obeys the format too: at(3) comes from hand 2, although Ann's tournament
    // hand is at minute 4.
    EXPECT_EQ(repository.countHandsAndNewest(query(ann)), (HandCountAndNewest{3, at(3)}));
    EXPECT_EQ(repository.countHandsAndNewest(query(ann, GameFormat::tournament)), (HandCountAndNewest{1, at(4)}));
    EXPECT_EQ(repository.countHandsAndNewest(query(carl)), (HandCountAndNewest{0, std::nullopt}));
    // Asking for a hand by its id does not get round the scope: Bob's hand is missing under Ann's
    // query and present under his own.
    EXPECT_TRUE(repository.fetchHandsWithIDs({bobsHand.id}, query(ann)).empty());
    EXPECT_EQ(handNumbers(repository.fetchHandsWithIDs({bobsHand.id}, query(bob))), (std::vector<std::string>{"5"}));
    EXPECT_EQ(repository.fetchHeroAggregateStats(query(ann)).totalHands, 3);
    EXPECT_EQ(repository.fetchRecentHands(10, std::nullopt, query(bob)).size(), 1u);
}

// A scope's count is kept between calls: every change of the hand table must show in the next
// count, whichever call asks.
TEST_F(SQLiteHandRepositoryTest, ScopeCountsFollowEveryChangeOfTheHandTable) {
    database.insertIdentity(ann);
    database.insertHand(owned(ann, "1", 1));
    database.insertHand(owned(ann, "2", 2));
    // Checks the same number through four different calls, so a count kept by one of them cannot
    // disagree with the others unnoticed. SCOPED_TRACE adds the step's name to a failure inside
    // the lambda, which would otherwise point at the same lines for all steps.
    const auto expectCount = [&](int64_t count, const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(repository.countHandsAndNewest(query(ann)).count, count);
        EXPECT_EQ(repository.countAllAndImportedHands(query(ann)).all, count);
        EXPECT_EQ(repository.fetchScopeRowRange(0, query(ann)).rowCount, count);
        EXPECT_EQ(repository.countHands(query(ann), std::nullopt), count);
    };
    expectCount(2, "the first count");
    // No write happens between this and the previous check, so a repeated question must give the
    // same answer.
    expectCount(2, "nothing changed");
    database.insertHand(owned(ann, "3", 3));
    expectCount(3, "a hand stored");
    // The update runs on the connection, not through the repository, and leaves the table at three
    // rows while Ann's cash count drops from 3 to 2. A check that merely compared the table's size
    // would miss it.
    database.write([](DatabaseConnection& connection) {
        connection.execute("UPDATE hand SET gameFormat = 'tournament' WHERE handNumber = '1'");
    });
    expectCount(2, "a hand moved to another format");
    EXPECT_EQ(repository.countHandsAndNewest(query(ann, GameFormat::tournament)).count, 1);
    database.write(
        [](DatabaseConnection& connection) { connection.execute("DELETE FROM hand WHERE handNumber = '2'"); });
    expectCount(1, "a hand deleted");
}

// The scope here is a hero name with no identity stored. Without a format both of Ann's hands are
// found, newest first; with one, the other format's hand drops out.
TEST_F(SQLiteHandRepositoryTest, HeroNameScopeCoversEveryFormatUnlessOneIsGiven) {
    database.insertHand(hand("PokerStars", "1", "Ann", at(1)));
    ParsedHand tournament = hand("PokerStars", "2", "Ann", at(2));
    tournament.gameFormat = GameFormat::tournament;
    database.insertHand(tournament);
    database.insertHand(hand("PokerStars", "3", "Someone", at(3)));

    EXPECT_EQ(handNumbers(repository.fetchHandsForHero("Ann", std::nullopt)), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(handNumbers(repository.fetchHandsForHero("Ann", GameFormat::cash)), (std::vector<std::string>{"1"}));
    EXPECT_EQ(repository.countHandsForHero("Ann", std::nullopt, std::nullopt), 2);
    EXPECT_EQ(repository.countHandsAndNewest(HandAnalysisQuery{AnalysisScope("Ann", GameFormat::cash)}),
              (HandCountAndNewest{1, at(1)}));
    EXPECT_EQ(repository.fetchHeroAggregateStatsForHero("Ann", GameFormat::tournament).totalHands, 1);
}

TEST_F(SQLiteHandRepositoryTest, LegacyScopeWhoseNameHasTwoOwnersIsRefused) {
    // Same name on a second site: a scope that knows just "Ann" cannot tell which of the two
    // owners is meant.
    const PokerIdentity other = identity(PokerSiteID::ggPoker, "Ann", "Ann GG");
    database.insertIdentity(ann);
    database.insertIdentity(other);
    // Written as try and catch because the error's kind has to be read, not just its type. FAIL
    // makes the test fail if the call returns normally.
    try {
        repository.fetchHandsForHero("Ann", std::nullopt);
        FAIL() << "expected the scope guard to refuse";
    } catch (const PokerIdentityScopeError& error) {
        EXPECT_EQ(error.kind(), PokerIdentityScopeError::Kind::ambiguousLegacyOwner);
    }
    // The guard applies to counting as well as to fetching, so a caller cannot get a number that
    // mixes two owners.
    EXPECT_THROW(repository.countSessionsForHero("Ann", std::nullopt, std::nullopt), PokerIdentityScopeError);
    // An identity scope never runs the guard.
    EXPECT_NO_THROW(repository.fetchHands(query(ann)));
}

TEST_F(SQLiteHandRepositoryTest, RecentHandsReadAtLeastOneHand) {
    database.insertIdentity(ann);
    for (int minute = 1; minute <= 3; ++minute) database.insertHand(owned(ann, fmt::format("{}", minute), minute));
    // Limits below one are raised to one. In SQL terms, LIMIT 0 would give no rows and SQLite
    // treats a negative LIMIT as no limit, so -5 passed on unchanged would return all three hands
    // instead of the newest. A limit above the number of hands, such as 100, returns what there
    // is.
    const struct {
        int limit;
        std::vector<std::string> numbers;
    } cases[] = {{0, {"3"}}, {1, {"3"}}, {-5, {"3"}}, {2, {"3", "2"}}, {100, {"3", "2", "1"}}};
    for (const auto& entry : cases) {
        EXPECT_EQ(handNumbers(repository.fetchRecentHands(entry.limit, std::nullopt, query(ann))), entry.numbers)
            << "limit " << entry.limit;
    }
}

TEST_F(SQLiteHandRepositoryTest, HandWithoutSessionCountsAsImportedAndSessionsNeedHands) {
    database.insertIdentity(ann);
    const Session live = session(ann.id, "PokerStars", SessionSource::live);
    // Has no hands, so it must not show in the session counts below.
    const Session empty = session(ann.id);
    database.insertSession(live);
    database.insertSession(empty);
    // Stored without a session. It is treated as imported, which is why the source filters split
    // the two hands one and one.
    database.insertHand(owned(ann, "1", 1));
    database.insertHand(owned(ann, "2", 2), live.id);

    EXPECT_EQ(handNumbers(repository.fetchRecentHands(5, SessionSource::imported, query(ann))),
              (std::vector<std::string>{"1"}));
    EXPECT_EQ(handNumbers(repository.fetchRecentHands(5, SessionSource::live, query(ann))),
              (std::vector<std::string>{"2"}));
    EXPECT_EQ(repository.countHands(query(ann), SessionSource::imported), 1);
    EXPECT_EQ(repository.countHands(query(ann), SessionSource::live), 1);
    // Two hands in all, of which one is imported: the one without a session.
    EXPECT_EQ(repository.countAllAndImportedHands(query(ann)), (AllAndImportedHands{2, 1}));
    // Two sessions are stored but one count comes back, as the other has no hands. The hand
    // without a session adds no session to the imported count either.
    EXPECT_EQ(repository.countSessions(query(ann), std::nullopt), 1);
    EXPECT_EQ(repository.countSessions(query(ann), SessionSource::imported), 0);
}

TEST_F(SQLiteHandRepositoryTest, SessionCountTestsTheSessionsOwnFormat) {
    database.insertIdentity(ann);
    const Session tournamentSession = session(ann.id, "PokerStars", SessionSource::imported, GameFormat::tournament);
    database.insertSession(tournamentSession);
    database.insertHand(owned(ann, "1", 1), tournamentSession.id); // a cash hand in a tournament session
    // The session's own format decides. Its single hand is cash, yet the session counts under
    // tournament and not under cash.
    EXPECT_EQ(repository.countSessions(query(ann, GameFormat::tournament), std::nullopt), 1);
    EXPECT_EQ(repository.countSessions(query(ann, GameFormat::cash), std::nullopt), 0);
}

TEST_F(SQLiteHandRepositoryTest, RowThatDoesNotConvertIsLeftOutButCounted) {
    database.insertIdentity(ann);
    database.insertHand(owned(ann, "1", 1));
    database.insertHand(owned(ann, "2", 2));
    // Raw SQL is used because ParsedHand holds a Position value and could not carry this text. The
    // row stays in the table but can no longer be turned back into a hand.
    database.write([](DatabaseConnection& connection) {
        connection.execute("UPDATE hand SET heroPosition = 'nowhere' WHERE handNumber = '2'");
    });
    EXPECT_EQ(handNumbers(repository.fetchHands(query(ann))), (std::vector<std::string>{"1"}));
    // Counts look at rows, fetches at converted hands: here 2 are counted and 1 is returned. Code
    // that compares a count with the size of a fetched list must allow for this difference.
    EXPECT_EQ(repository.countHands(query(ann), std::nullopt), 2);
    EXPECT_EQ(repository.fetchAllHands().size(), 1u);
    // A scope whose only hand does not convert still holds it, as it counts it.
    database.write([](DatabaseConnection& connection) {
        // After this neither of the two rows converts, so holdsHands must not depend on a hand
        // being decoded.
        connection.execute("UPDATE hand SET heroPosition = 'nowhere' WHERE handNumber = '1'");
    });
    EXPECT_TRUE(repository.holdsHands(query(ann)));
}

TEST_F(SQLiteHandRepositoryTest, SessionHandsComeOldestFirstAndSingleHandsById) {
    database.insertIdentity(ann);
    const Session stored = session(ann.id);
    database.insertSession(stored);
    // The latest hand is stored first, so the session read (minutes 1, 9) and the read of all
    // hands (minutes 9, 5, 1) both differ from insertion order in at least one place.
    const ParsedHand late = owned(ann, "1", 9);
    database.insertHand(late, stored.id);
    database.insertHand(owned(ann, "2", 1), stored.id);
    database.insertHand(owned(ann, "3", 5));

    EXPECT_EQ(handNumbers(repository.fetchHandsInSession(stored.id)), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(handNumbers(repository.fetchAllHands()), (std::vector<std::string>{"1", "3", "2"}));
    ASSERT_TRUE(repository.fetchHand(late.id).has_value());
    EXPECT_EQ(repository.fetchHand(late.id)->handNumber, "1");
    EXPECT_FALSE(repository.fetchHand(Uuid::random()).has_value());

    // An id that matches no row is skipped without an error or a placeholder, so the result can be
    // shorter than the list asked for.
    auto withSessions = repository.fetchHandsWithSessions({late.id, Uuid::random()});
    ASSERT_EQ(withSessions.size(), 1u);
    EXPECT_EQ(withSessions[0].sessionId, stored.id);
}

// The hands and their sessions in one read are fetchHandsWithIDs's hands (the scope applied) with
// the sessions the session lookup gives, also for a list long enough to be decoded side by side.
TEST_F(SQLiteHandRepositoryTest, HandsWithTheirSessionsAreTheScopedHandsWithTheSessionLookups) {
    database.insertIdentity(ann);
    database.insertIdentity(bob);
    const Session stored = session(ann.id);
    database.insertSession(stored);
    std::vector<Uuid> asked;
    // The divisors 5, 3 and 2 share no factor, so owner, format and session mix in all
    // combinations. Ann's cash hands are the indexes divisible by neither 3 nor 5, which makes
    // 1,333 of the 2,500; the even ones among them have a session.
    database.write([&](DatabaseConnection& connection) {
        for (int index = 0; index < 2'500; ++index) {
            ParsedHand value = owned(index % 5 == 0 ? bob : ann, fmt::format("{}", index), index);
            if (index % 3 == 0) value.gameFormat = GameFormat::tournament;
            asked.push_back(value.id);
            insertRecord(connection, HandRecord::fromHand(value, index % 2 == 0 ? std::optional<Uuid>(stored.id)
                                                                                 : std::nullopt));
        }
    });
    asked.push_back(Uuid::random());
    asked.push_back(asked.front());
    // The list is 2,502 ids long, and the short run takes its last seven: indexes 2495 to 2499,
    // the random id and index 0. Under Ann's cash scope that leaves 2497, without a session, and
    // 2498, with one.
    for (const size_t count : {size_t{7}, asked.size()}) {
        const std::vector<Uuid> ids(asked.end() - static_cast<std::ptrdiff_t>(count), asked.end());
        std::map<Uuid, std::optional<Uuid>> expected;
        std::vector<Uuid> found;
        // The expected map is put together from two separate calls: first the scoped hands, then
        // the session lookup for just those hands. The combined read must equal it.
        for (const ParsedHand& hand : repository.fetchHandsWithIDs(ids, query(ann))) found.push_back(hand.id);
        for (const auto& [id, sessionId] : repository.fetchSessionIDsOfHands(found)) expected.emplace(id, sessionId);
        std::map<Uuid, std::optional<Uuid>> read;
        for (const HandWithSession& row : repository.fetchHandsWithSessionsWithIDs(ids, query(ann))) {
            EXPECT_EQ(row.hand.pokerIdentityID, ann.id);
            // emplace reports false when the id is already in the map, so a hand returned twice
            // fails here instead of being silently merged.
            EXPECT_TRUE(read.emplace(row.hand.id, row.sessionId).second) << "each hand once";
        }
        EXPECT_EQ(read, expected) << count << " ids";
        EXPECT_FALSE(read.empty());
        // A hand without a session must stay in the result with an empty session id. An inner join
        // on sessions would drop it.
        EXPECT_TRUE(std::any_of(read.begin(), read.end(), [](const auto& entry) { return !entry.second; }));
    }
}

TEST_F(SQLiteHandRepositoryTest, EmptyIdListsNeverReadTheDatabase) {
    // There is no database behind this repository, so the calls can succeed only by answering an
    // empty list before they need one.
    SQLiteHandRepository unreadable{nullptr};
    EXPECT_TRUE(unreadable.fetchHandsWithIDs({}, query(ann)).empty());
    EXPECT_TRUE(unreadable.fetchHandsByIDs({}).empty());
    EXPECT_TRUE(unreadable.fetchHandsWithSessions({}).empty());
    EXPECT_TRUE(unreadable.fetchHandsWithSessionsWithIDs({}, query(ann)).empty());
}

TEST_F(SQLiteHandRepositoryTest, LongIdListsAreReadInChunksAndMergedNewestFirst) {
    database.insertIdentity(ann);
    std::vector<Uuid> ids;
    database.write([&](DatabaseConnection& connection) {
        for (int index = 0; index < 700; ++index) {
            ParsedHand value = owned(ann, fmt::format("{}", index), index);
            ids.push_back(value.id);
            insertRecord(connection, HandRecord::fromHand(value));
        }
    });
    std::vector<Uuid> asked = ids;
    // The random ids match nothing and make the list 1,301 long with the duplicate, while the
    // result must still be the 700 stored hands.
    for (int index = 0; index < 600; ++index) asked.push_back(Uuid::random());
    asked.push_back(ids.front()); // a duplicate across chunks is still one hand

    auto hands = repository.fetchHandsByIDs(asked);
    // The ids were asked oldest first, so sorting inside each chunk and joining the chunks in turn
    // would not give 699 down to 0. The order has to be made over the merged result.
    ASSERT_EQ(hands.size(), 700u);
    EXPECT_EQ(hands.front().handNumber, "699");
    EXPECT_EQ(hands.back().handNumber, "0");
    EXPECT_TRUE(std::is_sorted(hands.begin(), hands.end(),
                               [](const ParsedHand& a, const ParsedHand& b) { return a.timestamp > b.timestamp; }));
    EXPECT_EQ(repository.fetchHandsWithIDs(asked, query(ann)).size(), 700u);
}

TEST_F(SQLiteHandRepositoryTest, LastHandDateFindsOpponentsAndHeroesOfTheSiteOnly) {
    database.insertHand(hand("PokerStars", "1", "Ann", at(1), HeroLine::foldPreflop, "Carl"));
    database.insertHand(hand("PokerStars", "2", "Carl", at(5), HeroLine::foldPreflop, "Dora"));
    // Carl's latest appearance anywhere is minute 9, but on another site. For PokerStars the
    // answer is minute 5, where he is the hero, which also beats minute 1, where he is an
    // opponent.
    database.insertHand(hand("GGPoker", "3", "Erin", at(9), HeroLine::foldPreflop, "Carl"));
    ParsedHand noPlayers = hand("PokerStars", "4", "Fay", at(7));
    noPlayers.players.clear();
    database.insertHand(noPlayers);
    // Sets the column to a real SQL null, which a search through the players' JSON cannot match.
    // Fay can then be found through the hero name alone.
    database.write([](DatabaseConnection& connection) {
        connection.execute("UPDATE hand SET playersJSON = NULL WHERE handNumber = '4'");
    });

    EXPECT_EQ(repository.lastHandDate("Carl", "PokerStars"), at(5));
    EXPECT_EQ(repository.lastHandDate("Dora", "PokerStars"), at(5)); // only an opponent
    EXPECT_EQ(repository.lastHandDate("Fay", "PokerStars"), at(7));  // null players: through the hero
    EXPECT_FALSE(repository.lastHandDate("Erin", "PokerStars").has_value());
    EXPECT_FALSE(repository.lastHandDate("Nobody", "PokerStars").has_value());
}

TEST_F(SQLiteHandRepositoryTest, FilterBoundsAreInclusive) {
    database.insertIdentity(ann);
    ParsedHand small = owned(ann, "1", 1);
    small.blinds = Blinds{1, 2};
    ParsedHand big = owned(ann, "2", 2);
    big.blinds = Blinds{2.5, 5};
    big.heroPosition = Position::bb;
    big.tableSize = 9;
    database.insertHand(small);
    database.insertHand(big);

    // Takes the filter by value, so adding Ann's identity does not change the caller's copy. Each
    // filter below sets just the fields under test.
    auto numbers = [&](HandFilter filter) {
        filter.pokerIdentityID = ann.id;
        return handNumbers(repository.fetchFilteredHands(filter));
    };
    // Stakes are compared by the big blind: with both bounds at 2, the 1/2 hand matches and the
    // 2.5/5 hand does not. A strict comparison on either side would return nothing.
    HandFilter exact;
    exact.minStakes = 2;
    exact.maxStakes = 2;
    EXPECT_EQ(numbers(exact), (std::vector<std::string>{"1"}));
    HandFilter dates;
    // Start and end are the same instant, so the hand at minute 1 is found only if both bounds
    // include it.
    dates.startDate = at(1);
    dates.endDate = at(1);
    EXPECT_EQ(numbers(dates), (std::vector<std::string>{"1"}));
    HandFilter position;
    position.heroPosition = Position::bb;
    EXPECT_EQ(numbers(position), (std::vector<std::string>{"2"}));
    // Several fields set together must all match. Both hands share the site and the format, so the
    // table size picks hand 2.
    HandFilter table;
    table.tableSize = 9;
    table.site = "PokerStars";
    table.gameFormat = GameFormat::cash;
    EXPECT_EQ(numbers(table), (std::vector<std::string>{"2"}));
    HandFilter otherOwner;
    otherOwner.pokerIdentityID = bob.id;
    EXPECT_TRUE(repository.fetchFilteredHands(otherOwner).empty());
}

TEST_F(SQLiteHandRepositoryTest, ContainsHandAndLatestHeroCompareExactly) {
    // On an empty table these return no value and an empty list instead of failing.
    EXPECT_FALSE(repository.latestHeroUsername().has_value());
    EXPECT_TRUE(repository.fetchAllHands().empty());
    database.insertHand(hand("PokerStars", "A1", "Ann", at(1)));
    database.insertHand(hand("PokerStars", "A2", "Zed", at(2)));
    EXPECT_TRUE(repository.containsHand("PokerStars", "A1"));
    // Site and hand number are compared with case: "pokerstars" and "a1" are different keys from
    // the stored ones.
    EXPECT_FALSE(repository.containsHand("pokerstars", "A1"));
    EXPECT_FALSE(repository.containsHand("PokerStars", "a1"));
    EXPECT_EQ(repository.latestHeroUsername(), "Zed");
}

// --- aggregates and summaries

TEST_F(SQLiteHandRepositoryTest, AggregateCountersOverAKnownSetOfHands) {
    database.insertIdentity(ann);
    // A scope without hands must give zeros. SQL's SUM over no rows is null, so an aggregate built
    // on it has to turn that into 0.
    EXPECT_EQ(repository.fetchHeroAggregateStats(query(ann)).totalHands, 0);
    EXPECT_EQ(repository.fetchHeroAggregateStats(query(ann)).totalProfit, 0);

    // Six hands with known outcomes. All but the fold put money in voluntarily (5), the three
    // raise lines count as preflop raises (3), and two reach showdown, one of them won. The
    // results add up to -0.5 - 1 + 3 - 3 + 6 - 1 = 3.5.
    const struct {
        HeroLine line;
        double result;
    } hands[] = {{HeroLine::foldPreflop, -0.5},  {HeroLine::callPreflop, -1},        {HeroLine::raiseAndCBet, 3},
                 {HeroLine::raiseAndCheck, -3},   {HeroLine::raiseToShowdownWin, 6}, {HeroLine::callToShowdownLose, -1}};
    int minute = 0;
    for (const auto& entry : hands) {
        ParsedHand value = owned(ann, fmt::format("{}", minute), minute, entry.line);
        value.heroResult = entry.result;
        database.insertHand(value);
        ++minute;
    }
    const HeroAggregateStats stats = repository.fetchHeroAggregateStats(query(ann));
    EXPECT_EQ(stats.totalHands, 6);
    EXPECT_EQ(stats.vpipCount, 5);
    EXPECT_EQ(stats.pfrCount, 3);
    EXPECT_EQ(stats.wentToShowdown, 2);
    EXPECT_EQ(stats.wonAtShowdown, 1);
    EXPECT_EQ(stats.cbetCount, 1);
    EXPECT_EQ(stats.cbetOpportunities, 3); // a null c-bet flag adds to neither counter
    EXPECT_DOUBLE_EQ(stats.totalProfit, 3.5);
    EXPECT_EQ(repository.fetchHeroAggregateStatsForHero("Ann", std::nullopt).vpipCount, 5);
}

TEST_F(SQLiteHandRepositoryTest, SessionSummariesAverageBigBlindsOverEveryHand) {
    database.insertIdentity(ann);
    const Session mixed = session(ann.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(10));
    const Session zeroBlinds = session(ann.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(20));
    const Session empty = session(ann.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(30));
    for (const auto& stored : {mixed, zeroBlinds, empty}) database.insertSession(stored);
    // Each result is divided by its own hand's big blind: +2.0 at 1.0 is +2 big blinds and -1.0 at
    // 0.5 is -2. The session's rate is therefore 0, although its net money is +1.0, and dividing
    // the money total by a single blind would not show that.
    ParsedHand win = owned(ann, "1", 11);
    win.heroResult = 2.0;
    win.blinds = Blinds{0.5, 1.0};
    ParsedHand loss = owned(ann, "2", 12);
    loss.heroResult = -1.0;
    loss.blinds = Blinds{0.25, 0.5};
    // A big blind of 0 cannot be divided by. The session still gets a row with a rate of 0.0,
    // despite a result of 4.
    ParsedHand free = owned(ann, "3", 21);
    free.heroResult = 4;
    free.blinds = Blinds{0, 0};
    database.insertHand(win, mixed.id);
    database.insertHand(loss, mixed.id);
    database.insertHand(free, zeroBlinds.id);

    auto rows = repository.fetchSessionSummaries(10, query(ann));
    ASSERT_EQ(rows.size(), 2u); // the session without hands gives no row
    // Rows come newest session first: minute 20 before minute 10.
    EXPECT_EQ(rows[0].id(), zeroBlinds.id);
    EXPECT_EQ(rows[0].netBBPer100, 0.0);
    EXPECT_EQ(rows[1].session, mixed);
    EXPECT_EQ(rows[1].handsPlayed, 2);
    EXPECT_DOUBLE_EQ(rows[1].netResult, 1.0);
    ASSERT_TRUE(rows[1].netBBPer100.has_value());
    EXPECT_DOUBLE_EQ(*rows[1].netBBPer100, 0.0);
    // A limit of 0 still returns one row, the same floor that fetchRecentHands keeps.
    EXPECT_EQ(repository.fetchSessionSummaries(0, query(ann)).size(), 1u);
    EXPECT_EQ(repository.fetchSessionSummariesForHero(10, "Ann", GameFormat::tournament).size(), 0u);
}

TEST_F(SQLiteHandRepositoryTest, TableInventoryGroupsByCurrencyAndBlindsAndListsSources) {
    database.insertIdentity(ann);
    const Session imported = session(ann.id);
    const Session live = session(ann.id, "PokerStars", SessionSource::live);
    database.insertSession(imported);
    database.insertSession(live);
    // The two dollar hands share table, currency and blinds, so they form one row even though they
    // come from different sessions and sources.
    ParsedHand usd1 = owned(ann, "1", 1);
    ParsedHand usd2 = owned(ann, "2", 2);
    ParsedHand eur = owned(ann, "3", 3);
    eur.currencyCode = "EUR";
    eur.blinds = Blinds{1, 2};
    ParsedHand noCurrency = owned(ann, "4", 4);
    noCurrency.tableName = "Table B";
    noCurrency.currencyCode = std::nullopt;
    database.insertHand(usd1, imported.id);
    database.insertHand(usd2, live.id);
    database.insertHand(eur);
    database.insertHand(noCurrency);

    auto rows = repository.fetchTableInventory(query(ann));
    ASSERT_EQ(rows.size(), 3u);
    // Rows are ordered by when the table was last seen, newest first: minutes 4, 3 and 2.
    EXPECT_EQ(rows[0].tableName, "Table B");
    // Without a currency the stakes are bare numbers. With USD they get a dollar sign, and with
    // EUR the code is written before each blind.
    EXPECT_EQ(rows[0].stakes, "0.50/1");
    // No session stands behind this row, so its source is given as imported while its session
    // count stays 0.
    EXPECT_EQ(rows[0].sources, (std::vector<SessionSource>{SessionSource::imported}));
    EXPECT_EQ(rows[0].sessionCount, 0);
    EXPECT_EQ(rows[1].stakes, "EUR 1/EUR 2");
    // The row's id joins site, format, table name and stakes. A change in how stakes are written
    // therefore changes the id too.
    EXPECT_EQ(rows[1].id(), "PokerStars|cash|Table A|EUR 1/EUR 2");
    EXPECT_EQ(rows[2].stakes, "$0.50/$1");
    EXPECT_EQ(rows[2].handCount, 2);
    EXPECT_EQ(rows[2].sessionCount, 2);
    EXPECT_EQ(rows[2].lastSeen, at(2));
    // Sorted on a copy because the order in which a row lists its sources is not part of what is
    // checked.
    auto sources = rows[2].sources;
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ(sources, (std::vector<SessionSource>{SessionSource::imported, SessionSource::live}));
    EXPECT_TRUE(repository.fetchTableInventory(query(bob)).empty());
}

TEST_F(SQLiteHandRepositoryTest, MoneyRowsFollowTheSessionOldestFirst) {
    database.insertIdentity(ann);
    const Session stored = session(ann.id);
    database.insertSession(stored);
    // The later hand is stored first, so the oldest-first result cannot come from insertion order.
    ParsedHand later = owned(ann, "1", 5);
    later.heroResult = 2;
    ParsedHand earlier = owned(ann, "2", 1);
    earlier.heroResult = -1;
    // A missing currency must come back as missing, not be filled in with a default such as USD.
    earlier.currencyCode = std::nullopt;
    database.insertHand(later, stored.id);
    database.insertHand(earlier, stored.id);
    database.insertHand(owned(ann, "3", 3));

    auto rows = repository.fetchMoneySummaryRows(stored.id, query(ann));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].heroResult, -1);
    EXPECT_FALSE(rows[0].currencyCode.has_value());
    EXPECT_TRUE(rows[0].actionsJSON.has_value());
    EXPECT_EQ(rows[1].currencyCode, "USD");
    // Without a session id the read covers the whole scope, including the hand that belongs to no
    // session.
    EXPECT_EQ(repository.fetchMoneySummaryRows(std::nullopt, query(ann)).size(), 3u);
    EXPECT_EQ(repository.fetchMoneySummaryRowsForHero(stored.id, "Ann", std::nullopt).size(), 2u);
}

// The batched read gives the list's rows in order, in full batches but the last, texts that
// are missing included.
TEST_F(SQLiteHandRepositoryTest, MoneyRowsReadInBatchesAreTheListsRowsInOrder) {
    database.insertIdentity(ann);
    // Four more than a full batch of 8,192, so the read must end with a short batch.
    constexpr int count = 8'196;
    database.write([&](DatabaseConnection& connection) {
        for (int index = 0; index < count; ++index) {
            ParsedHand value = owned(ann, fmt::format("{}", index), index);
            value.heroResult = index;
            insertRecord(connection, HandRecord::fromHand(value));
        }
        // Gives the rows texts made from their own number, so a text attached to the wrong row
        // would show. Every third row loses its actions and every fifth its currency. handNumber
        // is text, hence the cast before taking the remainder.
        connection.execute("UPDATE hand SET"
                           " actionsJSON = CASE WHEN CAST(handNumber AS INTEGER) % 3 = 0 THEN NULL"
                           " ELSE '[\"' || handNumber || '\"]' END,"
                           " currencyCode = CASE WHEN CAST(handNumber AS INTEGER) % 5 = 0 THEN NULL"
                           " ELSE 'C' || handNumber END");
    });

    const std::vector<HandMoneySummaryRow> list = repository.fetchMoneySummaryRows(std::nullopt, query(ann));
    ASSERT_EQ(list.size(), static_cast<size_t>(count));
    std::vector<size_t> batchSizes;
    std::vector<HandMoneySummaryRow> read;
    repository.readMoneySummaryRows(std::nullopt, query(ann), [&](std::vector<HandMoneySummaryRow> rows) {
        batchSizes.push_back(rows.size());
        read.insert(read.end(), rows.begin(), rows.end());
    });
    EXPECT_EQ(batchSizes, (std::vector<size_t>{8'192, 4}));
    ASSERT_EQ(read.size(), list.size());
    for (size_t index = 0; index < list.size(); ++index) {
        EXPECT_EQ(read[index].heroResult, list[index].heroResult) << index;
        EXPECT_EQ(read[index].actionsJSON, list[index].actionsJSON) << index;
        EXPECT_EQ(read[index].currencyCode, list[index].currencyCode) << index;
    }
    // 8,193 is divisible by 3 and 8,195 by 5, so both missing texts sit in the second batch. This
    // confirms that the comparison above did cover nulls there.
    EXPECT_EQ(list[8'193].actionsJSON, std::nullopt);
    EXPECT_EQ(list[8'195].currencyCode, std::nullopt);

    // For a scope with no rows the callback is not called at all, not even with an empty batch, so
    // a caller cannot rely on it to signal the end.
    bool called = false;
    repository.readMoneySummaryRows(std::nullopt, query(bob), [&](std::vector<HandMoneySummaryRow>) { called = true; });
    EXPECT_FALSE(called);
}

TEST_F(SQLiteHandRepositoryTest, ProfitByPositionSumsEveryHandOfKnownPositions) {
    database.insertIdentity(ann);
    database.insertIdentity(bob);
    ParsedHand first = owned(ann, "1", 1);
    first.heroResult = 2;
    ParsedHand second = owned(bob, "2", 2);
    second.heroResult = 3;
    ParsedHand odd = owned(ann, "3", 3);
    odd.heroResult = 7;
    database.insertHand(first);
    database.insertHand(second);
    database.insertHand(odd);
    database.write([](DatabaseConnection& connection) {
        // Stores a position text that has no matching Position value. The hand's 7 must be left
        // out of the sums without failing the whole read.
        connection.execute("UPDATE hand SET heroPosition = 'LJ' WHERE handNumber = '3'");
    });
    const auto profits = repository.profitByPosition();
    // This read has no scope: Ann's 2 and Bob's 3 are added into one button total of 5, and the
    // unknown position gets no entry of its own.
    ASSERT_EQ(profits.size(), 1u);
    EXPECT_DOUBLE_EQ(profits.at(Position::btn), 5);
}

} // namespace
} // namespace oxa
