/*
 * Runs ImportWorkflow against a scripted importer and a recording analyzer to fix the order of its
 * steps: import, then one analysis, then the snapshot reader. The fixture wires the doubles and
 * two callbacks into the workflow and keeps what the callbacks received, and runTask drives each
 * returned task to its result. The tests then tell apart which failures end the run and which are
 * absorbed: a failed folder scan is thrown, while a failed analysis or reader still yields an
 * output. The last test checks the default methods of PostImportAnalyzing without a workflow.
 */
#include "application/import/ImportWorkflow.h"

#include "application/import/ImportTestDoubles.h"
#include "application/leakanalysis/TaskRunner.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace oxa {
namespace {

using namespace oxa::testing;

// The doubles are declared before the workflow because its initializer reads both pointers, and
// members are initialized in declaration order. The tests keep their own shared pointers so they
// can script the doubles before a run and inspect them after it.
class ImportWorkflowTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedImporter> importer = std::make_shared<ScriptedImporter>();
    std::shared_ptr<RecordingAnalyzer> analyzer = std::make_shared<RecordingAnalyzer>();
    // Holds the summaries given to the failure callback; the list below holds those given to the
    // snapshot reader. The size of each tells how often it was called.
    std::vector<DirectoryScanSummary> reported;
    std::vector<DirectoryScanSummary> read;
    ImportWorkflow<std::string> workflow{
        importer, analyzer,
        [](std::exception_ptr error) {
            // An exception_ptr shows its text only after being rethrown. The message returned here
            // ends up behind "Post-import analysis failed: " in the summary's errors.
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                return std::string(e.what());
            }
        },
        [this](std::exception_ptr, DirectoryScanSummary summary) -> QCoro::Task<void> {
            reported.push_back(std::move(summary));
            co_return;
        }};
    PokerIdentity account{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", "Joe"};

    ImportWorkflow<std::string>::SnapshotReader reader(bool fails = false) {
        // The captures live in the closure and not in the coroutine frame. If a co_await is ever
        // added ahead of their use, the reader must outlive its task.
        return [this, fails](DirectoryScanSummary summary) -> QCoro::Task<std::optional<std::string>> {
            // Recorded before the throw, so a failing reader leaves a trace too.
            read.push_back(summary);
            if (fails) throw std::runtime_error("dashboard unavailable");
            co_return std::string("snapshot");
        };
    }

    // One file's result with independent counters: with hands, a warning and an error, the single
    // scanned file counts as both imported and failed.
    static DirectoryScanSummary fileSummary(int hands, GameFormat format, std::vector<std::string> warnings,
                                            std::vector<std::string> errors) {
        DirectoryScanSummary summary;
        summary.scannedFiles = 1;
        summary.importedFiles = hands > 0 ? 1 : 0;
        summary.failedFiles = errors.empty() ? 0 : 1;
        summary.handsImported = hands;
        summary.duplicatesSkipped = 1;
        // This count and the failed-file flag above are read before the lists are moved away
        // below; moving first would leave nothing dependable to count.
        summary.rejectedHands = static_cast<int>(warnings.size());
        summary.importedGameFormats = {format};
        summary.warnings = std::move(warnings);
        summary.errors = std::move(errors);
        // A recognizable per-file result, so a total that wrongly kept it would differ from the
        // analyzer's answer.
        summary.analysisResult = PostImportAnalysisResult{true, "x", {}, "per file"};
        return summary;
    }
};

TEST_F(ImportWorkflowTest, EmptyFileListStillRunsTheAnalysisAndTheReader) {
    const auto output = runTask(workflow.importFiles({}, "Joe", std::nullopt, reader()));
    DirectoryScanSummary expected;
    // Apart from the analysis result the summary stays at its defaults: with no files there is
    // nothing to add up, but the analysis still runs, with 0 hands.
    expected.analysisResult = analyzer->answer;
    EXPECT_EQ(output.summary, expected);
    EXPECT_EQ(output.snapshot, "snapshot");
    ASSERT_EQ(analyzer->calls.size(), 1u);
    EXPECT_EQ(analyzer->calls[0].operation, "analyzeHeroAfterImport");
    EXPECT_EQ(analyzer->calls[0].importedHandCount, 0);
    ASSERT_EQ(read.size(), 1u);
    // The reader's summary already contains the analysis result, so the reader runs after the
    // analysis.
    EXPECT_EQ(read[0].analysisResult, analyzer->answer);
}

