#include "infrastructure/handhistory/HandHistoryDirectoryScanner.h"

#include "application/import/HandHistoryDirectoryReadError.h"
#include "application/import/HeroNameDetection.h"
#include "application/import/ImportPreflight.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "domain/identity/HandHistoryImportValidationError.h"
#include "domain/identity/HeroNames.h"
#include "domain/identity/PokerSiteID.h"
#include "infrastructure/database/OrderedParallelMap.h"
#include "infrastructure/database/StorageFailure.h"
#include "infrastructure/handhistory/ParseError.h"
#include "infrastructure/handhistory/HandHistoryFileNames.h"
#include "support/Log.h"
#include "support/StageTimes.h"
#include "support/Text.h"
#include "support/UsableCores.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <set>
#include <sys/stat.h>
#include <system_error>

namespace oxa {

namespace fs = std::filesystem;

using handhistory_files::hasTxtExtension;
using handhistory_files::isHidden;

namespace {

// What the file system says about an entry itself (a symbolic link is no regular file).
struct FileFacts {
    bool isRegularFile = false;
    int64_t size = 0;
    Date modifiedAt = Date::distantPast();
    int64_t modifiedNanoseconds = 0;
};

FileFacts readFileFacts(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    const double modified = static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
    return FileFacts{true, static_cast<int64_t>(info.st_size), Date::fromUnixSeconds(modified),
                     static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + static_cast<int64_t>(info.st_mtim.tv_nsec)};
}

bool isMissingHoleCards(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ParseError& parseError) {
        return parseError.kind() == ParseError::Kind::missingHoleCards;
    } catch (...) {
        return false;
    }
}

// An error's own text, for the log.
std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "unknown error";
    }
}

// A whole-second move or more, or any change of size, makes a file changed.
bool isUnchanged(const ImportedFileStatus& previous, int64_t size, Date modifiedAt) {
    return previous.fileSize == size && std::abs(modifiedAt.secondsSince(previous.modifiedAt)) < 1.0;
}

} // namespace

// One file's import, as the folder scan and the single-file import hand it over.
struct HandHistoryDirectoryScanner::FileInput {
    fs::path path;
    bool singleFile = false;
    std::optional<std::string> heroName; // the name in effect
    std::optional<PokerIdentity> identity;
    bool retryFailedFiles = false;
    // When the scan began: every file of one scan carries it, so the statuses of one import
    // can be told from an earlier one's.
    Date scanTime;
    // A folder scan's failed statuses that could not be saved when they were met, saved again
    // once every file is stored: a new account is stored with its first hands, so a file
    // refused before them has no account to be recorded under yet.
    std::vector<ImportedFileStatus>* unsavedFailures = nullptr;
};

struct HandHistoryDirectoryScanner::PreparedFile {
    enum class Outcome {
        import,       // go on to the status check and the import
        ignore,       // not a regular file in a folder: neither counted nor recorded
        skip,         // counted as skipped, nothing recorded
        unchanged,    // not read: its status and the record of its last read say it is unchanged
        unfinished,   // its only hand is still being written: neither counted nor recorded
    };
    Outcome outcome = Outcome::import;
    FileFacts facts;
    std::string text;
    std::optional<std::string> siteHint;
    // The parse made for the hero check, kept when the import service reads texts with the same
    // adapter: the text is then parsed once.
    std::optional<CanonicalHandBundle> parsed;
    bool multiHero = false;
    std::exception_ptr error;
    // The error of that parse, when the text did not parse: the import would throw it again.
    std::exception_ptr parseError;
    // What was read of the file, to be recorded: its complete hands and, where the scan saw as
    // much as a preflight would, its whole text, so that the preflight need not read it again.
    std::optional<HandHistoryFileRead::CompleteHands> read;
    std::optional<HandHistoryFileRead::WholeText> wholeText;
    bool holdsEveryHand = false; // no hand was cut off: the parse of the kept hands is the whole text's
    // Its last hand is still being written: the file is read again once the poker client has
    // finished it (its size changes), and a check the player asks for names it.
    bool endsInUnfinishedHand = false;
    // The file's status as read with its stretch of the walk, when nothing was stored since: it
    // is decided on as it is, without being read again.
    std::optional<std::optional<ImportedFileStatus>> currentStatus;
};

// An unchanged file whose status waits to be saved with the others'.
struct HandHistoryDirectoryScanner::PassedOver {
    FileInput input;
    ImportedFileStatus status;
    bool failedBefore = false; // counted as skipped, not as unchanged
};

// A rescan passes over nearly every file of the folder: a write for each status (a thousand of
// them in a large account) took longer than everything else the scan of a new file does.
constexpr size_t passedOverPerWrite = 512;

