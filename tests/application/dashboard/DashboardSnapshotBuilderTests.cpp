/*
 * Runs the dashboard snapshot builder over in-memory repositories and checks what it reads, in
 * which order, and what it makes of the answers. The four fakes write into one shared log, so
 * reads of hands, leaks, import files and drills line up in a single sequence and can be made to
 * fail one by one. Operations the builder has no business calling throw, so an unplanned read is
 * noticed. The drill availability fake keeps its own list of calls, because its failures are meant
 * to be survived while a failed repository read ends the build. The fixture wires these together,
 * and the tests fill the fakes before calling build.
 */
#include "application/dashboard/DashboardSnapshotBuilder.h"
#include "application/dashboard/DashboardFooterPresenter.h"
#include "application/leakanalysis/LeakAnalysisFakes.h"
#include "application/leakanalysis/LeakCatalogTestSupport.h"
#include "application/leakanalysis/LeakDetectionFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// The builder's calls, their order and what it does when one fails, over in-memory
// repositories that log every read the builder itself makes. Reads made only by the focus-plan
// context builder answer empty and are not logged.
namespace oxa {
namespace {

using testing::InjectedFailure;

std::string sourceText(std::optional<SessionSource> source) {
    // No source means no filter on the source, so the log says "all", and the count under that key
    // covers live and imported hands together.
    if (!source) return "all";
    return source == SessionSource::live ? "live" : "imported";
}

// Every logged read, in order; the read numbered `failAt` throws.
struct CallLog {
    std::vector<std::string> calls;
    // Counted from zero: 0 makes the very first read throw. Left empty, no read fails.
    std::optional<size_t> failAt;

