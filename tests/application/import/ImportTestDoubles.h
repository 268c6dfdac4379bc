#pragma once

// Stand-ins for the collaborators of the import workflow: an analyzer and an importer that
// record how they were called and answer what the test scripted.

#include "application/import/HandHistoryImporting.h"
#include "application/import/PostImportAnalyzing.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa::testing {

class RecordingAnalyzer final : public PostImportAnalyzing {
public:
    struct Call {
        std::string operation; // "analyzeAfterImport", "analyzeHeroAfterImport", "recalculateLeaks"
        int importedHandCount = 0;
        std::optional<std::string> heroUsername;
        std::optional<PokerIdentityID> identity;
        std::set<GameFormat> gameFormats;
    };

    using PostImportAnalyzing::analyzeHeroAfterImport;

    std::vector<Call> calls;
    PostImportAnalysisResult answer{true, "Hero", {GameFormat::cash}, "Leak results updated for Hero (Cash)."};
    std::exception_ptr failure; // thrown instead of answering when set

    QCoro::Task<PostImportAnalysisResult> analyzeAfterImport(int count, PokerIdentity identity,
                                                             std::set<GameFormat> formats) override {
        calls.push_back(Call{"analyzeAfterImport", count, std::nullopt, identity.id, formats});
        if (failure) std::rethrow_exception(failure);
        co_return PostImportAnalysisResult(answer); // a copy: the double answers every call alike
    }
    QCoro::Task<PostImportAnalysisResult> analyzeHeroAfterImport(int count, std::optional<std::string> hero,
                                                                 std::set<GameFormat> formats) override {
        calls.push_back(Call{"analyzeHeroAfterImport", count, hero, std::nullopt, formats});
        if (failure) std::rethrow_exception(failure);
        co_return PostImportAnalysisResult(answer); // a copy: the double answers every call alike
    }
    QCoro::Task<PostImportAnalysisResult> recalculateLeaks(std::optional<std::string> hero) override {
        calls.push_back(Call{"recalculateLeaks", 0, hero, std::nullopt, {}});
        if (failure) std::rethrow_exception(failure);
        co_return PostImportAnalysisResult(answer); // a copy: the double answers every call alike
    }
};

class ScriptedImporter final : public HandHistoryImporting {
public:
    std::vector<std::filesystem::path> importedFiles;
    std::vector<std::filesystem::path> scannedFolders;
    std::vector<DirectoryScanSummary> fileSummaries; // answered in order by importFile
    DirectoryScanSummary folderSummary;
    std::exception_ptr folderFailure;

    QCoro::Task<DirectoryScanSummary> scanDirectory(std::filesystem::path folder, std::optional<std::string>,
                                                    std::optional<PokerIdentity>, bool) override {
        scannedFolders.push_back(folder);
        if (folderFailure) std::rethrow_exception(folderFailure);
        co_return folderSummary;
    }
    QCoro::Task<DirectoryScanSummary> importFile(std::filesystem::path file, std::optional<std::string>,
                                                 std::optional<PokerIdentity>) override {
        const size_t index = importedFiles.size();
        importedFiles.push_back(file);
        co_return index < fileSummaries.size() ? fileSummaries[index] : DirectoryScanSummary{};
    }
};

} // namespace oxa::testing
