#include "infrastructure/repositories/SQLiteHandRepository.h"

#include "infrastructure/repositories/RepositoryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

using namespace oxa::testing;

// Counts and session listings over one account that mixes every case they must tell apart:
// hands without a session, imported and live sessions, a session of the other format, a session
// holding hands of two identities and of both formats, a session without hands, hands of
// another identity, and legacy hands that only a hero name owns. Each expected value is worked
// out by hand from the list below.
//
//   session (owner, source, format, start)   hands (owner/hero, format, minute, result)
//   none                                     a1 Ann cash 1; a2 Ann tournament 2; b4 Bob cash 3; c1 Cy cash 4
//   annImported (Ann, import, cash, 10)      a5 Ann tournament 10 0.1; a4 Ann cash 11 0.7; a3 Ann cash 11 0.2
//   annLive (Ann, live, cash, 20)            a6 Ann cash 21 -1
//   shared (Bob, import, cash, 20)           a8 Ann cash 22 4; b1 Bob cash 23 2
//   annTournament (Ann, import, tourn., 30)  a7 Ann cash 31 1
//   bobLive (Bob, live, cash, 40)            b2, b3 Bob cash 41, 42; c2 Cy cash 43; d1 Dee cash 44
//   annEmpty (Ann, import, cash, 50)         none
//
// annLive and shared start together; the one with the smaller id comes first.
class HandRepositoryMixedAccountTest : public ::testing::Test {
protected:
    RepositoryDatabase database;
    SQLiteHandRepository repository{database.handle()};

    PokerIdentity ann = identity(PokerSiteID::pokerStars, "Ann", "Ann");
    PokerIdentity bob = identity(PokerSiteID::pokerStars, "Bob", "Bob");
    PokerIdentity dee = identity(PokerSiteID::pokerStars, "Dee", "Dee");

    Session annImported = fixed(session(ann.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(10)), 1);
    Session annLive = fixed(session(ann.id, "PokerStars", SessionSource::live, GameFormat::cash, at(20)), 2);
    Session shared = fixed(session(bob.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(20)), 3);
    Session annTournament =
        fixed(session(ann.id, "PokerStars", SessionSource::imported, GameFormat::tournament, at(30)), 4);
    Session bobLive = fixed(session(bob.id, "PokerStars", SessionSource::live, GameFormat::cash, at(40)), 5);
    Session annEmpty = fixed(session(ann.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(50)), 6);

    static Session fixed(Session value, int number) {
        value.id = *Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(number));
        return value;
    }

    void SetUp() override {
        for (const auto& owner : {ann, bob, dee}) database.insertIdentity(owner);
        for (const auto& stored : {annImported, annLive, shared, annTournament, bobLive, annEmpty})
            database.insertSession(stored);
        store(ann, "a1", 1, 0, false, std::nullopt);
        store(ann, "a2", 2, 0, true, std::nullopt);
        store(bob, "b4", 3, 0, false, std::nullopt);
        storeLegacy("c1", 4, std::nullopt);
        // Stored in this order so that the row order, the time order and the order of the
        // identity index (format, then time) all differ within the session.
        store(ann, "a5", 10, 0.1, true, annImported.id);
        store(ann, "a4", 11, 0.7, false, annImported.id);
        store(ann, "a3", 11, 0.2, false, annImported.id);
        store(ann, "a6", 21, -1, false, annLive.id);
        store(ann, "a8", 22, 4, false, shared.id);
        store(bob, "b1", 23, 2, false, shared.id);
        store(ann, "a7", 31, 1, false, annTournament.id);
        store(bob, "b2", 41, 0, false, bobLive.id);
        store(bob, "b3", 42, 0, false, bobLive.id);
        storeLegacy("c2", 43, bobLive.id);
        store(dee, "d1", 44, 0, false, bobLive.id);
    }

    void store(const PokerIdentity& owner, const std::string& number, int minute, double result, bool tournament,
               const std::optional<Uuid>& sessionId) {
        ParsedHand value = hand("PokerStars", number, *owner.knownExportedNickname, at(minute));
        value.pokerIdentityID = owner.id;
        value.gameFormat = tournament ? GameFormat::tournament : GameFormat::cash;
        value.heroResult = result;
        database.insertHand(value, sessionId);
    }
    void storeLegacy(const std::string& number, int minute, const std::optional<Uuid>& sessionId) {
        database.insertHand(hand("PokerStars", number, "Cy", at(minute)), sessionId);
    }

    static HandAnalysisQuery query(const PokerIdentity& owner, GameFormat format) {
        return HandAnalysisQuery{AnalysisScope(owner.id, *owner.knownExportedNickname, format)};
    }
};