    void note(std::string call) {
        // The call is logged before the throw, so a failing read is the last entry of the log.
        // With failAt at 2 the log holds three calls when the exception leaves.
        calls.push_back(std::move(call));
        // Only the read with exactly this number throws. If the builder swallowed the failure and
        // read on, the later calls would still be logged and the comparison would show them.
        if (failAt && calls.size() == *failAt + 1) throw InjectedFailure(calls.back() + " failed");
    }
};

template <typename T>
T notUsed() {
    // The throw is the whole body, so no value of T has to be made and the function also works for
    // void. A logic_error is a different type from InjectedFailure, so a test that expects the
    // injected failure does not take this one for it.
    throw std::logic_error("the dashboard builder called an unexpected operation");
}

class LoggingHands final : public HandRepository {
public:
    // The log is shared with the other repositories, not owned by this one, which is what gives
    // the order across them.
    explicit LoggingHands(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

    // The keys are spelled by the counting methods below, for example "cash/all" or
    // "cash/imported". A key written in another way is never found and its count reads as 0.
    std::map<std::string, int> handCounts;    // by "format/source"
    std::map<std::string, int> sessionCounts; // by source
    std::vector<SessionSummaryRow> sessionSummaries;
    std::vector<TableInventoryRow> tables;
    HeroAggregateStats stats;
    std::vector<HandMoneySummaryRow> allMoneyRows;
    // Kept apart from allMoneyRows, so a test can give the last session a different total from the
    // whole history.
    std::map<Uuid, std::vector<HandMoneySummaryRow>> sessionMoneyRows;

    int countHands(const HandAnalysisQuery& query, std::optional<SessionSource> source) override {
        const std::string key = std::string(rawValue(query.scope.gameFormat)) + "/" + sourceText(source);
        log_->note("countHands(" + key + ")");
        // The index operator answers 0 for a key the test did not set, so a test only states the
        // counts it cares about.
        return handCounts[key];
    }
    // The scope resolver's question for a scope without identity.
    int countHandsForHero(const std::string&, std::optional<SessionSource> source,
                          std::optional<GameFormat> gameFormat) override {
        // Shares its key form and its counts with countHands but logs another name, so the log
        // tells which of the two questions was asked. The user name is ignored.
        const std::string key = std::string(gameFormat ? rawValue(*gameFormat) : "any") + "/" + sourceText(source);
        log_->note("countHandsForHero(" + key + ")");
        return handCounts[key];
    }
    std::vector<SessionSummaryRow> fetchSessionSummaries(int limit, const HandAnalysisQuery&) override {
        // The limit is part of the logged text, so a changed limit fails the comparison of the
        // order. It is not applied to the rows: the fake returns what the test put in.
        log_->note("fetchSessionSummaries(" + std::to_string(limit) + ")");
        return sessionSummaries;
    }
    int countSessions(const HandAnalysisQuery&, std::optional<SessionSource> source) override {
        log_->note("countSessions(" + sourceText(source) + ")");
        return sessionCounts[sourceText(source)];
    }
    std::vector<TableInventoryRow> fetchTableInventory(const HandAnalysisQuery&) override {
        log_->note("fetchTableInventory");
        return tables;
    }
    HeroAggregateStats fetchHeroAggregateStats(const HandAnalysisQuery&) override {
        log_->note("fetchHeroAggregateStats");
        return stats;
    }
    std::vector<HandMoneySummaryRow> fetchMoneySummaryRows(const std::optional<Uuid>& sessionId,
                                                           const HandAnalysisQuery&) override {
        // The session's id is in the text, so the log shows which session's money was asked for
        // and not merely that a second read took place.
        log_->note(sessionId ? "fetchMoneySummaryRows(" + sessionId->string() + ")" : "fetchMoneySummaryRows(all)");
        return sessionId ? sessionMoneyRows[*sessionId] : allMoneyRows;
    }

    // The focus-plan context builder's evidence reads.
    std::vector<ParsedHand> fetchHandsWithIDs(const std::vector<Uuid>&, const HandAnalysisQuery&) override { return {}; }
    std::vector<ParsedHand> fetchHandsByIDs(const std::vector<Uuid>&) override { return {}; }
    std::vector<HandWithSession> fetchHandsWithSessions(const std::vector<Uuid>&) override { return {}; }

    // From here on the operations throw when called. An override is needed for each because the
    // interface has to be complete, and a throw shows a stray call at once where an empty answer
    // would hide it.
    std::vector<ParsedHand> fetchHands(const HandAnalysisQuery&) override { return notUsed<std::vector<ParsedHand>>(); }
    std::vector<ParsedHand> fetchRecentHands(int, std::optional<SessionSource>, const HandAnalysisQuery&) override { return notUsed<std::vector<ParsedHand>>(); }
    std::optional<Date> lastHandDate(const std::string&, const std::string&) override { return notUsed<std::optional<Date>>(); }
    std::vector<ParsedHand> fetchAllHands() override { return notUsed<std::vector<ParsedHand>>(); }
    std::vector<ParsedHand> fetchRecentHandsForHero(int, std::optional<SessionSource>, const std::string&, std::optional<GameFormat>) override { return notUsed<std::vector<ParsedHand>>(); }
    std::optional<ParsedHand> fetchHand(const Uuid&) override { return notUsed<std::optional<ParsedHand>>(); }
    std::vector<ParsedHand> fetchHandsForHero(const std::string&, std::optional<GameFormat>) override { return notUsed<std::vector<ParsedHand>>(); }
    std::vector<ParsedHand> fetchHandsInSession(const Uuid&) override { return notUsed<std::vector<ParsedHand>>(); }
    std::vector<HandMoneySummaryRow> fetchMoneySummaryRowsForHero(const std::optional<Uuid>&, const std::string&, std::optional<GameFormat>) override { return notUsed<std::vector<HandMoneySummaryRow>>(); }
    std::vector<ParsedHand> fetchFilteredHands(const HandFilter&) override { return notUsed<std::vector<ParsedHand>>(); }
    int countSessionsForHero(const std::string&, std::optional<SessionSource>, std::optional<GameFormat>) override { return notUsed<int>(); }
    bool containsHand(const std::string&, const std::string&) override { return notUsed<bool>(); }
    std::optional<std::string> latestHeroUsername() override { return notUsed<std::optional<std::string>>(); }
    HeroAggregateStats fetchHeroAggregateStatsForHero(const std::string&, std::optional<GameFormat>) override { return notUsed<HeroAggregateStats>(); }
    std::map<Position, double> profitByPosition() override { return notUsed<std::map<Position, double>>(); }
    std::vector<TableInventoryRow> fetchTableInventoryForHero(const std::string&, std::optional<GameFormat>) override { return notUsed<std::vector<TableInventoryRow>>(); }
    std::vector<SessionSummaryRow> fetchSessionSummariesForHero(int, const std::string&, std::optional<GameFormat>) override { return notUsed<std::vector<SessionSummaryRow>>(); }

private:
    std::shared_ptr<CallLog> log_;
};

class LoggingLeaks final : public LeakRepository {
public:
    explicit LoggingLeaks(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

    // The two lists are independent and neither is derived from the other, so a test that wants a
    // leak both active and in the full list has to fill both.
    std::vector<Leak> activeLeaks;
    std::vector<Leak> leaks;

    std::vector<Leak> fetchActiveLeaks(const AnalysisScope&) override {
        log_->note("fetchActiveLeaks");
        return activeLeaks;
    }
    std::vector<Leak> fetchLeaks(const AnalysisScope&) override {
        log_->note("fetchLeaks");
        return leaks;
    }

    // Writing operations throw as well, so a snapshot build that changed a stored leak would fail
    // the test.
    void modifyLeak(const std::string&, const AnalysisScope&, const Mutation&) override { notUsed<void>(); }
    std::optional<Leak> fetchLeak(const std::string&, const AnalysisScope&) override { return notUsed<std::optional<Leak>>(); }
    void saveLeak(const Leak&) override { notUsed<void>(); }
    std::vector<Leak> fetchActiveLeaksForHero(const std::string&, std::optional<GameFormat>) override { return notUsed<std::vector<Leak>>(); }
    std::vector<Leak> fetchLeaksForHero(const std::string&, std::optional<GameFormat>) override { return notUsed<std::vector<Leak>>(); }
    void updateLeak(const Leak&) override { notUsed<void>(); }
    std::vector<Leak> fetchAllLeaks(const AnalysisScope&) override { return notUsed<std::vector<Leak>>(); }
    std::optional<Leak> fetchLeakForHero(const std::string&, const std::string&, std::optional<GameFormat>) override { return notUsed<std::optional<Leak>>(); }
    int64_t deleteLeaks(const std::string&) override { return notUsed<int64_t>(); }
    void modifyLeakForHero(const std::string&, const std::string&, std::optional<GameFormat>, const Mutation&) override { notUsed<void>(); }

private:
    std::shared_ptr<CallLog> log_;
};

class LoggingImportFiles final : public ImportFileRepository {
public:
    explicit LoggingImportFiles(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

    std::vector<ImportedFileStatus> statuses; // most recently scanned first

    int countFileStatusesForIdentity(const PokerIdentityID&) override {
        log_->note("countFileStatusesForIdentity");
        return static_cast<int>(statuses.size());
    }
    std::optional<Date> lastScanDateForIdentity(const PokerIdentityID&) override {
        log_->note("lastScanDateForIdentity");
        // front() on an empty vector is undefined, so the empty case has to be answered first, as
        // "never scanned".
        if (statuses.empty()) return std::nullopt;
        return statuses.front().lastScannedAt;
    }
    std::vector<ImportedFileStatus> fetchRecentFileStatusesForIdentity(const PokerIdentityID&, int limit) override {
        log_->note("fetchRecentFileStatusesForIdentity(" + std::to_string(limit) + ")");
        // The smaller of size and limit keeps the end iterator inside the vector when fewer files
        // are stored than asked for.
        return {statuses.begin(), statuses.begin() + std::min<size_t>(statuses.size(), static_cast<size_t>(limit))};
    }
    std::vector<ImportedFileStatus> fetchLastScanFileStatusesForIdentity(const PokerIdentityID&) override {
        log_->note("fetchLastScanFileStatusesForIdentity");
        // The files of the latest scan are those that share the scan time of the first status, so
        // the list must be sorted newest first. front() is read only inside the loop, which does
        // not run for an empty list.
        std::vector<ImportedFileStatus> last;
        for (const ImportedFileStatus& status : statuses)
            if (status.lastScannedAt == statuses.front().lastScannedAt) last.push_back(status);
        return last;
    }

    void saveFileStatus(const ImportedFileStatus&) override { notUsed<void>(); }
    std::optional<ImportedFileStatus> fetchFileStatus(const std::string&) override { return notUsed<std::optional<ImportedFileStatus>>(); }
    std::optional<ImportedFileStatus> fetchFileStatusForIdentity(const std::string&, const std::optional<PokerIdentityID>&) override { return notUsed<std::optional<ImportedFileStatus>>(); }
    std::vector<ImportedFileStatus> fetchAllFileStatuses() override { return notUsed<std::vector<ImportedFileStatus>>(); }
    std::vector<ImportedFileStatus> fetchRecentFileStatuses(int) override { return notUsed<std::vector<ImportedFileStatus>>(); }
    int countFileStatuses() override { return notUsed<int>(); }
    std::optional<Date> lastScanDate() override { return notUsed<std::optional<Date>>(); }

private:
    std::shared_ptr<CallLog> log_;
};

class LoggingDrills final : public DrillRepository {
public:
    explicit LoggingDrills(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

    // Returned whole, with the limit only logged, like the session summaries of the hands fake.
    std::vector<DrillSession> sessions;

    std::vector<DrillSession> fetchDrillSessions(int64_t limit, const AnalysisScope&) override {
        log_->note("fetchDrillSessions(" + std::to_string(limit) + ")");
        return sessions;
    }
    // The focus-plan context builder's training-state read.
    std::vector<DrillSession> fetchDrillSessionsForLeak(const std::string&, const AnalysisScope&) override { return {}; }

    void saveDrillSession(const DrillSession&) override { notUsed<void>(); }
    DrillCompletionPersistenceResult completeDrillSession(const DrillSession&, const LeakUpdate&) override { return notUsed<DrillCompletionPersistenceResult>(); }
    std::vector<DrillSession> fetchDrillSessionsForLeakForHero(const std::string&, const std::string&, std::optional<GameFormat>) override { return notUsed<std::vector<DrillSession>>(); }
    std::vector<DrillSession> fetchRecentDrillSessionsForHero(int64_t, const std::string&, std::optional<GameFormat>) override { return notUsed<std::vector<DrillSession>>(); }

private:
    std::shared_ptr<CallLog> log_;
};

// Answers every leak with its own numbers, or fails for the leak ids it is told to.
class ScriptedAvailability final : public DrillAvailabilityProviding {
public:
    // A leak named here fails both questions, the drill and the practice one.
    std::set<std::string> failingLeakIds;
    // A list of its own, apart from the shared log, so these calls do not shift the numbering that
    // failAt relies on.
    std::vector<std::string> calls;

