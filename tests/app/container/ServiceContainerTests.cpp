// The account's composition root built for real: a temporary account folder with its database,
// the shipped catalogues and strategy packs, authored hand histories imported through the
// container's workflow and the dashboard refreshed from them.

#include "app/container/ServiceContainer.h"
#include "TestPaths.h"

#include "../bench/common/GeneratedHandHistories.h"
#include "application/dashboard/DashboardProgressPresenter.h"
#include "application/leakdeepdive/LeakDeepDivePresenters.h"
#include "application/leakdeepdive/LeakProgressSummaryPresenter.h"

#include "application/leakanalysis/TaskRunner.h"
#include "application/usage/DefaultUsageRecorder.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/repositories/SQLiteUsageEventRepository.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using testing::runTask;

const fs::path containerResources = oxa::test::sourceDir() / "resources";

fs::path importFixture(const std::string& relative) { return oxa::test::fixturesDir() / "import" / relative; }

fs::path makeContainerFolder() {
    // mkdtemp() writes the chosen name over the X's, so it needs this writable buffer, and the
    // same string is then the real path.
    std::string pattern = "/tmp/oxa-container-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    return pattern;
}

// Holds the error's text rather than the exception, which need not live beyond the call to
// capture().
struct CapturedError {
    std::string description;
    ErrorReportContext context;
};

// Keeps what the container reports, in order of arrival, so that tests can check both that a
// failure was reported once and that a good run reported nothing.
class ContainerErrorReporter final : public ErrorReporting {
public:
    void setUser(std::optional<std::string>) override {}
    void capture(const std::exception& error, const ErrorReportContext& context) override {
        captured.push_back({error.what(), context});
    }
    std::vector<CapturedError> captured;
};

// Does nothing when called; it is only there to be recognised by its pointer as the recorder that
// was handed in.
class SilentUsageRecorder final : public UsageRecording {
public:
    void record(UsageEventKind, std::optional<std::string>, std::optional<std::map<std::string, std::string>>) override {}
};

