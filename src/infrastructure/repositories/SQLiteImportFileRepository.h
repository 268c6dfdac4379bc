/*
 * Declares the SQLite storage for the import status of files, with lookups by path, counts, recent
 * lists and last-scan queries. Saves and queries share one database handle, the class's only data
 * member, so an instance keeps no cached statuses of its own. Most queries come in two forms, one
 * without an identity and one that takes it as an argument.
 */
#pragma once

#include "application/repositories/ImportFileRepository.h"
#include "infrastructure/database/DatabasePool.h"

namespace oxa {

// The file statuses of one account database, keyed by "<identity>:<path>" or
// "legacy:<path>".
class SQLiteImportFileRepository final : public ImportFileRepository {
public:
    // Inside the initializer the name means the parameter, so the caller's handle is moved into
    // the member of the same name.
    explicit SQLiteImportFileRepository(DatabaseHandle writer) : writer(std::move(writer)) {}

    // The pool behind a DatabaseHandle serves reads as well as writes, whatever the name suggests.
    DatabaseHandle writer;

    void saveFileStatus(const ImportedFileStatus& status) override;
    void saveFileStatuses(const std::vector<ImportedFileStatus>& statuses) override;
    std::optional<ImportedFileStatus> fetchFileStatus(const std::string& path) override;
    std::optional<ImportedFileStatus> fetchFileStatusForIdentity(const std::string& path,
                                                                 const std::optional<PokerIdentityID>& identity) override;
    // In one read, a few hundred paths to a statement.
    std::vector<std::optional<ImportedFileStatus>> fetchFileStatuses(const std::vector<std::string>& paths) override;
    std::vector<std::optional<ImportedFileStatus>> fetchFileStatusesForIdentity(
        const std::vector<std::string>& paths, const std::optional<PokerIdentityID>& identity) override;
    std::vector<ImportedFileStatus> fetchAllFileStatuses() override;
    std::vector<ImportedFileStatus> fetchRecentFileStatuses(int limit) override;
    int countFileStatuses() override;
    std::optional<Date> lastScanDate() override;
    // The identity is required here, unlike in the lookups by path, which also accept an empty
    // one.
    int countFileStatusesForIdentity(const PokerIdentityID& identity) override;
    std::optional<Date> lastScanDateForIdentity(const PokerIdentityID& identity) override;
    std::vector<ImportedFileStatus> fetchRecentFileStatusesForIdentity(const PokerIdentityID& identity,
                                                                       int limit) override;
    std::vector<ImportedFileStatus> fetchLastScanFileStatusesForIdentity(const PokerIdentityID& identity) override;
};

} // namespace oxa
