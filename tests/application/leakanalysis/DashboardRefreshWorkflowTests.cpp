/*
 * Runs DashboardRefreshWorkflow over in-memory fakes and checks which collaborators it consults,
 * in what order, and what reaches the result. The fixture owns the fakes and a log of snapshot
 * reads; its refresh() wraps the current ones in a new workflow for each call. A test therefore
 * arranges hands and flags first, refreshes, then reads the logs. The last test leaves the
 * workflow aside and puts the three questions of RecordingAnalysis to DashboardAnalysisAdapter
 * over a detection harness.
 */
#include "application/leakanalysis/DashboardAnalysisAdapter.h"
#include "application/leakanalysis/DashboardRefreshWorkflow.h"
#include "application/leakanalysis/LeakDetectionFixture.h"
#include "application/leakanalysis/PostImportFakes.h"
#include "application/leakanalysis/TaskRunner.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::InjectedFailure;

// Carries nothing but the scope the snapshot reader was given, so a test can tell from the result
// which scope was read.
struct Snapshot {
    std::optional<AnalysisScope> scope;
};

// Logs a call before it answers or throws, so a failed profile load is still on record. The
// defaults describe current leaks, stored and not outdated, for which an unforced refresh rebuilds
// nothing.
class RecordingAnalysis final : public DashboardAnalysisMaintaining {
public:
    bool hasStoredLeaks(const AnalysisScope&) override {
        calls.push_back("hasStoredLeaks");
        return stored;
    }
    bool needsReanalysis(const AnalysisScope&) override {
        calls.push_back("needsReanalysis");
        return outdated;
    }
    void loadProfileReport(const AnalysisScope&) override {
        calls.push_back("loadProfileReport");
        if (profileFails) throw InjectedFailure("profile failed");
    }
    bool stored = true;
    bool outdated = false;
    bool profileFails = false;
    std::vector<std::string> calls;
};

class RecordingAnalyzer final : public PostImportAnalyzing {
public:
    // The scope is recorded before the failure, so `rebuilt` counts attempts. The co_return makes
    // the whole body a coroutine: the exception is held by the task and rethrown where that is
    // awaited.
    QCoro::Task<PostImportAnalysisResult> rebuildScope(AnalysisScope scope) override {
        rebuilt.push_back(scope);
        if (fails) throw InjectedFailure("rebuild failed");
        co_return PostImportAnalysisResult{true, scope.heroUsername, {scope.gameFormat}, "rebuilt"};
    }
    QCoro::Task<PostImportAnalysisResult> analyzeAfterImport(int, PokerIdentity, std::set<GameFormat>) override {
        co_return PostImportAnalysisResult{};
    }
    using PostImportAnalyzing::analyzeHeroAfterImport;
    // The using-declaration keeps the base overloads of this name visible, which the override
    // would otherwise hide.
    QCoro::Task<PostImportAnalysisResult> analyzeHeroAfterImport(int, std::optional<std::string>,
                                                                 std::set<GameFormat>) override {
        co_return PostImportAnalysisResult{};
    }
    QCoro::Task<PostImportAnalysisResult> recalculateLeaks(std::optional<std::string>) override {
        co_return PostImportAnalysisResult{};
    }
    std::vector<AnalysisScope> rebuilt;
    bool fails = false;
};


class DashboardRefreshWorkflowTest : public ::testing::Test {
protected:
    // Runs one refresh to its end, so an exception from the workflow reaches the caller. Since the
    // workflow is built per call, a test may replace `analysis` or `analyzer` between two
    // refreshes.
    DashboardRefreshResult<Snapshot> refresh(std::optional<AnalysisScope> scope, bool force = false) {
        DashboardRefreshWorkflow<Snapshot> workflow(hands, analysis, analyzer,
                                                    [this](const std::optional<AnalysisScope>& scope) {
                                                        // This `scope` hides the outer one: it is what the
                                                        // workflow passes on, not what the test asked for.
                                                        snapshotReads.push_back(scope);
                                                        if (snapshotFails) throw InjectedFailure("snapshot failed");
                                                        return Snapshot{scope};
                                                    });
        return testing::runTask(workflow.refresh(std::move(scope), force));
    }

    std::shared_ptr<testing::FakeHandRepository> hands = std::make_shared<testing::FakeHandRepository>();
    std::shared_ptr<RecordingAnalysis> analysis = std::make_shared<RecordingAnalysis>();
    std::shared_ptr<RecordingAnalyzer> analyzer = std::make_shared<RecordingAnalyzer>();
    std::vector<std::optional<AnalysisScope>> snapshotReads;
    bool snapshotFails = false;
    // The blanks around the name matter: the fake repository compares names exactly, so hands
    // stored for "Alice" are found only if the name has been trimmed by then.
    AnalysisScope alice{" Alice ", GameFormat::cash};
};

// Covers both ways to have no scope, none given and a blank name. Even with force set, neither
// hands nor analysis are asked, while the snapshot is read once per pass, two in total.
TEST_F(DashboardRefreshWorkflowTest, WithoutAScopeOnlyTheSnapshotIsRead) {
    for (const auto& requested : {std::optional<AnalysisScope>(), std::optional<AnalysisScope>(AnalysisScope("  ", GameFormat::cash))}) {
        const auto result = refresh(requested, true);
        EXPECT_FALSE(result.snapshot.scope);
        EXPECT_TRUE(result.recentHands.empty());
    }
    EXPECT_TRUE(hands->calls().empty());
    EXPECT_TRUE(analysis->calls.empty());
    EXPECT_EQ(snapshotReads.size(), 2u);
}

