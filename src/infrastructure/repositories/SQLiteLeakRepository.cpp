#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/SQLiteLeakRows.h"

#include "domain/identity/PokerIdentityScopeError.h"
#include "application/repositories/LeakRepositoryError.h"
#include "infrastructure/database/DatabaseValueReader.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/ScopedRowFilter.h"
#include "infrastructure/database/StoredRecordSize.h"
#include "infrastructure/database/records/LeakRecord.h"
#include "infrastructure/database/records/LeakRecordJSON.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "support/Sha256.h"
#include "support/StageTimes.h"
#include "support/Text.h"
#include "support/UsableCores.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <variant>

namespace oxa {

// A row's set is handed out again only for the very text it was decoded from (the same digest
// and length), so what is shared is what decoding that text gives. One set per stored row: a row
// read again replaces what was kept for it, so no more is held than one read of every row.
struct SQLiteLeakRepository::DecodedEvidence {
    struct Kept {
        Sha256Digest digest;
        size_t length = 0;
        LeakEvidenceSet spots;
    };

    // What was kept for the row when its text had this length.
    std::optional<Kept> find(int64_t rowID, size_t length) {
        const std::lock_guard lock(mutex_);
        const auto found = byRowID_.find(rowID);
        if (found == byRowID_.end() || found->second.length != length) return std::nullopt;
        return found->second;
    }

    void keep(int64_t rowID, const Sha256Digest& digest, size_t length, const LeakEvidenceSet& spots) {
        const std::lock_guard lock(mutex_);
        byRowID_.insert_or_assign(rowID, Kept{digest, length, spots});
    }

    void forget(int64_t rowID) {
        const std::lock_guard lock(mutex_);
        byRowID_.erase(rowID);
    }

private:
    std::mutex mutex_;
    std::unordered_map<int64_t, Kept> byRowID_;
};

SQLiteLeakRepository::SQLiteLeakRepository(DatabaseHandle writer)
    : writer(std::move(writer)), decodedEvidence_(std::make_shared<DecodedEvidence>()),
      keptRows_(std::make_shared<KeptRows>()) {}

SQLiteLeakRepository::~SQLiteLeakRepository() = default;

namespace {

// Lines joined by line feeds; high first, unknown values last.
constexpr std::string_view severityOrdering = "CASE severity\n"
                                              "    WHEN 'high' THEN 0\n"
                                              "    WHEN 'medium' THEN 1\n"
                                              "    WHEN 'low' THEN 2\n"
                                              "    ELSE 3\n"
                                              "END ASC";

enum class Rows { current, active, all };

struct LeakQuery {
    std::vector<std::string> conditions;
    DatabaseArguments arguments;

    void add(std::string condition, DatabaseValue value) {
        conditions.push_back(std::move(condition));
        arguments.push_back(std::move(value));
    }

