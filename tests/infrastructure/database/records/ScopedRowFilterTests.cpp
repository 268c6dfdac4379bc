/*
 * Checks how a ScopedRowFilter turns an identity or a hero name into a SQL condition, and when it
 * refuses because the rows could belong to more than one owner. Tests plant identities, hands and
 * migration issues directly with SQL, then ask for the condition or call validate on a read
 * connection. A refusal arrives as PokerIdentityScopeError, a failed query as DatabaseError, and a
 * scope without limits as an empty optional. Separate tests cover identityHandCount, which must
 * give the true count whatever earlier count it gets, and the placeholder hero names of some
 * sites.
 */
#include "infrastructure/database/ScopedRowFilter.h"

#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/PokerIdentityScopeGuard.h"
#include "infrastructure/database/records/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::TemporaryDatabase;

// An identity can name a hero in two columns, knownExportedNickname and legacyHeroUsername;
// callers fill one or neither to decide what the guard gets to see.
PokerIdentityID insertFilteredIdentity(DatabaseConnection& connection, std::string_view site,
                               std::optional<std::string> nickname, std::optional<std::string> legacyName = std::nullopt) {
    const auto id = PokerIdentityID::generate();
    connection.execute(
        "INSERT INTO poker_identity (id, siteID, label, knownExportedNickname, legacyHeroUsername) VALUES (?, ?, ?, ?, ?)",
        {id.rawValue, site, "label", nickname, legacyName});
    return id;
}

void insertHand(DatabaseConnection& connection, std::string_view site, std::string_view heroName,
                std::optional<PokerIdentityID> identity) {
    std::optional<std::string> identityText;
    if (identity) identityText = identity->rawValue.string();
    // Random, so several hands of one site and hero can be stored without sharing a hand number.
    const std::string handNumber = Uuid::random().string();
    connection.execute(
        "INSERT INTO hand (id, site, handNumber, timestamp, tableName, tableSize, gameFormat, smallBlind, bigBlind, "
        "buttonSeat, heroUsername, heroSeat, heroPosition, finalStreet, pot, rake, heroResult, heroVPIP, heroPFR, "
        "heroWentToShowdown, pokerIdentityID) VALUES (?, ?, ?, '2024-01-01 00:00:00.000', 'T', 6, 'cash', 1, 2, 1, ?, "
        "1, 'BTN', 'flop', 3, 0, 1, 0, 0, 0, ?)",
        {Uuid::random(), site, handNumber, heroName, identityText});
}

using Condition = std::optional<std::pair<std::string, DatabaseArguments>>;

class ScopedRowFilterTest : public ::testing::Test {
protected:
    Condition condition(const ScopedRowFilter& filter, std::string_view prefix = "") {
        return database.read([&](DatabaseConnection& connection) { return filter.sqlCondition(connection, prefix); });
    }
    // Both ways in must refuse: sqlCondition, whose error is also checked for kind and wording,
    // and validate.
    void expectRefused(const ScopedRowFilter& filter) {
        try {
            condition(filter);
            FAIL() << "expected the legacy scope to be refused";
        } catch (const PokerIdentityScopeError& error) {
            EXPECT_EQ(error.kind(), PokerIdentityScopeError::Kind::ambiguousLegacyOwner);
            EXPECT_EQ(error.description(), "Choose a poker account before analyzing these hands.");
        }
        EXPECT_THROW(database.read([&](DatabaseConnection& connection) { filter.validate(connection); }),
                     PokerIdentityScopeError);
    }

    TemporaryDatabase database;
};

// Ann has hands without an identity on two sites, and two identities carry her name, which is more
// than a name scope accepts. An identity scope already says who the owner is, so the same rows do
// not matter to it.
TEST_F(ScopedRowFilterTest, IdentityScopeSelectsByIdentityAndNeverRunsTheGuard) {
    const auto identity = database.write([](DatabaseConnection& connection) {
        insertHand(connection, "PokerStars", "Ann", std::nullopt);
        insertHand(connection, "GGPoker", "Ann", std::nullopt);
        insertFilteredIdentity(connection, "ggpoker", "Ann");
        return insertFilteredIdentity(connection, "pokerstars", "Ann");
    });
    const ScopedRowFilter filter(AnalysisScope(identity, "Ann", GameFormat::cash));
    // The scope's game format does not appear: only the owner is limited here, and the prefix goes
    // before the column name.
    EXPECT_EQ(condition(filter, "h."),
              Condition(std::pair{std::string("h.pokerIdentityID = ?"), DatabaseArguments{identity.rawValue.string()}}));
    EXPECT_NO_THROW(database.read([&](DatabaseConnection& connection) { filter.validate(connection); }));
}