HandHistoryDirectoryScanner::HandHistoryDirectoryScanner(
    ImportService importService, std::shared_ptr<PokerIdentityRepository> identityRepository,
    std::shared_ptr<ImportFileRepository> importFileRepository, std::shared_ptr<const HandHistoryTextLoading> textLoader,
    std::shared_ptr<const HandHistoryFileClassifying> fileClassifier,
    std::shared_ptr<const CanonicalHandSourceAdapter> sourceAdapter, std::shared_ptr<const Clock> clock,
    ImportedHands importedHands, std::shared_ptr<HandHistoryFileReads> fileReads)
    : importService_(std::move(importService)), identityRepository_(std::move(identityRepository)),
      importFileRepository_(std::move(importFileRepository)), textLoader_(std::move(textLoader)),
      fileClassifier_(std::move(fileClassifier)), sourceAdapter_(std::move(sourceAdapter)), clock_(std::move(clock)),
      importedHands_(importedHands), turns_(std::make_shared<ScanTurns>()), fileReads_(std::move(fileReads)),
      readingThreads_(std::clamp<size_t>(usableCores(), 2, 5) - 1) {}

HandHistoryDirectoryScanner HandHistoryDirectoryScanner::withReadingThreads(size_t threads) const {
    HandHistoryDirectoryScanner scanner = *this;
    scanner.readingThreads_ = threads;
    return scanner;
}

QCoro::Task<DirectoryScanSummary> HandHistoryDirectoryScanner::scanDirectory(std::filesystem::path folder,
                                                                           std::optional<std::string> heroUsername,
                                                                           std::optional<PokerIdentity> identity,
                                                                           bool retryFailedFiles) {
    // The copy shares the repositories and the scan turns and outlives this value. Work and
    // task are named: GCC 12 destroys temporaries of a co_await expression twice.
    auto work = [scanner = *this, folder = std::move(folder), heroUsername = std::move(heroUsername),
                 identity = std::move(identity), retryFailedFiles] {
        return scanner.scanFolder(folder, heroUsername, identity, retryFailedFiles);
    };
    auto running = runInBackground(std::move(work));
    co_return co_await std::move(running);
}

QCoro::Task<DirectoryScanSummary> HandHistoryDirectoryScanner::importFile(std::filesystem::path file,
                                                                        std::optional<std::string> heroUsername,
                                                                        std::optional<PokerIdentity> identity) {
    auto work = [scanner = *this, file = std::move(file), heroUsername = std::move(heroUsername),
                 identity = std::move(identity)] { return scanner.importSingleFile(file, heroUsername, identity); };
    auto running = runInBackground(std::move(work));
    co_return co_await std::move(running);
}