    std::string sql(std::string_view verbAndTable, std::string_view ordering = {}, bool limitOne = false) const {
        std::string text(verbAndTable);
        for (size_t i = 0; i < conditions.size(); ++i) text += (i == 0 ? " WHERE " : " AND ") + conditions[i];
        if (!ordering.empty()) text += " ORDER BY " + std::string(ordering);
        if (limitOne) text += " LIMIT 1";
        return text;
    }
};

const std::string& selectLeaks() {
    static const std::string sql = "SELECT " + record_sql::joined(LeakRecord::databaseColumnNames, "", ", ") + " FROM leak";
    return sql;
}

// selectLeaks(), except that the evidence of a row whose `keyColumn` holds a key of `byKey` is
// read as NULL: SQLite then never reads that text (most of a row, tens of megabytes on a large
// account), nor carries it through a sort. The keys are appended to `arguments`, whose
// parameters come first.
std::string selectLeaksLeavingEvidenceOf(std::string_view keyColumn,
                                         const std::map<std::string, LeakEvidenceSet>& byKey,
                                         DatabaseArguments& arguments) {
    if (byKey.empty()) return selectLeaks();
    std::string placeholders;
    for (const auto& entry : byKey) {
        placeholders += placeholders.empty() ? "?" : ", ?";
        arguments.emplace_back(entry.first);
    }
    std::string columns;
    for (const std::string_view column : LeakRecord::databaseColumnNames) {
        if (!columns.empty()) columns += ", ";
        if (column == "evidenceSpotsJSON")
            columns += "CASE WHEN " + std::string(keyColumn) + " IN (" + placeholders +
                       ") THEN NULL ELSE evidenceSpotsJSON END AS evidenceSpotsJSON";
        else
            columns += column;
    }
    return "SELECT " + columns + " FROM leak";
}

// selectLeaks() with each row's id and whether its evidence is text. In a database whose text is
// UTF-8 a text evidence is left out (as NULL): SQLite then reads none of it while stepping, and
// it is read from where SQLite keeps it, as it is stored.
const std::string& selectWithIDs(DatabaseConnection& connection) {
    static const std::string columns = [] {
        std::string text;
        for (const std::string_view column : LeakRecord::databaseColumnNames) {
            if (!text.empty()) text += ", ";
            text += column == "evidenceSpotsJSON"
                        ? "CASE WHEN typeof(evidenceSpotsJSON) = 'text' THEN NULL ELSE evidenceSpotsJSON END AS evidenceSpotsJSON"
                        : std::string(column);
        }
        return text;
    }();
    static const std::string leavingText =
        "SELECT " + columns + ", rowid, typeof(evidenceSpotsJSON) = 'text' FROM leak";
    static const std::string readingText = "SELECT " + record_sql::joined(LeakRecord::databaseColumnNames, "", ", ") +
                                           ", rowid, 0 FROM leak";
    return connection.fetchText("PRAGMA encoding") == "UTF-8" ? leavingText : readingText;
}

// The owner restriction (running the legacy guard when there is no identity), the format
// condition and the row kind.
LeakQuery restricted(DatabaseConnection& connection, const ScopedRowFilter& filter,
                     std::optional<GameFormat> gameFormat, Rows rows) {
    LeakQuery query;
    if (auto condition = filter.sqlCondition(connection, "")) {
        query.conditions.push_back(condition->first);
        query.arguments.insert(query.arguments.end(), condition->second.begin(), condition->second.end());
    }
    if (gameFormat) query.add("gameFormat = ?", std::string(rawValue(*gameFormat)));
    if (rows != Rows::all) query.conditions.push_back("retired = 0");
    if (rows == Rows::active) query.add("status <> ?", "resolved");
    return query;
}

// A stored row as read: its record, and its evidence spots when the direct reader took the
// evidence text where SQLite holds it; the record's evidence text is then left empty. A
// leak's evidence runs to tens of megabytes, and each copy of it cost about as much as
// reading it.
struct StoredLeak {
    LeakRecord record;
    std::optional<LeakEvidenceSet> spots;

    Leak toLeak() && { return record.toLeak(std::move(spots)); }
};

// Evidence texts from this size on are decoded on a thread of their own while the next rows are
// read: a large account's leaks hold tens of megabytes of evidence each. Below it the threads'
// fresh memory cost more than they saved (at a few megabytes a leak, later builds took longer
// and twice the memory).
constexpr size_t decodedApartFrom = size_t(16) << 20;

size_t decodingThreads() { return std::clamp<size_t>(usableCores() / 2, 1, 4); }

// The spots, or the text itself where the direct reader declined it (the record's decoder then
// reads it).
using Decoded = std::variant<LeakEvidenceSet, std::string>;

// The spots of a row's evidence text, or the text itself where the direct reader declines it.
Decoded decodeEvidence(std::string_view text) {
    std::optional<LeakEvidenceSet> spots = leak_record_json::readEvidenceSpots(text);
    if (spots) return std::move(*spots);
    return std::string(text);
}

// Rows read so far, converted only once every row is stepped (as with fetchRecords), so that
// a failing step is reported before a damaged column.
class StoredRows {
public:
    StoredRows() = default;
    // Rows whose leak id (or, by `keyColumn`, other text column read before the evidence)
    // `replacing` names take the set given for it and leave their evidence unread.
    explicit StoredRows(const std::map<std::string, LeakEvidenceSet>* replacing, size_t keyColumn = leak_rows::leakIdColumn)
        : replacing_(replacing), keyColumn_(keyColumn) {}
    // Rows whose evidence is shared with earlier reads through `decoded`; the statement's column
    // `rowIDColumn` holds each row's id, and the next one whether the evidence column was left
    // out of the row (as NULL) because it holds text, which is then read from `connection` where
    // SQLite keeps it.
    StoredRows(SQLiteLeakRepository::DecodedEvidence* decoded, int rowIDColumn, DatabaseConnection& connection)
        : decoded_(decoded), rowIDColumn_(rowIDColumn), connection_(&connection) {}