// The name is bound exactly as passed; a single space is not trimmed away into a scope without a
// name.
TEST_F(ScopedRowFilterTest, LegacyNameIsUsedAsGivenEvenWhenItIsOneSpace) {
    EXPECT_EQ(condition(ScopedRowFilter(std::string(" "))),
              Condition(std::pair{std::string("heroUsername = ?"), DatabaseArguments{" "}}));
    EXPECT_EQ(condition(ScopedRowFilter(std::string("Ann")), "h."),
              Condition(std::pair{std::string("h.heroUsername = ?"), DatabaseArguments{"Ann"}}));
}

// Two hero names are no obstacle, as both hands belong to the one stored identity. With a single
// possible owner no condition is needed, and the result is an empty optional.
TEST_F(ScopedRowFilterTest, NoIdentityAndNoNameCoversEveryRowWhileOwnershipIsClear) {
    database.write([](DatabaseConnection& connection) {
        const auto identity = insertFilteredIdentity(connection, "pokerstars", "Ann");
        insertHand(connection, "PokerStars", "Ann", identity);
        insertHand(connection, "PokerStars", "Bob", identity);
    });
    EXPECT_EQ(condition(ScopedRowFilter(std::nullopt, std::nullopt)), std::nullopt);
    EXPECT_EQ(condition(ScopedRowFilter(std::string(""))), std::nullopt);
}

// The stored identities are what counts: the second one has neither hands nor a name, yet its
// existence leaves the owner open.
TEST_F(ScopedRowFilterTest, NoNameWithTwoIdentitiesIsRefusedEvenWhenOnlyOneHasHands) {
    database.write([](DatabaseConnection& connection) {
        const auto identity = insertFilteredIdentity(connection, "pokerstars", "Ann");
        insertFilteredIdentity(connection, "ggpoker", std::nullopt);
        insertHand(connection, "PokerStars", "Ann", identity);
    });
    expectRefused(ScopedRowFilter(std::nullopt, std::nullopt));
    expectRefused(ScopedRowFilter(std::string("")));
}