// One scope: an identity with its format, or a hero name with an optional format.
struct ScopeCase {
    const char* name;
    std::optional<std::string> hero; // set for a hero-name scope
    int owner = 0;                   // 0 Ann, 1 Bob, 2 Dee for an identity scope
    std::optional<GameFormat> format;
    int hands, importedHands, liveHands;
    int sessions, importedSessions, liveSessions;
};

TEST_F(HandRepositoryMixedAccountTest, CountsOfEveryScopeAndSource) {
    const ScopeCase cases[] = {
        // a1 a3 a4 a6 a7 a8; a6 is the only live one; annImported and shared hold them imported.
        {"Ann cash", std::nullopt, 0, GameFormat::cash, 6, 5, 1, 3, 2, 1},
        // a2 a5; annTournament counts through its cash hand a7.
        {"Ann tournament", std::nullopt, 0, GameFormat::tournament, 2, 2, 0, 1, 1, 0},
        // b1 b2 b3 b4; annImported and annLive hold none of Bob's hands.
        {"Bob cash", std::nullopt, 1, GameFormat::cash, 4, 2, 2, 2, 1, 1},
        // d1 alone, in Bob's live session: the others' sessions hold more hands than Dee.
        {"Dee cash", std::nullopt, 2, GameFormat::cash, 1, 0, 1, 1, 0, 1},
        {"Dee tournament", std::nullopt, 2, GameFormat::tournament, 0, 0, 0, 0, 0, 0},
        {"hero Ann, any format", "Ann", 0, std::nullopt, 8, 7, 1, 4, 3, 1},
        {"hero Ann cash", "Ann", 0, GameFormat::cash, 6, 5, 1, 3, 2, 1},
        {"hero Cy", "Cy", 0, std::nullopt, 2, 1, 1, 1, 0, 1},
        {"hero nobody", "Nobody", 0, std::nullopt, 0, 0, 0, 0, 0, 0},
    };
    const PokerIdentity* owners[] = {&ann, &bob, &dee};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto hands = [&](std::optional<SessionSource> source) {
            return entry.hero ? repository.countHandsForHero(*entry.hero, source, entry.format)
                              : repository.countHands(query(*owners[entry.owner], *entry.format), source);
        };
        auto sessions = [&](std::optional<SessionSource> source) {
            return entry.hero ? repository.countSessionsForHero(*entry.hero, source, entry.format)
                              : repository.countSessions(query(*owners[entry.owner], *entry.format), source);
        };
        EXPECT_EQ(hands(std::nullopt), entry.hands);
        EXPECT_EQ(hands(SessionSource::imported), entry.importedHands);
        EXPECT_EQ(hands(SessionSource::live), entry.liveHands);
        EXPECT_EQ(sessions(std::nullopt), entry.sessions);
        EXPECT_EQ(sessions(SessionSource::imported), entry.importedSessions);
        EXPECT_EQ(sessions(SessionSource::live), entry.liveSessions);
    }
}

struct SummaryCase {
    Uuid id;
    int handsPlayed;
    double netResult;
};

std::vector<SummaryCase> summaries(const std::vector<SessionSummaryRow>& rows) {
    std::vector<SummaryCase> values;
    for (const auto& row : rows) values.push_back({row.id(), row.handsPlayed, row.netResult});
    return values;
}

