#pragma once

#include "domain/identity/PokerIdentity.h"
#include "domain/session/ImportedFileStatus.h"
#include "support/Date.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The outcome of the last scan of each hand-history file, one per file and poker account
// (plus one for files scanned without an account).
class ImportFileRepository {
public:
    virtual ~ImportFileRepository() = default;

    virtual void saveFileStatus(const ImportedFileStatus& status) = 0;
    // saveFileStatus of each; a repository may store them in one write (then all or none).
    virtual void saveFileStatuses(const std::vector<ImportedFileStatus>& statuses) {
        for (const ImportedFileStatus& status : statuses) saveFileStatus(status);
    }
    // None unless exactly one account (or the legacy row) has a status for the path.
    virtual std::optional<ImportedFileStatus> fetchFileStatus(const std::string& path) = 0;
    // The account's own status, else the legacy status while no account has one.
    virtual std::optional<ImportedFileStatus> fetchFileStatusForIdentity(
        const std::string& path, const std::optional<PokerIdentityID>& identity) = 0;
    // fetchFileStatus and fetchFileStatusForIdentity of each path, in the order of the paths; a
    // repository may read them at once (a folder of a thousand files is a thousand look-ups).
    virtual std::vector<std::optional<ImportedFileStatus>> fetchFileStatuses(const std::vector<std::string>& paths) {
        std::vector<std::optional<ImportedFileStatus>> statuses;
        statuses.reserve(paths.size());
        for (const std::string& path : paths) statuses.push_back(fetchFileStatus(path));
        return statuses;
    }
    virtual std::vector<std::optional<ImportedFileStatus>> fetchFileStatusesForIdentity(
        const std::vector<std::string>& paths, const std::optional<PokerIdentityID>& identity) {
        std::vector<std::optional<ImportedFileStatus>> statuses;
        statuses.reserve(paths.size());
        for (const std::string& path : paths) statuses.push_back(fetchFileStatusForIdentity(path, identity));
        return statuses;
    }
    virtual std::vector<ImportedFileStatus> fetchAllFileStatuses() = 0;
    virtual std::vector<ImportedFileStatus> fetchRecentFileStatuses(int limit) = 0;
    virtual int countFileStatuses() = 0;
    virtual std::optional<Date> lastScanDate() = 0;
    virtual int countFileStatusesForIdentity(const PokerIdentityID& identity) = 0;
    virtual std::optional<Date> lastScanDateForIdentity(const PokerIdentityID& identity) = 0;
    virtual std::vector<ImportedFileStatus> fetchRecentFileStatusesForIdentity(const PokerIdentityID& identity,
                                                                               int limit) = 0;
    // The statuses the identity's latest scan wrote (every file of one scan shares its time), by
    // path; empty when it has none.
    virtual std::vector<ImportedFileStatus> fetchLastScanFileStatusesForIdentity(const PokerIdentityID& identity) = 0;
};

} // namespace oxa