// Lets detached writes finish and their queued reports reach the main thread.
void settleBackgroundWork() {
    // The pool comes first: a write that fails there queues its report, and the events handled
    // afterwards deliver it. The other way round, a late report would still be undelivered when a
    // test counts them.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

// One signed-in account's folder and database, with a hand-history folder beside them.
class ServiceContainerTest : public ::testing::Test {
protected:
    // The workspace and the hand-history folder are built from root, which is declared before them
    // and so is initialised first. The account folder is created here because build() opens the
    // database in it.
    ServiceContainerTest()
        : root(makeContainerFolder()), workspace{"user-1", root / "account"}, handHistories(root / "hands") {
        fs::create_directories(workspace.rootURL);
        fs::create_directories(handHistories);
    }
    // The container goes first so that it starts no more work, then the work already under way
    // ends, and only then are the files under it deleted. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    ~ServiceContainerTest() override {
        container.reset();
        settleBackgroundWork();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Takes the catalogues from the source tree whatever the caller passed, and leaves the other
    // collaborators as given. A second call opens the same database file again and replaces the
    // container, so references from the earlier one are no longer valid.
    ServiceContainer& build(ServiceContainerCollaborators collaborators = {}) {
        collaborators.catalogResources = ResourceBundle(containerResources);
        container = std::make_unique<ServiceContainer>(AppDatabase::open(workspace.databaseURL()), workspace, "",
                                                       reporter, std::move(collaborators));
        return *container;
    }

    void addHandHistory(const std::string& fixture) {
        // Only the file name is kept, so two fixtures of the same name from different folders
        // would clash, and copy_file() throws when the target exists.
        fs::copy_file(importFixture(fixture), handHistories / fs::path(fixture).filename());
    }

    void execute(const std::string& sql) {
        // Goes through the container's own writer, so build() has to come first; tests use it to
        // make a later step fail on a missing table.
        container->database.writer->write([&](DatabaseConnection& connection) { connection.execute(sql, {}); });
    }

    // Needs a built container, since the identity is stored in its repository. The hero name is
    // the one importFolder() passes on.
    PokerIdentity createIdentity() {
        const PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", "Hero"};
        container->pokerIdentityRepository->createIdentity(identity);
        return identity;
    }

    // The import a folder scan runs, reading the refreshed dashboard afterwards.
    ImportWorkflowOutput<DashboardSnapshot> importFolder(const PokerIdentity& identity) {
        // A shared pointer of its own, which the reader and its coroutine copy, so that the
        // workflow stays alive until the refresh has ended.
        const auto refresh = container->dashboardRefreshWorkflow;
        const AnalysisScope scope = AnalysisScope::forIdentity(identity, GameFormat::cash);
        ImportWorkflow<DashboardSnapshot>::SnapshotReader reader =
            [refresh, scope](DirectoryScanSummary) -> QCoro::Task<std::optional<DashboardSnapshot>> {
            // The inner lambda captures nothing and takes both values as parameters. A coroutine
            // copies its parameters into its frame, while captures stay in the lambda object,
            // which may be gone by the time the coroutine resumes.
            return [](auto refresh, AnalysisScope scope) -> QCoro::Task<std::optional<DashboardSnapshot>> {
                auto refreshing = refresh->refresh(scope, false);
                auto result = co_await std::move(refreshing);
                co_return std::optional<DashboardSnapshot>(std::move(result.snapshot));
            }(refresh, scope);
        };
        // Runs the whole import to its end, so the caller gets the summary together with the
        // snapshot the reader made.
        return runTask(container->importWorkflow->importDirectory(handHistories, false, std::string("Hero"), identity,
                                                                  reader));
    }

    fs::path root;
    AccountWorkspace workspace;
    fs::path handHistories;
    std::shared_ptr<ContainerErrorReporter> reporter = std::make_shared<ContainerErrorReporter>();
    std::unique_ptr<ServiceContainer> container;
};

TEST_F(ServiceContainerTest, ImportsAuthoredHandsAndRefreshesTheDashboardFromThem) {
    build();
    const PokerIdentity identity = createIdentity();
    addHandHistory("pokerstars/evening.txt");
    addHandHistory("pokerstars/late.txt"); // repeats the evening's last hand

    const auto imported = importFolder(identity);
    // The evening file brings three hands and the late file two, one of them already stored: 3 + 1
    // = 4 imported and 1 skipped.
    EXPECT_EQ(imported.summary.handsImported, 4);
    EXPECT_EQ(imported.summary.duplicatesSkipped, 1);
    EXPECT_EQ(imported.summary.errors, std::vector<std::string>{});
    ASSERT_TRUE(imported.summary.analysisResult);
    EXPECT_TRUE(imported.summary.analysisResult->didRun);
    ASSERT_TRUE(imported.snapshot);
    EXPECT_EQ(imported.snapshot->totalHands, 4);

    // A later refresh of the dashboard reads the same account through the same writer.
    const AnalysisScope scope = AnalysisScope::forIdentity(identity, GameFormat::cash);
    const auto refreshed = runTask(container->dashboardRefreshWorkflow->refresh(scope, false));
    const DashboardSnapshot& snapshot = refreshed.snapshot;
    EXPECT_EQ(snapshot.scope, scope);
    EXPECT_EQ(snapshot.heroUsername, std::optional<std::string>("Hero"));
    EXPECT_EQ(snapshot.totalHands, 4);
    EXPECT_EQ(snapshot.importedHands, 4);
    // Both files are tracked, although one of them holds a hand that was skipped.
    EXPECT_EQ(snapshot.trackedFiles, 2);
    std::vector<std::string> tables;
    for (const auto& table : snapshot.tables) tables.push_back(table.tableName);
    EXPECT_EQ(tables, (std::vector<std::string>{"Vega", "Alpha"}));
    EXPECT_TRUE(snapshot.analysisCoverage);
    EXPECT_EQ(container->helpCatalog.sections().size(), 8u);
    EXPECT_FALSE(container->helpCatalog.leakTopics().empty()); // generated from the same leak catalogue
    std::vector<std::string> recent;
    for (const auto& hand : refreshed.recentHands) recent.push_back(hand.handNumber);
    // Four different numbers: the hand found in both files is listed once.
    EXPECT_EQ(recent, (std::vector<std::string>{"250400000001", "250100000004", "250100000002", "250100000001"}));
    EXPECT_TRUE(reporter->captured.empty());
}

TEST_F(ServiceContainerTest, TheAppModelsServicesImportAndRefreshOverTheAccountsOwnData) {
    build();
    const PokerIdentity identity = createIdentity();
    addHandHistory("pokerstars/evening.txt");
    const std::shared_ptr<AppModelServices> services = container->appModelServices;
    ASSERT_TRUE(services);
    // The same object and not merely an equal one, so the model and the container work on one
    // repository.
    EXPECT_EQ(services->pokerIdentityRepository(), container->pokerIdentityRepository);

    // Run before the import and expected to find the folder ready; the import below still brings
    // all three hands, so the check has used none of them up.
    const ImportPreflightResult preflight = runTask(services->preflightDirectory(handHistories, "Hero", identity));
    EXPECT_TRUE(std::holds_alternative<ImportPreflightStatus::Ready>(preflight.status.value));
    // Filled in by the reader below. The import is run to its end within the statement, so the
    // captured reference is good whenever the reader is called.
    std::optional<DirectoryScanSummary> readFor;
    const auto imported = runTask(services->importDirectory(
        handHistories, "Hero", identity,
        [&readFor](DirectoryScanSummary summary) -> QCoro::Task<std::optional<DashboardSnapshot>> {
            readFor = summary;
            // No snapshot is needed here; the recorded summary is the proof that the reader was
            // called.
            co_return std::nullopt;
        }));
    EXPECT_EQ(imported.summary.handsImported, 3);
    ASSERT_TRUE(readFor) << "the import asks the model for the refreshed dashboard";
    EXPECT_EQ(readFor->handsImported, 3);

    // The scope chosen by default has to equal the one built by hand, since the session count and
    // the refresh below rely on it.
    const std::optional<AnalysisScope> scope = runTask(services->defaultScope(identity, true, std::string("Hero")));
    ASSERT_TRUE(scope);
    EXPECT_EQ(*scope, AnalysisScope::forIdentity(identity, GameFormat::cash));
    // The three hands of the evening file make up a single session.
    EXPECT_EQ(runTask(services->countImportedSessions(*scope)), 1);
    const auto refreshed = runTask(services->refreshDashboard(scope, false));
    EXPECT_EQ(refreshed.snapshot.totalHands, 3);
    EXPECT_TRUE(reporter->captured.empty());
}

TEST_F(ServiceContainerTest, AFailedAnalysisAfterAnImportIsReportedWithWhatTheImportBrought) {
    build();
    const PokerIdentity identity = createIdentity();
    addHandHistory("pokerstars/evening.txt");
    // Done after build(), which needs the schema whole. Storing hands still works, as the count of
    // 3 shows, while the analysis no longer finds its table.
    execute("ALTER TABLE leak RENAME TO leak_elsewhere");

    const auto imported = importFolder(identity);
    EXPECT_EQ(imported.summary.handsImported, 3);
    ASSERT_EQ(imported.summary.errors.size(), 1u);
    // rfind() with position 0 tests for a prefix; the text after it comes from the failure and is
    // left open.
    EXPECT_EQ(imported.summary.errors.front().rfind("Post-import analysis failed: ", 0), 0u);

    // The report arrives through the event queue, so it has to be delivered before it is counted.
    settleBackgroundWork();
    ASSERT_EQ(reporter->captured.size(), 1u);
    const ErrorReportContext& context = reporter->captured.front().context;
    EXPECT_EQ(context.operation, "post_import_analysis.refresh");
    // Three hands of one format give "true" and "cash".
    EXPECT_EQ(context.tags, (std::map<std::string, std::string>{{"hands_imported", "true"},
                                                                 {"imported_game_formats", "cash"}}));
}

TEST_F(ServiceContainerTest, UsesTheGivenUsageRecorderElseItsOwnWhoseFailuresAreCaptured) {
    const auto given = std::make_shared<SilentUsageRecorder>();
    ServiceContainerCollaborators collaborators;
    collaborators.usageRecorder = given;
    // Compares pointers: the container has to use the very recorder it was given and not wrap it.
    EXPECT_EQ(build(collaborators).usageRecorder, given);

    // Built again without collaborators, so the container now has to make a recorder of its own.
    build();
    ASSERT_TRUE(std::dynamic_pointer_cast<DefaultUsageRecorder>(container->usageRecorder));
    // A write that fails is logged and captured, with its kind; the caller never hears of it.
    execute("DROP TABLE usage_event");
    // Returns nothing to check; the failed write shows only in the reporter, once the background
    // work has settled.
    container->usageRecorder->record(UsageEventKind::drillCompleted, "leak-1", std::nullopt);
    settleBackgroundWork();
    ASSERT_EQ(reporter->captured.size(), 1u);
    EXPECT_EQ(reporter->captured.front().context,
              (ErrorReportContext{"usage.record", std::nullopt, {{"kind", "drillCompleted"}}, {}}));
}

// The usage log the container writes: each milestone on a worker, in the account database.
TEST_F(ServiceContainerTest, TheUsageLogKeepsEachMilestoneWithCompactMetadataOrNone) {
    build();
    UsageRecording& recorder = *container->usageRecorder;
    // The outer braces build the optional and the map inside it; the result is one entry, stored
    // below as a JSON object.
    recorder.record(UsageEventKind::lessonStarted, "lesson-1", {{{"curriculumVersion", "v"}}});
    recorder.record(UsageEventKind::drillStarted, std::nullopt, std::map<std::string, std::string>{});
    recorder.record(UsageEventKind::botSessionStarted, "rock", std::nullopt);
    // The value is not valid UTF-8, which is why it cannot be written as JSON.
    recorder.record(UsageEventKind::lessonCompleted, "lesson-2", {{{"curriculumVersion", "\xff\xfe"}}});
    settleBackgroundWork();

    // Keyed by kind, which works because the four calls use four different kinds; emplace() would
    // drop a second event of the same kind.
    std::map<UsageEventKind, UsageEvent> events;
    for (UsageEvent& event : SQLiteUsageEventRepository(container->database.writer).fetchUsageEvents(std::nullopt))
        events.emplace(event.kind, std::move(event));
    // Stops the test when an event is missing, since operator[] below would otherwise add a blank
    // one and compare against that.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[UsageEventKind::lessonStarted].subjectId, std::optional<std::string>("lesson-1"));
    EXPECT_EQ(events[UsageEventKind::lessonStarted].metadataJSON,
              std::optional<std::string>(R"({"curriculumVersion":"v"})"));
    // An empty mapping is no metadata, never "{}"; an absent subject is no value, never "".
    EXPECT_EQ(events[UsageEventKind::drillStarted].subjectId, std::nullopt);
    EXPECT_EQ(events[UsageEventKind::drillStarted].metadataJSON, std::nullopt);
    EXPECT_EQ(events[UsageEventKind::botSessionStarted].metadataJSON, std::nullopt);
    // Metadata that cannot be written as JSON is left out; the milestone is kept.
    EXPECT_EQ(events[UsageEventKind::lessonCompleted].metadataJSON, std::nullopt);
    // The rows may land in any order; the times follow the calls.
    EXPECT_LE(events[UsageEventKind::lessonStarted].occurredAt, events[UsageEventKind::drillStarted].occurredAt);
    EXPECT_LE(events[UsageEventKind::drillStarted].occurredAt, events[UsageEventKind::botSessionStarted].occurredAt);
    EXPECT_TRUE(reporter->captured.empty());
}

// The deep dive's plan marks its lesson step done from the lesson the leak maps to.
TEST_F(ServiceContainerTest, TheDeepDiveKnowsWhetherTheLeaksLessonWasCompleted) {
    ServiceContainerCollaborators collaborators;
    // Two leaks are mapped, so that a lesson never begun can be told apart from a leak without a
    // lesson.
    collaborators.academyLessonIDByLeakID = {{"preflop.limping_preflop", "lesson-limps"},
                                             {"cbet.cbet_too_rarely", "lesson-cbets"}};
    build(std::move(collaborators));
    // The same function answers before and after the lesson is finished, so it has to look at the
    // stored progress on each call and not once when the container is built.
    const auto& lessonCompleted = container->leakDeepDiveService.lessonCompleted;
    ASSERT_TRUE(lessonCompleted);
    AcademyLessonProgress progress;
    progress.lessonID = "lesson-limps";
    progress.contentVersion = "v1";
    progress.attemptID = Uuid::random();
    // Saved in its starting phase and without a completion time: having a stored state is not
    // enough to count as completed.
    container->academyProgressRepository->saveLessonState(progress);
    EXPECT_FALSE(lessonCompleted("preflop.limping_preflop")); // started, not completed

    // The same attempt is saved again, now with its phase done and a completion time.
    progress.phase = AcademyLessonPhase::done;
    progress.completedAt = Date{1000};
    container->academyProgressRepository->saveLessonState(progress);
    EXPECT_TRUE(lessonCompleted("preflop.limping_preflop"));
    // This leak does map to a lesson, but no progress was stored for it, and the other lesson's
    // completion must not count here.
    EXPECT_FALSE(lessonCompleted("cbet.cbet_too_rarely"));
    EXPECT_FALSE(lessonCompleted("position.too_loose_oop")); // no lesson maps to it
}

// The same play imported twice: a folder of generated sessions, then a copy of one of its files
// with the hands renumbered and dated a year and seven months later, the same decisions. Every
// leak the copy gives enough new spots to judge must read that nothing changed.
class LeakProgressFromTheSamePlay : public ServiceContainerTest {
protected:
    // The file's hands renumbered and a year and seven months later.
    void addRedatedCopy(const fs::path& file) {
        // Binary on both sides, so that line endings are copied as they are and the text differs
        // only in what is replaced below.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Only year and month change: 2024/01/15 becomes 2025/08/15, with day and time kept. Hands
        // dated outside that January would stay as they are.
        std::string copied = std::regex_replace(text.str(), std::regex("2024/01/"), "2025/08/");
        // Hand numbers that begin with 27 now begin with 28, as in #270000000001 to #280000000001.
        // With their old numbers the hands would be skipped as duplicates.
        copied = std::regex_replace(copied, std::regex("PokerStars Hand #27"), "PokerStars Hand #28");
        // Written beside the original under a new name, so the next folder import meets both
        // files.
        std::ofstream(handHistories / (file.stem().string() + " again.txt"), std::ios::binary) << copied;
    }
};

TEST_F(LeakProgressFromTheSamePlay, ShowsNoVerdict) {
    build();
    const PokerIdentity identity = createIdentity();
    // Writes 8 files of 1000 hands, the 8000 checked below. The numbering starts at
    // 270'000'000'000, which is what lets addRedatedCopy() find and replace the 27.
    bench::HandHistoryWriter(20261214, 270'000'000'000LL, 0).writeFolder(handHistories, "Vega", 8, 1000);
    const auto first = importFolder(identity);
    ASSERT_EQ(first.summary.handsImported, 8000);

    addRedatedCopy(handHistories / "HH Vega 00007.txt");
    const auto again = importFolder(identity);
    // The folder still holds the eight original files, so a count of 1000 shows that only the
    // copy's hands were new.
    ASSERT_EQ(again.summary.handsImported, 1000);
    ASSERT_TRUE(again.snapshot);
    const DashboardSnapshot& snapshot = *again.snapshot;

    int judged = 0;
    for (const Leak& leak : snapshot.allLeaks) {
        const std::optional<LeakSpec> spec = container->leakCatalog.spec(leak.leakId);
        // A leak without a spec is summarised with no minimum of extra hands.
        const auto summary =
            LeakProgressSummaryPresenter::summary(leak, spec ? spec->retestMinAdditionalSample : 0, SystemClock{}.now());
        // Leaks that have no summary are passed over and do not count as judged.
        if (!summary) continue;
        // These three badges would claim a change that the copied play cannot contain. Any other
        // badge is allowed, and only a verdict of holding is counted.
        EXPECT_NE(summary->badgeText, "Improving") << leak.leakId << " " << summary->changeSinceText();
        EXPECT_NE(summary->badgeText, "Getting worse") << leak.leakId << " " << summary->changeSinceText();
        EXPECT_NE(summary->badgeText, "Fixed") << leak.leakId;
        if (summary->verdict == LeakProgressVerdict::holding) ++judged;
    }
    // Not too early for want of hands: the copy brings most leaks their minimum sample.
    EXPECT_GE(judged, 5);
    const DashboardProgressModel progress = DashboardProgressPresenter{container->leakCatalog}.present(snapshot, SystemClock{}.now());
    // The dashboard's overall verdict has to agree with the single leaks; its text is printed on
    // failure.
    EXPECT_EQ(progress.title, "Holding") << progress.headline << ": " << progress.body;
}

// A leak that reads "Holding" is drilled: its plan's drill step is done and the retest is
// current, not the drill again.
TEST_F(LeakProgressFromTheSamePlay, AFinishedDrillMarksItsPlansDrillStepDone) {
    build();
    const PokerIdentity identity = createIdentity();
    bench::HandHistoryWriter(20261214, 270'000'000'000LL, 0).writeFolder(handHistories, "Vega", 8, 1000);
    importFolder(identity);
    addRedatedCopy(handHistories / "HH Vega 00007.txt");
    const auto again = importFolder(identity);
    ASSERT_TRUE(again.snapshot);

    const AnalysisScope scope = AnalysisScope::forIdentity(identity, GameFormat::cash);
    // Takes a copy of the first leak that fits, because the drill below works on one leak and the
    // copy keeps its state from before the drill.
    std::optional<Leak> holding;
    for (const Leak& leak : again.snapshot->allLeaks) {
        const std::optional<LeakSpec> spec = container->leakCatalog.spec(leak.leakId);
        // A leak that is for review only, or that has no spec, cannot be drilled and would leave
        // the plan without the step under test.
        if (!spec || spec->trainingMode == LeakTrainingMode::reviewOnly) continue;
        const auto summary = LeakProgressSummaryPresenter::summary(leak, spec->retestMinAdditionalSample, SystemClock{}.now());
        // Both are needed: a holding verdict is the starting point of the test, and a leak the
        // service cannot train would give no drill to finish.
        if (summary && summary->verdict == LeakProgressVerdict::holding &&
            container->drillService->availability(leak).isTrainable) {
            holding = leak;
            break;
        }
    }
    ASSERT_TRUE(holding) << "no drillable leak reads Holding";
    // Builds the deep-dive snapshot anew on each call, from the leak it is given, so the plans
    // before and after the drill can be compared.
    const auto planOf = [&](const Leak& leak) {
        const LeakDeepDiveSnapshot snapshot = container->leakDeepDiveService.buildSnapshot(leak);
        return LeakDeepDivePlanPresenter{{}, true, snapshot.closedLoopEnabled, std::nullopt, {}}.present(snapshot);
    };
    const auto stateOf = [](const LeakDeepDivePlanModel& plan, const std::string& title) {
        for (const auto& step : plan.steps)
            if (step.title == title) return step.state;
        // A missing title is recorded as a failure, and the value returned next only lets the test
        // go on to its end.
        ADD_FAILURE() << "no step " << title;
        return LeakDeepDivePlanStepState::queued;
    };
    // The starting point: without it, a step that was done all along would pass the check after
    // the drill.
    EXPECT_EQ(stateOf(planOf(*holding), "Drill the spot"), LeakDeepDivePlanStepState::active);

    DrillSession session = container->drillService->generateDrillSession(holding->leakId, scope, 3, false);
    ASSERT_FALSE(session.scenarios.empty());
    // Answers each scenario with the first of its correct actions, so the session is complete,
    // with one result per scenario in the same order.
    for (const DrillScenario& scenario : session.scenarios)
        session.results.push_back(container->drillService->evaluateAnswer(scenario, scenario.correctActions.front()));
    ASSERT_TRUE(container->drillService->completeDrill(session, false));

    // Read again from the repository, because the copy in holding was taken before the drill and
    // knows nothing of it.
    const std::optional<Leak> drilled = container->leakRepository->fetchLeak(holding->leakId, scope);
    ASSERT_TRUE(drilled);
    const LeakDeepDivePlanModel plan = planOf(*drilled);
    EXPECT_EQ(stateOf(plan, "Drill the spot"), LeakDeepDivePlanStepState::done);
    // The plan has moved on by one step: the drill is done and the retest takes its place as the
    // active one.
    EXPECT_EQ(stateOf(plan, "Retest with new hands"), LeakDeepDivePlanStepState::active);
}

TEST(ServiceContainerFailureContext, NamesWhatTheFailedImportBrought) {
    struct Case {
        int handsImported;
        std::set<GameFormat> formats;
        std::string handsTag;
        std::string formatsTag;
    };
    // No format gives "none", a single one gives its own name and several give "mixed". The hands
    // tag says only whether there were any, so 1 and 12 both give "true".
    const std::vector<Case> cases{
        {0, {}, "false", "none"},
        {1, {GameFormat::cash}, "true", "cash"},
        {12, {GameFormat::tournament}, "true", "tournament"},
        {3, {GameFormat::cash, GameFormat::tournament}, "true", "mixed"},
    };
    for (const Case& row : cases) {
        DirectoryScanSummary summary;
        summary.handsImported = row.handsImported;
        summary.importedGameFormats = row.formats;
        const ErrorReportContext context = importAnalysisFailureContext(summary);
        EXPECT_EQ(context.operation, "post_import_analysis.refresh");
        // The failure belongs to an import and not to a request, so no request ID is set.
        EXPECT_EQ(context.requestID, std::nullopt);
        EXPECT_EQ(context.tags, (std::map<std::string, std::string>{{"hands_imported", row.handsTag},
                                                                     {"imported_game_formats", row.formatsTag}}))
            << row.handsImported << " hands";
    }
}

// A damaged installation stops the process with the catalogue's own reason.
TEST(ServiceContainerDeathTest, StopsWhenAShippedCatalogueCannotBeLoaded) {
    // In this style the child process runs the test binary afresh rather than going on from a
    // fork, which matters when other threads exist, such as those of Qt's pool.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        fs::path removed;
        std::string message;
    };
    // The messages are regular expressions matched against what the dying process writes to
    // stderr: the dots of the file names are escaped, and .* skips the temporary folder's path.
    const std::vector<Case> cases{
        {fs::path("LeakSpecs") / "leaks.v1.json", "Failed to load leak catalogs: .*leaks\\.v1\\.json"},
        {fs::path("Help") / "help_topics.en.v1.json", "Failed to load help catalog: .*help_topics\\.en\\.v1\\.json"},
    };
    for (const auto& [removed, message] : cases) {
        SCOPED_TRACE(removed.string());
        const fs::path root = makeContainerFolder();
        // Each case starts from a full copy and loses a single file, so the message can only come
        // from that catalogue, and the source tree stays untouched.
        fs::copy(containerResources, root / "resources", fs::copy_options::recursive);
        fs::remove(root / "resources" / removed);
        // The block runs in the child process, which first repeats the test up to this point, so
        // the steps before it have to work a second time. The parent goes on afterwards and
        // removes its folder.
        EXPECT_DEATH(
            {
                ServiceContainerCollaborators collaborators;
                collaborators.catalogResources = ResourceBundle(root / "resources");
                ServiceContainer container(AppDatabase::open(root / "db.sqlite"), std::nullopt, "",
                                           std::make_shared<NoopErrorReporter>(), collaborators);
            },
            message);
        fs::remove_all(root);
    }
}

} // namespace
} // namespace oxa
