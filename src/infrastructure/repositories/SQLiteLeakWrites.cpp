#include "infrastructure/repositories/SQLiteLeakRows.h"

#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/database/DatabaseValueReader.h"
#include "infrastructure/database/KeptRecordMemory.h"
#include "infrastructure/database/ScopedRowFilter.h"
#include "infrastructure/database/StoredRecordSize.h"
#include "infrastructure/database/records/LeakRecordJSON.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "support/StageTimes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <future>
#include <tuple>
#include <variant>

namespace oxa::leak_rows {
namespace {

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
constexpr size_t trailingRoom(size_t length) { return length / 32 + 4096; }

// Only where text is stored as UTF-8 are the record's bytes the text's, which the sizes count.
bool fitsEvidence(DatabaseConnection& connection) { return connection.fetchText("PRAGMA encoding") == "UTF-8"; }

// The spaces an evidence text was written behind (see writeLeaks), and so the JSON's own length.
size_t presentSpaces(const std::string& text) { return std::min(text.find_first_not_of(' '), text.size()); }

void placeEvidence(std::string& text, size_t leading, size_t size) {
    const size_t present = presentSpaces(text);
    text.reserve(size);
    if (leading >= present) text.insert(0, leading - present, ' ');
    else text.erase(0, present - leading);
    text.append(size - text.size(), ' ');
}

// Pads the evidence text of `record` for a new row.
void fitNewEvidence(DatabaseConnection& connection, LeakRecord& record) {
    const size_t length = record.evidenceSpotsJSON.size() - presentSpaces(record.evidenceSpotsJSON);
    if (fitsEvidence(connection)) placeEvidence(record.evidenceSpotsJSON, leadingRoom, leadingRoom + length + trailingRoom(length));
}

// What writeLeaks asks its encoder to leave around each text: the room a new row gets, and
// space for the most a stored row's room can hold (twice the leading room, and twice the
// trailing room behind the text), so that fitting the text to its row copies nothing.
constexpr leak_record_json::EvidenceWriting::Room encodingRoom{
    leadingRoom, [](size_t length) { return leadingRoom + 2 * trailingRoom(length); }};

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

// The row id of the row stored under `id`, where its evidence is a text.
std::optional<int64_t> storedTextRow(DatabaseConnection& connection, const std::string& id) {
    static const std::string locate = "SELECT rowid, typeof(evidenceSpotsJSON) = 'text' FROM leak WHERE id = ?";
    const std::optional<DatabaseRow> stored = connection.fetchOne(locate, {id});
    if (!stored || stored->columnInt64(1) != 1) return std::nullopt;
    return stored->columnInt64(0);
}

// The bytes of the largest evidence text stored for the rows `writes` rewrites (not those it
// writes only where they differ, which are mostly left as they are), read from the rows' headers.
size_t largestStoredEvidence(DatabaseConnection& connection, const std::vector<LeakRepository::LeakWrite>& writes) {
    size_t largest = 0;
    for (const LeakRepository::LeakWrite& write : writes) {
        if (write.kind != LeakRepository::LeakWrite::Kind::update) continue;
        if (const auto row = storedTextRow(connection, write.leak.id.string()))
            largest = std::max(largest, DatabaseValueReader(connection, "leak", "evidenceSpotsJSON", *row).size());
    }
    return largest;
}

std::optional<StoredShape> storedShape(DatabaseConnection& connection, const std::string& id, const LeakRecord* known) {
    const std::optional<int64_t> textRow = storedTextRow(connection, id);
    if (!textRow) return std::nullopt;
    StoredShape shape;
    {
        const DatabaseValueReader value(connection, "leak", "evidenceSpotsJSON", *textRow);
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
    const size_t length = text.size() - presentSpaces(text);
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

} // namespace

void updateExisting(DatabaseConnection& connection, LeakRecord record, const LeakRecord* known) {
    fitStoredEvidence(connection, record, known);
    const std::string id = record.id;
    if (!updateRecord(connection, std::move(record))) throw RecordNotFoundError("leak", id);
}

namespace {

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

} // namespace
} // namespace oxa::leak_rows

namespace oxa {

void SQLiteLeakRepository::saveLeak(const Leak& leak) {
    writer->write([&](DatabaseConnection& connection) {
        // Insert only: an id stored under the same owner fails on the primary key.
        LeakRecord record = leak_rows::checkedRecord(connection, leak);
        leak_rows::fitNewEvidence(connection, record);
        insertRecord(connection, std::move(record));
    });
}

void SQLiteLeakRepository::updateLeak(const Leak& leak) {
    writer->write([&](DatabaseConnection& connection) {
        leak_rows::updateExisting(connection, leak_rows::checkedRecord(connection, leak));
    });
}

void SQLiteLeakRepository::updateLeakUnlessStored(const Leak& leak) {
    writer->write([&](DatabaseConnection& connection) {
        std::vector<char> part;
        leak_rows::updateUnlessStored(connection, leak_rows::checkedRecord(connection, leak), part);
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
    // The rows' records, built by SQLite one after another, share one block of memory.
    KeptRecordMemory recordMemory;
    writer->write([&](DatabaseConnection& connection) {
        before = writer->tableVersionOnCommit(connection, leak_rows::leakTable);
        // A rewritten row frees its old evidence pages (most of the row). Zeroing each freed page
        // wrote the old text's size again; the fast setting still clears what stays in the tree's
        // own pages, and the freed ones take the next rows' text.
        const int64_t secureDelete = connection.fetchInt64("PRAGMA secure_delete").value_or(1);
        connection.fetchInt64("PRAGMA secure_delete = FAST");
        // Each evidence text is written into the memory of one already stored: there are two
        // texts at a time, the row being written and the next one.
        leak_record_json::EvidenceWriting writing(leak_rows::encodingRoom);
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
        // While the first text is encoded, the block the largest row's record is built in is made
        // ready: a grown row keeps its stored size, and its other columns take a few hundred bytes.
        // Only the speed depends on it: a size that cannot be read leaves the block unprepared,
        // and the row's own write reports the failure.
        try {
            recordMemory.prepare(leak_rows::largestStoredEvidence(connection, writes) + (size_t(64) << 10));
        } catch (const std::exception&) {
        }
        for (size_t index = 0; index < writes.size() && !failed; ++index) {
            try {
                const LeakWrite& write = writes[index];
                leak_rows::checkLegacyOwner(connection, write.leak);
                std::optional<stage_times::Stage> stage(std::in_place, "stored leaks: encoded");
                LeakRecord record = next.get();
                if (index + 1 < writes.size()) next = encoded(index + 1);
                stage.emplace("stored leaks: rows written");
                leak_rows::checkStoredOwner(connection, record);
                KeptRows::Row row{leak_rows::withoutEvidence(record), write.leak.evidenceSpots};
                const std::optional<LeakRecord> known =
                    write.kind == LeakWrite::Kind::insert ? std::nullopt : keptRows_->record(*before, record.id);
                switch (write.kind) {
                case LeakWrite::Kind::insert:
                    leak_rows::fitNewEvidence(connection, record);
                    insertRecord(connection, std::move(record));
                    break;
                case LeakWrite::Kind::update:
                    spare.push_back(leak_rows::updateBoundInPlace(connection, std::move(record), known ? &*known : nullptr));
                    break;
                case LeakWrite::Kind::updateUnlessStored:
                    spare.push_back(leak_rows::updateUnlessStored(connection, std::move(record), part, known ? &*known : nullptr));
                    break;
                }
                written.push_back(std::move(row));
            } catch (...) {
                failed = std::current_exception();
                if (next.valid()) next.wait();
            }
        }
        connection.fetchInt64(fmt::format("PRAGMA secure_delete = {}", secureDelete));
        after = writer->tableVersionOnCommit(connection, leak_rows::leakTable);
        committing.emplace("stored leaks: committed");
    });
    committing.reset();
    keptRows_->keep(*before, *after, std::move(written));
    if (failed) std::rethrow_exception(failed);
}

} // namespace oxa