TEST_F(DashboardRefreshWorkflowTest, AScopeWithoutHandsIsNeverAnalysed) {
    // No hand was added, and that must outweigh force.
    const auto result = refresh(alice, true);
    EXPECT_TRUE(analysis->calls.empty());
    EXPECT_TRUE(analyzer->rebuilt.empty());
    ASSERT_TRUE(result.snapshot.scope);
    EXPECT_EQ(result.snapshot.scope->heroUsername, "Alice");
}

TEST_F(DashboardRefreshWorkflowTest, WhenTheScopeIsRebuilt) {
    hands->add(testing::storedHand("Alice", GameFormat::cash, std::nullopt, 1));
    struct Case {
        const char* name;
        bool stored;
        bool outdated;
        bool force;
        bool rebuilds;
    };
    const std::vector<Case> cases{
        {"current leaks", true, false, false, false},
        {"current leaks, forced", true, false, true, true},
        {"no stored leaks", false, false, false, true},
        {"outdated leaks", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The logs accumulate, so each case needs new recorders; otherwise the second comparison
        // would still contain the calls of the first.
        analysis = std::make_shared<RecordingAnalysis>();
        analyzer = std::make_shared<RecordingAnalyzer>();
        analysis->stored = c.stored;
        analysis->outdated = c.outdated;
        refresh(alice, c.force);
        // Both questions are expected in every case, even where force or the first answer already
        // settles the matter. The stored profile report is loaded only when nothing was rebuilt.
        std::vector<std::string> expected{"hasStoredLeaks", "needsReanalysis"};
        if (!c.rebuilds) expected.push_back("loadProfileReport");
        EXPECT_EQ(analysis->calls, expected);
        EXPECT_EQ(analyzer->rebuilt.size(), c.rebuilds ? 1u : 0u);
        if (c.rebuilds) {
            EXPECT_EQ(analyzer->rebuilt[0].heroUsername, "Alice");
        }
    }
}

TEST_F(DashboardRefreshWorkflowTest, AProfileReportThatFailsDoesNotFailTheRefresh) {
    hands->add(testing::storedHand("Alice", GameFormat::cash, std::nullopt, 1));
    // With the other flags at their defaults nothing is rebuilt, so the refresh does reach the
    // failing load.
    analysis->profileFails = true;
    EXPECT_NO_THROW(refresh(alice));
}

TEST_F(DashboardRefreshWorkflowTest, RecentHandsAreTheNewestHundredImported) {
    // Imported hands run from 1000 to 1149, the live ones from 5000 to 5019. The newest hundred
    // imported are thus 1149 down to 1050; if live hands slipped in, 5019 would come first.
    for (int i = 0; i < 150; ++i) hands->add(testing::storedHand("Alice", GameFormat::cash, std::nullopt, 1000 + i));
    for (int i = 0; i < 20; ++i) hands->add(testing::storedHand("Alice", GameFormat::cash, std::nullopt, 5000 + i), Uuid::random(), SessionSource::live);
    const auto result = refresh(alice);
    ASSERT_EQ(result.recentHands.size(), 100u);
    EXPECT_EQ(result.recentHands.front().timestamp, Date{1149});
    EXPECT_EQ(result.recentHands.back().timestamp, Date{1050});
    EXPECT_EQ(hands->lastRecentSource, SessionSource::imported);
}

TEST_F(DashboardRefreshWorkflowTest, ErrorsEndTheRefresh) {
    hands->add(testing::storedHand("Alice", GameFormat::cash, std::nullopt, 1));
    // Without stored leaks the refresh has to rebuild, which is what reaches the failing analyzer.
    analysis->stored = false;
    analyzer->fails = true;
    EXPECT_THROW(refresh(alice), InjectedFailure);
    // Shows that the rebuild comes before the snapshot and that its failure skips the read.
    EXPECT_TRUE(snapshotReads.empty());

    analyzer->fails = false;
    snapshotFails = true;
    EXPECT_THROW(refresh(alice), InjectedFailure);

    snapshotFails = false;
    hands->failOn("fetchRecentHands");
    EXPECT_THROW(refresh(alice), InjectedFailure);
    // The fake holds one failing name, so this replaces "fetchRecentHands".
    hands->failOn("countHands");
    EXPECT_THROW(refresh(alice), InjectedFailure);
}

TEST(DashboardAnalysisAdapterTest, AsksTheLeakStoreTheDetectorAndTheProfile) {
    testing::DetectionHarness harness({testing::makeSpec("cash.a", 10, 30, 10)});
    auto profile = std::make_shared<testing::RecordingProfileService>();
    DashboardAnalysisAdapter adapter(harness.leaks, harness.service, profile);
    const AnalysisScope scope("Alice", GameFormat::cash);
    EXPECT_FALSE(adapter.hasStoredLeaks(scope));
    // The same adapter has just answered false; a leak put directly into the store must change
    // that, so an earlier answer may not be kept.
    Leak outdated = testing::storedLeak(scope, "cash.a", LeakLifecycle::new_);
    outdated.analysisVersion = 2;
    harness.leaks->store(outdated);
    EXPECT_TRUE(adapter.hasStoredLeaks(scope));
    EXPECT_TRUE(adapter.needsReanalysis(scope));
    adapter.loadProfileReport(scope);
    ASSERT_EQ(profile->calls().size(), 1u);
    EXPECT_EQ(profile->calls()[0].operation, "loadProfileReport");
}

} // namespace
} // namespace oxa
