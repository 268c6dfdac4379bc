#include "infrastructure/derived/SQLiteHandFactsStore.h"

#include "application/analysis/ScopeRowsWatch.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/ScopedRowFilter.h"
#include "infrastructure/derived/HandFactsStoreShared.h"
#include "support/StageTimes.h"
#include "support/Uuid.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>

namespace oxa::hand_facts_store {
namespace {

const char* const schema = R"sql(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS scope_state (
  scope TEXT PRIMARY KEY NOT NULL,
  coveredRowId INTEGER NOT NULL,
  revision INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS scope_key (id INTEGER PRIMARY KEY, scope TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS hand_fact (
  scopeId INTEGER NOT NULL,
  timestamp TEXT NOT NULL,
  rowId INTEGER NOT NULL,
  time REAL,
  handId BLOB,
  site TEXT,
  handNumber TEXT,
  light BLOB,
  stamp INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (scopeId, timestamp, rowId)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS hand_fact_heavy (
  scopeId INTEGER NOT NULL,
  timestamp TEXT NOT NULL,
  rowId INTEGER NOT NULL,
  heavy BLOB NOT NULL,
  PRIMARY KEY (scopeId, timestamp, rowId)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS kept_result (
  scope TEXT NOT NULL,
  name TEXT NOT NULL,
  revision TEXT NOT NULL,
  text TEXT NOT NULL,
  PRIMARY KEY (scope, name)
);
CREATE TABLE IF NOT EXISTS spot_context (
  scopeId INTEGER NOT NULL,
  timestamp TEXT NOT NULL,
  rowId INTEGER NOT NULL,
  handId BLOB NOT NULL,
  decisions BLOB NOT NULL,
  PRIMARY KEY (scopeId, timestamp, rowId)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS changed_hand (rowId INTEGER PRIMARY KEY NOT NULL);
CREATE TABLE IF NOT EXISTS kept_block (
  scope TEXT NOT NULL,
  block INTEGER NOT NULL,
  identity BLOB NOT NULL,
  counted BLOB NOT NULL,
  PRIMARY KEY (scope, block)
);
CREATE TABLE IF NOT EXISTS kept_profile_block (
  scope TEXT NOT NULL,
  block INTEGER NOT NULL,
  identity BLOB NOT NULL,
  counted BLOB NOT NULL,
  PRIMARY KEY (scope, block)
);
)sql";

// Made with the tables, and again after a derivation of many rows that went without them.
// No index by hand id: nothing looks facts up by it, while new hands' ids fall all over such an
// index (writing a thousand new hands' facts rewrote more than a thousand of its pages). A file
// that still has one loses it.
const char* const indexes = R"sql(
CREATE INDEX IF NOT EXISTS hand_fact_on_rowId ON hand_fact(rowId);
DROP INDEX IF EXISTS hand_fact_on_handId;
)sql";
const char* const dropIndexes = R"sql(
DROP INDEX IF EXISTS hand_fact_on_rowId;
)sql";

// Rows to work out, in derivation batches, from which the facts are written without their
// secondary indexes, made once afterwards.
constexpr size_t bulkBatches = 8;

struct ScopeCondition {
    std::string text;
    DatabaseArguments arguments;
};

ScopeCondition scopeCondition(DatabaseConnection& connection, const AnalysisScope& scope) {
    ScopeCondition condition{"gameFormat = ?", {DatabaseValue(std::string(rawValue(scope.gameFormat)))}};
    if (auto fragment = ScopedRowFilter(scope).sqlCondition(connection, "")) {
        condition.text = fragment->first + " AND " + condition.text;
        condition.arguments.insert(condition.arguments.begin(), fragment->second.begin(), fragment->second.end());
    }
    return condition;
}

// Kept beside the results: the number of the scope's facts at a revision.
constexpr std::string_view factCountName = "fact-count";

// The number of the scope's facts kept for `revision`; none when not kept or unreadable.
std::optional<int64_t> factCountAt(SQLiteHandFactsStore::Shared& shared, const std::string& key, int64_t revision) {
    const auto text = shared.derived->read([&](DatabaseConnection& connection) {
        return connection.fetchText("SELECT text FROM kept_result WHERE scope = ? AND name = ? AND revision = ?",
                                    {DatabaseValue(key), DatabaseValue(std::string(factCountName)),
                                     DatabaseValue(fmt::format("{}", revision))});
    });
    if (!text) return std::nullopt;
    int64_t count = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), count);
    if (error != std::errc() || end != text->data() + text->size() || count < 0) return std::nullopt;
    return count;
}

// The scope's stored hands in the snapshot of `reader` (a reader of the account): counted (every
// entry of the scope's index), unless they were counted under the same condition while the hand
// table had the version `hands` (taken before the snapshot began): no row of it changed since,
// so the count holds. An identity scope's count is kept in the account's pool, where the hand
// repository keeps and finds it too. The caller holds the syncing lock.
int64_t storedHandCount(SQLiteHandFactsStore::Shared& shared, DatabaseConnection& reader, const AnalysisScope& scope,
                        const std::string& key, const ScopeCondition& condition,
                        const std::optional<DatabasePool::TableVersion>& hands) {
    const std::optional<std::string> pooled = ScopedRowFilter::handCountKey(scope);
    if (hands && pooled) {
        if (const auto kept = shared.account->keptCount("hand", *pooled, *hands)) return *kept;
    } else {
        const auto known = shared.storedCounts.find(key);
        if (hands && known != shared.storedCounts.end() && known->second.hands == *hands &&
            known->second.condition == condition.text && known->second.arguments == condition.arguments)
            return known->second.count;
    }
    const stage_times::Stage counting("stored hands counted");
    const int64_t count =
        pooled ? ScopedRowFilter::identityHandCount(reader, scope, shared.account->lastKeptCount("hand", *pooled))
               : reader.fetchInt64("SELECT COUNT(*) FROM hand WHERE " + condition.text, condition.arguments).value_or(0);
    if (hands && pooled)
        shared.account->keepCount("hand", *pooled, *hands, count);
    else if (hands)
        shared.storedCounts.insert_or_assign(
            key, SQLiteHandFactsStore::Shared::StoredCount{*hands, condition.text, condition.arguments, count});
    else
        shared.storedCounts.erase(key);
    return count;
}

} // namespace