    // Reads the current row of a statement whose first columns are LeakRecord::databaseColumnNames.
    void add(const DatabaseStatement& statement) {
        const int count = static_cast<int>(LeakRecord::databaseColumnNames.size());
        if (!names_) {
            auto columns = std::make_shared<std::vector<std::string>>();
            for (int index = 0; index < count; ++index) columns->push_back(statement.columnName(index));
            names_ = std::move(columns);
        }
        std::vector<DatabaseValue> values;
        values.reserve(static_cast<size_t>(count));
        std::optional<LeakEvidenceSet> read;
        for (int index = 0; index < count; ++index) {
            const auto* leakId = replacing_ && static_cast<size_t>(index) == leak_rows::evidenceColumn
                                     ? std::get_if<std::string>(&values[keyColumn_].storage())
                                     : nullptr;
            if (leakId) {
                if (const auto found = replacing_->find(*leakId); found != replacing_->end()) {
                    read = found->second;
                    values.emplace_back();
                    continue;
                }
            }
            if (decoded_ && static_cast<size_t>(index) == leak_rows::evidenceColumn) {
                const int64_t rowID = statement.columnInt64(rowIDColumn_);
                const bool leftOut = statement.columnInt64(rowIDColumn_ + 1) == 1 &&
                                     statement.columnType(index) == DatabaseColumnType::null;
                if (leftOut || statement.columnType(index) == DatabaseColumnType::text) {
                    std::optional<DatabaseValueReader> stored;
                    std::string_view text;
                    if (leftOut) stored.emplace(*connection_, "leak", "evidenceSpotsJSON", rowID);
                    else text = statement.columnTextView(index).value_or(std::string_view());
                    read = sharedSpots(rowID, stored ? stored->size() : text.size(), [&](size_t offset, size_t count, char* into) {
                        if (stored) stored->read(offset, count, into);
                        else text.copy(into, count, offset);
                    });
                    if (read) values.emplace_back();
                    else values.emplace_back(stored ? stored->text() : std::string(text));
                    continue;
                }
            }
            if (static_cast<size_t>(index) == leak_rows::evidenceColumn && statement.columnType(index) == DatabaseColumnType::text) {
                const std::string_view text = statement.columnTextView(index).value_or(std::string_view());
                if (text.size() >= decodedApartFrom) {
                    decodeApart(std::string(text));
                    values.emplace_back();
                    continue;
                }
                Decoded decoded = decodeEvidence(text);
                if (auto* spots = std::get_if<LeakEvidenceSet>(&decoded)) {
                    read = std::move(*spots);
                    values.emplace_back();
                } else {
                    values.emplace_back(std::move(std::get<std::string>(decoded)));
                }
            } else {
                values.push_back(statement.columnValue(index));
            }
        }
        values_.push_back(std::move(values));
        spots_.push_back(std::move(read));
    }

