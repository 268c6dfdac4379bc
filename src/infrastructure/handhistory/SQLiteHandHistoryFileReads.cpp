/*
 * Stores what was read of hand-history files, one SQLite row per path with the file's size,
 * modification time and up to two results encoded as JSON. `open` prepares the database file, or
 * makes it anew when that fails, and wraps the connection pool that the other methods share.
 * `fetch` and `fetchEach` decode rows, while `record` merges a new result into the row already
 * there. Standard exceptions from the database or the decoding end here as a log line and an empty
 * answer, so callers go on as if nothing were stored.
 */
#include "infrastructure/handhistory/SQLiteHandHistoryFileReads.h"

#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/TextsInChunks.h"
#include "support/Json.h"
#include "support/Log.h"

#include <fmt/format.h>

#include <sqlite3.h>

#include <unordered_map>

namespace oxa {

namespace {

auto fileReadsLogger() { return log::category("DerivedData"); }

// Runs at each open, hence IF NOT EXISTS. `meta` carries the format version. In `file_read` a NULL
// whole_text or complete_hands means that this kind of result was not recorded for the file, which
// differs from a recorded result without hands.
constexpr const char* fileReadsSchema =
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);\n"
    "CREATE TABLE IF NOT EXISTS file_read (\n"
    "  path TEXT PRIMARY KEY NOT NULL,\n"
    "  file_size INTEGER NOT NULL,\n"
    "  modified_ns INTEGER NOT NULL,\n"
    "  whole_text TEXT,\n"
    "  complete_hands TEXT\n"
    ") WITHOUT ROWID;\n";

Json namesJSON(const std::vector<std::string>& names) { return Json(names); }

std::vector<std::string> namesFrom(const Json& json) {
    json::requireArray(json);
    std::vector<std::string> names;
    for (const Json& name : json) names.push_back(json::asString(name));
    return names;
}

// The keys must stay in step with decodeWholeText. `heroNames` is written only when a list exists:
// no list leaves the key out, an empty list is stored as [].
std::string encodeWholeText(const HandHistoryFileRead::WholeText& whole) {
    Json object = Json::object();
    object["supported"] = whole.supported;
    json::putOptional(object, "siteHint", whole.siteHint);
    object["parseFailed"] = whole.parseFailed;
    if (whole.heroNames) object["heroNames"] = namesJSON(*whole.heroNames);
    return json::dump(object);
}

// Keeps the difference that the encoders store: a missing key is nullopt, an empty array is a list
// of no names.
std::optional<std::vector<std::string>> optionalNames(const Json& object) {
    if (const Json* found = json::find(object, "heroNames")) return namesFrom(*found);
    return std::nullopt;
}

// The values are given by position, so their order must follow the members of WholeText. Rows
// written under other keys cannot be decoded here; a change of the keys needs a new formatVersion.
HandHistoryFileRead::WholeText decodeWholeText(const std::string& text) {
    const Json object = json::parse(text);
    return HandHistoryFileRead::WholeText{json::required<bool>(object, "supported"),
                                          json::optional<std::string>(object, "siteHint"),
                                          json::required<bool>(object, "parseFailed"), optionalNames(object)};
}

std::string encodeCompleteHands(const HandHistoryFileRead::CompleteHands& complete) {
    Json object = Json::object();
    json::putOptional(object, "siteHint", complete.siteHint);
    object["holdsHands"] = complete.holdsHands;
    if (complete.heroNames) object["heroNames"] = namesJSON(*complete.heroNames);
    object["endsInUnfinishedHand"] = complete.endsInUnfinishedHand;
    return json::dump(object);
}

HandHistoryFileRead::CompleteHands decodeCompleteHands(const std::string& text) {
    const Json object = json::parse(text);
    return HandHistoryFileRead::CompleteHands{json::optional<std::string>(object, "siteHint"),
                                              json::required<bool>(object, "holdsHands"), optionalNames(object),
                                              json::required<bool>(object, "endsInUnfinishedHand")};
}

// A record from its columns (size, time, whole text, complete hands, from `first` on). Throws
// when the record cannot be decoded.
HandHistoryFileRead readOf(const DatabaseRow& row, int first) {
    // `first` is 0 when the query starts with file_size and 1 when the path stands before it. A
    // NULL text column leaves its optional empty.
    HandHistoryFileRead read;
    read.fileSize = row.columnInt64(first);
    read.modifiedNanoseconds = row.columnInt64(first + 1);
    if (auto whole = row.columnValue(first + 2).text()) read.wholeText = decodeWholeText(*whole);
    if (auto complete = row.columnValue(first + 3).text()) read.completeHands = decodeCompleteHands(*complete);
    return read;
}

// Nullopt means that the path has no row. A row that is there but cannot be decoded throws
// instead, and fetch and record treat that case differently.
std::optional<HandHistoryFileRead> readRow(DatabaseConnection& connection, const std::string& path) {
    const auto row = connection.fetchOne(
        "SELECT file_size, modified_ns, whole_text, complete_hands FROM file_read WHERE path = ?", {DatabaseValue(path)});
    if (!row) return std::nullopt;
    return readOf(*row, 0);
}

} // namespace

