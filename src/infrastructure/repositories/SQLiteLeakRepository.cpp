#include "infrastructure/repositories/SQLiteLeakRepository.h"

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

// A leak row is mostly its evidence, and the columns stored behind it make SQLite walk the whole
// text's overflow pages even when the evidence itself is left unread: reading a large account's
// leaks cost a tenth of a second or more each time, several times an analysis. The rows as
// last written or read whole are kept under the version of the table they hold at; a read at
// that same version lists its rows' ids (no evidence walked) and takes the kept rows.
struct SQLiteLeakRepository::KeptRows {
    // A row's record with its evidence text left empty, and its evidence.
    struct Row {
        LeakRecord record;
        LeakEvidenceSet spots;
    };

    bool holdsAt(const DatabasePool::TableVersion& version) {
        const std::lock_guard lock(mutex_);
        return version_ == version;
    }

    // The leaks of the rows `ids` names (in that order) as kept for `version`, evidence replaced
    // for the leak ids `replacing` names; none unless every row is kept there.
    std::optional<std::vector<Leak>> leaks(const DatabasePool::TableVersion& version,
                                           const std::vector<DatabaseValue>& ids,
                                           const std::map<std::string, LeakEvidenceSet>* replacing) {
        std::vector<Row> rows;
        rows.reserve(ids.size());
        {
            const std::lock_guard lock(mutex_);
            if (version_ != version) return std::nullopt;
            for (const DatabaseValue& id : ids) {
                const auto* text = std::get_if<std::string>(&id.storage());
                const auto found = text ? byID_.find(*text) : byID_.end();
                if (found == byID_.end()) return std::nullopt;
                rows.push_back(found->second);
            }
        }
        std::vector<Leak> leaks;
        leaks.reserve(rows.size());
        for (const Row& row : rows) {
            const LeakEvidenceSet* spots = &row.spots;
            if (replacing)
                if (const auto found = replacing->find(row.record.leakId); found != replacing->end()) spots = &found->second;
            leaks.push_back(row.record.toLeak(*spots));
        }
        return leaks;
    }

    // The record of the row `id` as kept for `version`, its evidence text left empty.
    std::optional<LeakRecord> record(const DatabasePool::TableVersion& version, const std::string& id) {
        const std::lock_guard lock(mutex_);
        if (version_ != version) return std::nullopt;
        const auto found = byID_.find(id);
        if (found == byID_.end()) return std::nullopt;
        return found->second.record;
    }