DirectoryScanSummary HandHistoryDirectoryScanner::scanFolder(const fs::path& folder,
                                                             const std::optional<std::string>& heroUsername,
                                                             const std::optional<PokerIdentity>& identity,
                                                             bool retryFailedFiles) const {
    // Linux has no security-scoped access to open and close around the scan.
    const std::optional<std::string> heroName = heroNameInEffect(heroUsername, identity);
    checkFolder(folder);
    const ScanTurns::Turn turn = turns_->take(ScanTurns::key(folder, identity));
    const stage_times::Stage stage("folder scan");

    // The walk is listed first so that the next few files can be read and parsed on other threads
    // while the current one is stored; files are still stored one at a time, in walk order. A
    // listing error still comes after the files listed before it were imported.
    std::vector<fs::path> paths;
    std::exception_ptr listingError;
    try {
        forEachHandHistoryEntry(folder, [&](const fs::path& path) { paths.push_back(path); });
    } catch (...) {
        listingError = std::current_exception();
    }

    DirectoryScanSummary summary;
    const Date scanTime = clock_->now();
    std::vector<ImportedFileStatus> unsavedFailures;
    auto inputOf = [&](size_t index) {
        return FileInput{paths[index], false, heroName, identity, retryFailedFiles, scanTime, &unsavedFailures};
    };

    // What is recorded of the files (statuses, records of reads) is read a stretch of the walk
    // at a time, in one read, instead of file by file: a rescan passes over nearly every file,
    // and its look-ups took longer than everything else it does. A stretch read before the
    // scan stored anything but passed-over statuses is out of date (an import may move other
    // files' sessions): the next one is read anew, short at first, since after a new file the
    // next ones are as likely to be new, and growing while files are passed over.
    constexpr size_t longestStretch = passedOverPerWrite;
    uint64_t storedOther = 0; // files that stored anything else so far
    struct Stretch {
        size_t first = 0;
        uint64_t storedBefore = 0;
        std::optional<std::vector<Recorded>> recorded; // none when it could not be read
    };
    Stretch stretch;
    size_t stretchLength = longestStretch / 2;
    auto readStretch = [&](size_t first) {
        stretchLength = stretch.storedBefore == storedOther ? std::min(stretchLength * 2, longestStretch) : 16;
        const size_t end = std::min(paths.size(), first + stretchLength);
        std::vector<std::string> stretchPaths;
        stretchPaths.reserve(end - first);
        for (size_t index = first; index < end; ++index) stretchPaths.push_back(paths[index].string());
        stretch = Stretch{first, storedOther, std::nullopt};
        try {
            std::vector<std::optional<ImportedFileStatus>> statuses =
                identity ? importFileRepository_->fetchFileStatusesForIdentity(stretchPaths, identity->id)
                         : importFileRepository_->fetchFileStatuses(stretchPaths);
            std::vector<std::optional<HandHistoryFileRead>> reads;
            if (fileReads_) reads = fileReads_->fetchEach(stretchPaths);
            std::vector<Recorded> recorded(stretchPaths.size());
            for (size_t index = 0; index < recorded.size(); ++index) {
                recorded[index].status = std::move(statuses.at(index));
                if (fileReads_) recorded[index].read = std::move(reads.at(index));
            }
            stretch.recorded = std::move(recorded);
        } catch (...) {
            // Each file of the stretch looks up its own, and fails where that fails too.
            stretch.recorded.reset();
        }
        return end;
    };

    // Files are read and parsed side by side, a bounded window of them ahead of the one being
    // stored, and stored one at a time in walk order, as one pass would store them: only the
    // storing thread writes, so each file finds what the files before it stored. A file the
    // records answer needs no thread: with nothing ahead of it, it is stored at once.
    struct Ahead {
        PreparedFile file;
        std::optional<Recorded> recorded;
        uint64_t storedBefore = 0; // files that stored anything else when its records were read
    };
    struct ToRead {
        FileInput input;
        std::optional<Recorded> recorded;
        uint64_t storedBefore = 0;
        std::optional<PreparedFile> answered; // passed on in its turn, unread
    };
    std::vector<PassedOver> passedOver;
    size_t stored = 0;
    auto store = [&](Ahead ahead) {
        const FileInput input = inputOf(stored++);
        if (ahead.recorded && ahead.storedBefore == storedOther) ahead.file.currentStatus = ahead.recorded->status;
        summary.scannedFiles += 1;
        if (commitFile(input, std::move(ahead.file), summary, &passedOver)) storedOther += 1;
        if (passedOver.size() >= passedOverPerWrite) savePassedOver(passedOver, summary);
    };
    auto read = [this](const ToRead& file) {
        return Ahead{file.answered ? *file.answered : prepareFile(file.input, file.recorded ? &*file.recorded : nullptr),
                     file.recorded, file.storedBefore};
    };
    // Declared last: leaving early (an error while storing) stops the readers, which finish only
    // the files they are reading, before anything they use goes. The storing thread reads no
    // file itself while there are readers: storing is the longest path. Four files a reader are
    // held at most, enough that a reader held up on one file seldom keeps the next from storing.
    OrderedParallelMap<ToRead, Ahead, decltype(read)> reading(read, readingThreads_, readingThreads_ * 4 + 1,
                                                              OrderedParallelSubmitter::waits);
    size_t stretchEnd = 0;
    for (size_t index = 0; index < paths.size(); ++index) {
        if (index >= stretchEnd || stretch.storedBefore != storedOther) stretchEnd = readStretch(index);
        std::optional<Recorded> recorded;
        if (stretch.recorded) recorded = (*stretch.recorded)[index - stretch.first];
        std::optional<PreparedFile> answered = answerFromRecords(inputOf(index), recorded ? &*recorded : nullptr);
        if (answered && stored == index) {
            store(Ahead{std::move(*answered), std::move(recorded), storedOther});
            continue;
        }
        // Behind files still being read, an answered file waits its turn among them.
        std::vector<ToRead> next;
        next.push_back(ToRead{inputOf(index), std::move(recorded), storedOther, std::move(answered)});
        reading.submit(std::move(next), store);
    }
    reading.finish(store);
    savePassedOver(passedOver, summary);
    for (const ImportedFileStatus& status : unsavedFailures) {
        try {
            saveStatus(status);
        } catch (...) {
            // Still no account for it (none of the folder's hands was stored): as before, the
            // failure is reported and nothing is recorded.
        }
    }
    if (listingError) std::rethrow_exception(listingError);
    return summary;
}

DirectoryScanSummary HandHistoryDirectoryScanner::importSingleFile(const fs::path& file,
                                                                   const std::optional<std::string>& heroUsername,
                                                                   const std::optional<PokerIdentity>& identity) const {
    DirectoryScanSummary summary;
    summary.scannedFiles = 1;
    importOneFile(FileInput{file, true, heroNameInEffect(heroUsername, identity), identity, false, clock_->now()},
                  summary);
    return summary;
}

std::optional<std::string> HandHistoryDirectoryScanner::heroNameInEffect(const std::optional<std::string>& heroUsername,
                                                                         const std::optional<PokerIdentity>& identity) {
    if (identity && !exportsHeroNickname(identity->site)) return std::nullopt;
    return nonEmptyTrimmed(heroUsername);
}

