#pragma once

#include "application/import/CanonicalHandSourceAdapter.h"
#include "application/import/HandHistoryFileClassifying.h"
#include "application/import/HandHistoryFileReads.h"
#include "application/import/HandHistoryTextLoading.h"
#include "application/import/ImportPreflightResult.h"
#include "application/repositories/ImportFileRepository.h"
#include "domain/identity/PokerIdentity.h"
#include "support/Date.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One item of a folder walk with the values the walk read for it.
struct ImportPreflightEntry {
    std::filesystem::path path;
    bool isRegularFile = false; // also false when the values could not be read
    std::optional<int64_t> fileSize;
    std::optional<Date> modifiedAt;
    int64_t modifiedNanoseconds = 0; // the modification time to the nanosecond, for the records of reads

    // Reads the values of one path (a symbolic link is no regular file); an unreadable path
    // gives an entry that is no regular file.
    static ImportPreflightEntry read(const std::filesystem::path& path);

    friend bool operator==(const ImportPreflightEntry&, const ImportPreflightEntry&) = default;
};

// What the preflight of one file found.
struct ImportPreflightFileOutcome {
    enum class Kind {
        eligible,     // a scan would import it
        unchanged,    // imported before and not changed since
        skipped,      // unreadable, not a hand history, or no hand parsed
        siteMismatch, // hands of another site than the account's
    };
    Kind kind = Kind::skipped;
    std::vector<std::string> heroNames; // eligible and unchanged files: the names found
    std::string siteLabel;              // site mismatch: the site found ("Unknown" without a hint)
    // Skipped: a hand history that a scan refuses as it is, with the sentence it gives.
    std::optional<std::string> refusal = std::nullopt;

    friend bool operator==(const ImportPreflightFileOutcome&, const ImportPreflightFileOutcome&) = default;
};

// The label of a file's site when it is not the account's site, or absent when it is: the
// hint's display name, the hint itself when no site reads from it, "Unknown" without a hint.
std::optional<std::string> siteMismatchLabel(const std::optional<std::string>& siteHint, PokerSiteID accountSite);

// Reads a folder or file the way a scan would, stores nothing in the account, and reports what
// the scan would do and which screen names the hands carry. Synchronous; holds no state of its
// own, so one value may serve several threads as far as its collaborators do. A folder's files
// are read on several threads at once, so the collaborators must be safe on any thread.
//
// With records of reads, a file found exactly as a recorded read left it (size and
// modification time) is answered from the record without being read, so it counts as it did
// even when it can no longer be read; what it reads is recorded.
class ImportPreflight {
public:
    // Calls the visitor once for every item of the folder in the walk's order. Throws the
    // folder's own errors (it cannot be read, it is no folder).
    using EntryVisitor = std::function<void(const ImportPreflightEntry&)>;
    using FolderWalk = std::function<void(const EntryVisitor&)>;

    ImportPreflight(const HandHistoryTextLoading& textLoader, const HandHistoryFileClassifying& fileClassifier,
                    const CanonicalHandSourceAdapter& sourceAdapter, ImportFileRepository& importFileRepository,
                    HandHistoryFileReads* fileReads = nullptr);

    // The result that needs no reading: a hero site without a hero name, when the caller does
    // not ask for every name found. A folder preflight returns it before touching the folder.
    static std::optional<ImportPreflightResult> resultWithoutReading(const std::optional<std::string>& heroName,
                                                                     bool includeAllDetectedHeroes,
                                                                     const std::optional<PokerIdentity>& identity);

    // The folder whose items `walk` lists. Only "txt" items (any letter case) are looked at,
    // once the walk has ended, on up to one thread per core.
    // The walk is not called when the result needs no reading, so it is also the place for
    // the folder's own checks. Throws what the walk throws, and HandHistoryImportValidationError siteMismatch when an
    // account is given and every supported file is of another site.
    ImportPreflightResult preflightDirectory(const std::optional<std::string>& heroName, bool includeAllDetectedHeroes,
                                             const std::optional<PokerIdentity>& identity,
                                             const FolderWalk& walk) const;

    // One file, whatever its extension. Never throws.
    ImportPreflightResult preflightFile(const std::filesystem::path& file, const std::optional<std::string>& heroName,
                                        bool includeAllDetectedHeroes,
                                        const std::optional<PokerIdentity>& identity) const;

    // One file of a walk. Every problem with the file makes it skipped; never throws.
    ImportPreflightFileOutcome preflightEntry(const ImportPreflightEntry& entry,
                                              const std::optional<PokerIdentity>& identity) const;

private:
    // What was read at once of a file, with the other files of its walk, before it is looked at:
    // its record and its status. A null member was not read, and is looked up for the file alone.
    struct Prefetched {
        const std::optional<HandHistoryFileRead>* read = nullptr;
        const std::optional<ImportedFileStatus>* status = nullptr;
    };
    ImportPreflightFileOutcome preflightEntry(const ImportPreflightEntry& entry,
                                              const std::optional<PokerIdentity>& identity,
                                              const Prefetched& prefetched) const;
    // What the whole text of the file holds, from the record of an earlier read when that
    // answers the file's preflight, else read (and recorded). A hand history refused as it is
    // (an older format) sets `refusal` to its sentence and is not recorded, so that every
    // preflight can say it. Throws the loader's errors.
    HandHistoryFileRead::WholeText wholeText(const ImportPreflightEntry& entry,
                                             const std::optional<PokerIdentity>& identity,
                                             const Prefetched& prefetched, std::optional<std::string>& refusal) const;

    const HandHistoryTextLoading& textLoader_;
    const HandHistoryFileClassifying& fileClassifier_;
    const CanonicalHandSourceAdapter& sourceAdapter_;
    ImportFileRepository& importFileRepository_;
    HandHistoryFileReads* fileReads_;
};

} // namespace oxa