std::shared_ptr<SQLiteHandHistoryFileReads> SQLiteHandHistoryFileReads::open(const std::filesystem::path& accountDatabase) {
    const std::filesystem::path file = accountDatabase.parent_path() / fileName;
    const std::string version = fmt::format("{}", formatVersion);
    const auto openFile = [&] {
        DatabasePoolConfiguration configuration;
        configuration.maximumReaderCount = 2;
        configuration.pageSize = 4096;
        auto pool = std::make_shared<DatabasePool>(file, configuration);
        // The schema runs first because the version query needs the meta table. A new file has no
        // format row, passes the check and gets one; a file that stores "2" while formatVersion is
        // 3 throws and is left to the handler below.
        pool->write([&](DatabaseConnection& connection) {
            connection.executeScript(fileReadsSchema);
            const auto stored = connection.fetchText("SELECT value FROM meta WHERE key = 'format'");
            if (stored && *stored != version) throw DatabaseError(SQLITE_MISMATCH, "the file holds records of another version");
            connection.execute("INSERT OR REPLACE INTO meta (key, value) VALUES ('format', ?)", {DatabaseValue(version)});
        });
        return pool;
    };
    try {
        try {
            // The constructor is private, so std::make_shared could not reach it.
            return std::shared_ptr<SQLiteHandHistoryFileReads>(new SQLiteHandHistoryFileReads(openFile()));
        } catch (const std::exception& error) {
            // Another version, or damage: the records are only a shortcut, so the file is made anew.
            fileReadsLogger()->info("The records of read hand-history files are made anew: {}", error.what());
            std::error_code ignored;
            // SQLite keeps its write-ahead log and shared memory in files with these suffixes.
            // They belong to the old database and must go with it. Errors are ignored here: if the
            // old file stays, the second openFile meets the same trouble and throws.
            for (const char* suffix : {"", "-wal", "-shm"})
                std::filesystem::remove(std::filesystem::path(file.string() + suffix), ignored);
            // A throw from inside this handler goes to the outer try, which turns it into nullptr.
            return std::shared_ptr<SQLiteHandHistoryFileReads>(new SQLiteHandHistoryFileReads(openFile()));
        }
    } catch (const std::exception& error) {
        fileReadsLogger()->error("The records of read hand-history files cannot be kept: {}", error.what());
        return nullptr;
    }
}

// Nullopt stands both for a path without a record and for a read that failed; only the log tells
// them apart.
std::optional<HandHistoryFileRead> SQLiteHandHistoryFileReads::fetch(const std::string& path) const {
    try {
        return pool_->read([&](DatabaseConnection& connection) { return readRow(connection, path); });
    } catch (const std::exception& error) {
        fileReadsLogger()->warn("A record of a read hand-history file could not be read: {}", error.what());
        return std::nullopt;
    }
}

std::vector<std::optional<HandHistoryFileRead>> SQLiteHandHistoryFileReads::fetchEach(
    const std::vector<std::string>& paths) const {
    std::vector<std::optional<HandHistoryFileRead>> reads(paths.size());
    try {
        pool_->read([&](DatabaseConnection& connection) {
            // SQL promises no order for the rows of an IN list, so they are gathered by path first
            // and then laid out in the order of `paths`.
            std::unordered_map<std::string, HandHistoryFileRead> byPath;
            forEachChunkOfTexts(paths, [&](const std::string& placeholders, const DatabaseArguments& arguments) {
                for (const DatabaseRow& row : connection.fetchAll(
                         "SELECT path, file_size, modified_ns, whole_text, complete_hands FROM file_read WHERE path IN (" +
                             placeholders + ")",
                         arguments)) {
                    try {
                        byPath.emplace(row.columnText(0), readOf(row, 1));
                    } catch (const std::exception& error) {
                        // As a single fetch answers: a record that cannot be decoded is absent.
                        fileReadsLogger()->warn("A record of a read hand-history file could not be read: {}",
                                                error.what());
                    }
                }
            });
            // The answer at an index belongs to the path at that index. Records are copied, not
            // moved, because a path listed twice needs its record twice.
            for (size_t index = 0; index < paths.size(); ++index)
                if (auto found = byPath.find(paths[index]); found != byPath.end()) reads[index] = found->second;
        });
    } catch (const std::exception& error) {
        fileReadsLogger()->warn("The records of read hand-history files could not be read: {}", error.what());
        // One failed statement drops the whole answer, yet the size still equals that of `paths`,
        // so callers may index it as usual.
        return std::vector<std::optional<HandHistoryFileRead>>(paths.size());
    }
    return reads;
}

void SQLiteHandHistoryFileReads::record(const std::string& path, const HandHistoryFileRead& read) {
    try {
        pool_->write([&](DatabaseConnection& connection) {
            HandHistoryFileRead kept = read;
            std::optional<HandHistoryFileRead> stored;
            // Caught here rather than by the outer handler, which would give up the write and
            // leave the undecodable row in place.
            try {
                stored = readRow(connection, path);
            } catch (const std::exception&) {
                // A record that cannot be decoded is replaced.
            }
            // Results of the same state of the file are joined: if the row holds the whole-text
            // result and `read` brings only the complete hands, both are kept. For another size or
            // time the old results describe other content and are dropped.
            if (stored && stored->isOf(read.fileSize, read.modifiedNanoseconds)) {
                if (!kept.wholeText) kept.wholeText = stored->wholeText;
                if (!kept.completeHands) kept.completeHands = stored->completeHands;
                // Nothing new was learned, so the row is not written again.
                if (kept == *stored) return;
            }
            connection.execute(
                "INSERT OR REPLACE INTO file_read (path, file_size, modified_ns, whole_text, complete_hands) "
                "VALUES (?, ?, ?, ?, ?)",
                {DatabaseValue(path), DatabaseValue(kept.fileSize), DatabaseValue(kept.modifiedNanoseconds),
                 kept.wholeText ? DatabaseValue(encodeWholeText(*kept.wholeText)) : DatabaseValue(),
                 kept.completeHands ? DatabaseValue(encodeCompleteHands(*kept.completeHands)) : DatabaseValue()});
        });
    } catch (const std::exception& error) {
        fileReadsLogger()->warn("A record of a read hand-history file could not be kept: {}", error.what());
    }
}

} // namespace oxa
