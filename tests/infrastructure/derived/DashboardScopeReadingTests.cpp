// The dashboard's totals carried on over newer hands must be exactly what a full read of every
// row gives, and must not be carried on whenever they could differ. Hands are stored directly,
// so that each case says its tables, sessions, times and results; results are tenths, whose
// double sums depend on the order of addition.

#include "../bench/common/GeneratedHands.h"
#include "application/dashboard/DashboardScopeTotals.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/database/TemporaryDatabaseFolder.h"
#include "infrastructure/derived/HandFactsStores.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/resources/ShippedLeakResources.h"
#include "support/StageTimes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace oxa {
namespace {

namespace fs = std::filesystem;

// Every account in these tests stores the same identity under a fixed id, so one scope and one
// query serve them all.
const PokerIdentity& hero() {
    static const PokerIdentity identity{PokerIdentityID{*Uuid::parse("0B5E55ED-0000-4000-8000-0000000E0002")},
                                        PokerSiteID::pokerStars, "Main", std::string("Hero")};
    return identity;
}

// hero() keeps its identity in a function static, so it exists by the time this constant is built
// at program start.
const AnalysisScope cashScope = AnalysisScope::forIdentity(hero(), GameFormat::cash);
const HandAnalysisQuery cashQuery{cashScope};

const LeakSpecRegistry& registry() {
    // Static, because the reference returned below needs the catalogue to live on after the call.
    static const LeakCatalogService catalogue = testing::shippedLeakCatalogue();
    return catalogue.specRegistry();
}

// A repository whose SQLite would add its sums in another way.
class RepositoryAddingOtherwise final : public SQLiteHandRepository {
public:
    using SQLiteHandRepository::SQLiteHandRepository;
    // Only the answer changes; the sums still run on the same SQLite. The answer alone must
    // therefore stop totals from being carried on.
    bool addsSumsInRowOrder() override { return false; }
};

// One table session of hands stored at once, one hand a minute from `start` seconds; added to
// an existing session when one is given.
struct Played {
    Played(std::string table, double smallBlind, double bigBlind, std::string currency, double start, int hands,
           std::optional<Uuid> session = std::nullopt)
        : table(std::move(table)), smallBlind(smallBlind), bigBlind(bigBlind), currency(std::move(currency)),
          start(start), hands(hands), session(session) {}

    std::string table;
    double smallBlind;
    double bigBlind;
    std::string currency;
    double start;
    int hands;
    std::optional<Uuid> session;
};

// One account database with its derived facts.
struct Account {
    // Called from the constructor's initialiser list, since the folder has to exist before the
    // database is opened in it.
    static fs::path fileIn(const fs::path& folder) {
        fs::create_directories(folder);
        return folder / "db.sqlite";
    }

    // Declared first: hands and facts are built from its writer.
    AppDatabase database;
    std::shared_ptr<SQLiteHandRepository> hands = std::make_shared<SQLiteHandRepository>(database.writer);
    std::shared_ptr<SQLiteHandFactsStore> facts;
    // Counts the hands of the whole account, across calls to store, and so gives each hand a
    // number of its own and its place in the cycle of results.
    int stored = 0;

    // `deriveBatch`: hands worked out together; eight batches or more are read at once, by time.
    explicit Account(const fs::path& folder, size_t deriveBatch = 96)
        : database(AppDatabase::open(fileIn(folder))), facts(makeHandFactsStore(database.writer, registry(), 64, deriveBatch)) {
        // store() ties sessions and hands to this identity, so it is there before the first of
        // them.
        SQLitePokerIdentityRepository(database.writer).createIdentity(hero());
    }