    std::vector<StoredLeak> converted() && {
        for (Apart& apart : apart_) {
            Decoded decoded = apart.decoded.get();
            if (auto* spots = std::get_if<LeakEvidenceSet>(&decoded)) spots_[apart.row] = std::move(*spots);
            else values_[apart.row][leak_rows::evidenceColumn] = DatabaseValue(std::move(std::get<std::string>(decoded)));
        }
        std::vector<StoredLeak> stored;
        stored.reserve(values_.size());
        for (size_t index = 0; index < values_.size(); ++index)
            stored.push_back({LeakRecord::fromRow(DatabaseRow(names_, std::move(values_[index]))), std::move(spots_[index])});
        return stored;
    }

private:
    // The spots shared with the read before when the row's text is unchanged (only hashed then),
    // else decoded on every core while the text is read; none when the direct reader declines
    // the text, which the record's decoder then reads and alone decides about its errors.
    std::optional<LeakEvidenceSet> sharedSpots(int64_t rowID, size_t length, const leak_record_json::TextParts& parts) {
        if (const auto kept = decoded_->find(rowID, length))
            if (leak_record_json::readEvidenceText(length, parts, false).digest == kept->digest) return kept->spots;
        leak_record_json::TextReading reading = leak_record_json::readEvidenceText(length, parts, true);
        if (!reading.spots) {
            decoded_->forget(rowID);
            return std::nullopt;
        }
        decoded_->keep(rowID, reading.digest, length, *reading.spots);
        return std::move(reading.spots);
    }

    const std::map<std::string, LeakEvidenceSet>* replacing_ = nullptr;
    size_t keyColumn_ = leak_rows::leakIdColumn;
    SQLiteLeakRepository::DecodedEvidence* decoded_ = nullptr;
    int rowIDColumn_ = 0;
    DatabaseConnection* connection_ = nullptr;
    struct Apart {
        size_t row;
        std::future<Decoded> decoded;
    };

    // Decodes the row's text on a thread of its own; with as many decodes running as there are
    // threads for them, waits for the oldest first, so that only so many texts are held at once.
    void decodeApart(std::string text) {
        while (apart_.size() - waited_ >= decodingThreads()) apart_[waited_++].decoded.wait();
        apart_.push_back({values_.size(), std::async(std::launch::async, [text = std::move(text)]() -> Decoded {
                              return decodeEvidence(text);
                          })});
    }