void HandHistoryDirectoryScanner::checkFolder(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (status.type() == fs::file_type::not_found)
        throw HandHistoryDirectoryReadError(HandHistoryDirectoryReadError::Stage::metadata,
                                            HandHistoryDirectoryReadError::Category::missing);
    if (error) throw HandHistoryDirectoryReadError(HandHistoryDirectoryReadError::Stage::metadata, error);
    if (status.type() != fs::file_type::directory) throw HandHistoryImportValidationError::directoryIsNotFolder();
}

void HandHistoryDirectoryScanner::forEachHandHistoryEntry(const fs::path& folder,
                                                          const std::function<void(const fs::path&)>& visit) {
    std::error_code error;
    fs::recursive_directory_iterator entries(folder, fs::directory_options::none, error);
    if (error) throw HandHistoryDirectoryReadError(HandHistoryDirectoryReadError::Stage::enumeration, error);
    for (; entries != fs::recursive_directory_iterator(); entries.increment(error)) {
        if (error) break;
        const fs::path& path = entries->path();
        if (isHidden(path)) {
            // Hidden files are not read and hidden folders not entered.
            entries.disable_recursion_pending();
            continue;
        }
        if (hasTxtExtension(path)) visit(path);
    }
    // The first listing error ends the walk; what was done before it stays done.
    if (error) throw HandHistoryDirectoryReadError(HandHistoryDirectoryReadError::Stage::enumeration, error);
}

std::string HandHistoryDirectoryScanner::userFacingErrorMessage(const std::exception_ptr& error) {
    static const std::string fallback = "Something went wrong. Please try again.";
    // SQLite's own text names statements and codes; the user reads the cause in our words.
    if (const auto storage = StorageFailure::of(error)) return storage->description();
    try {
        std::rethrow_exception(error);
    } catch (const UserFacingError& userFacing) {
        std::string text = text::trimWhitespaceNewlines(userFacing.description());
        return text.empty() ? fallback : text;
    } catch (const std::exception& other) {
        std::string text = text::trimWhitespaceNewlines(other.what());
        if (text.empty() || text == "The operation couldn\u2019t be completed.") return fallback;
        return text;
    } catch (...) {
        return fallback;
    }
}

bool HandHistoryDirectoryScanner::saveStatus(const ImportedFileStatus& status) const {
    // A status is never recorded for an account deleted meanwhile.
    if (identityRepository_ && status.pokerIdentityID && !identityRepository_->fetchIdentity(*status.pokerIdentityID))
        return false;
    importFileRepository_->saveFileStatus(status);
    return true;
}

void HandHistoryDirectoryScanner::savePassedOver(std::vector<PassedOver>& passedOver, DirectoryScanSummary& summary) const {
    if (passedOver.empty()) return;
    try {
        // As saveStatus does, each account asked for once.
        std::vector<std::pair<PokerIdentityID, bool>> stored;
        const auto isStored = [&](const PokerIdentityID& identity) {
            for (const auto& [id, exists] : stored)
                if (id == identity) return exists;
            return stored.emplace_back(identity, identityRepository_->fetchIdentity(identity).has_value()).second;
        };
        std::vector<ImportedFileStatus> statuses;
        statuses.reserve(passedOver.size());
        for (const PassedOver& file : passedOver)
            if (!identityRepository_ || !file.status.pokerIdentityID || isStored(*file.status.pokerIdentityID))
                statuses.push_back(file.status);
        importFileRepository_->saveFileStatuses(statuses);
    } catch (...) {
        for (const PassedOver& file : passedOver) {
            try {
                saveStatus(file.status);
            } catch (...) {
                (file.failedBefore ? summary.skippedFiles : summary.unchangedFiles) -= 1;
                recordFailure(file.input, file.status.fileSize, file.status.modifiedAt, file.status.lastScannedAt,
                              std::current_exception(), summary);
            }
        }
    }
    passedOver.clear();
}


std::optional<ImportedFileStatus> HandHistoryDirectoryScanner::fetchStatus(const FileInput& input) const {
    const std::string path = input.path.string();
    return input.identity ? importFileRepository_->fetchFileStatusForIdentity(path, input.identity->id)
                          : importFileRepository_->fetchFileStatus(path);
}

bool HandHistoryDirectoryScanner::mayBeUnchanged(const FileInput& input, int64_t size, Date modifiedAt,
                                                 const Recorded* recorded) const {
    // Only a hint: the file's status is read again, and decided on, when the file is stored.
    try {
        const std::optional<ImportedFileStatus> previous = recorded ? recorded->status : fetchStatus(input);
        return previous && isUnchanged(*previous, size, modifiedAt);
    } catch (...) {
        return true;
    }
}

