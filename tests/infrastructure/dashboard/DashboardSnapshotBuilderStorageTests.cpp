/*
 * Stores hands, sessions, scan records, leaks and drills in a test database, builds dashboard
 * snapshots from them and compares the fields with totals worked out by hand. The fixture's
 * repositories share one database handle, so rows written by a helper are visible to the next
 * build. A builder is created for each build and the scope passed to it decides which rows count.
 * Most expectations therefore pair rows inside the scope with rows just outside it: another
 * player, another format, a retired leak or a file without an identity.
 */
#include "application/dashboard/DashboardSnapshotBuilder.h"
#include "application/leakanalysis/LeakCatalogTestSupport.h"
#include "infrastructure/repositories/SQLiteDrillRepository.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The dashboard snapshot of scopes stored in a real account database.
namespace oxa {
namespace {

using testing::at;
using testing::HeroLine;

// The ids are random and match no stored hand, so a leak can be saved with evidence without any
// hand being inserted first.
LeakEvidenceSpot evidenceSpot() {
    return LeakEvidenceSpot{Uuid::random(), Uuid::random(), Street::preflop, DecisionOpportunityKind::facingOpen,
                            ActionType::call, Position::bb, {}, {}, 3.5, std::nullopt};
}

// Scope, leak id, lifecycle, fix state and update time are the only things that vary. Every other
// figure is the same for all leaks, so differences in filtering and order come from those
// arguments.
Leak storedLeak(const AnalysisScope& scope, const std::string& leakId, LeakLifecycle status, LeakFixState fixState,
                Date lastUpdated) {
    return Leak(Uuid::random(), scope.pokerIdentityID, scope.heroUsername, scope.gameFormat, leakId, status, fixState,
                at(0), lastUpdated, 0.5, LeakSeverity::medium, 2.0, 40, LeakTargetBounds{10, 30}, 120,
                LeakSampleKind::opportunities, std::nullopt, LeakEvidenceSet({evidenceSpot()}), 0, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
}

// The database is declared before the repositories that take its handle, and the identity before
// the scope derived from it. Keep that order when adding members.
class DashboardSnapshotBuilderStorageTest : public ::testing::Test {
protected:
    DashboardSnapshotBuilder builder(bool withCoverage = false) const {
        // The catalogue is built from an empty list of specs and no copy, so the leaks seen in
        // these tests come from stored rows and not from shipped definitions.
        const LeakCatalogService catalogue(LeakSpecRegistry::build({}, testing::validRulebook()), LeakCopyRegistry{});
        // Coverage is optional for the builder. Left empty, it yields a snapshot without analysis
        // coverage, which the last test checks both ways.
        std::optional<AnalysisCoverageService> coverage;
        if (withCoverage)
            coverage = AnalysisCoverageService{hands, StatsService{hands}, LeakSpecRegistry::build({}, GradingRulebook{}),
                                               LeakMetricEngine(nullptr), nullptr};
        return DashboardSnapshotBuilder(hands, leaks, files, drills,
                                        PlayerFocusPlanService{catalogue.leakPrioritizer(), catalogue},
                                        PlayerFocusPlanContextBuilder(hands, drills), AnalysisScopeResolver{hands},
                                        coverage);
    }

    // A stored hand of Ann's with a known line, result, currency and big blind.
    ParsedHand storeHand(const std::optional<Session>& session, Date when, HeroLine line, double heroResult,
                         std::optional<std::string> currency = "USD", double bigBlind = 1,
                         GameFormat format = GameFormat::cash) {
        // The counter is raised before use, so hands are numbered "1", "2" and so on and no two
        // hands of a test share a number.
        ParsedHand value = testing::hand("PokerStars", std::to_string(++handNumber), "Ann", when, line);
        value.pokerIdentityID = ann.id;
        value.heroResult = heroResult;
        value.currencyCode = std::move(currency);
        // The small blind is derived as half the big blind: a big blind of 2 gives blinds of 1 and
        // 2.
        value.blinds = Blinds{bigBlind / 2, bigBlind};
        value.gameFormat = format;
        // Without a session the hand is stored with no session id, which is how the tests get
        // hands that belong to no session.
        database.insertHand(value, session ? std::optional<Uuid>(session->id) : std::nullopt);
        return value;
    }

    // Store the session before its hands, since they refer to it by id.
    Session storeSession(Date start, SessionSource source = SessionSource::imported,
                         GameFormat format = GameFormat::cash) {
        const Session value = testing::session(ann.id, "PokerStars", source, format, start);
        database.insertSession(value);
        return value;
    }

    testing::RepositoryDatabase database;
    std::shared_ptr<SQLiteHandRepository> hands = std::make_shared<SQLiteHandRepository>(database.handle());
    std::shared_ptr<SQLiteLeakRepository> leaks = std::make_shared<SQLiteLeakRepository>(database.handle());
    std::shared_ptr<SQLiteImportFileRepository> files = std::make_shared<SQLiteImportFileRepository>(database.handle());
    std::shared_ptr<SQLiteDrillRepository> drills = std::make_shared<SQLiteDrillRepository>(database.handle());
    PokerIdentity ann = testing::identity(PokerSiteID::pokerStars, "Ann");
    AnalysisScope cash = AnalysisScope::forIdentity(ann, GameFormat::cash);
    // Hand numbers run on through a whole test. The currency test also uses the counter as the
    // time of its hands.
    int handNumber = 0;

    // Ann must exist before anything else is stored, because sessions, hands and files are tied to
    // her id.
    void SetUp() override { database.insertIdentity(ann); }
};

// Four cash hands of Ann's are the whole scope. The tournament hand and Bob's hand carry large
// results, so letting either one in would visibly shift the totals checked below.
TEST_F(DashboardSnapshotBuilderStorageTest, CountsSessionsTablesAndMoneyOfTheScopeOnly) {
    const Session older = storeSession(at(0));
    const Session newer = storeSession(at(60), SessionSource::live);
    const Session tournament = storeSession(at(120), SessionSource::imported, GameFormat::tournament);
    // The older session holds the most recent hand; the last session is still the newer one.
    storeHand(older, at(10), HeroLine::raiseAndCBet, 4);    // puts 6 in
    storeHand(older, at(500), HeroLine::callPreflop, -1);   // puts 1 in
    // This is the only hand of the newer session and the only one with a big blind of 2, so it
    // alone decides the last session's totals and moves the average.
    storeHand(newer, at(70), HeroLine::raiseAndCBet, -6, "USD", 2);
    storeHand(std::nullopt, at(80), HeroLine::foldPreflop, 0); // no session: counts as imported
    storeHand(tournament, at(130), HeroLine::callPreflop, 100, "USD", 200, GameFormat::tournament);
    // Another player's hand of the same format stays out.
    const PokerIdentity bob = testing::identity(PokerSiteID::pokerStars, "Bob");
    database.insertIdentity(bob);
    ParsedHand other = testing::hand("PokerStars", "bob-1", "Bob", at(90), HeroLine::raiseAndCBet);
    other.pokerIdentityID = bob.id;
    other.heroResult = 50;
    // Were this hand counted, the scope would hold 5 hands and its net would be 47 instead of -3.
    database.insertHand(other);

    const DashboardSnapshot snapshot = builder().build(cash);

    EXPECT_TRUE(snapshot.hasAnyData);
    EXPECT_EQ(snapshot.totalHands, 4);
    // Two hands of the older session plus the one without a session make 3; the hand of the live
    // session is left out.
    EXPECT_EQ(snapshot.importedHands, 3);
    // The tournament session is imported too, but its format is outside the scope, so only the
    // older session counts.
    EXPECT_EQ(snapshot.importedSessions, 1);
    EXPECT_EQ(snapshot.liveSessions, 1);
    // The hand without a session adds no summary, so two sessions give two entries. The front is
    // picked by session start, 60 against 0, and not by the latest hand, which would favour the
    // older session with its hand at 500.
    ASSERT_EQ(snapshot.recentSessionSummaries.size(), 2u);
    EXPECT_EQ(snapshot.recentSessionSummaries.front().session.id, newer.id);
    // The formats cover all of the identity's hands, not just the scope's, so the picker can offer
    // a switch to tournaments from the cash view.
    EXPECT_EQ(snapshot.availableGameFormats, (std::vector<GameFormat>{GameFormat::cash, GameFormat::tournament}));
    EXPECT_EQ(snapshot.scopePicker(),
              (GameFormatScopePickerModel{{GameFormat::cash, GameFormat::tournament}, GameFormat::cash}));
    // 4 - 1 - 6 + 0 = -3.
    EXPECT_DOUBLE_EQ(snapshot.totalProfit, -3);
    // Three hands at a big blind of 1 and one at 2.
    EXPECT_DOUBLE_EQ(snapshot.averageBigBlind, 1.25);

    // The totals are money put in, money returned and net. The hands put in 6 + 1 + 6 + 0 = 13 and
    // the net is -3, so 13 - 3 = 10 came back, all of it from the first hand: its 6 plus the 4
    // won.
    EXPECT_EQ(snapshot.moneySummary.allTime, (MoneyTotals{13, 10, -3}));
    ASSERT_TRUE(snapshot.moneySummary.lastSession.has_value());
    EXPECT_EQ(snapshot.moneySummary.lastSession->startDate, newer.startDate);
    // The single hand put in 6 and lost 6, so nothing came back.
    EXPECT_EQ(snapshot.moneySummary.lastSession->totals, (MoneyTotals{6, 0, -6}));
    EXPECT_EQ(snapshot.moneySummary.currency, (MoneyDisplayCurrency{MoneyDisplayCurrency::Single{"USD", "$"}}));

    // The same rows are read again for the other format. The hand was stored with the code USD,
    // yet a tournament scope reports chips, so the format outranks the stored code.
    const DashboardSnapshot tournamentSnapshot = builder().build(cash.withGameFormat(GameFormat::tournament));
    EXPECT_EQ(tournamentSnapshot.totalHands, 1);
    EXPECT_EQ(tournamentSnapshot.moneySummary.currency, MoneyDisplayCurrency{MoneyDisplayCurrency::TournamentChips{}});
    // The call put in 1 and the result was 100, so 101 came back.
    EXPECT_EQ(tournamentSnapshot.moneySummary.allTime, (MoneyTotals{1, 101, 100}));
    ASSERT_TRUE(tournamentSnapshot.moneySummary.lastSession.has_value());
    EXPECT_EQ(tournamentSnapshot.moneySummary.lastSession->startDate, tournament.startDate);
    EXPECT_DOUBLE_EQ(tournamentSnapshot.averageBigBlind, 200);
}

// Runs one table of cases against the same database. The label is printed on failure to tell which
// case broke.
TEST_F(DashboardSnapshotBuilderStorageTest, CurrencyOfCashScopesFollowsTheStoredCodes) {
    struct Case {
        const char* label;
        std::vector<std::optional<std::string>> codes;
        MoneyDisplayCurrency expected;
    };
    using C = MoneyDisplayCurrency;
    // One distinct code gives a single currency, two give a mixed one and a missing code gives an
    // unknown one. Euro amounts are prefixed with the code and a space, where dollars use a sign.
    const std::vector<Case> cases = {
        {"EUR only", {"EUR", "EUR"}, C{C::Single{"EUR", "EUR "}}},
        {"USD and EUR", {"USD", "EUR"}, C{C::Mixed{}}},
        {"no code", {std::nullopt}, C{C::Unknown{}}},
    };
    for (const Case& c : cases) {
        // Hands of the previous case are removed first, otherwise their codes would mix into this
        // one and turn a single currency into a mixed one.
        database.write([](DatabaseConnection& connection) { connection.execute("DELETE FROM hand"); });
        // Each hand loses 1, so the net is minus the number of codes: -2 for two hands, -1 for
        // one. The counter is not reset between cases, so numbers and times keep rising.
        for (const auto& code : c.codes) storeHand(std::nullopt, at(handNumber), HeroLine::callPreflop, -1, code);
        const DashboardSnapshot snapshot = builder().build(cash);
        EXPECT_EQ(snapshot.moneySummary.currency, c.expected) << c.label;
        // Amounts in different currencies are added as they stand.
        EXPECT_EQ(snapshot.moneySummary.allTime.net, -static_cast<double>(c.codes.size())) << c.label;
        // The hands have no session, so there is no last session to report even though there is
        // money to sum.
        EXPECT_FALSE(snapshot.moneySummary.lastSession.has_value()) << c.label;
    }
}

// Only the identity is stored, so every value here is what the builder gives for no rows at all.
TEST_F(DashboardSnapshotBuilderStorageTest, AScopeWithoutHandsIsEmptyButKeepsItsFormat) {
    for (const GameFormat format : {GameFormat::cash, GameFormat::tournament}) {
        const DashboardSnapshot snapshot = builder().build(cash.withGameFormat(format));
        EXPECT_FALSE(snapshot.hasAnyData);
        EXPECT_EQ(snapshot.moneySummary.allTime, MoneyTotals::zero());
        EXPECT_FALSE(snapshot.moneySummary.lastSession.has_value());
        // Chips follow from the tournament format alone, while a cash scope needs a stored code
        // and has none here.
        EXPECT_EQ(snapshot.moneySummary.currency, format == GameFormat::cash
                                                      ? MoneyDisplayCurrency{MoneyDisplayCurrency::Unknown{}}
                                                      : MoneyDisplayCurrency{MoneyDisplayCurrency::TournamentChips{}});
        // With no hands the average is a plain 0. A division of zero by zero would give NaN, which
        // equals nothing and would fail this check.
        EXPECT_EQ(snapshot.averageBigBlind, 0);
        EXPECT_TRUE(snapshot.availableGameFormats.empty());
        // The list of formats is empty, but the requested one stays selected.
        EXPECT_EQ(snapshot.scopePicker(), (GameFormatScopePickerModel{{}, format}));
    }
}

TEST_F(DashboardSnapshotBuilderStorageTest, ImportFilesOfTheIdentityOnly) {
    // An identity without any scanned file.
    DashboardSnapshot snapshot = builder().build(cash);
    EXPECT_EQ(snapshot.trackedFiles, 0);
    EXPECT_FALSE(snapshot.lastScanAt.has_value());
    EXPECT_FALSE(snapshot.lastScannedFileStatus.has_value());

    // The one number serves as both scan time and count of imported hands: 10 for the first file,
    // 30 for the second.
    for (const auto& [path, scanned] : std::vector<std::pair<std::string, int>>{{"/h/a.txt", 10}, {"/h/b.txt", 30}}) {
        ImportedFileStatus status;
        status.pokerIdentityID = ann.id;
        status.path = path;
        status.lastScannedAt = at(scanned);
        status.handsImported = scanned;
        files->saveFileStatus(status);
    }
    // This record is given no identity and has the latest scan, at 90. If it leaked into Ann's
    // scope, the count would be 3 and the last scan 90 instead of 30.
    ImportedFileStatus legacy;
    legacy.path = "/h/legacy.txt";
    legacy.lastScannedAt = at(90);
    files->saveFileStatus(legacy);

    snapshot = builder().build(cash);
    EXPECT_EQ(snapshot.trackedFiles, 2);
    EXPECT_EQ(snapshot.lastScanAt, at(30));
    // Asserted first because the next line dereferences the optional.
    ASSERT_TRUE(snapshot.lastScannedFileStatus.has_value());
    EXPECT_EQ(snapshot.lastScannedFileStatus->path, "/h/b.txt");

    // The legacy hero-name scope has no identity and so no file rows.
    snapshot = builder().build(AnalysisScope("Ann", GameFormat::cash));
    EXPECT_EQ(snapshot.trackedFiles, 0);
    EXPECT_FALSE(snapshot.lastScanAt.has_value());
    EXPECT_FALSE(snapshot.lastScannedFileStatus.has_value());
}

// Four leaks are saved, each differing in what should keep it in or out: one recurring, one
// resolved, one retired and one of another format.
TEST_F(DashboardSnapshotBuilderStorageTest, AllLeaksKeepResolvedOnesWhileThePlanHoldsActiveOnes) {
    leaks->saveLeak(storedLeak(cash, "cbet.cbet_too_often", LeakLifecycle::recurring, LeakFixState::awareness, at(10)));
    leaks->saveLeak(storedLeak(cash, "preflop.limping_preflop", LeakLifecycle::resolved, LeakFixState::awareness, at(20)));
    // The retired leak is the newest in the cash scope, so it would head the list if the flag were
    // ignored. Its lifecycle is still new, which shows that the flag decides and not the status.
    Leak retired = storedLeak(cash, "postflop.overfolding_flop", LeakLifecycle::new_, LeakFixState::awareness, at(30));
    retired.isRetired = true;
    leaks->saveLeak(retired);
    leaks->saveLeak(storedLeak(cash.withGameFormat(GameFormat::tournament), "mtt.first_in_limping",
                               LeakLifecycle::new_, LeakFixState::awareness, at(40)));
    // The drill targets the recurring leak, so the snapshot should show both the session itself
    // and training progress under that leak's id.
    DrillSession drill;
    drill.id = Uuid::random();
    drill.pokerIdentityID = ann.id;
    drill.heroUsername = "Ann";
    drill.leakId = "cbet.cbet_too_often";
    drill.startedAt = at(50);
    drills->saveDrillSession(drill);

    const DashboardSnapshot snapshot = builder(true).build(cash);

    // No hands are stored, and leaks and drills alone do not count as data. They are still listed
    // in the snapshot below.
    EXPECT_FALSE(snapshot.hasAnyData);
    ASSERT_EQ(snapshot.allLeaks.size(), 2u);
    EXPECT_EQ(snapshot.allLeaks[0].leakId, "preflop.limping_preflop"); // most recently updated first
    EXPECT_EQ(snapshot.allLeaks[1].leakId, "cbet.cbet_too_often");
    // Two leaks are listed but only the recurring one is prioritised: the resolved leak stays in
    // the history and drops out of the plan. The count is asserted before front() is called, which
    // needs a non-empty list.
    ASSERT_EQ(snapshot.prioritizedLeakCount(), 1);
    EXPECT_EQ(snapshot.prioritizedLeaks().front().leak.leakId, "cbet.cbet_too_often");
    EXPECT_EQ(snapshot.trainingState.leakProgress.count("cbet.cbet_too_often"), 1u);
    ASSERT_EQ(snapshot.recentDrillSessions.size(), 1u);
    EXPECT_EQ(snapshot.recentDrillSessions.front().id, drill.id);
    ASSERT_TRUE(snapshot.analysisCoverage.has_value());
    EXPECT_EQ(snapshot.analysisCoverage->gameFormat, GameFormat::cash);
    EXPECT_FALSE(snapshot.playerProfileContext.has_value());

    // The same rows built without the coverage service give no coverage, so its presence depends
    // on the service and not on the data.
    EXPECT_FALSE(builder(false).build(cash).analysisCoverage.has_value());
}

} // namespace
} // namespace oxa