    std::shared_ptr<const std::vector<std::string>> names_;
    std::vector<std::vector<DatabaseValue>> values_;
    std::vector<std::optional<LeakEvidenceSet>> spots_;
    std::vector<Apart> apart_;
    size_t waited_ = 0;
};

// The evidence texts of a scope's leaks run to hundreds of megabytes on a large account, spread
// over overflow pages that read calls fetch one page at a time; through a memory map SQLite
// walks them without a call per page. The connection reads without a map again afterwards, so
// the mapped pages do not stay in the process's resident memory.
class MappedForThisRead {
public:
    explicit MappedForThisRead(DatabaseConnection& connection) : connection_(connection) {
        connection_.fetchInt64(fmt::format("PRAGMA mmap_size = {}", mapLimit));
    }
    ~MappedForThisRead() {
        try {
            connection_.fetchInt64("PRAGMA mmap_size = 0");
        } catch (const std::exception&) {
            // The pool's next read on this connection still reads correctly through the map.
        }
    }
    MappedForThisRead(const MappedForThisRead&) = delete;
    MappedForThisRead& operator=(const MappedForThisRead&) = delete;

private:
    static constexpr int64_t mapLimit = int64_t(1) << 32;
    DatabaseConnection& connection_;
};

// The rows of a selectLeaks() query.
std::vector<StoredLeak> fetchStored(DatabaseConnection& connection, std::string_view sql,
                                    const DatabaseArguments& arguments,
                                    const std::map<std::string, LeakEvidenceSet>* replacing = nullptr) {
    DatabaseStatement statement = connection.prepare(sql);
    statement.bindAll(arguments);
    StoredRows rows(replacing);
    while (statement.step()) rows.add(statement);
    return std::move(rows).converted();
}

using KeptRows = SQLiteLeakRepository::KeptRows;

// A read row as kept: none where the direct reader declined its evidence, which only its text
// then holds.
std::optional<KeptRows::Row> keptRow(const StoredLeak& stored) {
    if (!stored.spots) return std::nullopt;
    return KeptRows::Row{stored.record, *stored.spots};
}

using IDLists = std::function<std::vector<std::vector<DatabaseValue>>(DatabaseConnection&)>;

// The leaks of the id lists `listIDs` reads, taken from the kept rows: only the ids are read (no
// evidence walked), and the rows are taken only when the table holds at their version both
// before and after that read. None when the kept rows cannot answer.
std::optional<std::vector<std::vector<Leak>>> keptLeaks(DatabasePool& pool, KeptRows& kept, const IDLists& listIDs,
                                                        const std::map<std::string, LeakEvidenceSet>* replacing = nullptr) {
    const std::optional<DatabasePool::TableVersion> before = pool.tableVersion(leak_rows::leakTable);
    if (!before || !kept.holdsAt(*before)) return std::nullopt;
    const std::vector<std::vector<DatabaseValue>> lists = pool.read(listIDs);
    if (pool.tableVersion(leak_rows::leakTable) != before) return std::nullopt;
    std::vector<std::vector<Leak>> leaks;
    for (const auto& ids : lists) {
        std::optional<std::vector<Leak>> listed = kept.leaks(*before, ids, replacing);
        if (!listed) return std::nullopt;
        leaks.push_back(std::move(*listed));
    }
    return leaks;
}

// keptLeaks of one query's rows in its order.
std::optional<std::vector<Leak>> keptList(DatabasePool& pool, KeptRows& kept,
                                          const std::function<LeakQuery(DatabaseConnection&)>& query,
                                          std::string_view ordering, bool limitOne = false,
                                          const std::map<std::string, LeakEvidenceSet>* replacing = nullptr) {
    auto lists = keptLeaks(
        pool, kept,
        [&](DatabaseConnection& connection) {
            const LeakQuery listed = query(connection);
            return std::vector<std::vector<DatabaseValue>>{
                connection.fetchColumn(listed.sql("SELECT id FROM leak", ordering, limitOne), listed.arguments)};
        },
        replacing);
    if (!lists) return std::nullopt;
    return std::move(lists->front());
}

std::vector<Leak> leaksOf(std::vector<StoredLeak> stored) {
    std::vector<Leak> leaks;
    leaks.reserve(stored.size());
    for (auto& row : stored) leaks.push_back(std::move(row).toLeak());
    return leaks;
}

std::vector<Leak> fetchList(DatabaseConnection& connection, const LeakQuery& query, std::string_view ordering) {
    return leaksOf(fetchStored(connection, query.sql(selectLeaks(), ordering), query.arguments));
}

// fetchList for an ordering that no index gives. Only the row ids go through SQLite's sorter;
// sorting the rows themselves copied every evidence text (tens of megabytes a leak) through it
// several times. The rows are then read by id in that order. Every such query tests columns
// that no index holds (retired, status), so the id query walks the rows as the full one did
// and rows that sort alike keep their order.
std::vector<Leak> fetchListSortingIDs(DatabaseConnection& connection, const LeakQuery& query,
                                      std::string_view ordering,
                                      const std::map<std::string, LeakEvidenceSet>* replacingByRowID = nullptr) {
    const std::vector<DatabaseValue> ids = connection.fetchColumn(query.sql("SELECT rowid FROM leak", ordering),
                                                                  query.arguments);
    DatabaseArguments keys;
    const std::string byID =
        (replacingByRowID ? selectLeaksLeavingEvidenceOf("id", *replacingByRowID, keys) : selectLeaks()) +
        " WHERE rowid = ?";
    DatabaseStatement statement = connection.prepare(byID);
    for (size_t index = 0; index < keys.size(); ++index) statement.bind(static_cast<int>(index + 1), keys[index]);
    const int idParameter = static_cast<int>(keys.size() + 1);
    StoredRows rows(replacingByRowID, leak_rows::rowIDColumn);
    for (const DatabaseValue& id : ids) {
        statement.reset();
        statement.bind(idParameter, id);
        if (statement.step()) rows.add(statement);
    }
    return leaksOf(std::move(rows).converted());
}

std::optional<StoredLeak> fetchSingle(DatabaseConnection& connection, const ScopedRowFilter& filter,
                                      std::optional<GameFormat> gameFormat, const std::string& leakId) {
    LeakQuery query = restricted(connection, filter, gameFormat, Rows::current);
    query.add("leakId = ?", leakId);
    std::vector<StoredLeak> stored = fetchStored(connection, query.sql(selectLeaks(), {}, true), query.arguments);
    if (stored.empty()) return std::nullopt;
    return std::move(stored.front());
}

bool sameOwner(const LeakRecord& stored, const LeakRecord& written) {
    return stored.pokerIdentityID == written.pokerIdentityID && stored.gameFormat == written.gameFormat;
}

void modify(DatabaseConnection& connection, const ScopedRowFilter& filter, std::optional<GameFormat> gameFormat,
            const std::string& leakId, const LeakRepository::Mutation& mutation) {
    auto stored = fetchSingle(connection, filter, gameFormat, leakId);
    if (!stored) throw LeakRepositoryError::notFound(leakId);
    const LeakRecord owner = stored->record;
    Leak leak = std::move(*stored).toLeak();
    mutation(leak);
    LeakRecord changed = LeakRecord::fromLeak(leak);
    // A mutation may change anything but the owner.
    if (!sameOwner(owner, changed)) throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::ownershipConflict);
    leak_rows::updateExisting(connection, std::move(changed), &owner);
}

} // namespace

