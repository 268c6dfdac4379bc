/*
 * Checks that a player row is identified by username and site together, and that hand totals and
 * last-seen dates follow different rules in the two update methods. The repository and the tests
 * share one fixed clock, so the dates written for new rows can be compared exactly.
 */
#include "infrastructure/repositories/SQLitePlayerRepository.h"

#include "infrastructure/repositories/RepositoryTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

class SQLitePlayerRepositoryTest : public ::testing::Test {
protected:
    RepositoryDatabase database;
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(at(10));
    SQLitePlayerRepository repository{database.handle(), clock};

    // The column name is joined into the SQL because a name cannot be bound as a parameter;
    // username and site are bound. A NULL column comes back as no value.
    std::optional<std::string> column(const std::string& name, const std::string& site = "PokerStars",
                                      const std::string& username = "Carl") {
        return database.text("SELECT " + name + " FROM player WHERE username = ? AND site = ?", {username, site});
    }
};

TEST_F(SQLitePlayerRepositoryTest, SaveCreatesOneRowPerNameAndSite) {
    repository.savePlayer("Carl", "PokerStars");
    const auto firstId = column("id");
    // Without this step a second save that rewrote firstSeen would store the same date and go
    // unnoticed.
    clock->advance(3600);
    repository.savePlayer("Carl", "PokerStars");
    repository.savePlayer("Carl", "GGPoker");
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM player"), 2);
    EXPECT_EQ(column("id"), firstId);
    EXPECT_EQ(column("firstSeen"), formatSQLiteDate(at(10)));
    EXPECT_EQ(column("handsPlayed"), "0");
    EXPECT_FALSE(column("notes").has_value());
}

TEST_F(SQLitePlayerRepositoryTest, AddedHandsKeepTheLaterLastSeenWhileUpdateMayGoBack) {
    repository.savePlayer("Carl", "PokerStars");
    // The date at(5) lies before the stored at(10), so the hands are added but lastSeen stays. The
    // next call adds 2 to reach 5 and, being later, moves the date to at(20).
    repository.addHandsPlayed("Carl", "PokerStars", 3, at(5));
    EXPECT_EQ(column("handsPlayed"), "3");
    EXPECT_EQ(column("lastSeen"), formatSQLiteDate(at(10)));
    repository.addHandsPlayed("Carl", "PokerStars", 2, at(20));
    EXPECT_EQ(column("handsPlayed"), "5");
    EXPECT_EQ(column("lastSeen"), formatSQLiteDate(at(20)));
    repository.updateLastSeen("Carl", "PokerStars", at(1));
    EXPECT_EQ(column("lastSeen"), formatSQLiteDate(at(1)));
    EXPECT_EQ(column("firstSeen"), formatSQLiteDate(at(10)));
}

TEST_F(SQLitePlayerRepositoryTest, UpdatesOfAnUnknownPairChangeNothing) {
    EXPECT_NO_THROW(repository.addHandsPlayed("Nobody", "PokerStars", 1, at(1)));
    EXPECT_NO_THROW(repository.updateLastSeen("Nobody", "PokerStars", at(1)));
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM player"), 0);
}

} // namespace
} // namespace oxa
