/*
 * Keeps one status row per imported file and account in the import_file table, and answers lookups
 * by path, by account and by scan time. The public methods hand a lambda to the shared writer and
 * run their SQL on the connection it passes in. Saving fills in a missing account from the session
 * before the row's key is built. Lookups by path load the path's rows and then choose among them
 * in memory, so the single and batch versions follow the same rules.
 */
#include "infrastructure/repositories/SQLiteImportFileRepository.h"

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/records/ImportFileRecord.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "infrastructure/database/records/SessionRecord.h"
#include "infrastructure/database/TextsInChunks.h"

#include <unordered_map>

namespace oxa {

namespace {

// Rows that do not convert to a status are skipped, so the result can be shorter than the number
// of rows the statement matched.
std::vector<ImportedFileStatus> statusesOf(DatabaseConnection& connection, const std::string& sql,
                                           const DatabaseArguments& arguments) {
    std::vector<ImportedFileStatus> statuses;
    for (const auto& record : fetchRecords<ImportFileRecord>(connection, sql, arguments))
        if (auto status = record.toImportedFileStatus()) statuses.push_back(std::move(*status));
    return statuses;
}

// The limit applies to rows before conversion: with limit 5 and one unconvertible row among the
// newest five, four statuses come back and no older row takes its place.
std::vector<ImportedFileStatus> recentForIdentity(DatabaseConnection& connection, const PokerIdentityID& identity,
                                                  int limit) {
    return statusesOf(connection,
                      "SELECT * FROM import_file WHERE pokerIdentityID = ? ORDER BY lastScannedAt DESC LIMIT ?",
                      {DatabaseValue(identity.rawValue), limit});
}

// Runs on the caller's connection, so the session lookup and the save belong to the same write
// call.
void saveStatusIn(DatabaseConnection& connection, const ImportedFileStatus& status) {
    ImportFileRecord record = ImportFileRecord::fromStatus(status);
    // A status without identity is filed under the identity of the session its hands
    // went into, when that session has one.
    if (!status.pokerIdentityID && status.sessionId) {
        auto session = fetchOneRecord<SessionRecord>(connection, "SELECT * FROM session WHERE id = ?",
                                                     {DatabaseValue(*status.sessionId)});
        if (session && session->pokerIdentityID) record.pokerIdentityID = session->pokerIdentityID;
    }
    // The key is built last because the session may just have supplied the identity. A path
    // /h/a.txt gives "legacy:/h/a.txt" without an identity and "<identity>:/h/a.txt" with one, so
    // accounts can each hold a row for the same path.
    record.trackingKey = record.pokerIdentityID.value_or("legacy") + ":" + record.path;
    saveRecord(connection, record);
}

// The one status of a path, none when several accounts (or an account and a legacy row) have one.
std::optional<ImportedFileStatus> onlyStatus(const std::vector<ImportFileRecord>& records) {
    // Rows are counted before conversion, so two rows give none even if just one of them would
    // convert.
    if (records.size() != 1) return std::nullopt;
    return records.front().toImportedFileStatus();
}

// The account's own status among a path's rows, else the legacy one while no account has one.
std::optional<ImportedFileStatus> statusForIdentity(const std::vector<ImportFileRecord>& records,
                                                    const std::optional<PokerIdentityID>& identity) {
    // Stays empty when no identity is asked for. Two empty optionals compare equal, so the loop
    // below then matches the legacy row directly.
    std::optional<std::string> wanted;
    if (identity) wanted = identity->rawValue.string();
    for (const auto& record : records)
        if (record.pokerIdentityID == wanted) return record.toImportedFileStatus();
    // A file imported before accounts existed counts as known to every account until an
    // account records its own status for the path.
    const ImportFileRecord* legacy = nullptr;
    // Reached when no row matched. Asked for account B, a path with only a legacy row yields that
    // row, while a path with a legacy row and one of account A yields none.
    for (const auto& record : records) {
        if (record.pokerIdentityID) return std::nullopt;
        legacy = &record;
    }
    if (!legacy) return std::nullopt;
    return legacy->toImportedFileStatus();
}

using RecordsByPath = std::unordered_map<std::string, std::vector<ImportFileRecord>>;

// Every row of the paths, by path.
RecordsByPath recordsOfPaths(DatabaseConnection& connection, const std::vector<std::string>& paths) {
    RecordsByPath byPath;
    // The paths are bound in chunks, with one query for each, rather than one query per path.
    // Paths without a row get no entry in the map.
    forEachChunkOfTexts(paths, [&](const std::string& placeholders, const DatabaseArguments& arguments) {
        for (auto& record : fetchRecords<ImportFileRecord>(
                 connection, "SELECT * FROM import_file WHERE path IN (" + placeholders + ")", arguments))
            byPath[record.path].push_back(std::move(record));
    });
    return byPath;
}

} // namespace

void SQLiteImportFileRepository::saveFileStatus(const ImportedFileStatus& status) {
    writer->write([&](DatabaseConnection& connection) { saveStatusIn(connection, status); });
}

void SQLiteImportFileRepository::saveFileStatuses(const std::vector<ImportedFileStatus>& statuses) {
    // An empty list returns before the writer is involved.
    if (statuses.empty()) return;
    writer->write([&](DatabaseConnection& connection) {
        for (const ImportedFileStatus& status : statuses) saveStatusIn(connection, status);
    });
}

std::optional<ImportedFileStatus> SQLiteImportFileRepository::fetchFileStatus(const std::string& path) {
    return writer->read([&](DatabaseConnection& connection) {
        return onlyStatus(fetchRecords<ImportFileRecord>(connection, "SELECT * FROM import_file WHERE path = ?", {path}));
    });
}

std::optional<ImportedFileStatus> SQLiteImportFileRepository::fetchFileStatusForIdentity(
    const std::string& path, const std::optional<PokerIdentityID>& identity) {
    return writer->read([&](DatabaseConnection& connection) {
        return statusForIdentity(
            fetchRecords<ImportFileRecord>(connection, "SELECT * FROM import_file WHERE path = ?", {path}), identity);
    });
}

// The result lines up with the paths: entry i belongs to paths[i] and is empty when that path has
// no single status.
std::vector<std::optional<ImportedFileStatus>> SQLiteImportFileRepository::fetchFileStatuses(
    const std::vector<std::string>& paths) {
    return writer->read([&](DatabaseConnection& connection) {
        RecordsByPath byPath = recordsOfPaths(connection, paths);
        std::vector<std::optional<ImportedFileStatus>> statuses;
        statuses.reserve(paths.size());
        // Indexing adds an empty list for a path without rows, which onlyStatus turns into none;
        // this is why the map is not const.
        for (const std::string& path : paths) statuses.push_back(onlyStatus(byPath[path]));
        return statuses;
    });
}

std::vector<std::optional<ImportedFileStatus>> SQLiteImportFileRepository::fetchFileStatusesForIdentity(
    const std::vector<std::string>& paths, const std::optional<PokerIdentityID>& identity) {
    return writer->read([&](DatabaseConnection& connection) {
        RecordsByPath byPath = recordsOfPaths(connection, paths);
        std::vector<std::optional<ImportedFileStatus>> statuses;
        statuses.reserve(paths.size());
        for (const std::string& path : paths) statuses.push_back(statusForIdentity(byPath[path], identity));
        return statuses;
    });
}

// No order is requested, so callers cannot rely on one.
std::vector<ImportedFileStatus> SQLiteImportFileRepository::fetchAllFileStatuses() {
    return writer->read([](DatabaseConnection& connection) { return statusesOf(connection, "SELECT * FROM import_file", {}); });
}

std::vector<ImportedFileStatus> SQLiteImportFileRepository::fetchRecentFileStatuses(int limit) {
    return writer->read([&](DatabaseConnection& connection) {
        return statusesOf(connection, "SELECT * FROM import_file ORDER BY lastScannedAt DESC LIMIT ?", {limit});
    });
}

// Counts stored rows, including those that the fetching methods skip because they do not convert.
int SQLiteImportFileRepository::countFileStatuses() {
    return writer->read([](DatabaseConnection& connection) {
        return static_cast<int>(connection.fetchInt64("SELECT COUNT(*) FROM import_file").value_or(0));
    });
}

std::optional<Date> SQLiteImportFileRepository::lastScanDate() {
    return writer->read([](DatabaseConnection& connection) -> std::optional<Date> {
        // MAX over an empty table still returns a row, holding NULL rather than a date.
        auto text = connection.fetchText("SELECT MAX(lastScannedAt)\nFROM import_file");
        if (!text) return std::nullopt;
        return parseSQLiteDate(*text);
    });
}

// Rows without an identity are left out, since = never matches NULL in SQL.
int SQLiteImportFileRepository::countFileStatusesForIdentity(const PokerIdentityID& identity) {
    return writer->read([&](DatabaseConnection& connection) {
        return static_cast<int>(connection.fetchInt64("SELECT COUNT(*) FROM import_file WHERE pokerIdentityID = ?",
                                                      {DatabaseValue(identity.rawValue)})
                                    .value_or(0));
    });
}

std::optional<Date> SQLiteImportFileRepository::lastScanDateForIdentity(const PokerIdentityID& identity) {
    return writer->read([&](DatabaseConnection& connection) -> std::optional<Date> {
        // Reads the date from the newest row's converted status, so a newest row that does not
        // convert gives no date.
        auto statuses = recentForIdentity(connection, identity, 1);
        if (statuses.empty()) return std::nullopt;
        return statuses.front().lastScannedAt;
    });
}

std::vector<ImportedFileStatus> SQLiteImportFileRepository::fetchRecentFileStatusesForIdentity(
    const PokerIdentityID& identity, int limit) {
    return writer->read([&](DatabaseConnection& connection) { return recentForIdentity(connection, identity, limit); });
}

// A scan is recognised by its exact lastScannedAt: rows stamped 10:00, 10:00 and 09:00 give the
// two from 10:00. The identity is bound twice because the inner MAX must cover the same account; a
// later scan by another account would otherwise leave no match.
std::vector<ImportedFileStatus> SQLiteImportFileRepository::fetchLastScanFileStatusesForIdentity(
    const PokerIdentityID& identity) {
    return writer->read([&](DatabaseConnection& connection) {
        return statusesOf(connection,
                          "SELECT * FROM import_file WHERE pokerIdentityID = ? AND lastScannedAt = "
                          "(SELECT MAX(lastScannedAt) FROM import_file WHERE pokerIdentityID = ?) ORDER BY path",
                          {DatabaseValue(identity.rawValue), DatabaseValue(identity.rawValue)});
    });
}

} // namespace oxa