void SQLiteLeakRepository::modifyLeak(const std::string& leakId, const AnalysisScope& scope, const Mutation& mutation) {
    writer->write([&](DatabaseConnection& connection) {
        modify(connection, ScopedRowFilter(scope), scope.gameFormat, leakId, mutation);
    });
}

namespace {

// The restricted query of a scope's rows of one kind.
std::function<LeakQuery(DatabaseConnection&)> scopeRows(const AnalysisScope& scope, Rows rows) {
    return [&scope, rows](DatabaseConnection& connection) {
        return restricted(connection, ScopedRowFilter(scope), scope.gameFormat, rows);
    };
}

} // namespace

std::optional<Leak> SQLiteLeakRepository::fetchLeak(const std::string& leakId, const AnalysisScope& scope) {
    const auto single = [&](DatabaseConnection& connection) {
        LeakQuery query = restricted(connection, ScopedRowFilter(scope), scope.gameFormat, Rows::current);
        query.add("leakId = ?", leakId);
        return query;
    };
    if (auto kept = keptList(*writer, *keptRows_, single, {}, true)) {
        if (kept->empty()) return std::nullopt;
        return std::move(kept->front());
    }
    return writer->read([&](DatabaseConnection& connection) -> std::optional<Leak> {
        auto stored = fetchSingle(connection, ScopedRowFilter(scope), scope.gameFormat, leakId);
        if (!stored) return std::nullopt;
        return std::move(*stored).toLeak();
    });
}

std::vector<Leak> SQLiteLeakRepository::fetchLeaks(const AnalysisScope& scope) {
    if (auto kept = keptList(*writer, *keptRows_, scopeRows(scope, Rows::current), "lastUpdated DESC")) return std::move(*kept);
    return writer->read([&](DatabaseConnection& connection) {
        return fetchList(connection, restricted(connection, ScopedRowFilter(scope), scope.gameFormat, Rows::current),
                         "lastUpdated DESC");
    });
}

std::vector<Leak> SQLiteLeakRepository::fetchActiveLeaks(const AnalysisScope& scope) {
    if (auto kept = keptList(*writer, *keptRows_, scopeRows(scope, Rows::active), severityOrdering)) return std::move(*kept);
    return writer->read([&](DatabaseConnection& connection) {
        return fetchListSortingIDs(connection,
                                   restricted(connection, ScopedRowFilter(scope), scope.gameFormat, Rows::active),
                                   severityOrdering);
    });
}

