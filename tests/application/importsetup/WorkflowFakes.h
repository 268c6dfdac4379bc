/*
 * Plays the parts around the import-setup workflow: the fakes answer with values a test sets on
 * public fields, log calls, and fail or wait on request. Where a gate is used, the order is to set
 * heldFolder, start the work, check the state in between, release the gate and wait for the end.
 * The public fields are read without a lock, so they must not be changed while a worker may be
 * reading them.
 */
#pragma once

// Stand-ins for the collaborators of the import-setup workflow, with call logs. The inspector
// and the importer may be called on worker threads, so their logs are locked.

#include "application/import/HandHistoryImporting.h"
#include "application/import/HandHistorySourceInspecting.h"
#include "application/import/PostImportAnalyzing.h"
#include "application/importsetup/ImportSetupEnvironment.h"
#include "application/importsetup/ImportWorkflowPresenter.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "application/leakanalysis/LeakAnalysisFakes.h"
#include "application/repositories/PokerIdentityRepository.h"

#include <map>
#include <mutex>
#include <semaphore>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace oxa::testing {

// A call of the inspector, with the arguments a test checks.
struct InspectorCall {
    std::string operation;
    std::filesystem::path path;
    std::optional<std::string> heroUsername;
    bool includeAllDetectedHeroes = false;
    std::optional<PokerIdentity> identity;
};

class FakeInspector final : public HandHistorySourceInspecting {
public:
    std::map<std::filesystem::path, std::set<PokerSiteID>> folderSites;
    std::map<std::filesystem::path, PokerSiteID> fileSites;
    ImportPreflightResult directoryPreflight{1, 1, 0, 0, {}, ImportPreflightStatus::ready()};
    ImportPreflightResult filePreflight{1, 1, 0, 0, {}, ImportPreflightStatus::ready()};
    bool failFolderDetection = false;
    // When set, folder site detection of this folder waits until the gate is released.
    std::optional<std::filesystem::path> heldFolder;
    // Starts at zero, so the first acquire blocks until release is called. A release made earlier
    // is kept and lets the next acquire pass at once. Each release lets one held call through, so
    // a folder detected twice needs two.
    std::binary_semaphore gate{0};

    // The call is logged before the wait and before the failure, so a test can see from the log
    // that a detection has begun while it is still held. With failFolderDetection set, a held
    // folder throws after the gate opens. A folder missing from folderSites gives an empty set,
    // not an error.
    std::set<PokerSiteID> detectDirectorySites(const std::filesystem::path& folder) override {
        log({"detectDirectorySites", folder, std::nullopt, false, std::nullopt});
        // Blocks the calling thread itself, so the gate has to be released from another thread.
        if (heldFolder && folder == *heldFolder) gate.acquire();
        if (failFolderDetection) throw InjectedFailure("The selected folder could not be read.");
        auto found = folderSites.find(folder);
        return found == folderSites.end() ? std::set<PokerSiteID>{} : found->second;
    }
    std::optional<PokerSiteID> detectFileSite(const std::filesystem::path& file) override {
        log({"detectFileSite", file, std::nullopt, false, std::nullopt});
        auto found = fileSites.find(file);
        if (found == fileSites.end()) return std::nullopt;
        return found->second;
    }
    ImportPreflightResult preflightDirectory(const std::filesystem::path& folder,
                                             const std::optional<std::string>& heroUsername,
                                             bool includeAllDetectedHeroes,
                                             const std::optional<PokerIdentity>& identity) override {
        log({"preflightDirectory", folder, heroUsername, includeAllDetectedHeroes, identity});
        return directoryPreflight;
    }
    ImportPreflightResult preflightFile(const std::filesystem::path& file, const std::optional<std::string>& heroUsername,
                                        bool includeAllDetectedHeroes,
                                        const std::optional<PokerIdentity>& identity) override {
        log({"preflightFile", file, heroUsername, includeAllDetectedHeroes, identity});
        return filePreflight;
    }

    // Returns a copy made under the lock, so the caller can walk it while workers go on logging.
    std::vector<InspectorCall> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Takes the lock through calls() and then filters the copy. It must not hold the lock around
    // that call, since a std::mutex can't be locked again by the thread that has it.
    std::vector<InspectorCall> callsOf(const std::string& operation) const {
        std::vector<InspectorCall> found;
        for (const InspectorCall& call : calls())
            if (call.operation == operation) found.push_back(call);
        return found;
    }

private:
    void log(InspectorCall call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    mutable std::mutex mutex_;
    std::vector<InspectorCall> calls_;
};

class FakeIdentities final : public PokerIdentityRepository {
public:
    std::vector<PokerIdentity> stored;
    bool failFetches = false;
    // Counts the attempts of both fetch methods, including those that throw, as the count rises
    // before failFetches is tested.
    int fetches = 0;

