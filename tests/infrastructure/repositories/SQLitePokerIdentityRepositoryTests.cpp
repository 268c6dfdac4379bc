/*
 * Checks how poker accounts are created, listed, renamed and deleted, and how they are derived
 * from hands stored without an owner. Most calls go through the repository, while sessions, hands,
 * import files and players are inserted beside it to see which rows a delete takes along. Deriving
 * accounts is a static step that works on a connection supplied by the caller, so the tests run it
 * inside a database write.
 */
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"

#include "application/repositories/PokerIdentityRepositoryError.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

class SQLitePokerIdentityRepositoryTest : public ::testing::Test {
protected:
    RepositoryDatabase database;
    SQLitePokerIdentityRepository repository{database.handle()};
};

TEST_F(SQLitePokerIdentityRepositoryTest, NicknameExistsOncePerSiteExactly) {
    repository.createIdentity(identity(PokerSiteID::pokerStars, "Alice"));
    // The exception is caught by hand because its text is checked too. FAIL leaves the test at
    // once if nothing is thrown.
    try {
        repository.createIdentity(identity(PokerSiteID::pokerStars, "Alice", "Second"));
        FAIL() << "expected duplicateNickname";
    } catch (const PokerIdentityRepositoryError& error) {
        EXPECT_EQ(error.description(), "A PokerStars account for 'Alice' already exists.");
    }
    // A nickname clashes only when site and exact text both match. Another site, another case and
    // a leading space each make a new account, and accounts without a nickname may even share a
    // label. With the first Alice that gives 1 + 5 = 6 rows.
    repository.createIdentity(identity(PokerSiteID::ggPoker, "Alice"));
    repository.createIdentity(identity(PokerSiteID::pokerStars, "alice"));
    repository.createIdentity(identity(PokerSiteID::pokerStars, " Alice"));
    repository.createIdentity(identity(PokerSiteID::coinPoker, std::nullopt, "Same"));
    repository.createIdentity(identity(PokerSiteID::coinPoker, std::nullopt, "Same"));
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM poker_identity"), 6);
    EXPECT_EQ(PokerIdentityRepositoryError::duplicateNickname(PokerSiteID::ggPoker, "RiverRat").description(),
              "A GGPoker account for 'RiverRat' already exists.");
}

TEST_F(SQLitePokerIdentityRepositoryTest, LegacyHeroNameIsTheNicknameForPokerStarsOnly) {
    const PokerIdentity stars = identity(PokerSiteID::pokerStars, "Ann");
    const PokerIdentity gg = identity(PokerSiteID::ggPoker, "Ann");
    repository.createIdentity(stars);
    repository.createIdentity(gg);
    EXPECT_EQ(database.text("SELECT legacyHeroUsername FROM poker_identity WHERE id = ?", {DatabaseValue(stars.id.rawValue)}),
              "Ann");
    // The column is NULL for the GGPoker account, although its nickname is the same.
    EXPECT_FALSE(database.text("SELECT legacyHeroUsername FROM poker_identity WHERE id = ?", {DatabaseValue(gg.id.rawValue)})
                     .has_value());
    EXPECT_EQ(repository.fetchIdentity(gg.id), gg);
    // An id that is already stored fails on the primary key.
    PokerIdentity sameId = identity(PokerSiteID::coinPoker, std::nullopt);
    // The missing nickname keeps the duplicate-nickname rule out of play, so the reused id is the
    // only conflict and surfaces as a DatabaseError.
    sameId.id = gg.id;
    EXPECT_THROW(repository.createIdentity(sameId), DatabaseError);
}

TEST_F(SQLitePokerIdentityRepositoryTest, IdentitiesAreListedBySiteThenLabel) {
    const PokerIdentity starsB = identity(PokerSiteID::pokerStars, std::nullopt, "b");
    const PokerIdentity gg = identity(PokerSiteID::ggPoker, std::nullopt, "z");
    const PokerIdentity coin = identity(PokerSiteID::coinPoker, std::nullopt, "a");
    const PokerIdentity starsMain = identity(PokerSiteID::pokerStars, std::nullopt, "Main");
    for (const auto& value : {starsB, gg, coin, starsMain}) repository.createIdentity(value);
    // Sites come as CoinPoker, GGPoker, PokerStars. Within PokerStars, "Main" precedes "b", as in
    // byte order, where capitals sort before small letters; an order that ignored case would put
    // "b" first.
    EXPECT_EQ(repository.fetchIdentities(), (std::vector<PokerIdentity>{coin, gg, starsMain, starsB}));
}