void HandHistoryDirectoryScanner::importOneFile(const FileInput& input, DirectoryScanSummary& summary) const {
    commitFile(input, prepareFile(input), summary);
}

void HandHistoryDirectoryScanner::keepWholeText(PreparedFile& prepared, const CanonicalHandBundle& parsed) {
    // A text with a hand cut off reads otherwise whole: the preflight reads it itself.
    if (!prepared.holdsEveryHand) return;
    prepared.wholeText = HandHistoryFileRead::WholeText{true, prepared.siteHint, false, heroNamesInBundle(parsed)};
}

bool HandHistoryDirectoryScanner::answerWithoutReading(const FileInput& input, PreparedFile& prepared,
                                                       const Recorded* recorded) const {
    using Outcome = PreparedFile::Outcome;
    const FileFacts& facts = prepared.facts;
    const std::string path = input.path.string();
    std::optional<ImportedFileStatus> previous;
    try {
        previous = recorded ? recorded->status : fetchStatus(input);
    } catch (...) {
        return false;
    }
    // A failed file is read again: what failed may have been the reading.
    if (!previous || previous->status == ImportedFileStatusType::failed || !isUnchanged(*previous, facts.size, facts.modifiedAt))
        return false;
    const std::optional<HandHistoryFileRead> lastRead = recorded ? recorded->read : fileReads_->fetch(path);
    if (!lastRead || !lastRead->isOf(facts.size, facts.modifiedNanoseconds) || !lastRead->completeHands) return false;
    const HandHistoryFileRead::CompleteHands& read = *lastRead->completeHands;
    // A site mismatch is a failure, reported by reading.
    if (input.identity && siteMismatchLabel(read.siteHint, input.identity->site)) return false;
    if (!read.holdsHands) {
        prepared.outcome = Outcome::skip;
        return true;
    }
    prepared.endsInUnfinishedHand = read.endsInUnfinishedHand;
    if (input.heroName) {
        if (!read.heroNames) return false;
        const std::string foldedHero = text::foldedCaseDiacritics(*input.heroName);
        const bool holdsHero = std::any_of(read.heroNames->begin(), read.heroNames->end(), [&](const std::string& hero) {
            return text::foldedCaseDiacritics(hero) == foldedHero;
        });
        if (!holdsHero) {
            prepared.outcome = Outcome::skip;
            return true;
        }
        // A file of several heroes is imported again on every scan.
        if (read.heroNames->size() >= 2) return false;
    }
    prepared.outcome = Outcome::unchanged;
    return true;
}

std::optional<HandHistoryDirectoryScanner::PreparedFile> HandHistoryDirectoryScanner::answerFromRecords(
    const FileInput& input, const Recorded* recorded) const {
    PreparedFile prepared;
    prepared.facts = readFileFacts(input.path);
    if (!prepared.facts.isRegularFile) {
        // Passed over unread and uncounted, as prepareFile would.
        prepared.facts = FileFacts{};
        prepared.outcome = PreparedFile::Outcome::ignore;
        return prepared;
    }
    if (fileReads_ && answerWithoutReading(input, prepared, recorded)) return prepared;
    return std::nullopt;
}