    DrillAvailability availability(const Leak& leak) override {
        // Logged before the answer is made, so a failing leak is listed too, and a test can tell
        // "asked and failed" from "never asked".
        calls.push_back("availability(" + leak.leakId + ")");
        return answer(leak, 1);
    }
    DrillAvailability practiceAvailability(const Leak& leak) override {
        calls.push_back("practiceAvailability(" + leak.leakId + ")");
        return answer(leak, 2);
    }

private:
    DrillAvailability answer(const Leak& leak, int kind) {
        if (failingLeakIds.count(leak.leakId)) throw InjectedFailure("no drill for " + leak.leakId);
        // The first number is the leak's sample size and tells which leak was asked; the second is
        // 1 for a drill and 2 for practice. An answer stored in the wrong map or under the wrong
        // leak would therefore differ.
        return DrillAvailability{static_cast<int>(leak.sampleSize), kind, true, std::nullopt};
    }
};

// The fix state decides which availability questions are asked for a leak, and the sample size
// comes back in the scripted answer, so those two are left to the caller.
Leak leakOf(const AnalysisScope& scope, const std::string& leakId, LeakFixState fixState, int64_t sampleSize = 100) {
    Leak leak = testing::storedLeak(scope, leakId, LeakLifecycle::recurring, 40, sampleSize);
    leak.fixState = fixState;
    return leak;
}

SessionSummaryRow summary(Date start, int hands, double net) {
    SessionSummaryRow row;
    // A fresh id per row keeps the sessions apart. It changes from run to run, so a test that keys
    // money rows by session must keep the row and read the id from it.
    row.session.id = Uuid::random();
    row.session.startDate = start;
    row.handsPlayed = hands;
    row.netResult = net;
    return row;
}

// The rows share one name, as only the hand count and the big blind enter the average.
TableInventoryRow table(int handCount, double bigBlind) {
    TableInventoryRow row;
    row.tableName = "Table";
    row.handCount = handCount;
    row.bigBlind = bigBlind;
    return row;
}

class DashboardSnapshotBuilderTest : public ::testing::Test {
protected:
    // Each call makes a new builder over the same repositories, so their data and log carry on
    // from one build to the next within a test. Without a provider the builder has no drill source
    // and leaves both availability maps empty.
    DashboardSnapshotBuilder builder(std::shared_ptr<DrillAvailabilityProviding> provider = nullptr) const {
        const LeakCatalogService catalogue(LeakSpecRegistry::build({}, testing::validRulebook()), LeakCopyRegistry{});
        return DashboardSnapshotBuilder(hands, leaks, files, drills, PlayerFocusPlanService{catalogue.leakPrioritizer(), catalogue},
                                        PlayerFocusPlanContextBuilder(hands, drills), AnalysisScopeResolver{hands},
                                        std::nullopt, std::move(provider));
    }