    // Stores the hands; returns their session.
    Uuid store(const Played& played) {
        Session session;
        session.id = played.session.value_or(Uuid::random());
        session.pokerIdentityID = hero().id;
        session.site = "PokerStars";
        session.currencyCode = played.currency;
        session.startDate = Date{played.start};
        CanonicalSessionBatch batch{session, {}};
        // Generated hands are rewritten to belong to hero(): the generator's hero is renamed in
        // the seats, the actions and the hand itself, which must agree.
        for (ParsedHand& hand : bench::generateHands(played.hands)) {
            // Copied before heroUsername is overwritten, since both loops compare with the old
            // name.
            const std::string seatName = hand.heroUsername;
            for (auto& player : hand.players)
                if (player.username == seatName) player.username = "Hero";
            for (auto& action : hand.actions)
                if (action.playerName == seatName) action.playerName = "Hero";
            hand.heroUsername = "Hero";
            hand.pokerIdentityID = hero().id;
            hand.site = "PokerStars";
            hand.tableName = played.table;
            hand.blinds = Blinds{played.smallBlind, played.bigBlind};
            hand.currencyCode = played.currency;
            hand.handNumber = fmt::format("{}", 300'000'000'000LL + stored);
            // The size before the push is this hand's index: the first hand is at start, the fifth
            // at start + 240 seconds.
            hand.timestamp = Date{played.start + static_cast<double>(batch.hands.size()) * 60};
            // Runs through -0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3 and starts over. Apart from 0 these
            // have no exact binary form, so a sum added in another order can differ in its last
            // bits.
            hand.heroResult = static_cast<double>(stored % 7 - 3) / 10;
            ++stored;
            batch.hands.push_back(std::move(hand));
        }
        SQLiteCanonicalImportPersistence persistence(database.writer);
        // Hands for a stored session go through the call that adds to it; otherwise a new session
        // is stored with its hands as one batch.
        if (played.session) persistence.persistHandsInSession(session, batch.hands);
        else persistence.persistSessionBatches({batch}, hero());
        return session.id;
    }

    void execute(const std::string& sql, const DatabaseArguments& arguments = {}) {
        database.writer->write([&](DatabaseConnection& connection) { connection.execute(sql, arguments); });
    }

    // The totals added up from the rows read to bring the scope's facts up to date; none when
    // they could not be.
    std::optional<DashboardScopeTotals> folded(HandRepository& repository) {
        // The fold sees rows while factsWatchingRows brings the facts up to date, so it is passed
        // in there before totals() is asked. If the facts need no rows, or only some of the
        // scope's, the fold has not seen everything and the result is empty.
        DashboardScopeFold fold(GameFormat::cash);
        const auto scopeFacts = facts->factsWatchingRows(cashScope, fold);
        return fold.totals(repository, cashQuery, *scopeFacts);
    }
};

class DashboardScopeReadingTest : public ::testing::Test {
protected:
    // Declared before account, so it is made first and removed last.
    testing::TemporaryDatabaseFolder folder;
    Account account{folder.path() / "account"};
    std::shared_ptr<SQLiteHandRepository>& hands = account.hands;

    Uuid store(const Played& played) { return account.store(played); }

    // The reading the analysis keeps after reading every row.
    DashboardScopeReading readInFull(HandRepository& repository) { return readInFull(account, repository); }
    static DashboardScopeReading readInFull(Account& account, HandRepository& repository) {
        const auto scopeFacts = account.facts->facts(cashScope);
        return DashboardScopeReading::of(DashboardScopeTotals::read(repository, cashQuery), repository, cashQuery,
                                         *scopeFacts);
    }

    std::optional<DashboardScopeReading> carriedOn(const DashboardScopeReading& kept, HandRepository& repository) {
        return carriedOn(account, kept, repository);
    }
    static std::optional<DashboardScopeReading> carriedOn(Account& account, const DashboardScopeReading& kept,
                                                          HandRepository& repository) {
        // Kept as text and read back, as the analysis keeps it in the derived file.
        const auto back = DashboardScopeReading::fromKeptText(kept.keptText());
        // A text that cannot be read back is reported here. Without this check the empty result
        // would look like a proper refusal to the tests that expect one.
        EXPECT_TRUE(back);
        if (!back) return std::nullopt;
        // Takes the facts as they are now, newer hands included, while the kept reading still
        // describes the older ones.
        return DashboardScopeReading::continued(*back, repository, cashQuery, *account.facts->facts(cashScope));
    }

