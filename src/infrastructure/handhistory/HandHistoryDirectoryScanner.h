#pragma once

#include "application/import/CanonicalHandSourceAdapter.h"
#include "application/import/HandHistoryFileClassifying.h"
#include "application/import/HandHistoryFileReads.h"
#include "application/import/HandHistoryImporting.h"
#include "application/import/HandHistorySourceInspecting.h"
#include "application/import/HandHistoryTextLoading.h"
#include "application/import/ImportService.h"
#include "application/repositories/ImportFileRepository.h"
#include "application/repositories/PokerIdentityRepository.h"
#include "domain/identity/PokerIdentity.h"
#include "support/Clock.h"
#include "support/UserFacingError.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace oxa {

// A folder scan that was dropped because a newer scan of the same folder for the same poker
// account was requested while it waited its turn. It did nothing; callers drop it silently.
class ImportScanSupersededError : public UserFacingError {
public:
    ImportScanSupersededError() : UserFacingError("A newer scan of this folder replaced this one.") {}
};

// Imports hand-history files: every new or changed "txt" file of a folder, or one chosen
// file, recording per file what happened so that the next scan passes over unchanged files.
// It also inspects them without importing: which sites a folder or file holds, and a
// preflight that reads them as a scan would and stores nothing.
//
// The scanner value never changes; copies share one record of the scans in progress, so it
// is built once per account. Scans of one folder for one poker account never overlap: a scan
// waits until the running one has finished, and when several wait, only the newest runs and
// the older ones fail with ImportScanSupersededError, so no scan records statuses over those
// of a later one.
class HandHistoryDirectoryScanner final : public HandHistoryImporting, public HandHistorySourceInspecting {
public:
    // Whether a summary lists the hands it stored (`importedHands`). A large folder holds
    // hundreds of thousands of hands, so a scanner whose callers read only the counts is made
    // with `counted`, and its summaries leave the list empty.
    enum class ImportedHands { listed, counted };

    // `identityRepository` may be null: statuses are then saved without checking that their
    // account still exists. With `fileReads`, what a scan or a preflight reads of a file is
    // recorded, and a file found as it was read, whose stored status says it has not changed,
    // is neither read nor parsed again where the record answers what reading would.
    HandHistoryDirectoryScanner(ImportService importService, std::shared_ptr<PokerIdentityRepository> identityRepository,
                                std::shared_ptr<ImportFileRepository> importFileRepository,
                                std::shared_ptr<const HandHistoryTextLoading> textLoader,
                                std::shared_ptr<const HandHistoryFileClassifying> fileClassifier,
                                std::shared_ptr<const CanonicalHandSourceAdapter> sourceAdapter,
                                std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>(),
                                ImportedHands importedHands = ImportedHands::listed,
                                std::shared_ptr<HandHistoryFileReads> fileReads = nullptr);

    // The same scanner with `threads` threads reading and parsing a folder's files ahead of the
    // one being stored (0: each file is read and parsed on the storing thread just before it is
    // stored). Whatever the number, the same files are stored in the same order with the same
    // statuses, counts and messages. By default, one thread per core but the storing one's, at
    // most four: storing is the longest path, and more readers only took cores it needed.
    HandHistoryDirectoryScanner withReadingThreads(size_t threads) const;

    // Run on the worker pool; the scanner may be destroyed meanwhile.
    QCoro::Task<DirectoryScanSummary> scanDirectory(std::filesystem::path folder, std::optional<std::string> heroUsername,
                                                    std::optional<PokerIdentity> identity,
                                                    bool retryFailedFiles) override;
    QCoro::Task<DirectoryScanSummary> importFile(std::filesystem::path file, std::optional<std::string> heroUsername,
                                                 std::optional<PokerIdentity> identity) override;