std::vector<Leak> SQLiteLeakRepository::fetchActiveLeaksKnowingEvidence(
    const AnalysisScope& scope, const std::map<std::string, LeakEvidenceSet>& byRowID) {
    // Kept rows carry their own evidence, the very sets the caller knows.
    if (auto kept = keptList(*writer, *keptRows_, scopeRows(scope, Rows::active), severityOrdering)) return std::move(*kept);
    return writer->read([&](DatabaseConnection& connection) {
        return fetchListSortingIDs(connection,
                                   restricted(connection, ScopedRowFilter(scope), scope.gameFormat, Rows::active),
                                   severityOrdering, &byRowID);
    });
}

LeakRepository::CurrentAndActiveLeaks SQLiteLeakRepository::fetchCurrentAndActiveLeaks(const AnalysisScope& scope) {
    const auto listIDs = [&](DatabaseConnection& connection) {
        const ScopedRowFilter filter(scope);
        const LeakQuery current = restricted(connection, filter, scope.gameFormat, Rows::current);
        const LeakQuery active = restricted(connection, filter, scope.gameFormat, Rows::active);
        return std::vector<std::vector<DatabaseValue>>{
            connection.fetchColumn(current.sql("SELECT id FROM leak", "lastUpdated DESC"), current.arguments),
            connection.fetchColumn(active.sql("SELECT id FROM leak", severityOrdering), active.arguments)};
    };
    if (auto kept = keptLeaks(*writer, *keptRows_, listIDs)) return {std::move((*kept)[0]), std::move((*kept)[1])};

    // Read whole, the rows are kept for the version the table held at throughout the read.
    const std::optional<DatabasePool::TableVersion> before = writer->tableVersion(leak_rows::leakTable);
    std::vector<KeptRows::Row> keep;
    CurrentAndActiveLeaks read = writer->read([&](DatabaseConnection& connection) {
        const ScopedRowFilter filter(scope);
        const LeakQuery active = restricted(connection, filter, scope.gameFormat, Rows::active);
        const std::vector<DatabaseValue> activeIDs =
            connection.fetchColumn(active.sql("SELECT rowid FROM leak", severityOrdering), active.arguments);

        // The current rows as fetchLeaks reads them, each with its row id: the active ones are
        // among them, since the same transaction sees the same rows.
        const LeakQuery current = restricted(connection, filter, scope.gameFormat, Rows::current);
        const MappedForThisRead mapped(connection);
        DatabaseStatement statement = connection.prepare(current.sql(selectWithIDs(connection), "lastUpdated DESC"));
        statement.bindAll(current.arguments);
        StoredRows rows(decodedEvidence_.get(), static_cast<int>(LeakRecord::databaseColumnNames.size()), connection);
        std::vector<int64_t> rowIDs;
        while (statement.step()) {
            rows.add(statement);
            rowIDs.push_back(statement.columnInt64(static_cast<int>(LeakRecord::databaseColumnNames.size())));
        }
        CurrentAndActiveLeaks leaks;
        std::vector<StoredLeak> stored = std::move(rows).converted();
        if (before)
            for (const StoredLeak& row : stored)
                if (auto kept = keptRow(row)) keep.push_back(std::move(*kept));
        leaks.current = leaksOf(std::move(stored));
        std::unordered_map<int64_t, size_t> byRowID;
        for (size_t index = 0; index < rowIDs.size(); ++index) byRowID.emplace(rowIDs[index], index);
        leaks.active.reserve(activeIDs.size());
        for (const DatabaseValue& id : activeIDs)
            if (const auto found = byRowID.find(*id.int64()); found != byRowID.end())
                leaks.active.push_back(leaks.current[found->second]);
        return leaks;
    });
    if (before && writer->tableVersion(leak_rows::leakTable) == before) keptRows_->keep(*before, *before, std::move(keep));
    return read;
}