void expectSummaries(const std::vector<SessionSummaryRow>& rows, const std::vector<SummaryCase>& expected) {
    const auto actual = summaries(rows);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(actual[index].id, expected[index].id);
        EXPECT_EQ(actual[index].handsPlayed, expected[index].handsPlayed);
        // Exact: the sum keeps the order in which the hands were always added.
        EXPECT_EQ(actual[index].netResult, expected[index].netResult);
    }
}

TEST_F(HandRepositoryMixedAccountTest, SessionSummariesListNewestSessionsHoldingAHandOfTheScope) {
    // Ann's hands are added in the identity index's order (cash by time, ties by row, then the
    // tournament hand); a hero-name scope adds them in row order.
    const double annImportedByIndex = 0.7 + 0.2 + 0.1;
    const double annImportedByRow = 0.1 + 0.7 + 0.2;
    expectSummaries(repository.fetchSessionSummaries(10, query(ann, GameFormat::cash)),
                    {{annLive.id, 1, -1}, {shared.id, 1, 4}, {annImported.id, 3, annImportedByIndex}});
    expectSummaries(repository.fetchSessionSummaries(2, query(ann, GameFormat::cash)),
                    {{annLive.id, 1, -1}, {shared.id, 1, 4}});
    expectSummaries(repository.fetchSessionSummaries(0, query(ann, GameFormat::cash)), {{annLive.id, 1, -1}});
    expectSummaries(repository.fetchSessionSummaries(10, query(ann, GameFormat::tournament)),
                    {{annTournament.id, 1, 1}});
    expectSummaries(repository.fetchSessionSummaries(10, query(bob, GameFormat::cash)),
                    {{bobLive.id, 2, 0}, {shared.id, 1, 2}});
    expectSummaries(repository.fetchSessionSummaries(10, query(dee, GameFormat::cash)), {{bobLive.id, 1, 0}});
    expectSummaries(repository.fetchSessionSummariesForHero(10, "Ann", std::nullopt),
                    {{annTournament.id, 1, 1},
                     {annLive.id, 1, -1},
                     {shared.id, 1, 4},
                     {annImported.id, 3, annImportedByRow}});
    expectSummaries(repository.fetchSessionSummariesForHero(10, "Cy", GameFormat::cash), {{bobLive.id, 1, 0}});

    const auto rows = repository.fetchSessionSummaries(10, query(ann, GameFormat::cash));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].session, shared);
    ASSERT_TRUE(rows[2].netBBPer100.has_value());
    EXPECT_EQ(*rows[2].netBBPer100, (0.7 / 1 + 0.2 / 1 + 0.1 / 1) / 3 * 100);
}

TEST_F(HandRepositoryMixedAccountTest, MoneyRowsOfOneSessionKeepTheScopeAndTimeOrder) {
    auto results = [](const std::vector<HandMoneySummaryRow>& rows) {
        std::vector<double> values;
        for (const auto& row : rows) values.push_back(row.heroResult);
        return values;
    };
    // a4 and a3 share a minute: the earlier stored comes first.
    EXPECT_EQ(results(repository.fetchMoneySummaryRows(annImported.id, query(ann, GameFormat::cash))),
              (std::vector<double>{0.7, 0.2}));
    EXPECT_EQ(results(repository.fetchMoneySummaryRows(annImported.id, query(ann, GameFormat::tournament))),
              (std::vector<double>{0.1}));
    EXPECT_EQ(results(repository.fetchMoneySummaryRowsForHero(annImported.id, "Ann", std::nullopt)),
              (std::vector<double>{0.1, 0.7, 0.2}));
    EXPECT_EQ(results(repository.fetchMoneySummaryRows(shared.id, query(bob, GameFormat::cash))),
              (std::vector<double>{2}));
    EXPECT_TRUE(repository.fetchMoneySummaryRows(annEmpty.id, query(ann, GameFormat::cash)).empty());
}

} // namespace
} // namespace oxa