    // The same work on the calling thread. The scan throws HandHistoryDirectoryReadError,
    // HandHistoryImportValidationError directoryIsNotFolder and ImportScanSupersededError; the
    // file import never throws.
    DirectoryScanSummary scanFolder(const std::filesystem::path& folder, const std::optional<std::string>& heroUsername,
                                    const std::optional<PokerIdentity>& identity, bool retryFailedFiles) const;
    DirectoryScanSummary importSingleFile(const std::filesystem::path& file,
                                          const std::optional<std::string>& heroUsername,
                                          const std::optional<PokerIdentity>& identity) const;

    // Site detection goes to HandHistoryFolderSiteDetector; the preflights read with the
    // scanner's own loader, classifier, adapter and statuses. Safe on any thread as far as
    // those are.
    std::set<PokerSiteID> detectDirectorySites(const std::filesystem::path& folder) override;
    std::optional<PokerSiteID> detectFileSite(const std::filesystem::path& file) override;
    ImportPreflightResult preflightDirectory(const std::filesystem::path& folder,
                                             const std::optional<std::string>& heroUsername,
                                             bool includeAllDetectedHeroes,
                                             const std::optional<PokerIdentity>& identity) override;
    ImportPreflightResult preflightFile(const std::filesystem::path& file, const std::optional<std::string>& heroUsername,
                                        bool includeAllDetectedHeroes,
                                        const std::optional<PokerIdentity>& identity) override;

    // Shared with the preflight.

    // The trimmed hero name, or none when blank or when the account's site exports no
    // screen names.
    static std::optional<std::string> heroNameInEffect(const std::optional<std::string>& heroUsername,
                                                       const std::optional<PokerIdentity>& identity);
    // Throws HandHistoryDirectoryReadError (metadata stage) when the folder's attributes
    // cannot be read, HandHistoryImportValidationError directoryIsNotFolder when the path is
    // anything but a folder (a symbolic link included).
    static void checkFolder(const std::filesystem::path& folder);
    // Calls `visit` with every entry of the folder and its non-hidden subfolders whose
    // extension is "txt" in any letter case, in the file system's order; symbolic links to
    // folders are not followed. The first listing error ends the walk with
    // HandHistoryDirectoryReadError (enumeration stage).
    static void forEachHandHistoryEntry(const std::filesystem::path& folder,
                                        const std::function<void(const std::filesystem::path&)>& visit);
    // The sentence a file's failure shows.
    static std::string userFacingErrorMessage(const std::exception_ptr& error);

    const ImportService& importService() const { return importService_; }

    // Whose turn it is to scan a folder for an account. A request takes the next generation
    // of its folder and waits while a scan of the folder runs; when the folder is free only
    // the newest request runs, and every older one still waiting is superseded.
    class ScanTurns {
    public:
        // Held while the scan runs; lets the next request in when destroyed.
        class Turn {
        public:
            Turn(ScanTurns& turns, std::string key) : turns_(&turns), key_(std::move(key)) {}
            Turn(Turn&& other) noexcept : turns_(std::exchange(other.turns_, nullptr)), key_(std::move(other.key_)) {}
            Turn& operator=(Turn&&) = delete;
            ~Turn() {
                if (turns_) turns_->finish(key_);
            }

        private:
            ScanTurns* turns_;
            std::string key_;
        };

        // Blocks until the folder is free. Throws ImportScanSupersededError as soon as a newer
        // request for the same key exists.
        Turn take(const std::string& key);
        // Requests of the key waiting for their turn.
        int waiting(const std::string& key) const;

        // The key of a folder scan: the account ("legacy" without one) and the folder's
        // absolute, normalised path.
        static std::string key(const std::filesystem::path& folder, const std::optional<PokerIdentity>& identity);

    private:
        struct Entry {
            uint64_t requested = 0; // the newest generation handed out
            bool running = false;
            int waiting = 0;
        };
        void finish(const std::string& key);

        mutable std::mutex mutex_;
        std::condition_variable changed_;
        std::unordered_map<std::string, Entry> entries_;
    };