    int countMigrationIssues() override { return 0; }
    void createIdentity(const PokerIdentity& identity) override { stored.push_back(identity); }
    std::vector<PokerIdentity> fetchIdentities() override {
        ++fetches;
        if (failFetches) throw InjectedFailure("The accounts could not be read.");
        return stored;
    }
    std::optional<PokerIdentity> fetchIdentity(const PokerIdentityID& id) override {
        ++fetches;
        if (failFetches) throw InjectedFailure("The accounts could not be read.");
        for (const PokerIdentity& identity : stored)
            if (identity.id == id) return identity;
        return std::nullopt;
    }
    // Renaming and deleting leave stored as it is, so a later fetch still returns the identity
    // under its old name.
    void renameIdentity(const std::string&, const PokerIdentityID&) override {}
    void deleteIdentity(const PokerIdentityID&) override {}
};

// A call of the importer.
struct ImporterCall {
    std::string operation;
    std::filesystem::path path;
    std::optional<std::string> heroUsername;
    std::optional<PokerIdentity> identity;
    bool retryFailedFiles = false;
};

class FakeImporter final : public HandHistoryImporting {
public:
    DirectoryScanSummary summary = [] {
        DirectoryScanSummary s;
        s.scannedFiles = 1;
        s.importedFiles = 1;
        s.handsImported = 3;
        return s;
    }();
    bool failScan = false;
    // When set, the scan of this folder waits on a worker until the gate is released; it
    // returns the summary as it was when the scan began.
    std::optional<std::filesystem::path> heldFolder;
    std::binary_semaphore gate{0};

    // The arguments are taken by value because the coroutine may suspend, and a reference could
    // then outlive the caller's object.
    QCoro::Task<DirectoryScanSummary> scanDirectory(std::filesystem::path folder, std::optional<std::string> heroUsername,
                                                    std::optional<PokerIdentity> identity, bool retryFailedFiles) override {
        log({"scanDirectory", folder, heroUsername, identity, retryFailedFiles});
        // Thrown inside a coroutine, so the exception is kept in the task and reaches the caller
        // where the task is awaited, not at the call itself.
        if (failScan) throw InjectedFailure("OXAPoker couldn't read the saved hand-history folder.");
        // Copied before the wait: if a test sets handsImported from 3 to 5 while the scan is held,
        // this scan still returns 3 and the next one 5.
        DirectoryScanSummary result = summary;
        if (heldFolder && folder == *heldFolder) {
            // The blocking acquire runs on a worker while this coroutine is suspended, which keeps
            // the calling thread free to go on and release the gate. The lambda captures this, so
            // the importer must live until the gate is released and the scan has finished.
            auto waiting = runInBackground([this] {
                gate.acquire();
                return true;
            });
            co_await std::move(waiting);
        }
        co_return result;
    }
    // Not affected by failScan or heldFolder. The log entry gets false for retryFailedFiles, as
    // this call has no such argument.
    QCoro::Task<DirectoryScanSummary> importFile(std::filesystem::path file, std::optional<std::string> heroUsername,
                                                 std::optional<PokerIdentity> identity) override {
        log({"importFile", file, heroUsername, identity, false});
        co_return summary;
    }

    std::vector<ImporterCall> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    void log(ImporterCall call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    mutable std::mutex mutex_;
    std::vector<ImporterCall> calls_;
};

class FakeAnalyzer final : public PostImportAnalyzing {
public:
    // The two analyses after an import leave no trace in recalculated, so a test can tell them
    // from a recalculation by the log as well as by the message.
    QCoro::Task<PostImportAnalysisResult> analyzeAfterImport(int, PokerIdentity identity, std::set<GameFormat>) override {
        co_return PostImportAnalysisResult{true, identity.heroUsername(), {}, "Leak results updated."};
    }
    QCoro::Task<PostImportAnalysisResult> analyzeHeroAfterImport(int, std::optional<std::string> hero,
                                                                 std::set<GameFormat>) override {
        co_return PostImportAnalysisResult{true, hero, {}, "Leak results updated."};
    }
    QCoro::Task<PostImportAnalysisResult> recalculateLeaks(std::optional<std::string> hero) override {
        // A missing hero is logged as an empty string and looks the same as an empty name here;
        // the returned result keeps the difference.
        recalculated.push_back(hero.value_or(""));
        co_return PostImportAnalysisResult{true, hero, {}, "Recalculated."};
    }
    std::vector<std::string> recalculated;
};

class FakeReporter final : public ImportSetupReporting {
public:
    std::vector<std::string> events;
    std::vector<DirectoryScanSummary> completed; // the summaries of scanCompleted, in order

    static std::string name(ImportOperation operation) {
        return operation == ImportOperation::directoryScan ? "directory" : "single_file";
    }
    void scanStarted(ImportOperation operation) override { events.push_back("started " + name(operation)); }
    // Adds to both lists, so the first "completed" event belongs to the first entry of completed,
    // and so on.
    void scanCompleted(const DirectoryScanSummary& summary, ImportOperation operation) override {
        events.push_back("completed " + name(operation));
        completed.push_back(summary);
    }
    void scanFailed(std::exception_ptr, ImportOperation operation, PokerSiteID site) override {
        events.push_back("failed " + name(operation) + " " + std::string(rawValue(site)));
    }
    void preflightBlocked(ImportOperation operation, const std::string& reason) override {
        events.push_back("blocked " + name(operation) + " " + reason);
    }
    void singleFileImportFailed(const DirectoryScanSummary&, PokerSiteID site) override {
        events.push_back("single file failed " + std::string(rawValue(site)));
    }
};

// The error-toned feedback the screens build: the title and the error's sentence.
inline ImportFeedback errorFeedbackOf(const std::string& title, std::exception_ptr error) {
    try {
        // Rethrowing is the way to learn the type of the stored exception. UserFacingError is
        // caught first so that its description() is used rather than what(). The pointer must not
        // be null, as std::rethrow_exception requires an exception, and one that matches neither
        // handler leaves the function.
        std::rethrow_exception(error);
    } catch (const UserFacingError& userFacing) {
        return ImportWorkflowPresenter::failureFeedback(title, userFacing.description());
    } catch (const std::exception& other) {
        return ImportWorkflowPresenter::failureFeedback(title, other.what());
    }
}

} // namespace oxa::testing
