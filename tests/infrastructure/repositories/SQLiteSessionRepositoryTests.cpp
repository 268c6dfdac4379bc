/*
 * Checks how sessions are inserted, saved and updated, with the focus on who owns a stored row,
 * and then how lists and counts treat rows that cannot be converted. The three write methods
 * differ when the id is already stored or missing, but share one rule: none of them may hand a
 * session to another account. Results are mostly read back with raw SQL, so the write checks do
 * not depend on the repository's own reading code.
 */
#include "infrastructure/repositories/SQLiteSessionRepository.h"

#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/repositories/RecordNotFoundError.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

class SQLiteSessionRepositoryTest : public ::testing::Test {
protected:
    RepositoryDatabase database;
    SQLiteSessionRepository repository{database.handle()};
    PokerIdentity ann = identity(PokerSiteID::pokerStars, "Ann", "Ann");
    PokerIdentity bob = identity(PokerSiteID::pokerStars, "Bob", "Bob");

    void SetUp() override {
        database.insertIdentity(ann);
        database.insertIdentity(bob);
    }
    std::optional<std::string> stored(const Session& value, const std::string& column) {
        return database.text("SELECT " + column + " FROM session WHERE id = ?", {DatabaseValue(value.id)});
    }
};

TEST_F(SQLiteSessionRepositoryTest, InsertOfAStoredIdUnderTheSameOwnerChangesNothing) {
    const Session original = session(ann.id);
    repository.insertSession(original);
    // The copy keeps the id and the owner, so the second insert meets a stored row. It neither
    // throws nor overwrites, and the first stakes remain.
    Session changed = original;
    changed.stakes = "$5/$10";
    repository.insertSession(changed);
    EXPECT_EQ(stored(original, "stakes"), "$0.50/$1");
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM session"), 1);
}

TEST_F(SQLiteSessionRepositoryTest, WritesNeverMoveASessionToAnotherOwner) {
    const Session owned = session(bob.id);
    const Session legacy = session(std::nullopt);
    repository.insertSession(owned);
    repository.insertSession(legacy);
    using Write = void (SQLiteSessionRepository::*)(const Session&);
    // Runs each of the three writes against both targets, six combinations in all. A session
    // without an owner cannot be claimed either: giving it Ann's id counts as a conflict, just as
    // for Bob's session.
    for (Write write : {&SQLiteSessionRepository::insertSession, &SQLiteSessionRepository::saveSession,
                        &SQLiteSessionRepository::updateSession}) {
        for (const Session& target : {owned, legacy}) {
            Session claim = target;
            claim.pokerIdentityID = ann.id;
            claim.stakes = "$9/$9";
            try {
                (repository.*write)(claim);
                // ADD_FAILURE records the failure and goes on, so the remaining combinations still
                // run.
                ADD_FAILURE() << "expected an ownership conflict";
            } catch (const PokerIdentityScopeError& error) {
                EXPECT_EQ(error.kind(), PokerIdentityScopeError::Kind::ownershipConflict);
            }
            // The changed stakes travel with the false claim, so the old value shows that the
            // refused write stored nothing.
            EXPECT_EQ(stored(target, "stakes"), "$0.50/$1");
        }
    }
}

TEST_F(SQLiteSessionRepositoryTest, SaveWithoutIdentityKeepsTheStoredOwner) {
    Session value = session(ann.id);
    repository.saveSession(value); // a new id is inserted
    // No owner in the value means "leave the owner as it is", not "clear it": the stakes change
    // while Ann's id stays.
    value.pokerIdentityID = std::nullopt;
    value.stakes = "$1/$2";
    repository.saveSession(value);
    EXPECT_EQ(stored(value, "stakes"), "$1/$2");
    EXPECT_EQ(stored(value, "pokerIdentityID"), ann.id.rawValue.string());
}

TEST_F(SQLiteSessionRepositoryTest, UpdateOfAnUnstoredSessionIsNotFound) {
    // Unlike saveSession, an update never inserts. The count of 0 confirms that no row was left
    // behind.
    EXPECT_THROW(repository.updateSession(session(ann.id)), RecordNotFoundError);
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM session"), 0);
    Session value = session(ann.id);
    repository.insertSession(value);
    value.endDate = at(90);
    repository.updateSession(value);
    EXPECT_EQ(stored(value, "endDate"), formatSQLiteDate(at(90)));
}

TEST_F(SQLiteSessionRepositoryTest, ListsAreNewestFirstAndSkipRowsThatDoNotConvert) {
    std::vector<Session> sessions;
    // Makes five sessions at times 0, 10, 20, 30 and 40, of which only the newest is live.
    for (int index = 0; index < 5; ++index) {
        sessions.push_back(session(ann.id, "PokerStars", index == 4 ? SessionSource::live : SessionSource::imported,
                                   GameFormat::cash, at(index * 10)));
        repository.insertSession(sessions.back());
    }
    const Session broken = session(bob.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(100));
    repository.insertSession(broken);
    database.write([&](DatabaseConnection& connection) {
        // The source text "manual" does not convert to a session, yet the row remains the newest
        // in the table.
        connection.execute("UPDATE session SET source = 'manual' WHERE id = ?", {DatabaseValue(broken.id)});
    });

    auto recent = repository.fetchRecentSessions(3);
    ASSERT_EQ(recent.size(), 2u); // the broken newest row takes one of the three
    EXPECT_EQ(recent[0], sessions[4]);
    EXPECT_EQ(recent[1], sessions[3]);
    EXPECT_TRUE(repository.fetchRecentSessions(0).empty());
    auto all = repository.fetchAllSessions();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.back(), sessions[0]);
    // Counting does not convert rows, so the total of 6 includes the broken one. By source there
    // are 4 imported and 1 live, because "manual" matches neither.
    EXPECT_EQ(repository.countSessionsBySource(std::nullopt), 6);
    EXPECT_EQ(repository.countSessionsBySource(SessionSource::imported), 4);
    EXPECT_EQ(repository.countSessionsBySource(SessionSource::live), 1);
}

} // namespace
} // namespace oxa
