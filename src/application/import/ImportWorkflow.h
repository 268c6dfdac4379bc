#pragma once

#include "application/import/HandHistoryImporting.h"
#include "application/import/ImportModel.h"
#include "application/import/PostImportAnalyzing.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace oxa {

// What a finished import hands back: its summary, completed with the analysis outcome (its
// counts; the list of stored hands is let go before the analysis), and the read model the
// caller asked for afterwards.
template <typename Snapshot>
struct ImportWorkflowOutput {
    DirectoryScanSummary summary;
    std::optional<Snapshot> snapshot; // absent when the reader returned nothing or failed
};

// The one road every import takes once its source is known: import, then the post-import
// analysis, then the caller's read model. Holds no state between calls, so calls may overlap;
// each call copies its collaborators before its first suspension and never touches the
// workflow afterwards, so the workflow may be destroyed while a call is still running.
//
// Every awaited task is named before it is awaited: GCC 12 destroys the temporaries of a
// co_await expression (such as the arguments of the awaited call) twice.
template <typename Snapshot>
class ImportWorkflow {
public:
    using AnalysisFailureMessage = std::function<std::string(std::exception_ptr)>;
    using ReportAnalysisFailure = std::function<QCoro::Task<void>(std::exception_ptr, DirectoryScanSummary)>;
    // Reads the refreshed model after an import; may return nothing and may throw.
    using SnapshotReader = std::function<QCoro::Task<std::optional<Snapshot>>(DirectoryScanSummary)>;

    ImportWorkflow(std::shared_ptr<HandHistoryImporting> importer, std::shared_ptr<PostImportAnalyzing> analyzer,
                   AnalysisFailureMessage analysisFailureMessage, ReportAnalysisFailure reportAnalysisFailure)
        : collaborators_{std::move(importer), std::move(analyzer), std::move(analysisFailureMessage),
                         std::move(reportAnalysisFailure)} {}

    // Fails only when the folder scan fails; the analysis and the reader then do not run.
    QCoro::Task<ImportWorkflowOutput<Snapshot>> importDirectory(std::filesystem::path folder, bool retryFailedFiles,
                                                                std::optional<std::string> heroUsername,
                                                                std::optional<PokerIdentity> identity,
                                                                SnapshotReader readSnapshot) {
        const Collaborators collaborators = collaborators_;
        auto scanning = collaborators.importer->scanDirectory(std::move(folder), heroUsername, identity, retryFailedFiles);
        DirectoryScanSummary summary = co_await std::move(scanning);
        auto completing = complete(collaborators, std::move(summary), heroUsername, identity, readSnapshot);
        co_return co_await std::move(completing);
    }

    // Never fails.
    QCoro::Task<ImportWorkflowOutput<Snapshot>> importFile(std::filesystem::path file,
                                                           std::optional<std::string> heroUsername,
                                                           std::optional<PokerIdentity> identity,
                                                           SnapshotReader readSnapshot) {
        const Collaborators collaborators = collaborators_;
        auto importing = collaborators.importer->importFile(std::move(file), heroUsername, identity);
        DirectoryScanSummary summary = co_await std::move(importing);
        auto completing = complete(collaborators, std::move(summary), heroUsername, identity, readSnapshot);
        co_return co_await std::move(completing);
    }

    // The files one after another, in order; their summaries add up. Never fails.
    QCoro::Task<ImportWorkflowOutput<Snapshot>> importFiles(std::vector<std::filesystem::path> files,
                                                            std::optional<std::string> heroUsername,
                                                            std::optional<PokerIdentity> identity,
                                                            SnapshotReader readSnapshot) {
        const Collaborators collaborators = collaborators_;
        DirectoryScanSummary summary;
        for (auto& file : files) {
            auto importing = collaborators.importer->importFile(std::move(file), heroUsername, identity);
            addFileSummary(summary, co_await std::move(importing));
        }
        auto completing = complete(collaborators, std::move(summary), heroUsername, identity, readSnapshot);
        co_return co_await std::move(completing);
    }

    // Adds one file's counts, formats, hands, warnings and errors to a running summary; the
    // file's analysis result is not carried over.
    static void addFileSummary(DirectoryScanSummary& total, DirectoryScanSummary file) {
        total.scannedFiles += file.scannedFiles;
        total.importedFiles += file.importedFiles;
        total.unchangedFiles += file.unchangedFiles;
        total.skippedFiles += file.skippedFiles;
        total.failedFiles += file.failedFiles;
        total.missingHoleCardFiles += file.missingHoleCardFiles;
        total.handsImported += file.handsImported;
        total.duplicatesSkipped += file.duplicatesSkipped;
        total.rejectedHands += file.rejectedHands;
        total.importedGameFormats.insert(file.importedGameFormats.begin(), file.importedGameFormats.end());
        appendMoved(total.importedHands, file.importedHands);
        appendMoved(total.warnings, file.warnings);
        appendMoved(total.errors, file.errors);
    }

    static constexpr const char* analysisFailedMessage = "Import completed, but OXAPoker could not update leak results.";
    static constexpr const char* analysisFailedErrorPrefix = "Post-import analysis failed: ";

private:
    struct Collaborators {
        std::shared_ptr<HandHistoryImporting> importer;
        std::shared_ptr<PostImportAnalyzing> analyzer;
        AnalysisFailureMessage analysisFailureMessage;
        ReportAnalysisFailure reportAnalysisFailure;
    };

    template <typename T>
    static void appendMoved(std::vector<T>& target, std::vector<T>& source) {
        target.insert(target.end(), std::make_move_iterator(source.begin()), std::make_move_iterator(source.end()));
    }

    // The analysis (a failure is recorded, never thrown), then the caller's read model.
    static QCoro::Task<ImportWorkflowOutput<Snapshot>> complete(Collaborators collaborators, DirectoryScanSummary summary,
                                                                std::optional<std::string> heroUsername,
                                                                std::optional<PokerIdentity> identity,
                                                                SnapshotReader readSnapshot) {
        // The stored hands are in the store now; a list of them (hundreds of thousands on a
        // first import) is not held through the analysis, which reads the store itself.
        std::vector<ParsedHand>().swap(summary.importedHands);
        std::exception_ptr analysisError;
        try {
            auto analysis = identity ? collaborators.analyzer->analyzeAfterImport(summary.handsImported, *identity,
                                                                                  summary.importedGameFormats)
                                     : collaborators.analyzer->analyzeHeroAfterImport(summary.handsImported, heroUsername,
                                                                                      summary.importedGameFormats);
            summary.analysisResult = co_await std::move(analysis);
        } catch (...) {
            analysisError = std::current_exception();
        }
        if (analysisError) {
            summary.analysisResult = PostImportAnalysisResult{false, std::nullopt, {}, analysisFailedMessage};
            if (collaborators.reportAnalysisFailure) {
                auto reporting = collaborators.reportAnalysisFailure(analysisError, summary);
                co_await std::move(reporting);
            }
            const std::string reason =
                collaborators.analysisFailureMessage ? collaborators.analysisFailureMessage(analysisError) : std::string();
            summary.errors.push_back(analysisFailedErrorPrefix + reason);
        }

        std::optional<Snapshot> snapshot;
        if (readSnapshot) {
            try {
                auto reading = readSnapshot(summary);
                snapshot = co_await std::move(reading);
            } catch (...) {
                // A failing reader only leaves the snapshot out.
                snapshot.reset();
            }
        }
        co_return ImportWorkflowOutput<Snapshot>{std::move(summary), std::move(snapshot)};
    }

    Collaborators collaborators_;
};

} // namespace oxa