TEST_F(ImportWorkflowTest, FilesAddUpInOrder) {
    importer->fileSummaries = {fileSummary(2, GameFormat::cash, {"w1"}, {"e1"}),
                               fileSummary(3, GameFormat::tournament, {"w2"}, {"e2"})};
    const auto output = runTask(workflow.importFiles({"/a.txt", "/b.txt"}, "Joe", account, reader()));
    EXPECT_EQ(importer->importedFiles, (std::vector<std::filesystem::path>{"/a.txt", "/b.txt"}));
    EXPECT_EQ(output.summary.scannedFiles, 2);
    EXPECT_EQ(output.summary.importedFiles, 2);
    EXPECT_EQ(output.summary.failedFiles, 2);
    EXPECT_EQ(output.summary.handsImported, 5);
    EXPECT_EQ(output.summary.duplicatesSkipped, 2);
    EXPECT_EQ(output.summary.rejectedHands, 2);
    EXPECT_EQ(output.summary.importedGameFormats, (std::set<GameFormat>{GameFormat::cash, GameFormat::tournament}));
    EXPECT_EQ(output.summary.warnings, (std::vector<std::string>{"w1", "w2"}));
    EXPECT_EQ(output.summary.errors, (std::vector<std::string>{"e1", "e2"}));
    // The per-file analysis results are not carried over; the workflow's own is.
    EXPECT_EQ(output.summary.analysisResult, analyzer->answer);
    // One analysis covers the whole batch, with 2 + 3 = 5 hands and both game formats, not one
    // call per file.
    ASSERT_EQ(analyzer->calls.size(), 1u);
    EXPECT_EQ(analyzer->calls[0].importedHandCount, 5);
    EXPECT_EQ(analyzer->calls[0].gameFormats, (std::set<GameFormat>{GameFormat::cash, GameFormat::tournament}));
}

TEST_F(ImportWorkflowTest, AnalysisFollowsTheAccountOrElseTheScreenName) {
    importer->folderSummary = fileSummary(4, GameFormat::cash, {}, {});
    runTask(workflow.importDirectory("/hands", true, "Joe", account, reader()));
    // Without an account the screen name is used, and a blank one is passed on as it is, neither
    // trimmed nor dropped. The importer has no scripted summary for this file, so the analysis
    // also runs after an import of 0 hands.
    runTask(workflow.importFile("/hands/a.txt", "  ", std::nullopt, reader()));
    ASSERT_EQ(analyzer->calls.size(), 2u);
    EXPECT_EQ(analyzer->calls[0].operation, "analyzeAfterImport");
    EXPECT_EQ(analyzer->calls[0].identity, account.id);
    EXPECT_EQ(analyzer->calls[0].importedHandCount, 4);
    EXPECT_EQ(analyzer->calls[1].operation, "analyzeHeroAfterImport");
    EXPECT_EQ(analyzer->calls[1].heroUsername, "  ");
}

TEST_F(ImportWorkflowTest, AnalysisFailureIsRecordedReportedAndNotThrown) {
    importer->folderSummary = fileSummary(4, GameFormat::cash, {}, {"a.txt: bad"});
    analyzer->failure = std::make_exception_ptr(std::runtime_error("leak store locked"));
    const auto output = runTask(workflow.importDirectory("/hands", false, "Joe", account, reader()));

    const PostImportAnalysisResult failed{false, std::nullopt, {},
                                          "Import completed, but OXAPoker could not update leak results."};
    EXPECT_EQ(output.summary.analysisResult, failed);
    EXPECT_EQ(output.summary.errors,
              (std::vector<std::string>{"a.txt: bad", "Post-import analysis failed: leak store locked"}));
    ASSERT_EQ(reported.size(), 1u);
    // The callback sees the failed analysis result but not yet the error line about it; that line
    // appears only in the final output.
    EXPECT_EQ(reported[0].errors, (std::vector<std::string>{"a.txt: bad"}));
    EXPECT_EQ(reported[0].analysisResult, failed);
    EXPECT_EQ(output.snapshot, "snapshot");
}