std::vector<Leak> SQLiteLeakRepository::fetchActiveLeaksForHero(const std::string& heroUsername,
                                                                std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return fetchListSortingIDs(
            connection, restricted(connection, ScopedRowFilter(heroUsername), gameFormat, Rows::active),
            severityOrdering);
    });
}

std::vector<Leak> SQLiteLeakRepository::fetchLeaksForHero(const std::string& heroUsername,
                                                          std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return fetchList(connection, restricted(connection, ScopedRowFilter(heroUsername), gameFormat, Rows::current),
                         "lastUpdated DESC");
    });
}

std::vector<Leak> SQLiteLeakRepository::fetchAllLeaks(const AnalysisScope& scope) {
    if (auto kept = keptList(*writer, *keptRows_, scopeRows(scope, Rows::all), "lastUpdated DESC")) return std::move(*kept);
    return writer->read([&](DatabaseConnection& connection) {
        return fetchList(connection, restricted(connection, ScopedRowFilter(scope), scope.gameFormat, Rows::all),
                         "lastUpdated DESC");
    });
}

std::vector<LeakRepository::StoredVersion> SQLiteLeakRepository::fetchLeakVersions(const AnalysisScope& scope) {
    return writer->read([&](DatabaseConnection& connection) {
        const LeakQuery query = restricted(connection, ScopedRowFilter(scope), scope.gameFormat, Rows::current);
        std::vector<StoredVersion> versions;
        for (const DatabaseRow& row : connection.fetchAll(query.sql("SELECT leakId, analysisVersion FROM leak"), query.arguments))
            versions.push_back({row.columnText("leakId"), row.columnInt64("analysisVersion")});
        return versions;
    });
}

std::vector<Leak> SQLiteLeakRepository::fetchAllLeaksReplacingEvidence(
    const AnalysisScope& scope, const std::map<std::string, LeakEvidenceSet>& replacing) {
    if (auto kept = keptList(*writer, *keptRows_, scopeRows(scope, Rows::all), "lastUpdated DESC", false, &replacing))
        return std::move(*kept);
    return writer->read([&](DatabaseConnection& connection) {
        const LeakQuery query = restricted(connection, ScopedRowFilter(scope), scope.gameFormat, Rows::all);
        DatabaseArguments arguments;
        const std::string select = selectLeaksLeavingEvidenceOf("leakId", replacing, arguments);
        arguments.insert(arguments.end(), query.arguments.begin(), query.arguments.end());
        return leaksOf(fetchStored(connection, query.sql(select, "lastUpdated DESC"), arguments, &replacing));
    });
}

std::optional<Leak> SQLiteLeakRepository::fetchLeakForHero(const std::string& leakId, const std::string& heroUsername,
                                                           std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) -> std::optional<Leak> {
        auto stored = fetchSingle(connection, ScopedRowFilter(heroUsername), gameFormat, leakId);
        if (!stored) return std::nullopt;
        return std::move(*stored).toLeak();
    });
}

int64_t SQLiteLeakRepository::deleteLeaks(const std::string& heroUsername) {
    // A blank name would carry no owner condition and select every leak of the database.
    if (text::trimWhitespaceNewlines(heroUsername).empty()) return 0;
    return writer->write([&](DatabaseConnection& connection) -> int64_t {
        LeakQuery query = restricted(connection, ScopedRowFilter(heroUsername), std::nullopt, Rows::all);
        connection.execute(query.sql("DELETE FROM leak"), query.arguments);
        return connection.changes();
    });
}

void SQLiteLeakRepository::modifyLeakForHero(const std::string& leakId, const std::string& heroUsername,
                                             std::optional<GameFormat> gameFormat, const Mutation& mutation) {
    writer->write([&](DatabaseConnection& connection) {
        modify(connection, ScopedRowFilter(heroUsername), gameFormat, leakId, mutation);
    });
}

} // namespace oxa