std::string scopeKey(const AnalysisScope& scope) {
    const std::string format(rawValue(scope.gameFormat));
    if (scope.pokerIdentityID) return "identity|" + scope.pokerIdentityID->rawValue.string() + "|" + format;
    return "hero|" + scope.heroUsername + "|" + format;
}

int64_t scopeIdOf(SQLiteHandFactsStore::Shared& shared, const std::string& key) {
    if (const auto known = shared.scopeIds.find(key); known != shared.scopeIds.end()) return known->second;
    const auto select = [&](DatabaseConnection& connection) {
        return connection.fetchInt64("SELECT id FROM scope_key WHERE scope = ?", {DatabaseValue(key)});
    };
    std::optional<int64_t> id = shared.derived->read(select);
    if (!id)
        id = shared.derived->write([&](DatabaseConnection& connection) {
            connection.execute("INSERT OR IGNORE INTO scope_key (scope) VALUES (?)", {DatabaseValue(key)});
            return select(connection);
        });
    if (!id) throw DatabaseError(SQLITE_NOTFOUND, "a scope of the derived facts has no number");
    shared.scopeIds.emplace(key, *id);
    return *id;
}

int64_t upToDate(SQLiteHandFactsStore::Shared& shared, const AnalysisScope& scope, const std::string& key,
                 ScopeRowsWatch* watch) {
    applyJournal(shared);
    const int64_t scopeId = scopeIdOf(shared, key);

    const auto state = shared.derived->read([&](DatabaseConnection& connection) {
        return connection.fetchOne("SELECT coveredRowId, revision FROM scope_state WHERE scope = ?", {DatabaseValue(key)});
    });
    const int64_t covered = state ? state->optionalInt64("coveredRowId").value_or(-1) : -1;
    int64_t revision = state ? state->optionalInt64("revision").value_or(0) : 0;
    // Facts written by this look carry the revision it moves to, so that rows worked out again
    // are told apart from what they were.
    const int64_t stamp = revision + 1;
    // A scope's first look writes under the stamp of any first look before it: blocks kept under
    // its hands can only be those a watch counted in a first look that did not end, over rows
    // that may have changed since, and go.
    const auto dropKeptBlocks = [&key](DatabaseConnection& connection) {
        for (const char* table : {"kept_block", "kept_profile_block"})
            connection.execute(fmt::format("DELETE FROM {} WHERE scope = ?", table), {DatabaseValue(key)});
        connection.execute("DELETE FROM kept_result WHERE scope = ? AND name LIKE ?",
                           {DatabaseValue(key), DatabaseValue(std::string(profileChunkPrefix) + "%")});
    };
    if (!state) shared.derived->write(dropKeptBlocks);

    // The rows stored since the scope last looked, and its count, in one snapshot.
    int64_t lastRowId = 0;
    int64_t storedCount = 0;
    size_t derived = 0;
    bool watched = false;
    const std::optional<DatabasePool::TableVersion> hands = shared.account->tableVersion("hand");
    shared.account->read([&](DatabaseConnection& connection) {
        lastRowId = connection.fetchInt64("SELECT MAX(rowid) FROM hand").value_or(0);
        const ScopeCondition condition = scopeCondition(connection, scope);
        storedCount = storedHandCount(shared, connection, scope, key, condition, hands);
        const bool bulk =
            std::min(storedCount, lastRowId - covered) >= static_cast<int64_t>(bulkBatches * shared.deriveBatchSize);
        // Many rows are read in the order of the scope's index (by time), which is the order of
        // the facts' own keys: each batch then appends to the facts' tables instead of rewriting
        // pages all over them, and no row is sorted (in row id order the statement walked the
        // index and sorted every row it found, the rows' whole text included). Fewer rows, once
        // the scope has looked, are found by their row ids.
        const char* const select = bulk ? "SELECT rowid, * FROM hand WHERE "
                                   : covered >= 0 ? "SELECT rowid, * FROM hand NOT INDEXED WHERE "
                                                  : "SELECT rowid, * FROM hand WHERE ";
        auto statement = connection.prepare(select + condition.text +
                                            (bulk ? " AND rowid > ? ORDER BY timestamp, rowid" : " AND rowid > ? ORDER BY rowid"));
        DatabaseArguments arguments = condition.arguments;
        arguments.emplace_back(covered);
        statement.bindAll(arguments);
        if (!bulk) {
            derived = deriveRows(shared, scopeId, key, stamp, statement);
            return;
        }
        // Many rows at once (a scope's first facts): its secondary indexes are made once after
        // them instead of being rewritten page by page with every batch's commit (the index by
        // hand id takes a batch's hands in no order). A build cut short leaves no index behind:
        // opening the file makes them again, and the rows past the scope's last seen one are
        // worked out again.
        // A scope that holds no facts yet (never looked at, or looked at only while it had no
        // hands, as a new account's first dashboard does) has every one of its rows read here: a
        // watch can be shown them all. One looked at before writes under the stamp of any such
        // look since, whose kept blocks go as a first look's do.
        watched = watch && (!state || !shared.derived->read([&](DatabaseConnection& derivedFile) {
                                return derivedFile
                                    .fetchInt64("SELECT EXISTS (SELECT 1 FROM hand_fact WHERE scopeId = ?)",
                                                {DatabaseValue(scopeId)})
                                    .value_or(0);
                            }));
        shared.derived->write([&](DatabaseConnection& derivedFile) {
            derivedFile.executeScript(dropIndexes);
            if (watched && state) dropKeptBlocks(derivedFile);
        });
        try {
            derived = deriveRows(shared, scopeId, key, stamp, statement, watched ? watch : nullptr);
        } catch (...) {
            try {
                shared.derived->write([](DatabaseConnection& derivedFile) { derivedFile.executeScript(indexes); });
            } catch (const std::exception& error) {
                factsLogger()->warn("The derived facts' indexes were not made again: {}", error.what());
            }
            throw;
        }
        const stage_times::Stage indexing("facts indexed");
        shared.derived->write([](DatabaseConnection& derivedFile) { derivedFile.executeScript(indexes); });
    });

    // Rows that changed scope or came back under an old row id, or facts of rows no longer
    // stored: compared row by row. The scope's facts change only with its revision, so their
    // count is kept under the revision it was taken at (counting them reads every kept fact of
    // the scope). It is kept together with the last row the scope had seen, and facts of rows up
    // to that one change only with the revision (rows worked out here are past it), so after a
    // few rows were worked out the count is the kept one plus the facts of rows past it, found
    // through the index by row id (the unary plus keeps the planner off the scope's index).
    const std::optional<int64_t> countAtRevision = state ? factCountAt(shared, key, revision) : std::nullopt;
    const std::optional<int64_t> keptFactCount = derived == 0 ? countAtRevision : std::nullopt;
    const bool fewDerived = derived > 0 && derived < bulkBatches * shared.deriveBatchSize;
    const int64_t factCount = shared.derived->read([&](DatabaseConnection& connection) {
        if (keptFactCount) return *keptFactCount;
        if (countAtRevision && fewDerived)
            return *countAtRevision + connection.fetchInt64("SELECT COUNT(*) FROM hand_fact WHERE rowId > ? AND +scopeId = ?",
                                                            {DatabaseValue(covered), DatabaseValue(scopeId)})
                                          .value_or(0);
        return connection.fetchInt64("SELECT COUNT(*) FROM hand_fact WHERE scopeId = ?", {DatabaseValue(scopeId)}).value_or(0);
    });
    bool reconciled = false;
    if (factCount != storedCount) {
        reconciled = true;
        // The kept count no longer holds once facts are dropped or added below, even should
        // this look fail before its revision moves on.
        shared.derived->write([&](DatabaseConnection& connection) {
            connection.execute("DELETE FROM kept_result WHERE scope = ? AND name = ?",
                               {DatabaseValue(key), DatabaseValue(std::string(factCountName))});
        });
        std::vector<int64_t> stored;
        std::vector<int64_t> kept;
        shared.account->read([&](DatabaseConnection& connection) {
            const ScopeCondition condition = scopeCondition(connection, scope);
            for (const DatabaseValue& value :
                 connection.fetchColumn("SELECT rowid FROM hand WHERE " + condition.text + " ORDER BY rowid", condition.arguments))
                stored.push_back(*value.int64());
        });
        shared.derived->read([&](DatabaseConnection& connection) {
            for (const DatabaseValue& value :
                 connection.fetchColumn("SELECT rowId FROM hand_fact WHERE scopeId = ? ORDER BY rowId", {DatabaseValue(scopeId)}))
                kept.push_back(*value.int64());
        });
        std::vector<int64_t> gone;
        std::vector<int64_t> missing;
        std::set_difference(kept.begin(), kept.end(), stored.begin(), stored.end(), std::back_inserter(gone));
        std::set_difference(stored.begin(), stored.end(), kept.begin(), kept.end(), std::back_inserter(missing));
        if (!gone.empty()) shared.derived->write([&](DatabaseConnection& connection) { deleteFacts(connection, scopeId, gone); });
        if (!missing.empty()) {
            std::string list = "[";
            for (size_t index = 0; index < missing.size(); ++index) list += (index ? "," : "") + std::to_string(missing[index]);
            list += "]";
            shared.account->read([&](DatabaseConnection& connection) {
                auto statement =
                    connection.prepare("SELECT rowid, * FROM hand WHERE rowid IN (SELECT value FROM json_each(?)) ORDER BY rowid");
                statement.bind(1, list);
                deriveRows(shared, scopeId, key, stamp, statement);
            });
        }
    }

    if (watched && !reconciled) watch->sawEveryRow();

    const bool moved = derived > 0 || reconciled || !state;
    if (moved) {
        // Every row worked out above is past the last one the scope had seen; journalled changes
        // moved the revision before it was read here, so a move that follows on from the one
        // noted is one only when it starts at the revision that one reached.
        const auto noted = shared.movedOn.find(key);
        if (!state || reconciled) {
            if (noted != shared.movedOn.end()) shared.movedOn.erase(noted);
        } else if (noted != shared.movedOn.end() && noted->second.to == revision) {
            noted->second.to = revision + 1;
        } else {
            shared.movedOn.insert_or_assign(key, Shared::MovedOn{revision, covered, revision + 1});
        }
        ++revision;
    }
    const int64_t coveredNow = std::max(lastRowId, covered);
    if (moved || coveredNow != covered || !keptFactCount)
        shared.derived->write([&](DatabaseConnection& connection) {
            connection.execute("INSERT OR REPLACE INTO scope_state (scope, coveredRowId, revision) VALUES (?, ?, ?)",
                               {DatabaseValue(key), DatabaseValue(coveredNow), DatabaseValue(revision)});
            // Only a count that matched is kept: after a comparison row by row the next look
            // counts again.
            if (!reconciled)
                connection.execute("INSERT OR REPLACE INTO kept_result (scope, name, revision, text) VALUES (?, ?, ?, ?)",
                                   {DatabaseValue(key), DatabaseValue(std::string(factCountName)),
                                    DatabaseValue(fmt::format("{}", revision)), DatabaseValue(fmt::format("{}", factCount))});
        });

    return revision;
}

} // namespace oxa::hand_facts_store