TEST_F(SQLitePokerIdentityRepositoryTest, UnknownIdsReadNothingAndChangeNothing) {
    EXPECT_FALSE(repository.fetchIdentity(PokerIdentityID::generate()).has_value());
    // Renaming or deleting an id that is not stored is silent, so a caller learns nothing from the
    // absence of an exception.
    EXPECT_NO_THROW(repository.renameIdentity("New", PokerIdentityID::generate()));
    EXPECT_NO_THROW(repository.deleteIdentity(PokerIdentityID::generate()));
    EXPECT_EQ(repository.countMigrationIssues(), 0);
    PokerIdentity value = identity(PokerSiteID::pokerStars, "Ann");
    repository.createIdentity(value);
    repository.renameIdentity("Renamed", value.id);
    // Only the label is changed in the expected value, so the comparison also proves that a rename
    // leaves the other fields alone.
    value.label = "Renamed";
    EXPECT_EQ(repository.fetchIdentity(value.id), value);
}

TEST_F(SQLitePokerIdentityRepositoryTest, DeleteRemovesEveryRowOfTheIdentityOnly) {
    const PokerIdentity ann = identity(PokerSiteID::pokerStars, "Ann");
    const PokerIdentity bob = identity(PokerSiteID::pokerStars, "Bob");
    repository.createIdentity(ann);
    repository.createIdentity(bob);
    // Gives both accounts the same set of one session, one hand and one import file. Bob's set
    // shows whether the delete reaches too far.
    for (const auto* owner : {&ann, &bob}) {
        const Session stored = session(owner->id);
        database.insertSession(stored);
        // Dereferencing the nickname relies on both accounts having been made with one. It also
        // keeps the hand ids apart, as Ann-1 and Bob-1.
        ParsedHand value = hand("PokerStars", *owner->knownExportedNickname + "-1", *owner->knownExportedNickname, at(1));
        value.pokerIdentityID = owner->id;
        database.insertHand(value, stored.id);
        database.write([&](DatabaseConnection& connection) {
            connection.execute("INSERT INTO import_file (pokerIdentityID, trackingKey, path, fileSize, modifiedAt, "
                               "lastScannedAt, status, source, sessionId) VALUES (?, ?, 'f.txt', 1, ?, ?, 'imported', "
                               "'import', ?)",
                               {DatabaseValue(owner->id.rawValue), owner->id.rawValue.string() + ":f.txt",
                                DatabaseValue(at(1)), DatabaseValue(at(1)), DatabaseValue(stored.id)});
        });
    }
    // This hand names Ann as hero but is not tied to her account. It must survive, because the
    // delete goes by account id and not by name; the same holds for the player row below.
    database.insertHand(hand("PokerStars", "legacy-1", "Ann", at(2)));
    database.write([](DatabaseConnection& connection) {
        connection.execute("INSERT INTO player (id, username, site, firstSeen, lastSeen, handsPlayed) VALUES "
                           "('P', 'Ann', 'PokerStars', '2024-01-01 00:00:00.000', '2024-01-01 00:00:00.000', 1)");
    });

    repository.deleteIdentity(ann.id);

    const DatabaseArguments annId{DatabaseValue(ann.id.rawValue)};
    for (const char* table : {"poker_identity", "session", "hand", "import_file"}) {
        // The account table holds the id in its own key column, while the other three refer to it
        // through pokerIdentityID.
        const std::string column = std::string(table) == "poker_identity" ? "id" : "pokerIdentityID";
        EXPECT_EQ(database.count("SELECT COUNT(*) FROM " + std::string(table) + " WHERE " + column + " = ?", annId), 0)
            << table;
        // The totals guard the rows that must remain. The hand table goes from three rows to two,
        // Bob's and the legacy one, and the other tables from two to one.
        EXPECT_EQ(database.count("SELECT COUNT(*) FROM " + std::string(table)), std::string(table) == "hand" ? 2 : 1)
            << table;
    }
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM player"), 1);
}

TEST_F(SQLitePokerIdentityRepositoryTest, LegacyHandsGetIdentitiesForRealHeroNames) {
    // Two of the four hands yield an account. "Hero" counts as a real name on PokerStars, but on
    // GGPoker "hero " is taken as a placeholder despite its case and trailing space. The blank
    // CoinPoker name yields nothing, which leaves Hero and Bob.
    for (const auto& [site, hero] : std::vector<std::pair<std::string, std::string>>{
             {"PokerStars", "Hero"}, {"GGPoker", "hero "}, {"GGPoker", "Bob"}, {"CoinPoker", "  "}}) {
        database.insertHand(hand(site, site + hero, hero, at(1)));
    }
    EXPECT_TRUE(database.write([](DatabaseConnection& connection) {
        return SQLitePokerIdentityRepository::ensureIdentitiesForLegacyHands(connection);
    }));
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM poker_identity"), 2);
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM poker_identity WHERE siteID = 'pokerstars' AND legacyHeroUsername = 'Hero'"), 1);
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM poker_identity WHERE siteID = 'ggpoker' AND knownExportedNickname = 'Bob'"), 1);
    // A second run finds both accounts present and returns false, so the step can be repeated
    // without adding rows.
    EXPECT_FALSE(database.write([](DatabaseConnection& connection) {
        return SQLitePokerIdentityRepository::ensureIdentitiesForLegacyHands(connection);
    }));
}

} // namespace
} // namespace oxa