    // Every total carried on equals the full read's, to the last bit; so does what it would keep.
    void expectAsReadInFull(const DashboardScopeReading& carried) {
        const DashboardScopeReading full = readInFull(*hands);
        ASSERT_TRUE(full.carriesOn());
        EXPECT_EQ(carried.handCount, full.handCount);
        EXPECT_EQ(carried.lastRowId, full.lastRowId);
        EXPECT_EQ(carried.lastTimestamp, full.lastTimestamp);
        EXPECT_EQ(carried.hands, full.hands);
        // Equal text means that a later carry-on starts from the same state whichever way this one
        // was reached.
        EXPECT_EQ(carried.keptText(), full.keptText());
        const DashboardScopeTotals& totals = carried.totals;
        // Also compared with the repository's own query, so a mistake shared by both readings
        // would show. Exact equality on doubles is intended, as the order of addition must be the
        // same.
        EXPECT_EQ(totals.totalProfit, hands->fetchHeroAggregateStats(cashQuery).totalProfit);
        EXPECT_EQ(totals.allTime, full.totals.allTime);
        EXPECT_EQ(totals.codes.codes(), full.totals.codes.codes());
        const std::vector<TableInventoryRow> tables = hands->fetchTableInventory(cashQuery);
        // Stops before the loop, which indexes both lists by the same position; the order of the
        // tables is thus checked too.
        ASSERT_EQ(totals.tables.size(), tables.size());
        for (size_t index = 0; index < tables.size(); ++index) {
            const TableInventoryRow& row = totals.tables[index];
            const TableInventoryRow& expected = tables[index];
            SCOPED_TRACE(expected.tableName);
            EXPECT_EQ(row.tableName, expected.tableName);
            EXPECT_EQ(row.stakes, expected.stakes);
            EXPECT_EQ(row.bigBlind, expected.bigBlind);
            EXPECT_EQ(row.currencyCode, expected.currencyCode);
            EXPECT_EQ(row.handCount, expected.handCount);
            EXPECT_EQ(row.sessionCount, expected.sessionCount);
            EXPECT_EQ(row.lastSeen, expected.lastSeen);
            EXPECT_EQ(row.sources, expected.sources);
        }
    }
};

constexpr double day = 86'400;

TEST_F(DashboardScopeReadingTest, NewerHandsAreCarriedOnExactlyAsAFullReadAddsThem) {
    // The first three sessions overlap: Vega's last hand comes at day + 8,940 seconds, after Lyra
    // has begun at day + 3,600. The full read accepts that; hands added later have to come after
    // the latest kept time, day + 10,740.
    const Uuid vega = store({"Vega", 0.5, 1, "USD", day, 150});
    store({"Lyra", 1, 2, "EUR", day + 3'600, 120});
    store({"Lyra", 2, 5, "EUR", day + 7'200, 40}); // same table, other stakes: a group of its own
    const DashboardScopeReading first = readInFull(*hands);
    ASSERT_TRUE(first.carriesOn());
    EXPECT_EQ(first.handCount, 310);

    // Nothing new: the same totals.
    const auto unchanged = carriedOn(first, *hands);
    ASSERT_TRUE(unchanged);
    expectAsReadInFull(*unchanged);

    // Later hands: more in a stored session of a stored table (not a new session of it), a new
    // session of a stored table, a new table, in another currency.
    const Uuid joining = store({"Vega", 0.5, 1, "USD", day * 2, 30});
    // Moves the 30 new hands into Vega's old session, then drops the session they came with, which
    // no hand refers to by then. Done in SQL because storing into the old session would write its
    // row again, and that alone prevents carrying on, as the next test shows.
    account.database.writer->write([&](DatabaseConnection& connection) {
        connection.execute("UPDATE hand SET sessionId = ? WHERE sessionId = ?", {DatabaseValue(vega), DatabaseValue(joining)});
        connection.execute("DELETE FROM session WHERE id = ?", {DatabaseValue(joining)});
    });
    store({"Lyra", 1, 2, "EUR", day * 2 + 3'600, 25});
    // Rows of another scope among the newer ones, which the carried-on totals must pass over.
    const Uuid tournament = store({"Draco", 10, 20, "USD", day * 2 + 5'400, 15});
    // Takes these 15 hands out of the cash scope once they are stored, so their rows lie among the
    // newer cash hands still to be read.
    account.execute("UPDATE hand SET gameFormat = 'tournament' WHERE sessionId = ?", {DatabaseValue(tournament)});
    store({"Orion", 5, 10, "GBP", day * 2 + 7'200, 35});
    const auto second = carriedOn(first, *hands);
    ASSERT_TRUE(second);
    expectAsReadInFull(*second);
    EXPECT_EQ(second->totals.codes.codes().size(), 2u);

    // Carried on again from what was carried on.
    store({"Cetus", 0.25, 0.5, "USD", day * 3, 20});
    // Starts from second, not first, so what a carried-on reading keeps must itself be complete
    // enough to go on from.
    const auto third = carriedOn(*second, *hands);
    ASSERT_TRUE(third);
    expectAsReadInFull(*third);
}

// Each case changes a new account with the same start, 120 hands whose latest is at day + 7,140
// seconds, and every one has to end without a reading.
TEST_F(DashboardScopeReadingTest, TotalsAreReadInFullWhenEarlierRowsChangedOrNewerOnesCameOutOfOrder) {
    struct Case {
        const char* name;
        std::function<void(Account&)> change;
    };
    // The tie case begins at exactly the latest kept time: 3,600 + 59 times 60 seconds after day
    // is Lyra's sixtieth hand. An equal time is not a later one, so it is refused.
    const std::vector<Case> cases{
        {"a hand earlier in time than every kept one", [](Account& account) { account.store({"Early", 0.5, 1, "USD", 0, 5}); }},
        {"newer hands, the first at the kept latest time",
         [](Account& account) { account.store({"Tie", 0.5, 1, "USD", day + 3'600 + 59 * 60, 5}); }},
        {"newer hands stored out of time order",
         [](Account& account) {
             // Both sessions are newer than the kept hands, but the second is older than the
             // first, so row order and time order part.
             account.store({"Later", 0.5, 1, "USD", day * 3, 5});
             account.store({"Sooner", 0.5, 1, "USD", day * 2, 5});
         }},
        {"a kept hand's result changed in place",
         [](Account& account) {
             // Count, last row and last time stay as they were, so only a check that covers the
             // hands' contents can notice this.
             account.execute("UPDATE hand SET heroResult = heroResult + 0.1 WHERE rowid = (SELECT MIN(rowid) FROM hand)");
         }},
        {"a kept hand deleted, newer ones stored",
         [](Account& account) {
             // 120 - 1 + 5 leaves 124 hands, more than were kept, so a grown count alone does not
             // prove that the kept rows are all there.
             account.execute("DELETE FROM hand WHERE rowid = (SELECT MIN(rowid) FROM hand)");
             account.store({"Later", 0.5, 1, "USD", day * 3, 5});
         }},
        {"newer hands added to a kept session, which is written again",
         [](Account& account) {
             // Finds the session of the latest hand, which is Lyra's, as its hands end an hour
             // after Vega's.
             const auto session = account.hands->fetchRecentHands(1, std::nullopt, cashQuery);
             ASSERT_EQ(session.size(), 1u);
             const auto sessionId = account.hands->fetchHandsWithSessions({session.front().id}).front().sessionId;
             account.store({"Lyra", 1, 2, "USD", day * 3, 5, sessionId});
         }},
        {"a kept session's source changed",
         [](Account& account) {
             // No hand row is written here, yet the table totals list session sources, so the kept
             // ones would be out of date.
             account.execute("UPDATE session SET source = 'live' WHERE id = (SELECT sessionId FROM hand LIMIT 1)");
         }},
        {"a newer row that is no hand",
         [](Account& account) {
             account.store({"Later", 0.5, 1, "USD", day * 3, 5});
             account.execute("UPDATE hand SET heroPosition = 'nowhere' WHERE rowid = (SELECT MAX(rowid) FROM hand)");
         }},
    };
    int number = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Account changed(folder.path() / fmt::format("case{}", ++number));
        changed.store({"Vega", 0.5, 1, "USD", day, 60});
        changed.store({"Lyra", 1, 2, "USD", day + 3'600, 60});
        const DashboardScopeReading kept = readInFull(changed, *changed.hands);
        // Shows that the start itself can be carried on; otherwise the refusal below would prove
        // nothing.
        ASSERT_TRUE(kept.carriesOn());
        each.change(changed);
        EXPECT_FALSE(carriedOn(changed, kept, *changed.hands));
    }
}

TEST_F(DashboardScopeReadingTest, DamagedKeptReadingsAreNotCarriedOn) {
    store({"Vega", 0.5, 1, "USD", day, 80});
    const DashboardScopeReading kept = readInFull(*hands);
    ASSERT_TRUE(kept.carriesOn());
    // Gives the kept reading something to be carried on over. The last check of the test carries
    // the undamaged reading on over these same hands, which ties each refusal before it to the
    // damage.
    store({"Vega", 0.5, 1, "USD", day * 2, 10});

    // Kept texts cut short, of another shape, or changed where it still reads as JSON.
    std::string text = kept.keptText();
    ASSERT_TRUE(DashboardScopeReading::fromKeptText(text));
    EXPECT_FALSE(DashboardScopeReading::fromKeptText(text.substr(0, text.size() - 1)));
    // Without its first 64 characters the text is refused, and so is the next one, which keeps
    // them but has a different document after them.
    EXPECT_FALSE(DashboardScopeReading::fromKeptText(text.substr(64)));
    EXPECT_FALSE(DashboardScopeReading::fromKeptText(text.substr(0, 64) + "[1, 2, \"x\", \"y\"]"));
    // Same length and still valid JSON after the change, so parsing alone would let it through.
    text.replace(text.find("Vega"), 4, "Vegb");
    EXPECT_FALSE(DashboardScopeReading::fromKeptText(text));

    // These changes are made to the reading itself. carriedOn writes it out and reads it back
    // without trouble, so the refusal has to come from continued(), which is given the stored rows
    // and the current facts.
    for (const auto& damage : std::vector<std::function<void(DashboardScopeReading&)>>{
             [](DashboardScopeReading& reading) { reading.hands[0] = reading.hands[0] == 'a' ? 'b' : 'a'; },
             [](DashboardScopeReading& reading) { reading.handCount -= 1; },
             [](DashboardScopeReading& reading) { reading.lastRowId -= 1; },
             [](DashboardScopeReading& reading) { reading.hands.clear(); },
             [](DashboardScopeReading& reading) { reading.totals.tableSmallBlinds.front().reset(); },
         }) {
        DashboardScopeReading damaged = kept;
        damage(damaged);
        EXPECT_FALSE(carriedOn(damaged, *hands));
    }
    EXPECT_TRUE(carriedOn(kept, *hands));
}

TEST_F(DashboardScopeReadingTest, NothingIsCarriedOnWhenSQLiteAddsItsSumsOtherwise) {
    // This SQLite adds one row after another.
    EXPECT_TRUE(hands->addsSumsInRowOrder());

    store({"Vega", 0.5, 1, "USD", day, 40});
    RepositoryAddingOtherwise otherwise(account.database.writer);
    // A full read still gives a reading with this repository; it is only marked as one that cannot
    // be carried on.
    EXPECT_FALSE(readInFull(otherwise).carriesOn());
    const DashboardScopeReading kept = readInFull(*hands);
    store({"Vega", 0.5, 1, "USD", day * 2, 10});
    // The reading was kept under the usual adding, but the repository that would go on from it
    // answers otherwise. The next line accepts the same reading with the usual repository.
    EXPECT_FALSE(carriedOn(kept, otherwise));
    EXPECT_TRUE(carriedOn(kept, *hands));
}

// Totals added up from the rows the scope's first facts are worked out from are what a full read
// gives, to the last bit: in tables of equal last times or of several sources, which are read
// as the full read reads them, in rows that are no hands, and in time order unlike row order.
TEST_F(DashboardScopeReadingTest, TotalsAddedUpAsTheFactsAreWorkedOutAreThoseOfAFullRead) {
    struct Case {
        const char* name;
        std::function<void(Account&)> store;
        bool tablesAddedUp; // else read as the full read reads them
    };
    const auto sessionOf = [](Account& account, const char* table) {
        return account.database.writer->read([&](DatabaseConnection& connection) {
            return *connection.fetchText("SELECT sessionId FROM hand WHERE tableName = ? LIMIT 1", {DatabaseValue(table)});
        });
    };
    // Tables are read again where two tie on their last time or one has several sources. A table
    // with only live sessions, or with none, is still added up from the rows.
    const std::vector<Case> cases{
        {"tables of three currencies, stored out of time order",
         [](Account& account) {
             account.store({"Vega", 0.5, 1, "USD", day * 2, 40});
             account.store({"Lyra", 1, 2, "EUR", day, 30});
             account.store({"Orion", 5, 10, "GBP", day * 3, 20});
             account.store({"Lyra", 2, 5, "EUR", day + 7'200, 25});
         },
         true},
        {"a table of several sessions, one of them joined later",
         [](Account& account) {
             // Vega ends with 70 hands in one session and 20 in another. Lyra's rows lie between
             // the first 40 and the other 30, so counting runs of rows would find a session too
             // many.
             const Uuid vega = account.store({"Vega", 0.5, 1, "USD", day, 40});
             account.store({"Lyra", 1, 2, "USD", day + 3'600, 30});
             account.store({"Vega", 0.5, 1, "USD", day * 2, 30, vega});
             account.store({"Vega", 0.5, 1, "USD", day * 3, 20});
         },
         true},
        {"two tables last seen at the same time",
         [](Account& account) {
             // Both tables have their last hand at day + 39 times 60 seconds, so time alone does
             // not settle their order in the list.
             account.store({"Vega", 0.5, 1, "USD", day, 40});
             account.store({"Lyra", 0.5, 1, "USD", day, 40});
         },
         false},
        {"a table played in sessions of two sources",
         [&](Account& account) {
             account.store({"Vega", 0.5, 1, "USD", day, 40});
             const Uuid live = account.store({"Vega", 0.5, 1, "USD", day * 2, 40});
             account.execute("UPDATE session SET source = 'live' WHERE id = ?", {DatabaseValue(live)});
         },
         false},
        {"a live table, a table without sessions and one whose session is gone",
         [&](Account& account) {
             account.store({"Vega", 0.5, 1, "USD", day, 30});
             account.store({"Lyra", 1, 2, "USD", day * 2, 30});
             account.store({"Orion", 1, 2, "USD", day * 3, 30});
             account.execute("UPDATE session SET source = 'live' WHERE id = ?", {DatabaseValue(sessionOf(account, "Vega"))});
             account.execute("UPDATE hand SET sessionId = NULL WHERE tableName = 'Lyra'");
             account.execute("DELETE FROM session WHERE id = ?", {DatabaseValue(sessionOf(account, "Orion"))});
         },
         true},
        {"rows that are no hands, or whose actions read only as a document or not at all",
         [](Account& account) {
             account.store({"Vega", 0.5, 1, "USD", day, 40});
             account.store({"Lyra", 1, 2, "EUR", day * 2, 40});
             // Rows are picked by their distance from the first: +3 is no hand, +4 has actions
             // with a space in front, which is still valid JSON, and +5 has actions cut off in the
             // middle. Row +3 gets the space as well, so both oddities meet in one row.
             account.execute("UPDATE hand SET heroPosition = 'nowhere' WHERE rowid = (SELECT MIN(rowid) + 3 FROM hand)");
             account.execute("UPDATE hand SET actionsJSON = ' ' || actionsJSON WHERE rowid IN "
                             "(SELECT MIN(rowid) + 4 FROM hand UNION SELECT MIN(rowid) + 3 FROM hand)");
             account.execute("UPDATE hand SET actionsJSON = '[{\"broken' WHERE rowid = (SELECT MIN(rowid) + 5 FROM hand)");
             account.execute("UPDATE hand SET actionsJSON = NULL WHERE rowid = (SELECT MAX(rowid) FROM hand)");
         },
         true},
    };
    int number = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Both answers must lead to the same totals, and to the same choice between adding the
        // tables up and reading them.
        for (const bool addingOtherwise : {false, true}) {
            SCOPED_TRACE(addingOtherwise ? "SQLite adding its sums otherwise" : "SQLite adding row after row");
            // With batches of 8, eight batches are 64 hands. Every case stores at least 80, so its
            // rows are read all at once and the fold sees the whole scope.
            Account account(folder.path() / fmt::format("case{}", ++number), 8);
            each.store(account);
            RepositoryAddingOtherwise otherwise(account.database.writer);
            HandRepository& repository = addingOtherwise ? static_cast<HandRepository&>(otherwise) : *account.hands;
            // Cleared after storing, so that the stages recorded next belong to the fold.
            stage_times::reset();
            const std::optional<DashboardScopeTotals> totals = account.folded(repository);
            ASSERT_TRUE(totals);
            // Taken before the full read below, which could add stages of its own.
            const auto totalsTimes = stage_times::totals();
            const bool tablesRead = std::any_of(totalsTimes.begin(), totalsTimes.end(), [](const auto& stage) {
                return stage.first == "dashboard totals: tables read";
            });
            // The totals are equal on both paths, so only the recorded stage tells which one was
            // taken. Some cases expect it and others do not, so a renamed stage would fail here.
            EXPECT_EQ(tablesRead, !each.tablesAddedUp);

            const DashboardScopeTotals full = DashboardScopeTotals::read(*account.hands, cashQuery);
            EXPECT_EQ(totals->keptText(), full.keptText());
            EXPECT_EQ(totals->totalProfit, account.hands->fetchHeroAggregateStats(cashQuery).totalProfit);
            EXPECT_EQ(totals->allTime, full.allTime);
            EXPECT_EQ(totals->codes.codes(), full.codes.codes());
            ASSERT_EQ(totals->tables.size(), full.tables.size());
            for (size_t index = 0; index < full.tables.size(); ++index) {
                EXPECT_EQ(totals->tables[index].id(), full.tables[index].id());
                EXPECT_EQ(totals->tables[index].sessionCount, full.tables[index].sessionCount);
                EXPECT_EQ(totals->tables[index].sources, full.tables[index].sources);
                EXPECT_EQ(totals->tableSmallBlinds[index], full.tableSmallBlinds[index]);
            }
        }
    }
}

// Only rows read all at once, every row of the scope, add up to its totals.
TEST_F(DashboardScopeReadingTest, NoTotalsAreAddedUpUnlessEveryRowWasReadAtOnce) {
    Account few(folder.path() / "few", 8);
    // 40 hands make 5 batches of 8, fewer than the eight that are needed.
    few.store({"Vega", 0.5, 1, "USD", day, 40}); // too few to be read at once
    EXPECT_FALSE(few.folded(*few.hands));

    Account many(folder.path() / "many", 8);
    many.store({"Vega", 0.5, 1, "USD", day, 80});
    EXPECT_TRUE(many.folded(*many.hands));
    EXPECT_FALSE(many.folded(*many.hands)) << "the facts were up to date: no row was read";
    // Another 10 batches, enough in number to be read at once, but the first 80 hands are not
    // among them, so the totals would cover half the scope.
    many.store({"Vega", 0.5, 1, "USD", day * 2, 80});
    EXPECT_FALSE(many.folded(*many.hands)) << "only the newer rows were read";
}

// The facts and the hand repository keep the scope's count where both find it: counted by one,
// it is not counted again by the other while no hand changes, and is counted again once one does.
TEST_F(DashboardScopeReadingTest, TheScopesCountIsSharedByTheFactsAndTheRepositoryWhileNoHandChanges) {
    // Looks for the counting stage since the last reset. One check below expects it and one
    // expects it absent, so a changed stage name would be noticed.
    const auto counted = [] {
        const auto times = stage_times::totals();
        return std::any_of(times.begin(), times.end(),
                           [](const auto& stage) { return stage.first == "stored hands counted"; });
    };
    store({"Vega", 0.5, 1, "USD", day, 40});
    // The repository counts first and so leaves the count that the facts are to find.
    EXPECT_EQ(hands->countHandsAndNewest(cashQuery).count, 40);
    stage_times::reset();
    EXPECT_EQ(account.facts->facts(cashScope)->size(), 40u);
    EXPECT_FALSE(counted()) << "the repository's count was counted again";

    // Changes the stored hands, which makes the shared count of 40 out of date; 50 has to come
    // from counting again.
    store({"Vega", 0.5, 1, "USD", day * 2, 10});
    stage_times::reset();
    EXPECT_EQ(account.facts->facts(cashScope)->size(), 50u);
    EXPECT_TRUE(counted());
    EXPECT_EQ(hands->countHandsAndNewest(cashQuery).count, 50);
    EXPECT_EQ(hands->countAllAndImportedHands(cashQuery).all, 50);
}

} // namespace
} // namespace oxa