// Ownership of a name can be split between sites, between an identity and unassigned hands, or
// between identities; one case covers each.
TEST_F(ScopedRowFilterTest, NameWithHandsOfTwoOwnersIsRefused) {
    struct Case {
        const char* name;
        std::function<void(DatabaseConnection&)> plant;
    };
    const std::vector<Case> cases{
        {"legacy hands on two sites",
         [](DatabaseConnection& c) {
             insertHand(c, "PokerStars", "Ann", std::nullopt);
             insertHand(c, "GGPoker", "Ann", std::nullopt);
         }},
        {"an identity and legacy hands on one site",
         [](DatabaseConnection& c) {
             // This identity names only Other, so Ann's link to it comes from the hand's own
             // pokerIdentityID.
             insertHand(c, "PokerStars", "Ann", insertFilteredIdentity(c, "pokerstars", std::nullopt, "Other"));
             insertHand(c, "PokerStars", "Ann", std::nullopt);
         }},
        {"two identities naming it",
         [](DatabaseConnection& c) {
             // No hand is stored here: two identities naming Ann, each in another column, are
             // enough.
             insertFilteredIdentity(c, "pokerstars", "Ann");
             insertFilteredIdentity(c, "ggpoker", std::nullopt, "Ann");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case, as rows left from an earlier one could cause the refusal
        // by themselves.
        TemporaryDatabase fresh;
        fresh.write([&](DatabaseConnection& connection) { c.plant(connection); });
        const ScopedRowFilter filter(std::string("Ann"));
        EXPECT_THROW(fresh.read([&](DatabaseConnection& connection) { return filter.sqlCondition(connection, ""); }),
                     PokerIdentityScopeError);
    }
}

// Ann's two unassigned hands and the identity share one site and one name, so they count as one
// owner. Bob's hand on another site has no bearing on her.
TEST_F(ScopedRowFilterTest, OneLegacyOwnerOfTheNameIsAccepted) {
    database.write([](DatabaseConnection& connection) {
        insertHand(connection, "PokerStars", "Ann", std::nullopt);
        insertHand(connection, "PokerStars", "Ann", std::nullopt);
        insertHand(connection, "GGPoker", "Bob", std::nullopt);
        insertFilteredIdentity(connection, "pokerstars", "Ann");
    });
    EXPECT_EQ(condition(ScopedRowFilter(std::string("Ann"))),
              Condition(std::pair{std::string("heroUsername = ?"), DatabaseArguments{"Ann"}}));
}

TEST_F(ScopedRowFilterTest, NameWithUnassignedRowsListedOnlyForTheLastProbedTablesIsRefused) {
    // One record id is listed twice below, first under leak and then under user_memory, so the
    // table name is all that separates acceptance from refusal.
    const auto memoryID = Uuid::random();
    database.write([&](DatabaseConnection& connection) {
        connection.execute(
            "INSERT INTO user_memory (id, heroUsername, category, content, confidence, provenanceSource, createdAt, "
            "updatedAt, lastConfirmedAt) VALUES (?, 'Ann', 'goals', 'c', 1, 'onboarding', '2024-01-01 00:00:00.000', "
            "'2024-01-01 00:00:00.000', '2024-01-01 00:00:00.000')",
            {memoryID});
        // Listed under another table's name: not a hit for user_memory's probe.
        connection.execute(
            "INSERT INTO poker_identity_migration_issue (tableName, recordID, reason) VALUES ('leak', ?, 'r')",
            {memoryID});
    });
    EXPECT_NO_THROW(condition(ScopedRowFilter(std::string("Ann"))));

    database.write([&](DatabaseConnection& connection) {
        connection.execute(
            "INSERT INTO poker_identity_migration_issue (tableName, recordID, reason) VALUES ('user_memory', ?, 'r')",
            {memoryID});
    });
    expectRefused(ScopedRowFilter(std::string("Ann")));
    EXPECT_NO_THROW(condition(ScopedRowFilter(std::string("Bob"))));
}

// Hands of several owners and formats, stored as given: an identity value of any type, or none.
void insertOwnedHand(DatabaseConnection& connection, const std::string& identityValue, std::string_view format) {
    // identityValue is spliced in as SQL, with its own quotes if it is text, because a bound
    // string could not stand for NULL, a BLOB cast or a plain number. The format is bound.
    connection.execute(
        "INSERT INTO hand (id, site, handNumber, timestamp, tableName, tableSize, gameFormat, smallBlind, bigBlind, "
        "buttonSeat, heroUsername, heroSeat, heroPosition, finalStreet, pot, rake, heroResult, heroVPIP, heroPFR, "
        "heroWentToShowdown, pokerIdentityID) VALUES (?, 'PokerStars', ?, '2024-01-01 00:00:00.000', 'T', 6, ?, 1, 2, "
        "1, 'Ann', 1, 'BTN', 'flop', 3, 0, 1, 0, 0, 0, " + identityValue + ")",
        {Uuid::random(), Uuid::random().string(), std::string(format)});
}

TEST(ScopedRowFilterHandCountTest, AnIdentityScopesCountIsItsHandsWhateverTheEarlierCount) {
    // Starts with a digit and holds a letter: other ids can sort before and after it, and lower()
    // yields a different text.
    const std::string scopeID = "8A000000-0000-4000-8000-000000000001";
    const std::string quoted = "'" + scopeID + "'";
    struct Owned {
        std::string identityValue; // SQL for the stored value
        const char* format;
        int hands;
    };
    struct Case {
        const char* name;
        std::vector<Owned> hands;
    };
    // Rows around the scope's own must not slip into its count. With others on both sides, for
    // example, 9 hands are stored and 6 of them count.
    const std::vector<Case> cases{
        {"no hands", {}},
        {"only the scope's", {{quoted, "cash", 5}}},
        {"the scope's and others' on both sides of it",
         {{quoted, "cash", 6}, {"'00000000-0000-4000-8000-000000000000'", "cash", 1},
          {"'FF000000-0000-4000-8000-000000000000'", "cash", 2}}},
        {"the identity's other formats on both sides of its own",
         {{quoted, "cash", 6}, {quoted, "aaa", 1}, {quoted, "tournament", 2}}},
        {"hands of no identity, and values of other types",
         {{quoted, "cash", 6}, {"NULL", "cash", 1}, {"CAST(" + quoted + " AS BLOB)", "cash", 1}, {"42", "cash", 1}}},
        {"others are the most", {{quoted, "cash", 2}, {"'00000000-0000-4000-8000-000000000000'", "cash", 5}}},
        {"the identity in another case", {{quoted, "cash", 3}, {"lower(" + quoted + ")", "cash", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDatabase database;
        // The owners need no identity rows: only the count is looked at.
        database.writeUnchecked([&](DatabaseConnection& connection) {
            for (const Owned& owned : c.hands)
                for (int hand = 0; hand < owned.hands; ++hand) insertOwnedHand(connection, owned.identityValue, owned.format);
        });
        const AnalysisScope scope(PokerIdentityID{*Uuid::parse(scopeID)}, "Ann", GameFormat::cash);
        // Counts every planted hand, whoever owns it; where others have hands it serves below as
        // an earlier count that is too high.
        int64_t all = 0;
        for (const Owned& owned : c.hands) all += owned.hands;
        // The plain query is the measure, so the test follows SQLite's own comparison of text,
        // BLOB and number rather than a figure written by hand.
        const int64_t expected = database.read([&](DatabaseConnection& connection) {
            return *connection.fetchInt64("SELECT COUNT(*) FROM hand WHERE pokerIdentityID = ? AND gameFormat = 'cash'",
                                          {DatabaseValue(scope.pokerIdentityID->rawValue)});
        });
        // No earlier count, one far off either way, and the right one.
        for (const std::optional<int64_t> earlier : {std::optional<int64_t>(), std::optional<int64_t>(0),
                                                     std::optional<int64_t>(all), std::optional<int64_t>(all + 100),
                                                     std::optional<int64_t>(expected)}) {
            // The earlier count may change the way to the result but not the result: with 9 hands
            // stored and 6 in scope, none, 0, 9, 109 and 6 all have to end at 6.
            const int64_t counted = database.read([&](DatabaseConnection& connection) {
                return ScopedRowFilter::identityHandCount(connection, scope, earlier);
            });
            EXPECT_EQ(counted, expected) << "earlier " << (earlier ? std::to_string(*earlier) : "none");
        }
    }
}

TEST(ScopedRowFilterDatabaseErrorTest, GuardQueryFailuresPropagate) {
    auto connection = DatabaseConnection::openInMemory();
    // No tables are created on this connection, so the guard's queries fail. That must come out as
    // it is, not as a refusal or as an empty condition that would let every row through.
    EXPECT_THROW(ScopedRowFilter(std::string("Ann")).sqlCondition(connection, ""), DatabaseError);
    EXPECT_THROW(ScopedRowFilter(std::nullopt, std::nullopt).validate(connection), DatabaseError);
}

// The whole name has to be the word hero once surrounding blanks are cut and case is ignored,
// which is why Heroic fails. On PokerStars the same word is not taken for a placeholder.
TEST(SitePlaceholderHeroNameTest, OnlyTheTrimmedHeroOfAnonymousSites) {
    struct Case {
        const char* name;
        PokerSiteID site;
        bool expected;
    };
    const std::vector<Case> cases{
        {"  hero \n", PokerSiteID::ggPoker, true}, {"HERO", PokerSiteID::coinPoker, true},
        {"  hero \n", PokerSiteID::pokerStars, false}, {"Hero", PokerSiteID::pokerStars, false},
        {"Heroic", PokerSiteID::ggPoker, false},   {"Heroic", PokerSiteID::coinPoker, false},
        {"Heroic", PokerSiteID::pokerStars, false}, {"", PokerSiteID::ggPoker, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSitePlaceholderHeroName(c.name, c.site), c.expected) << '"' << c.name << "\" " << rawValue(c.site);
}

} // namespace
} // namespace oxa