    // Rows as the table holds them at `after`, which differs from `before` only in them (a read
    // gives both the same, a write the versions around it): the rows kept for `before` stay
    // beside them, those kept for another version go.
    void keep(const DatabasePool::TableVersion& before, const DatabasePool::TableVersion& after,
              std::vector<Row> rows) {
        const std::lock_guard lock(mutex_);
        if (version_ != before) byID_.clear();
        version_ = after;
        for (Row& row : rows) byID_.insert_or_assign(row.record.id, std::move(row));
    }

private:
    std::mutex mutex_;
    std::optional<DatabasePool::TableVersion> version_;
    std::unordered_map<std::string, Row> byID_;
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

constexpr size_t columnIndex(std::string_view name) {
    size_t index = 0;
    while (LeakRecord::databaseColumnNames[index] != name) ++index;
    return index;
}

constexpr size_t evidenceColumn = columnIndex("evidenceSpotsJSON");
constexpr size_t leakIdColumn = columnIndex("leakId");
constexpr size_t rowIDColumn = columnIndex("id");
static_assert(LeakRecord::databasePrimaryKey.size() == 1 && LeakRecord::databasePrimaryKey[0] == "id",
              "a row is updated by its id alone");
static_assert(leakIdColumn < evidenceColumn, "a row's leak id is read before its evidence");
static_assert(rowIDColumn < evidenceColumn, "a row's id is read before its evidence");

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

size_t decodingThreads() { return std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 4); }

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
    explicit StoredRows(const std::map<std::string, LeakEvidenceSet>* replacing, size_t keyColumn = leakIdColumn)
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
            const auto* leakId = replacing_ && static_cast<size_t>(index) == evidenceColumn
                                     ? std::get_if<std::string>(&values[keyColumn_].storage())
                                     : nullptr;
            if (leakId) {
                if (const auto found = replacing_->find(*leakId); found != replacing_->end()) {
                    read = found->second;
                    values.emplace_back();
                    continue;
                }
            }
            if (decoded_ && static_cast<size_t>(index) == evidenceColumn) {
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
            if (static_cast<size_t>(index) == evidenceColumn && statement.columnType(index) == DatabaseColumnType::text) {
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
            else values_[apart.row][evidenceColumn] = DatabaseValue(std::move(std::get<std::string>(decoded)));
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
    size_t keyColumn_ = leakIdColumn;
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
constexpr std::string_view leakTable = "leak";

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
    const std::optional<DatabasePool::TableVersion> before = pool.tableVersion(leakTable);
    if (!before || !kept.holdsAt(*before)) return std::nullopt;
    const std::vector<std::vector<DatabaseValue>> lists = pool.read(listIDs);
    if (pool.tableVersion(leakTable) != before) return std::nullopt;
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
    StoredRows rows(replacingByRowID, rowIDColumn);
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

// A write's checks: the guard for a legacy leak, then the owner comparison with the row stored
// under the id. Of that row only the owner is compared; its date columns are read too, since
// damaged date text fails the write as a read of the whole row did. The evidence is not read.
void checkLegacyOwner(DatabaseConnection& connection, const Leak& leak) {
    if (!leak.pokerIdentityID) ScopedRowFilter(leak.heroUsername).validate(connection);
}

void checkStoredOwner(DatabaseConnection& connection, const LeakRecord& record) {
    // The last training date is stored behind the evidence: reading it walks the whole old text's
    // overflow chain (as much as the row's rewrite reads again), so it is read only when its type,
    // which the row's header alone tells, says it holds anything.
    static const std::string selectOwner =
        "SELECT pokerIdentityID, gameFormat, detectedDate, lastUpdated, typeof(lastTrainedDate) <> 'null' AS trained "
        "FROM leak WHERE id = ?";
    if (auto stored = connection.fetchOne(selectOwner, {record.id})) {
        record_columns::requiredDate(*stored, "detectedDate");
        record_columns::requiredDate(*stored, "lastUpdated");
        if (stored->columnInt64("trained") != 0) {
            if (auto trained = connection.fetchOne("SELECT lastTrainedDate FROM leak WHERE id = ?", {record.id}))
                record_columns::optionalDate(*trained, "lastTrainedDate");
        }
        if (stored->optionalText("pokerIdentityID") != record.pokerIdentityID ||
            stored->columnText("gameFormat") != record.gameFormat)
            throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::ownershipConflict);
    }
}

LeakRecord checkedRecord(DatabaseConnection& connection, const Leak& leak) {
    checkLegacyOwner(connection, leak);
    LeakRecord record = LeakRecord::fromLeak(leak);
    checkStoredOwner(connection, record);
    return record;
}

// Every column but the evidence set from its numbered argument (the key's included), unless each
// already holds it; the evidence's argument is left unused.
const std::string& updateUnlessStoredStatement() {
    static const std::string sql = [] {
        std::string assigned;
        std::string unchanged;
        std::string key;
        for (size_t index = 0; index < LeakRecord::databaseColumnNames.size(); ++index) {
            const std::string column(LeakRecord::databaseColumnNames[index]);
            const std::string argument = "?" + std::to_string(index + 1);
            if (column == "id") {
                key = column + " = " + argument;
                continue;
            }
            if (index == evidenceColumn) continue;
            assigned += (assigned.empty() ? "" : ", ") + column + " = " + argument;
            unchanged += (unchanged.empty() ? "" : " AND ") + column + " IS " + argument;
        }
        return "UPDATE leak SET " + assigned + " WHERE " + key + " AND NOT (" + unchanged + ")";
    }();
    return sql;
}

// Whether the stored row's evidence is already this text, byte for byte, read where SQLite keeps
// it: the stored size comes from the row's header, and only at an equal size are the bytes read,
// a part at a time into `part`, up to the first that differs. Comparing the texts in an update's
// condition read the whole stored text (tens of megabytes a leak) into fresh memory even where
// the sizes already differed. Only in a database whose text is UTF-8 are the stored bytes the
// text's bytes; elsewhere the answer is no, and the row is written.
bool storedEvidenceIs(DatabaseConnection& connection, const std::string& id, std::string_view text,
                      std::vector<char>& part) {
    static const std::string locate = "SELECT rowid, typeof(evidenceSpotsJSON) = 'text' FROM leak WHERE id = ?";
    const std::optional<DatabaseRow> stored = connection.fetchOne(locate, {id});
    if (!stored) throw RecordNotFoundError("leak", id);
    if (stored->columnInt64(1) != 1 || connection.fetchText("PRAGMA encoding") != "UTF-8") return false;
    const DatabaseValueReader value(connection, "leak", "evidenceSpotsJSON", stored->columnInt64(0));
    if (value.size() != text.size()) return false;
    constexpr size_t partBytes = size_t(1) << 20;
    part.resize(std::min(partBytes, text.size()));
    const auto same = [&](size_t offset, size_t count) {
        value.read(offset, count, part.data());
        return std::memcmp(part.data(), text.data() + offset, count) == 0;
    };
    // New spots are appended, so a text that differs mostly differs at its end: that part first.
    const size_t last = text.size() - std::min(part.size(), text.size());
    if (!same(last, text.size() - last)) return false;
    for (size_t offset = 0; offset < last; offset += part.size())
        if (!same(offset, std::min(part.size(), last - offset))) return false;
    return true;
}

// Runs a statement with its text arguments bound where they lie instead of copied into it: a
// leak row's evidence text runs to tens of megabytes, and SQLite copies it into the row's record
// anyway.
void executeBoundInPlace(DatabaseConnection& connection, const std::string& sql, const DatabaseArguments& arguments) {
    DatabaseStatement statement = connection.prepare(sql);
    statement.bindAllInPlace(arguments);
    statement.execute();
}

// The text a value holds, moved out of it once it is written, for the next text to be written
// into its memory (the value then holds an empty text); none where it holds no text. The value
// is the caller's own, so its text may be moved from.
std::string takeText(DatabaseValue& value) {
    if (const auto* text = std::get_if<std::string>(&value.storage())) return std::move(const_cast<std::string&>(*text));
    return {};
}

// A copy of the record but for its evidence text, which is left empty.
LeakRecord withoutEvidence(LeakRecord& record) {
    std::string evidence = std::move(record.evidenceSpotsJSON);
    LeakRecord copy = record;
    copy.evidenceSpotsJSON.clear();
    record.evidenceSpotsJSON = std::move(evidence);
    return copy;
}

// A row's evidence text is stored between spaces (which JSON allows around a value, and which
// every reader of the text skips), the whole kept at one size from one write of the row to the
// next, with the text where it was. SQLite overwrites a row whose record keeps its size where it
// lies, writing only the pages whose bytes change; a record of another size is written anew, all
// of it. A large account's evidence runs to hundreds of megabytes and new hands append spots to
// it: with the size kept and the text in place, a new file writes the pages of the spots it adds
// instead of every text again. The spaces before the text make up for the columns stored before
// it that take another size (a leak's status, a rate that becomes a whole number); those after
// it for the spots appended and the columns stored behind it. A text written anew gets room on
// both sides; where the room does not hold a change, or is far more than a text written anew
// gets, the row is written anew.
constexpr size_t leadingRoom = 128;
size_t trailingRoom(size_t length) { return length / 32 + 4096; }

// Only where text is stored as UTF-8 are the record's bytes the text's, which the sizes count.
bool fitsEvidence(DatabaseConnection& connection) { return connection.fetchText("PRAGMA encoding") == "UTF-8"; }

void placeEvidence(std::string& text, size_t leading, size_t size) {
    text.reserve(size);
    text.insert(0, leading, ' ');
    text.append(size - text.size(), ' ');
}

// Pads the evidence text of `record` for a new row.
void fitNewEvidence(DatabaseConnection& connection, LeakRecord& record) {
    const size_t length = record.evidenceSpotsJSON.size();
    if (fitsEvidence(connection)) placeEvidence(record.evidenceSpotsJSON, leadingRoom, leadingRoom + length + trailingRoom(length));
}

// The table's columns in their stored order, each with its affinity and its place among the
// record's columns; none where the table holds a column the record does not.
std::optional<std::vector<std::pair<size_t, ColumnAffinity>>> storedColumns(DatabaseConnection& connection) {
    std::vector<std::pair<size_t, ColumnAffinity>> columns;
    for (const DatabaseRow& column : connection.fetchAll("SELECT name, type FROM pragma_table_info('leak') ORDER BY cid")) {
        const std::string name = column.columnText(0);
        const auto* found = std::find(LeakRecord::databaseColumnNames.begin(), LeakRecord::databaseColumnNames.end(), name);
        if (found == LeakRecord::databaseColumnNames.end()) return std::nullopt;
        columns.emplace_back(static_cast<size_t>(found - LeakRecord::databaseColumnNames.begin()),
                             columnAffinity(column.columnText(1)));
    }
    return columns;
}

// A row's record: its size, and where its evidence text begins in it.
struct RecordLayout {
    size_t bytes = 0;
    size_t evidenceOffset = 0;
};

// The layout of the record of `values` (in the record's column order; the evidence's own value
// is not read) with an evidence text of `evidenceBytes`; none where a size is not known.
std::optional<RecordLayout> recordLayout(const std::vector<std::pair<size_t, ColumnAffinity>>& columns,
                                         const DatabaseArguments& values, size_t evidenceBytes) {
    StoredRecordSize whole;
    StoredRecordSize before;
    bool beforeEvidence = true;
    for (const auto& [index, affinity] : columns) {
        if (index == evidenceColumn) {
            whole.addText(evidenceBytes);
            beforeEvidence = false;
            continue;
        }
        if (!whole.add(values[index], affinity)) return std::nullopt;
        if (beforeEvidence) before.add(values[index], affinity);
    }
    return RecordLayout{whole.bytes(), whole.headerBytes() + before.valueBytes()};
}

// What the row stored under the record's id holds: the values of its columns in the record's
// order (the evidence's own slot left empty), its evidence text's size and the spaces it begins
// with; none where it holds no text there. `known` is its record as last written or read (its
// evidence text left empty); without it the columns are read, which walks the stored text to
// those stored behind it.
struct StoredShape {
    DatabaseArguments values;
    size_t evidenceBytes = 0;
    size_t leadingSpaces = 0;
};

std::optional<StoredShape> storedShape(DatabaseConnection& connection, const std::string& id, const LeakRecord* known) {
    static const std::string locate = "SELECT rowid, typeof(evidenceSpotsJSON) = 'text' FROM leak WHERE id = ?";
    const std::optional<DatabaseRow> stored = connection.fetchOne(locate, {id});
    if (!stored || stored->columnInt64(1) != 1) return std::nullopt;
    StoredShape shape;
    {
        const DatabaseValueReader value(connection, "leak", "evidenceSpotsJSON", stored->columnInt64(0));
        shape.evidenceBytes = value.size();
        std::string start(std::min(value.size(), 2 * leadingRoom + 1), '\0');
        value.read(0, start.size(), start.data());
        shape.leadingSpaces = std::min(start.find_first_not_of(' '), start.size());
    }
    if (known) {
        LeakRecord record = *known;
        record.evidenceSpotsJSON.clear();
        shape.values = std::move(record).databaseValues();
        return shape;
    }
    static const std::string columns = [] {
        std::string text;
        for (const std::string_view column : LeakRecord::databaseColumnNames)
            if (column != "evidenceSpotsJSON") text += (text.empty() ? "" : ", ") + std::string(column);
        return "SELECT " + text + " FROM leak WHERE id = ?";
    }();
    const std::optional<DatabaseRow> row = connection.fetchOne(columns, {id});
    if (!row) return std::nullopt;
    for (const std::string_view column : LeakRecord::databaseColumnNames)
        shape.values.push_back(column == "evidenceSpotsJSON" ? DatabaseValue() : row->valueOrNull(column));
    return shape;
}

// Places the evidence text of `record`, about to replace the stored row of its id, so that the
// row's record keeps its size and the text its place where the room allows; else with room on
// both sides. `known` as for storedShape.
void fitStoredEvidence(DatabaseConnection& connection, LeakRecord& record, const LeakRecord* known) {
    if (!fitsEvidence(connection)) return;
    std::string& text = record.evidenceSpotsJSON;
    const size_t length = text.size();
    size_t leading = leadingRoom;
    size_t size = leadingRoom + length + trailingRoom(length);
    const auto kept = [&]() -> std::optional<std::pair<size_t, size_t>> {
        const std::optional<StoredShape> stored = storedShape(connection, record.id, known);
        const auto columns = stored ? storedColumns(connection) : std::nullopt;
        if (!columns) return std::nullopt;
        const DatabaseArguments values = withoutEvidence(record).databaseValues();
        const auto before = recordLayout(*columns, stored->values, stored->evidenceBytes);
        const auto guess = recordLayout(*columns, values, stored->evidenceBytes);
        if (!before || !guess) return std::nullopt;
        const auto keptSize = static_cast<int64_t>(stored->evidenceBytes + before->bytes) - static_cast<int64_t>(guess->bytes);
        if (keptSize < static_cast<int64_t>(length)) return std::nullopt;
        // The text's size is told in the record's header too, in as many bytes as it needs.
        const auto after = recordLayout(*columns, values, static_cast<size_t>(keptSize));
        const auto keptLeading = static_cast<int64_t>(before->evidenceOffset + stored->leadingSpaces) -
                                 static_cast<int64_t>(after->evidenceOffset);
        if (after->bytes != before->bytes || keptLeading < 0 || static_cast<size_t>(keptLeading) > 2 * leadingRoom)
            return std::nullopt;
        const size_t placed = static_cast<size_t>(keptLeading) + length;
        if (placed > static_cast<size_t>(keptSize) || static_cast<size_t>(keptSize) - placed > 2 * trailingRoom(length))
            return std::nullopt;
        return std::pair{static_cast<size_t>(keptLeading), static_cast<size_t>(keptSize)};
    }();
    if (kept) std::tie(leading, size) = *kept;
    placeEvidence(text, leading, size);
}

// The record is moved in: its evidence text is not copied again. `known` as for storedShape.
void updateExisting(DatabaseConnection& connection, LeakRecord record, const LeakRecord* known = nullptr) {
    fitStoredEvidence(connection, record, known);
    const std::string id = record.id;
    if (!updateRecord(connection, std::move(record))) throw RecordNotFoundError("leak", id);
}

// updateExisting's update of a record already fitted, its texts bound where they lie. Returns the
// evidence text's buffer.
std::string writeBoundInPlace(DatabaseConnection& connection, LeakRecord record) {
    static const std::string sql = record_sql::updateStatement<LeakRecord>();
    const std::string id = record.id;
    DatabaseArguments values = std::move(record).databaseValues();
    DatabaseArguments arguments;
    arguments.reserve(values.size());
    // The columns in the statement's order: every one but the key, then the key.
    for (size_t index = 0; index < values.size(); ++index)
        if (index != rowIDColumn) arguments.push_back(std::move(values[index]));
    arguments.push_back(std::move(values[rowIDColumn]));
    executeBoundInPlace(connection, sql, arguments);
    if (connection.changes() == 0) throw RecordNotFoundError("leak", id);
    static_assert(rowIDColumn < evidenceColumn, "the evidence moves one place forward");
    return takeText(arguments[evidenceColumn - 1]);
}

std::string updateBoundInPlace(DatabaseConnection& connection, LeakRecord record, const LeakRecord* known) {
    fitStoredEvidence(connection, record, known);
    return writeBoundInPlace(connection, std::move(record));
}

// updateBoundInPlace's update, made only where the stored row differs: a row whose evidence is
// already the record's has only its other columns compared and, where any differs, written. Returns
// the evidence text's buffer.
std::string updateUnlessStored(DatabaseConnection& connection, LeakRecord record, std::vector<char>& part,
                               const LeakRecord* known = nullptr) {
    fitStoredEvidence(connection, record, known);
    if (!storedEvidenceIs(connection, record.id, record.evidenceSpotsJSON, part))
        return writeBoundInPlace(connection, std::move(record));
    DatabaseArguments values = std::move(record).databaseValues();
    std::string evidence = takeText(values[evidenceColumn]);
    values[evidenceColumn] = DatabaseValue();
    executeBoundInPlace(connection, updateUnlessStoredStatement(), values);
    return evidence;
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
    updateExisting(connection, std::move(changed), &owner);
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
    const std::optional<DatabasePool::TableVersion> before = writer->tableVersion(leakTable);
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
    if (before && writer->tableVersion(leakTable) == before) keptRows_->keep(*before, *before, std::move(keep));
    return read;
}

void SQLiteLeakRepository::saveLeak(const Leak& leak) {
    writer->write([&](DatabaseConnection& connection) {
        // Insert only: an id stored under the same owner fails on the primary key.
        LeakRecord record = checkedRecord(connection, leak);
        fitNewEvidence(connection, record);
        insertRecord(connection, std::move(record));
    });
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

void SQLiteLeakRepository::updateLeak(const Leak& leak) {
    writer->write([&](DatabaseConnection& connection) { updateExisting(connection, checkedRecord(connection, leak)); });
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

void SQLiteLeakRepository::updateLeakUnlessStored(const Leak& leak) {
    writer->write([&](DatabaseConnection& connection) {
        std::vector<char> part;
        updateUnlessStored(connection, checkedRecord(connection, leak), part);
    });
}

void SQLiteLeakRepository::writeLeaks(const std::vector<LeakWrite>& writes) {
    if (writes.empty()) return;
    // The failed write's error, thrown once the writes before it are committed.
    std::exception_ptr failed;
    std::optional<stage_times::Stage> committing;
    // The rows as written, kept once committed together with those kept before, which the
    // writes leave as they were.
    std::vector<KeptRows::Row> written;
    std::optional<DatabasePool::TableVersion> before;
    std::optional<DatabasePool::TableVersion> after;
    writer->write([&](DatabaseConnection& connection) {
        before = writer->tableVersionOnCommit(connection, leakTable);
        // A rewritten row frees its old evidence pages (most of the row). Zeroing each freed page
        // wrote the old text's size again; the fast setting still clears what stays in the tree's
        // own pages, and the freed ones take the next rows' text.
        const int64_t secureDelete = connection.fetchInt64("PRAGMA secure_delete").value_or(1);
        connection.fetchInt64("PRAGMA secure_delete = FAST");
        // Each evidence text is written into the memory of one already stored: there are two
        // texts at a time, the row being written and the next one.
        leak_record_json::EvidenceWriting writing;
        std::vector<std::string> spare;
        // Where stored texts are compared with the records', a part at a time.
        std::vector<char> part;
        const auto encoded = [&writes, &writing, &spare](size_t index) {
            std::string buffer;
            if (!spare.empty()) {
                buffer = std::move(spare.back());
                spare.pop_back();
            }
            return std::async(std::launch::async, [&leak = writes[index].leak, &writing, buffer = std::move(buffer)]() mutable {
                return LeakRecord::fromLeak(leak, writing, std::move(buffer));
            });
        };
        std::future<LeakRecord> next = encoded(0);
        for (size_t index = 0; index < writes.size() && !failed; ++index) {
            try {
                const LeakWrite& write = writes[index];
                checkLegacyOwner(connection, write.leak);
                std::optional<stage_times::Stage> stage(std::in_place, "stored leaks: encoded");
                LeakRecord record = next.get();
                if (index + 1 < writes.size()) next = encoded(index + 1);
                stage.emplace("stored leaks: rows written");
                checkStoredOwner(connection, record);
                KeptRows::Row row{withoutEvidence(record), write.leak.evidenceSpots};
                const std::optional<LeakRecord> known =
                    write.kind == LeakWrite::Kind::insert ? std::nullopt : keptRows_->record(*before, record.id);
                switch (write.kind) {
                case LeakWrite::Kind::insert:
                    fitNewEvidence(connection, record);
                    insertRecord(connection, std::move(record));
                    break;
                case LeakWrite::Kind::update:
                    spare.push_back(updateBoundInPlace(connection, std::move(record), known ? &*known : nullptr));
                    break;
                case LeakWrite::Kind::updateUnlessStored:
                    spare.push_back(updateUnlessStored(connection, std::move(record), part, known ? &*known : nullptr));
                    break;
                }
                written.push_back(std::move(row));
            } catch (...) {
                failed = std::current_exception();
                if (next.valid()) next.wait();
            }
        }
        connection.fetchInt64(fmt::format("PRAGMA secure_delete = {}", secureDelete));
        after = writer->tableVersionOnCommit(connection, leakTable);
        committing.emplace("stored leaks: committed");
    });
    committing.reset();
    keptRows_->keep(*before, *after, std::move(written));
    if (failed) std::rethrow_exception(failed);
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
