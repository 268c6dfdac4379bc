#pragma once

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/DatabasePool.h"
#include "infrastructure/database/records/LeakRecord.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the files of SQLiteLeakRepository share: the rows kept between reads, the places of a
// row's columns, and the update of a stored row (SQLiteLeakWrites.cpp, with every other write).
namespace oxa {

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

namespace leak_rows {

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

constexpr std::string_view leakTable = "leak";

// The record is moved in: its evidence text is not copied again. `known` as for storedShape.
void updateExisting(DatabaseConnection& connection, LeakRecord record, const LeakRecord* known = nullptr);

} // namespace leak_rows
} // namespace oxa