HandHistoryDirectoryScanner::PreparedFile HandHistoryDirectoryScanner::prepareFile(const FileInput& input,
                                                                                 const Recorded* recorded) const {
    using Outcome = PreparedFile::Outcome;
    PreparedFile prepared;
    try {
        prepared.facts = readFileFacts(input.path);
        if (!prepared.facts.isRegularFile) {
            prepared.facts = FileFacts{};
            if (!input.singleFile) {
                prepared.outcome = Outcome::ignore;
                return prepared;
            }
            throw HandHistoryImportValidationError::fileIsNotRegularFile();
        }

        std::string text = textLoader_->loadText(input.path);

        const HandHistoryFileKind kind = fileClassifier_->classify(text);
        if (const auto* unsupported = std::get_if<HandHistoryFileKind::Unsupported>(&kind.value)) {
            // A hand history of a site in a form OXAPoker does not read fails with its own
            // sentence, beside its name; other texts in a folder are passed over.
            if (input.singleFile || unsupported->siteHint)
                throw HandHistoryImportValidationError::unsupportedContent(unsupported->message);
            prepared.outcome = Outcome::skip;
            prepared.wholeText = HandHistoryFileRead::WholeText{};
            return prepared;
        }
        if (std::holds_alternative<HandHistoryFileKind::Empty>(kind.value)) {
            if (input.singleFile) throw HandHistoryImportValidationError::emptyFile();
            prepared.outcome = Outcome::skip;
            prepared.wholeText = HandHistoryFileRead::WholeText{};
            return prepared;
        }
        prepared.siteHint = std::get<HandHistoryFileKind::Supported>(kind.value).siteHint;

        if (input.identity) {
            if (auto found = siteMismatchLabel(prepared.siteHint, input.identity->site))
                throw HandHistoryImportValidationError::siteMismatch(std::string(displayName(input.identity->site)),
                                                                     *found);
        }

        {
            // A last hand still being written is left for a later read, also of a chosen file;
            // an incomplete hand before it is read, and refused.
            CompleteHandText complete = sourceAdapter_->completeHands(text, prepared.siteHint);
            text = std::move(complete.text);
            prepared.holdsEveryHand = complete.holdsEveryHand;
            prepared.endsInUnfinishedHand = complete.endsInUnfinishedHand;
            prepared.read = HandHistoryFileRead::CompleteHands{prepared.siteHint, !text::isBlank(text), std::nullopt,
                                                               complete.endsInUnfinishedHand};
            if (!prepared.read->holdsHands) {
                // Its only hand is still being written. Another player's ("Dealt to" names
                // someone else) is a file without the player's hands, as before.
                const bool theirs = input.heroName && complete.unfinishedHandHero &&
                                    text::foldedCaseDiacritics(*complete.unfinishedHandHero) !=
                                        text::foldedCaseDiacritics(*input.heroName);
                prepared.outcome = complete.endsInUnfinishedHand && !theirs ? Outcome::unfinished : Outcome::skip;
                if (prepared.outcome == Outcome::skip) prepared.endsInUnfinishedHand = false;
                return prepared;
            }
        }

        if (input.heroName) {
            CanonicalHandBundle bundle = sourceAdapter_->makeBundle(text, prepared.siteHint);
            std::set<std::string> heroes;
            for (const auto& hand : bundle.hands) heroes.insert(hand.heroUsername);
            if (prepared.read) prepared.read->heroNames = std::vector<std::string>(heroes.begin(), heroes.end());
            keepWholeText(prepared, bundle);
            const std::string foldedHero = text::foldedCaseDiacritics(*input.heroName);
            const bool holdsHero = std::any_of(heroes.begin(), heroes.end(), [&](const std::string& hero) {
                return text::foldedCaseDiacritics(hero) == foldedHero;
            });
            if (!holdsHero) {
                prepared.outcome = Outcome::skip;
                return prepared;
            }
            prepared.multiHero = heroes.size() >= 2;
            if (importService_.sourceAdapter() == sourceAdapter_) prepared.parsed = std::move(bundle);
        }
        if (!prepared.parsed && !input.singleFile && importService_.sourceAdapter() == sourceAdapter_ &&
            !mayBeUnchanged(input, prepared.facts.size, prepared.facts.modifiedAt, recorded)) {
            // Parsed here, off the thread that stores the files; a text that does not parse fails
            // where it is stored, with the error the import's own parse of it would throw.
            try {
                prepared.parsed = sourceAdapter_->makeBundle(text, prepared.siteHint);
                if (prepared.read) prepared.read->heroNames = heroNamesInBundle(*prepared.parsed);
                keepWholeText(prepared, *prepared.parsed);
            } catch (...) {
                prepared.parseError = std::current_exception();
            }
        }
        if (!prepared.parsed && !prepared.parseError) prepared.text = std::move(text);
    } catch (...) {
        prepared.error = std::current_exception();
    }
    return prepared;
}

void HandHistoryDirectoryScanner::recordFailure(const FileInput& input, int64_t size, Date modifiedAt, Date scanTime,
                                                const std::exception_ptr& error, DirectoryScanSummary& summary) const {
    const std::string path = input.path.string();
    summary.failedFiles += 1;
    if (isMissingHoleCards(error)) summary.missingHoleCardFiles += 1;
    const std::string message = userFacingErrorMessage(error);
    summary.errors.push_back(input.path.filename().string() + ": " + message);
    if (StorageFailure::of(error)) {
        // The machine failed, not the file: recorded as failed, an unchanged file would be
        // passed over by every automatic scan, and its hands would never be stored. With
        // whatever status it had, the next scan tries it again.
        log::category("HandHistoryImport")
            ->warn("Storing the hands of {} failed: {}", log::privateValue(path), describe(error));
        return;
    }
    const std::optional<PokerIdentityID> identityID =
        input.identity ? std::optional<PokerIdentityID>(input.identity->id) : std::nullopt;
    ImportedFileStatus status{identityID, path,  size,    modifiedAt, scanTime, ImportedFileStatusType::failed,
                              0,          0,     message, SessionSource::imported, std::nullopt};
    bool saved = false;
    try {
        saved = saveStatus(status);
    } catch (...) {
        // The failure is already reported; a status that cannot be saved now is tried again
        // once the scan has stored everything else, and otherwise adds nothing.
    }
    if (!saved && input.unsavedFailures) input.unsavedFailures->push_back(std::move(status));
}