    // Members are initialised in the order they are declared, so the log must come before the four
    // repositories that take it and the identity before the scope that uses it. GoogleTest makes a
    // new fixture for each test, so the log starts out empty.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<LoggingHands> hands = std::make_shared<LoggingHands>(log);
    std::shared_ptr<LoggingLeaks> leaks = std::make_shared<LoggingLeaks>(log);
    std::shared_ptr<LoggingImportFiles> files = std::make_shared<LoggingImportFiles>(log);
    std::shared_ptr<LoggingDrills> drills = std::make_shared<LoggingDrills>(log);
    PokerIdentityID identity = PokerIdentityID::generate();
    AnalysisScope scope{identity, "Alice", GameFormat::cash};
    // The same player and format without an identity. The import files are looked up by identity,
    // so this scope has nothing to ask them with.
    AnalysisScope legacyScope{"Alice", GameFormat::cash};
};

TEST_F(DashboardSnapshotBuilderTest, NoScopeGivesTheEmptySnapshotWithoutAnyRead) {
    auto provider = std::make_shared<ScriptedAvailability>();
    // Hands are on offer, so the zero total below comes from not asking and not from an empty
    // store.
    hands->handCounts["cash/all"] = 5;
    const DashboardSnapshot snapshot = builder(provider).build(std::nullopt);

    EXPECT_TRUE(log->calls.empty());
    EXPECT_TRUE(provider->calls.empty());
    EXPECT_FALSE(snapshot.scope.has_value());
    EXPECT_FALSE(snapshot.heroUsername.has_value());
    EXPECT_FALSE(snapshot.hasGameFormat());
    EXPECT_FALSE(snapshot.scopePicker().has_value());
    EXPECT_FALSE(snapshot.hasAnyData);
    EXPECT_EQ(snapshot.totalHands, 0);
    EXPECT_TRUE(snapshot.availableGameFormats.empty());
    EXPECT_TRUE(snapshot.allLeaks.empty());
    EXPECT_EQ(snapshot.prioritizedLeakCount(), 0);
    // The parts compare equal to their own empty values, so a reader of the snapshot needs no
    // special case for a missing scope.
    EXPECT_EQ(snapshot.focusPlan, PlayerFocusPlan::empty());
    EXPECT_EQ(snapshot.trainingState, TrainingState::empty());
    EXPECT_EQ(snapshot.moneySummary, MoneySummarySnapshot::empty());
    EXPECT_FALSE(snapshot.analysisCoverage.has_value());
    EXPECT_FALSE(snapshot.playerProfileContext.has_value());
    EXPECT_EQ(snapshot.averageBigBlind, 0);
}

TEST_F(DashboardSnapshotBuilderTest, ReadsRunInTheirFixedOrderAndFillTheSnapshot) {
    auto provider = std::make_shared<ScriptedAvailability>();
    // Tournament hands are given as 0 outright, which is what keeps that format out of the
    // available ones below.
    hands->handCounts = {{"cash/all", 400}, {"cash/imported", 350}, {"tournament/all", 0}};
    hands->sessionCounts = {{"imported", 3}, {"live", 1}};
    // Kept in a variable because its random id is needed twice: as the key of the session's money
    // rows and in the expected log.
    const SessionSummaryRow newest = summary(Date{2000}, 10, 4);
    hands->sessionSummaries = {newest, summary(Date{1000}, 20, -1)};
    hands->tables = {table(100, 2), table(300, 1)};
    hands->stats.totalProfit = 12.5;
    hands->allMoneyRows = {HandMoneySummaryRow{5, std::nullopt, "EUR"}, HandMoneySummaryRow{-2, std::nullopt, "EUR"}};
    hands->sessionMoneyRows[newest.session.id] = {HandMoneySummaryRow{-2, std::nullopt, "EUR"}};
    ImportedFileStatus scanned;
    scanned.path = "/hands/a.txt";
    scanned.lastScannedAt = Date{5000};
    // The second status keeps its default values. It counts as a tracked file, but it does not
    // belong to the scan at 5000, so the file shown is the first.
    files->statuses = {scanned, ImportedFileStatus{}};
    const Leak awareness = leakOf(scope, "cbet.cbet_too_often", LeakFixState::awareness);
    leaks->activeLeaks = {awareness};
    leaks->leaks = {awareness};

    const DashboardSnapshot snapshot = builder(provider).build(scope);

    const std::string session = newest.session.id.string();
    // The order is part of what is checked, and moving a read in the builder means changing this
    // list. countHands(cash/all) appears twice on purpose: first for the total, and later as one
    // of the questions, one per format, that decide which formats are available.
    EXPECT_EQ(log->calls, (std::vector<std::string>{
                              "countHands(cash/all)", "countHands(cash/imported)", "fetchSessionSummaries(7)",
                              "countSessions(imported)", "countSessions(live)", "countFileStatusesForIdentity",
                              "fetchTableInventory", "fetchActiveLeaks", "fetchLeaks", "fetchDrillSessions(30)",
                              "fetchHeroAggregateStats", "fetchMoneySummaryRows(all)",
                              "fetchMoneySummaryRows(" + session + ")", "countHands(cash/all)",
                              "countHands(tournament/all)", "lastScanDateForIdentity",
                              "fetchLastScanFileStatusesForIdentity"}));
    // The leak is in the awareness state, so it is asked for a drill but not for practice.
    EXPECT_EQ(provider->calls, std::vector<std::string>{"availability(cbet.cbet_too_often)"});

    EXPECT_EQ(snapshot.scope, scope);
    EXPECT_EQ(snapshot.heroUsername, "Alice");
    EXPECT_EQ(snapshot.gameFormat, GameFormat::cash);
    EXPECT_EQ(snapshot.availableGameFormats, std::vector<GameFormat>{GameFormat::cash});
    EXPECT_EQ(snapshot.scopePicker(), (GameFormatScopePickerModel{{GameFormat::cash}, GameFormat::cash}));
    EXPECT_TRUE(snapshot.hasAnyData);
    EXPECT_EQ(snapshot.totalHands, 400);
    EXPECT_EQ(snapshot.importedHands, 350);
    EXPECT_EQ(snapshot.recentSessionSummaries.size(), 2u);
    EXPECT_EQ(snapshot.importedSessions, 3);
    EXPECT_EQ(snapshot.liveSessions, 1);
    EXPECT_EQ(snapshot.trackedFiles, 2);
    EXPECT_EQ(snapshot.lastScanAt, Date{5000});
    ASSERT_TRUE(snapshot.lastScannedFileStatus.has_value());
    EXPECT_EQ(snapshot.lastScannedFileStatus->path, "/hands/a.txt");
    EXPECT_EQ(snapshot.tables.size(), 2u);
    // Weighted by hands: (100 * 2 + 300 * 1) / 400 = 1.25. The plain mean of the two tables would
    // be 1.5.
    EXPECT_DOUBLE_EQ(snapshot.averageBigBlind, 1.25);
    EXPECT_DOUBLE_EQ(snapshot.totalProfit, 12.5);
    EXPECT_EQ(snapshot.prioritizedLeakCount(), 1);
    EXPECT_EQ(snapshot.prioritizedLeaks().front().leak.leakId, "cbet.cbet_too_often");
    // The two rows add up to 5 - 2 = 3, while the last session below has only its own row of -2.
    EXPECT_EQ(snapshot.moneySummary.allTime, (MoneyTotals{0, 3, 3}));
    ASSERT_TRUE(snapshot.moneySummary.lastSession.has_value());
    // The first summary is taken as the last session, so the builder relies on the summaries
    // coming newest first.
    EXPECT_EQ(snapshot.moneySummary.lastSession->startDate, Date{2000});
    EXPECT_EQ(snapshot.moneySummary.lastSession->totals, (MoneyTotals{0, -2, -2}));
    EXPECT_EQ(snapshot.moneySummary.currency,
              (MoneyDisplayCurrency{MoneyDisplayCurrency::Single{"EUR", "EUR "}}));
    EXPECT_FALSE(snapshot.analysisCoverage.has_value());
}

TEST_F(DashboardSnapshotBuilderTest, AFailedReadEndsTheBuildBeforeAnyLaterRead) {
    // One session is needed for the read of that session's money to take place at all; without it
    // the sequence would be one read shorter.
    hands->sessionSummaries = {summary(Date{2000}, 10, 4)};
    leaks->activeLeaks = {leakOf(scope, "a", LeakFixState::awaitingRetest)};
    builder().build(scope);
    // A copy, since the log is cleared for each round. The session's id is made once above, so the
    // logged texts stay equal from build to build.
    const std::vector<std::string> everyRead = log->calls;
    // Stops the test when a read is added or dropped, before the loop runs over a sequence nobody
    // has looked at.
    ASSERT_EQ(everyRead.size(), 17u);

    for (size_t failing = 0; failing < everyRead.size(); ++failing) {
        // failAt counts from the start of the log, so the log has to be emptied before each build
        // or the wrong read would fail.
        log->calls.clear();
        log->failAt = failing;
        EXPECT_THROW(builder(std::make_shared<ScriptedAvailability>()).build(scope), InjectedFailure)
            << everyRead[failing];
        // With read 3 failing, the log must hold reads 0 to 3 and nothing after them. The failure
        // therefore reaches the caller and no partly filled snapshot is returned.
        EXPECT_EQ(log->calls, std::vector<std::string>(everyRead.begin(), everyRead.begin() + failing + 1))
            << everyRead[failing];
    }
}

// The footer speaks of the last import as a whole: the files of the latest scan together.
struct LastScanCase {
    std::string name;
    std::vector<std::pair<ImportedFileStatusType, int64_t>> files; // of the latest scan
    ImportedFileStatusType status;
    int64_t hands;
    std::string footer;
};

// The fixture comes from a plain test class, so the parameter is added through the interface class
// instead of TestWithParam, which would bring in a second test base.
class DashboardLastScanTest : public DashboardSnapshotBuilderTest, public ::testing::WithParamInterface<LastScanCase> {};

TEST_P(DashboardLastScanTest, TheFilesOfTheLatestScanMakeOneStatus) {
    const LastScanCase& c = GetParam();
    const Date scanned{800'000'000};
    // The name hands stands for the case's number here and hides the repository member of the same
    // name inside the loop.
    for (const auto& [type, hands] : c.files) {
        ImportedFileStatus file;
        // The name is the file's position, counted from zero, which is why a footer can speak of
        // "2.txt" for the third file of a case.
        file.path = "/hands/" + std::to_string(files->statuses.size()) + ".txt";
        file.lastScannedAt = scanned;
        file.status = type;
        file.handsImported = hands;
        files->statuses.push_back(file);
    }
    // An earlier import's file stays out of the count.
    ImportedFileStatus earlier;
    earlier.path = "/hands/earlier.txt";
    earlier.lastScannedAt = Date{700'000'000};
    earlier.handsImported = 999;
    // Added last to keep the statuses newest first, as the fake expects. Its 999 hands would show
    // up in the sum if the earlier scan were mixed in.
    files->statuses.push_back(earlier);

    const DashboardSnapshot snapshot = builder().build(scope);
    ASSERT_TRUE(snapshot.lastScannedFileStatus.has_value());
    EXPECT_EQ(snapshot.lastScannedFileStatus->status, c.status);
    EXPECT_EQ(snapshot.lastScannedFileStatus->handsImported, c.hands);
    // Five seconds after the scan the footer says "just now", so the expected texts do not depend
    // on the real clock.
    EXPECT_EQ(DashboardFooterPresenter().present(snapshot, scanned.addingSeconds(5)), c.footer);
}

// The cases fix how many files become one status. New hands in one file make the whole import
// imported, even beside failures; without new hands a failure makes it failed; otherwise it is
// unchanged, even if a file has the imported status with 0 hands. Hands are summed, so 40 files of
// 500 give 20,000. A single failed file is named in the footer, while two or more are only
// counted.
INSTANTIATE_TEST_SUITE_P(
    Imports, DashboardLastScanTest,
    ::testing::Values(
        LastScanCase{"FortyFilesOfFiveHundred",
                     std::vector<std::pair<ImportedFileStatusType, int64_t>>(40, {ImportedFileStatusType::imported, 500}),
                     ImportedFileStatusType::imported, 20000, "Last import: just now \u00b7 added 20,000 hands"},
        LastScanCase{"NewHandsBesideUnchangedAndFailedFiles",
                     {{ImportedFileStatusType::unchanged, 0}, {ImportedFileStatusType::imported, 1},
                      {ImportedFileStatusType::failed, 0}},
                     ImportedFileStatusType::imported, 1,
                     "Last import: just now \u00b7 added 1 hand \u00b7 2.txt could not be imported"},
        LastScanCase{"NewHandsBesideThreeFailedFiles",
                     {{ImportedFileStatusType::failed, 0}, {ImportedFileStatusType::imported, 1},
                      {ImportedFileStatusType::failed, 0}, {ImportedFileStatusType::failed, 0}},
                     ImportedFileStatusType::imported, 1,
                     "Last import: just now \u00b7 added 1 hand \u00b7 3 files could not be imported"},
        LastScanCase{"OnlyDuplicates",
                     {{ImportedFileStatusType::imported, 0}, {ImportedFileStatusType::unchanged, 0}},
                     ImportedFileStatusType::unchanged, 0, "Last scan: just now \u00b7 no new hands"},
        LastScanCase{"NothingNewAndAFailure",
                     {{ImportedFileStatusType::unchanged, 0}, {ImportedFileStatusType::failed, 0}},
                     ImportedFileStatusType::failed, 0, "Last scan: just now \u00b7 1.txt could not be imported"},
        LastScanCase{"NothingNewAndTwoFailures",
                     {{ImportedFileStatusType::failed, 0}, {ImportedFileStatusType::unchanged, 0},
                      {ImportedFileStatusType::failed, 0}},
                     ImportedFileStatusType::failed, 0, "Last scan: just now \u00b7 2 files could not be imported"}),
    [](const ::testing::TestParamInfo<LastScanCase>& info) { return info.param.name; });

TEST_F(DashboardSnapshotBuilderTest, AScopeWithoutIdentityNeverAsksTheImportFiles) {
    // A status is stored, so the zero of tracked files below shows that the repository was not
    // asked.
    files->statuses = {ImportedFileStatus{}};
    const DashboardSnapshot snapshot = builder().build(legacyScope);
    for (const std::string& call : log->calls) {
        // The search is for a part of the name, so it catches the counting read and the fetching
        // reads alike.
        EXPECT_EQ(call.find("FileStatuses"), std::string::npos) << call;
        EXPECT_EQ(call.find("lastScanDate"), std::string::npos) << call;
    }
    EXPECT_EQ(snapshot.trackedFiles, 0);
    EXPECT_FALSE(snapshot.lastScanAt.has_value());
    EXPECT_FALSE(snapshot.lastScannedFileStatus.has_value());
}

TEST_F(DashboardSnapshotBuilderTest, AvailabilityCoversActiveLeaksAndPracticeOnlyThoseAwaitingRetest) {
    auto provider = std::make_shared<ScriptedAvailability>();
    // "failing" is awaiting a retest, so it is asked both questions and fails both. The leaks
    // after it must still get their answers, and it must be absent from the maps instead of
    // present with an empty answer.
    provider->failingLeakIds = {"failing"};
    leaks->activeLeaks = {leakOf(scope, "awareness", LeakFixState::awareness, 10),
                          leakOf(scope, "retest", LeakFixState::awaitingRetest, 20),
                          leakOf(scope, "failing", LeakFixState::awaitingRetest, 30),
                          leakOf(scope, "twice", LeakFixState::awareness, 40),
                          leakOf(scope, "twice", LeakFixState::awareness, 50)};

    const DashboardSnapshot snapshot = builder(provider).build(scope);

    // "twice" stands in the list two times with sample sizes 40 and 50. One entry per id is kept
    // and the later answer replaces the earlier one, hence 50.
    EXPECT_EQ(snapshot.drillAvailabilityByLeakID,
              (std::map<std::string, DrillAvailability>{{"awareness", {10, 1, true, std::nullopt}},
                                                        {"retest", {20, 1, true, std::nullopt}},
                                                        {"twice", {50, 1, true, std::nullopt}}}));
    // Only "retest" is left: the awareness leaks are not asked for practice, and "failing" has no
    // answer. The 2 marks the answer as coming from the practice question.
    EXPECT_EQ(snapshot.practiceAvailabilityByLeakID,
              (std::map<std::string, DrillAvailability>{{"retest", {20, 2, true, std::nullopt}}}));
    // Every active leak is asked for a drill before any retest leak is asked for practice.
    EXPECT_EQ(provider->calls, (std::vector<std::string>{
                                   "availability(awareness)", "availability(retest)", "availability(failing)",
                                   "availability(twice)", "availability(twice)", "practiceAvailability(retest)",
                                   "practiceAvailability(failing)"}));

    const DashboardSnapshot withoutProvider = builder().build(scope);
    EXPECT_TRUE(withoutProvider.drillAvailabilityByLeakID.empty());
    EXPECT_TRUE(withoutProvider.practiceAvailabilityByLeakID.empty());
}

TEST_F(DashboardSnapshotBuilderTest, NoHandsMeansNoDataEvenWithLeaksAndDrills) {
    const Leak leak = leakOf(scope, "a", LeakFixState::awareness);
    leaks->activeLeaks = {leak};
    leaks->leaks = {leak};
    DrillSession drill;
    drill.leakId = "a";
    drills->sessions = {drill};

    const DashboardSnapshot snapshot = builder().build(scope);
    // Whether there is data depends on the hands alone. The leaks, drills and plan are still
    // filled in, so hasAnyData being false does not mean the other fields are empty.
    EXPECT_FALSE(snapshot.hasAnyData);
    EXPECT_EQ(snapshot.allLeaks.size(), 1u);
    EXPECT_EQ(snapshot.recentDrillSessions.size(), 1u);
    EXPECT_EQ(snapshot.prioritizedLeakCount(), 1);
    // Without sessions there is no last session and no second money read.
    EXPECT_FALSE(snapshot.moneySummary.lastSession.has_value());
    EXPECT_EQ(std::count(log->calls.begin(), log->calls.end(), "fetchMoneySummaryRows(all)"), 1);
    // Without money rows no currency is known, and the snapshot says so instead of assuming one.
    EXPECT_EQ(snapshot.moneySummary.currency, MoneyDisplayCurrency{MoneyDisplayCurrency::Unknown{}});
    // The picker still shows the scope's format.
    EXPECT_EQ(snapshot.scopePicker(), (GameFormatScopePickerModel{{}, GameFormat::cash}));
}

TEST_F(DashboardSnapshotBuilderTest, ATournamentScopeShowsChipsWhateverTheRowsCurrency) {
    // The row names a real currency on purpose: the format of the scope has to win over it. The
    // amount itself is summed as usual, so the total is still 5.
    hands->allMoneyRows = {HandMoneySummaryRow{5, std::nullopt, "USD"}};
    const DashboardSnapshot snapshot = builder().build(scope.withGameFormat(GameFormat::tournament));
    EXPECT_EQ(snapshot.moneySummary.currency, MoneyDisplayCurrency{MoneyDisplayCurrency::TournamentChips{}});
    EXPECT_EQ(snapshot.moneySummary.allTime, (MoneyTotals{0, 5, 5}));
}

TEST(DashboardAverageBigBlind, IsWeightedByHands) {
    struct Case {
        const char* label;
        std::vector<TableInventoryRow> tables;
        double expected;
    };
    // Tables whose hands add up to zero must give 0. Dividing by that sum would give NaN, which
    // EXPECT_DOUBLE_EQ does not accept as equal to anything. The last case shows that a single
    // table's weight cancels out: 7 * 0.5 / 7 = 0.5.
    const std::vector<Case> cases = {
        {"no tables", {}, 0},
        {"tables without hands", {table(0, 2), table(0, 1)}, 0},
        {"100 hands at 2 and 300 at 1", {table(100, 2), table(300, 1)}, 1.25},
        {"one table", {table(7, 0.5)}, 0.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(DashboardSnapshotBuilder::averageBigBlind(c.tables), c.expected) << c.label;
}

} // namespace
} // namespace oxa