    const std::shared_ptr<ScanTurns>& turns() const { return turns_; }

private:
    struct FileInput;
    struct PreparedFile;
    // What the account has recorded of one file: its status and the record of its last read,
    // read at once with those of the files around it in the walk (see scanFolder).
    struct Recorded {
        std::optional<ImportedFileStatus> status;
        std::optional<HandHistoryFileRead> read;
    };

    void importOneFile(const FileInput& input, DirectoryScanSummary& summary) const;
    // The file's facts and, when the records answer what reading it would find (unchanged, or
    // skipped), that answer; none when it must be read. Cheap: one look at the file system.
    // Without `recorded` the file's own records are looked up.
    std::optional<PreparedFile> answerFromRecords(const FileInput& input, const Recorded* recorded) const;
    // Reading and parsing apart from storing, so that the next file can be read while this one
    // is stored; it reads a file's stored status only as a hint (see mayBeUnchanged), from
    // `recorded` when given, and writes nothing.
    PreparedFile prepareFile(const FileInput& input, const Recorded* recorded = nullptr) const;
    // Sets what reading an unchanged file would find (unchanged, or skipped) from the record of
    // its last read, and answers true, when the record answers it; false when it must be read.
    bool answerWithoutReading(const FileInput& input, PreparedFile& prepared, const Recorded* recorded) const;
    // Keeps, to be recorded, what a preflight would find of the whole text, when the parse of its
    // complete hands tells it.
    static void keepWholeText(PreparedFile& prepared, const CanonicalHandBundle& parsed);
    // Whether the file's stored status says it is unchanged (or cannot be read), so that it is
    // not parsed ahead for nothing.
    bool mayBeUnchanged(const FileInput& input, int64_t size, Date modifiedAt, const Recorded* recorded) const;
    // The file's stored status: by path within the account, by path alone without one. Throws.
    std::optional<ImportedFileStatus> fetchStatus(const FileInput& input) const;
    struct PassedOver;
    // Stores the file; an unchanged file's status joins `passedOver`, when given, to be saved
    // with the others (see savePassedOver) instead of in a write of its own. Answers whether it
    // stored anything else (hands, a status of its own, a failure), which may change what is
    // recorded of other files.
    bool commitFile(const FileInput& input, PreparedFile prepared, DirectoryScanSummary& summary,
                    std::vector<PassedOver>* passedOver = nullptr) const;
    // The file's status to record again when a scan finds it failing with `error` as it failed
    // before: not changed since, the same sentence, a failure of its own (not of the machine);
    // none otherwise, and always for a chosen file or a scan the player asked for.
    std::optional<ImportedFileStatus> failedAsBefore(const FileInput& input, const PreparedFile& prepared,
                                                     const std::exception_ptr& error) const;
    // Counts and reports the file as failed and, unless the machine failed, records it so.
    void recordFailure(const FileInput& input, int64_t size, Date modifiedAt, Date scanTime,
                       const std::exception_ptr& error, DirectoryScanSummary& summary) const;
    // False when the status is not recorded because its account is not stored.
    bool saveStatus(const ImportedFileStatus& status) const;
    // Saves the statuses of the unchanged files passed over so far in one write; where that
    // fails, each on its own, a failure counting against its file as without the wait.
    void savePassedOver(std::vector<PassedOver>& passedOver, DirectoryScanSummary& summary) const;

    ImportService importService_;
    std::shared_ptr<PokerIdentityRepository> identityRepository_;
    std::shared_ptr<ImportFileRepository> importFileRepository_;
    std::shared_ptr<const HandHistoryTextLoading> textLoader_;
    std::shared_ptr<const HandHistoryFileClassifying> fileClassifier_;
    std::shared_ptr<const CanonicalHandSourceAdapter> sourceAdapter_;
    std::shared_ptr<const Clock> clock_;
    ImportedHands importedHands_ = ImportedHands::listed;
    std::shared_ptr<ScanTurns> turns_;
    std::shared_ptr<HandHistoryFileReads> fileReads_;
    size_t readingThreads_;
};

} // namespace oxa