namespace oxa {

SQLiteHandFactsStore::SQLiteHandFactsStore(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
SQLiteHandFactsStore::~SQLiteHandFactsStore() = default;

std::shared_ptr<SQLiteHandFactsStore> SQLiteHandFactsStore::open(DatabaseHandle account, Catalogue catalogue,
                                                                 size_t blockSize, size_t deriveBatchSize) {
    const std::filesystem::path file = account->path().parent_path() / fileName;
    const std::string version = fmt::format("{}", formatVersion);
    auto shared = std::make_shared<Shared>();
    shared->account = account;
    shared->blockSize = std::max<size_t>(blockSize, 1);
    shared->deriveBatchSize = std::max<size_t>(deriveBatchSize, 1);
    shared->deriving = HandFactsDeriving{GradingObservationExtractor{std::move(catalogue.rulebook)}, {}};

    // A new file, or one whose facts cannot stand: another version, another rulebook, damage.
    const auto openFile = [&] {
        DatabasePoolConfiguration configuration;
        configuration.maximumReaderCount = 4;
        // Each batch's commit rewrites every page its hands touch in the indexes, which take
        // them in no order (by hand id); with 64 KiB pages that wrote about 40 GB of log for a
        // million hands, with 8 KiB pages about 23 GB.
        configuration.pageSize = 8192;
        shared->derived = std::make_shared<DatabasePool>(file, configuration);
        shared->derived->write([&](DatabaseConnection& connection) {
            // A file keeps the page size it was made with: one of another size is made anew.
            if (connection.fetchInt64("PRAGMA page_size").value_or(0) != configuration.pageSize)
                throw DatabaseError(SQLITE_MISMATCH, "the file's pages are of another size");
            connection.execute("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
            const auto meta = [&](const char* key) {
                return connection.fetchText("SELECT value FROM meta WHERE key = ?", {DatabaseValue(key)});
            };
            if (meta("format") != version || meta("facts") != catalogue.factsFingerprint) {
                // Facts of another version (whose tables may be laid out otherwise) or of another
                // rulebook: the whole file is made anew, which is quicker than freeing its pages.
                if (connection.fetchInt64("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                          "AND name NOT LIKE 'sqlite_%' AND name <> 'meta'")
                        .value_or(0) > 0)
                    throw DatabaseError(SQLITE_MISMATCH, "the file holds facts of another version or rulebook");
                connection.execute("INSERT OR REPLACE INTO meta (key, value) VALUES ('instance', ?)",
                                   {DatabaseValue(Uuid::random().string())});
            }
            connection.executeScript(hand_facts_store::schema);
            connection.executeScript(hand_facts_store::indexes);
            if (meta("results") != catalogue.resultsFingerprint) {
                connection.execute("DELETE FROM kept_result");
                connection.execute("DELETE FROM kept_block");
                connection.execute("DELETE FROM kept_profile_block");
            }
            connection.execute("INSERT OR REPLACE INTO meta (key, value) VALUES ('format', ?), ('facts', ?), ('results', ?)",
                               {DatabaseValue(version), DatabaseValue(catalogue.factsFingerprint),
                                DatabaseValue(catalogue.resultsFingerprint)});
            shared->instance = meta("instance").value_or("");
        });
    };
    try {
        openFile();
    } catch (const std::exception& error) {
        hand_facts_store::factsLogger()->warn("The derived facts file could not be used and is made anew: {}", error.what());
        shared->derived.reset();
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file.string() + suffix, ignored);
        openFile();
    }
    hand_facts_store::installJournal(shared->account, file);
    return std::shared_ptr<SQLiteHandFactsStore>(new SQLiteHandFactsStore(std::move(shared)));
}

std::string SQLiteHandFactsStore::revision(const AnalysisScope& scope) {
    Shared& shared = *shared_;
    const std::lock_guard lock(shared.syncing);
    const int64_t revision = hand_facts_store::upToDate(shared, scope, hand_facts_store::scopeKey(scope));
    return fmt::format("{}:{}", shared.instance, revision);
}

std::optional<std::string> SQLiteHandFactsStore::keptResult(const AnalysisScope& scope, std::string_view name,
                                                            const std::string& revision) {
    try {
        return shared_->derived->read([&](DatabaseConnection& connection) {
            return connection.fetchText("SELECT text FROM kept_result WHERE scope = ? AND name = ? AND revision = ?",
                                        {DatabaseValue(hand_facts_store::scopeKey(scope)), DatabaseValue(name),
                                         DatabaseValue(revision)});
        });
    } catch (const std::exception& error) {
        hand_facts_store::factsLogger()->warn("A kept result could not be read: {}", error.what());
        return std::nullopt;
    }
}

bool SQLiteHandFactsStore::visitSpotContexts(const AnalysisScope& scope, const SpotContextsVisit& visit) {
    try {
        shared_->derived->read([&](DatabaseConnection& connection) {
            auto statement = connection.prepare(
                "SELECT handId, decisions FROM spot_context WHERE scopeId = (SELECT id FROM scope_key WHERE scope = ?)");
            statement.bind(1, hand_facts_store::scopeKey(scope));
            while (statement.step()) {
                const std::string_view id = statement.columnBlobView(0).value_or("");
                if (id.size() != 16) throw std::runtime_error("a kept hand id has a wrong length");
                Uuid::Bytes bytes;
                std::memcpy(bytes.data(), id.data(), bytes.size());
                visit(Uuid(bytes), statement.columnBlobView(1).value_or(""));
            }
        });
        return true;
    } catch (const std::exception& error) {
        hand_facts_store::factsLogger()->warn("The kept spot contexts could not be read: {}", error.what());
        return false;
    }
}

void SQLiteHandFactsStore::keepResult(const AnalysisScope& scope, std::string_view name, const std::string& revision,
                                      const std::string& text) {
    try {
        shared_->derived->write([&](DatabaseConnection& connection) {
            connection.execute("INSERT OR REPLACE INTO kept_result (scope, name, revision, text) VALUES (?, ?, ?, ?)",
                               {DatabaseValue(hand_facts_store::scopeKey(scope)), DatabaseValue(name), DatabaseValue(revision),
                                DatabaseValue(text)});
        });
    } catch (const std::exception& error) {
        hand_facts_store::factsLogger()->warn("A result was not kept: {}", error.what());
    }
}

} // namespace oxa