std::optional<ImportedFileStatus> HandHistoryDirectoryScanner::failedAsBefore(const FileInput& input,
                                                                            const PreparedFile& prepared,
                                                                            const std::exception_ptr& error) const {
    // A chosen file, and every file of a scan the player asked for, is always answered: the
    // player would otherwise read a folder that still holds a failing file as clean. A failure
    // of the machine is tried again and told.
    if (input.singleFile || input.retryFailedFiles || !prepared.facts.isRegularFile || StorageFailure::of(error))
        return std::nullopt;
    std::optional<ImportedFileStatus> previous;
    try {
        previous = prepared.currentStatus ? *prepared.currentStatus : fetchStatus(input);
    } catch (...) {
        return std::nullopt;
    }
    if (!previous || previous->status != ImportedFileStatusType::failed ||
        !isUnchanged(*previous, prepared.facts.size, prepared.facts.modifiedAt) ||
        previous->errorMessage != userFacingErrorMessage(error))
        return std::nullopt;
    ImportedFileStatus status = *previous;
    if (input.identity) status.pokerIdentityID = input.identity->id;
    status.path = input.path.string();
    status.fileSize = prepared.facts.size;
    status.modifiedAt = prepared.facts.modifiedAt;
    // One of the latest scan's files, which the dashboard's footer and the Settings import card
    // list: a refused file stays listed while it is unchanged, and leaves the list when it
    // changes or leaves the folder (no scan meets it then). Its failure is still told once.
    status.lastScannedAt = input.scanTime;
    return status;
}