TEST_F(ImportWorkflowTest, FailingReaderLeavesTheSnapshotOut) {
    importer->folderSummary = fileSummary(1, GameFormat::cash, {}, {});
    // The reader's exception is absorbed: the snapshot is empty and the import counts survive.
    const auto output = runTask(workflow.importDirectory("/hands", false, "Joe", account, reader(true)));
    EXPECT_EQ(output.snapshot, std::nullopt);
    EXPECT_EQ(output.summary.handsImported, 1);
}

TEST_F(ImportWorkflowTest, FolderFailureStopsEverything) {
    importer->folderFailure = std::make_exception_ptr(std::runtime_error("folder gone"));
    // Without a scan result there is nothing to carry on with, so the exception reaches the caller
    // and neither the analyzer nor the reader is called.
    EXPECT_THROW(runTask(workflow.importDirectory("/hands", false, "Joe", account, reader())), std::runtime_error);
    EXPECT_TRUE(analyzer->calls.empty());
    EXPECT_TRUE(read.empty());
}

TEST_F(ImportWorkflowTest, OutlivesTheWorkflowThatStartedIt) {
    auto owned = std::make_unique<ImportWorkflow<std::string>>(
        importer, analyzer, [](std::exception_ptr) { return std::string(); },
        [](std::exception_ptr, DirectoryScanSummary) -> QCoro::Task<void> { co_return; });
    auto task = owned->importFiles({"/a.txt"}, "Joe", std::nullopt, reader());
    // The workflow object is gone while its task is still held, so the task has to keep whatever
    // it needs alive by itself and must not reach back through the destroyed object.
    owned.reset();
    const auto output = runTask(std::move(task));
    // The importer has no script here and answers with a default summary, so the recorded path is
    // what proves the import ran.
    EXPECT_EQ(output.summary.scannedFiles, 0);
    EXPECT_EQ(importer->importedFiles.size(), 1u);
}

TEST(PostImportAnalyzingDefaultsTest, RebuildAndShortHeroForm) {
    RecordingAnalyzer analyzer;
    // A scope without an identity is rebuilt through recalculateLeaks with its screen name. The
    // double does not override rebuildScope, so this is the base class at work.
    const AnalysisScope legacy("Joe", GameFormat::tournament);
    EXPECT_EQ(runTask(analyzer.rebuildScope(legacy)), analyzer.answer);
    ASSERT_EQ(analyzer.calls.size(), 1u);
    EXPECT_EQ(analyzer.calls[0].operation, "recalculateLeaks");
    EXPECT_EQ(analyzer.calls[0].heroUsername, "Joe");

    const AnalysisScope owned(PokerIdentityID::generate(), "Joe", GameFormat::cash);
    // A scope tied to an identity cannot take the name-based route. It throws before any recorded
    // call, which is why the count stays at 1.
    EXPECT_THROW(runTask(analyzer.rebuildScope(owned)), PokerIdentityScopeError);
    EXPECT_EQ(analyzer.calls.size(), 1u);

    // The two-argument form is inherited and passes an empty set of formats to the full one. The
    // using declaration in RecordingAnalyzer keeps it visible beside the override.
    runTask(analyzer.analyzeHeroAfterImport(3, std::optional<std::string>("Joe")));
    ASSERT_EQ(analyzer.calls.size(), 2u);
    EXPECT_EQ(analyzer.calls[1].operation, "analyzeHeroAfterImport");
    EXPECT_EQ(analyzer.calls[1].importedHandCount, 3);
    EXPECT_TRUE(analyzer.calls[1].gameFormats.empty());
}

} // namespace
} // namespace oxa