bool HandHistoryDirectoryScanner::commitFile(const FileInput& input, PreparedFile prepared,
                                             DirectoryScanSummary& summary, std::vector<PassedOver>* passedOver) const {
    using Outcome = PreparedFile::Outcome;
    const Date scanTime = input.scanTime;
    const std::string path = input.path.string();
    const std::string fileName = input.path.filename().string();
    const std::optional<PokerIdentityID> identityID =
        input.identity ? std::optional<PokerIdentityID>(input.identity->id) : std::nullopt;
    const FileFacts& facts = prepared.facts;
    const bool multiHero = prepared.multiHero;

    // Whatever this file writes comes after the statuses of the files passed over before it, so
    // that files are still recorded, and their failures reported, in walk order.
    const auto passedOverSaved = [&] {
        if (passedOver) savePassedOver(*passedOver, summary);
    };
    // Answers whether anything else than a passed-over status was stored.
    auto fail = [&](const std::exception_ptr& error) {
        if (std::optional<ImportedFileStatus> again = failedAsBefore(input, prepared, error)) {
            // Told on the scan that met it: recorded again, listed, and not reported anew.
            summary.skippedFiles += 1;
            summary.unchangedFailures.push_back(fileName + ": " + again->errorMessage.value_or(""));
            if (passedOver) {
                passedOver->push_back(PassedOver{input, std::move(*again), true});
                return false;
            }
            try {
                saveStatus(*again);
            } catch (...) {
                // As for any failed file: the failure is known, a status that cannot be saved
                // adds nothing.
            }
            return true;
        }
        passedOverSaved();
        recordFailure(input, facts.size, facts.modifiedAt, scanTime, error, summary);
        return true;
    };

    if (prepared.error) return fail(prepared.error);
    if ((prepared.read || prepared.wholeText) && fileReads_)
        fileReads_->record(path, HandHistoryFileRead{facts.size, facts.modifiedNanoseconds, prepared.wholeText, prepared.read});
    if (prepared.outcome == Outcome::ignore) return false;
    if (prepared.outcome == Outcome::skip) {
        summary.skippedFiles += 1;
        return false;
    }
    // Not a failure and not a file without the player's hands: it waits for the poker client.
    if (prepared.outcome == Outcome::unfinished) {
        summary.unfinishedFiles.push_back(fileName);
        return false;
    }

    try {
        const std::optional<ImportedFileStatus> previous =
            prepared.currentStatus ? *prepared.currentStatus : fetchStatus(input);
        if (prepared.outcome == Outcome::unchanged &&
            !(previous && previous->status != ImportedFileStatusType::failed &&
              isUnchanged(*previous, facts.size, facts.modifiedAt))) {
            // The status moved since the file was passed over unread: it is read after all.
            return commitFile(input, prepareFile(input), summary, passedOver);
        }
        // Its complete hands go on as any file's; its last one waits for the poker client.
        if (prepared.endsInUnfinishedHand) summary.unfinishedFiles.push_back(fileName);

        if (previous && isUnchanged(*previous, facts.size, facts.modifiedAt)) {
            bool import = false;
            if (previous->status == ImportedFileStatusType::failed)
                import = input.singleFile || input.retryFailedFiles || (input.heroName && multiHero);
            else
                import = input.heroName && multiHero;
            if (!import) {
                const bool failedBefore = previous->status == ImportedFileStatusType::failed;
                ImportedFileStatus status{input.identity ? identityID : previous->pokerIdentityID,
                                          path,
                                          facts.size,
                                          facts.modifiedAt,
                                          scanTime,
                                          failedBefore ? ImportedFileStatusType::failed : ImportedFileStatusType::unchanged,
                                          previous->handsImported,
                                          previous->duplicatesSkipped,
                                          failedBefore ? previous->errorMessage : std::nullopt,
                                          SessionSource::imported,
                                          previous->sessionId};
                if (passedOver) passedOver->push_back(PassedOver{input, std::move(status), failedBefore});
                else saveStatus(status);
                if (failedBefore) summary.skippedFiles += 1;
                else summary.unchangedFiles += 1;
                return !passedOver;
            }
        }

        passedOverSaved();
        // The file's earlier session takes its hands again only when it belongs to the same
        // account: a status found for this account may be one recorded before accounts existed,
        // whose session the account cannot take over (the whole file would fail).
        std::optional<Uuid> previousSession;
        if (previous && !multiHero && (!input.identity || previous->pokerIdentityID == identityID))
            previousSession = previous->sessionId;

        if (prepared.parseError) std::rethrow_exception(prepared.parseError);
        ImportResult result =
            prepared.parsed ? importService_.importBundle(std::move(*prepared.parsed), previousSession, input.heroName,
                                                          identityID, input.identity)
                            : importService_.importHands(prepared.text, prepared.siteHint, previousSession,
                                                         input.heroName, identityID, input.identity);
        prepared.text.clear();
        prepared.text.shrink_to_fit();

        summary.handsImported += result.handsImported;
        summary.duplicatesSkipped += result.duplicatesSkipped;
        summary.rejectedHands += static_cast<int>(result.errors.size());
        summary.importedGameFormats.insert(result.importedGameFormats.begin(), result.importedGameFormats.end());
        if (result.handsImported == 0) summary.unchangedFiles += 1;
        else summary.importedFiles += 1;
        if (!result.errors.empty()) {
            const size_t count = result.errors.size();
            summary.warnings.push_back(fmt::format("{}: skipped {}. First issue: {}", fileName,
                                                   count == 1 ? std::string("1 malformed hand")
                                                              : fmt::format("{} malformed hands", count),
                                                   result.errors.front()));
        }

        // Without an account the status goes where the file's hands went. When nothing new was
        // stored it stays with the account of the earlier status: a second, account-less row
        // for the same path would hide both from the lookup by path, and the file would be
        // imported again on every scan.
        std::optional<PokerIdentityID> statusIdentity = identityID;
        if (!input.identity) {
            if (!result.insertedHands.empty()) statusIdentity = result.insertedHands.front().pokerIdentityID;
            else if (previous) statusIdentity = previous->pokerIdentityID;
        }
        ImportedFileStatus status{statusIdentity,
                                  path,
                                  facts.size,
                                  facts.modifiedAt,
                                  scanTime,
                                  result.handsImported == 0 ? ImportedFileStatusType::unchanged
                                                            : ImportedFileStatusType::imported,
                                  result.handsImported,
                                  result.duplicatesSkipped,
                                  result.errors.empty() ? std::nullopt : std::optional<std::string>(result.errors.front()),
                                  SessionSource::imported,
                                  result.sessionId};
        if (importedHands_ == ImportedHands::listed)
            summary.importedHands.insert(summary.importedHands.end(),
                                         std::make_move_iterator(result.insertedHands.begin()),
                                         std::make_move_iterator(result.insertedHands.end()));
        saveStatus(status);
    } catch (...) {
        return fail(std::current_exception());
    }
    return true;
}

HandHistoryDirectoryScanner::ScanTurns::Turn HandHistoryDirectoryScanner::ScanTurns::take(const std::string& key) {
    std::unique_lock lock(mutex_);
    Entry& entry = entries_[key];
    const uint64_t generation = ++entry.requested;
    // Older requests still waiting can give up now.
    changed_.notify_all();
    entry.waiting += 1;
    changed_.wait(lock, [&] { return !entry.running || entry.requested != generation; });
    entry.waiting -= 1;
    if (entry.requested != generation) {
        changed_.notify_all();
        throw ImportScanSupersededError();
    }
    entry.running = true;
    return Turn(*this, key);
}

int HandHistoryDirectoryScanner::ScanTurns::waiting(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(key);
    return found == entries_.end() ? 0 : found->second.waiting;
}

void HandHistoryDirectoryScanner::ScanTurns::finish(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        entries_[key].running = false;
    }
    changed_.notify_all();
}

std::string HandHistoryDirectoryScanner::ScanTurns::key(const fs::path& folder, const std::optional<PokerIdentity>& identity) {
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    if (error) absolute = folder;
    std::string normal = absolute.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return (identity ? identity->id.rawValue.string() : std::string("legacy")) + ":" + normal;
}

} // namespace oxa
