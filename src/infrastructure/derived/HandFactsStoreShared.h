#pragma once

#include "application/analysis/ScopeRowsWatch.h"
#include "infrastructure/database/DatabasePool.h"
#include "infrastructure/derived/SQLiteHandFactsStore.h"
#include "support/Log.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// What the files of SQLiteHandFactsStore share: the store's state, and the steps of bringing a
// scope's facts up to date that one file takes for another: the change journal
// (HandChangeJournal.cpp), the working out and writing of stored rows (HandFactsDerivation.cpp),
// the scope's facts as they are handed out (SQLiteScopeFacts.cpp).
namespace oxa {

struct SQLiteHandFactsStore::Shared {
    DatabaseHandle account;
    DatabaseHandle derived;
    HandFactsDeriving deriving;
    std::string instance;
    size_t blockSize = defaultBlockSize;
    size_t deriveBatchSize = defaultDeriveBatchSize;
    std::mutex syncing; // one scope brought up to date at a time

    // A revision whose every key is kept, of which the keys of rows up to `coveredBefore` are still
    // those of a later revision; the later revision keeps the keys of the rows past it.
    struct KeptBase {
        int64_t revision = 0;
        int64_t coveredBefore = -1;
    };
    struct Loaded {
        int64_t revision = -1;
        std::shared_ptr<const ScopeHandFacts> facts;
        std::optional<KeptBase> keptBase; // the base its keys are kept over, if any
    };
    std::unordered_map<std::string, Loaded> loaded;
    // The number each scope's facts are kept under, by the scope's key; guarded by `syncing`.
    std::unordered_map<std::string, int64_t> scopeIds;

    // Scopes whose facts moved on from revision `from` to `to` (in one look or several) only by the
    // facts of rows past `coveredBefore`, stored since: those of older rows are still the ones of
    // `from`.
    struct MovedOn {
        int64_t from = 0;
        int64_t coveredBefore = -1;
        int64_t to = 0;
    };
    std::unordered_map<std::string, MovedOn> movedOn;

    // A legacy scope's stored hands as last counted, with the condition they were counted under
    // and the hand table's version before that count; by scope key, guarded by `syncing`. (An
    // identity scope's count is kept in the account's pool.)
    struct StoredCount {
        DatabasePool::TableVersion hands;
        std::string condition;
        DatabaseArguments arguments;
        int64_t count = 0;
    };
    std::unordered_map<std::string, StoredCount> storedCounts;

    // The account's hand and session tables as they stood when the change journal was last read
    // and emptied; guarded by `syncing`.
    std::optional<std::pair<DatabasePool::TableVersion, DatabasePool::TableVersion>> journalEmptiedAt;
};

namespace hand_facts_store {

using Shared = SQLiteHandFactsStore::Shared;

inline auto factsLogger() { return log::category("DerivedData"); }

// The kept sums of a chunk of profile blocks, beside the results (dropped with the kept blocks).
constexpr std::string_view profileChunkPrefix = "profile-chunk/";

std::string scopeKey(const AnalysisScope& scope);

// The number the scope's facts are kept under, given to it when it has none. The caller holds
// the syncing lock.
int64_t scopeIdOf(SQLiteHandFactsStore::Shared& shared, const std::string& key);

// The scope's facts brought up to date with the stored hands; their revision number. The caller
// holds the syncing lock. `watch` sees the rows when every row of the scope is read.
int64_t upToDate(SQLiteHandFactsStore::Shared& shared, const AnalysisScope& scope, const std::string& key,
                 ScopeRowsWatch* watch = nullptr);

void installJournal(DatabaseHandle& account, const std::filesystem::path& file);

// Applies the journal of changed rows: their facts are dropped in every scope (whose revision
// moves on), so that the rows are worked out again from what is stored now. The journal is read
// while holding the account's writer, so every change it lists was committed or rolled back. A
// change is journaled only with a change to a row of hand or session, so while neither table
// moved since the journal was last emptied there is nothing to read, and a long write of other
// tables is not waited for.
void applyJournal(Shared& shared);

void deleteFacts(DatabaseConnection& connection, int64_t scope, const std::vector<int64_t>& rowIds);

// The bytes that name a hand and the write that made its facts, as kept blocks name their hands.
void appendIdentity(std::string& bytes, int64_t rowId, int64_t stamp);

// Keeps counts over a block of the scope's hands in `table` (kept_block or kept_profile_block).
void writeKeptCounts(DatabaseConnection& connection, const char* table, const std::string& scope, size_t block,
                     std::string_view identity, std::string_view counted);

// Works out the rows a statement steps through (columns: rowid, then every hand column) and
// writes their facts for the scope; gives the number of rows written. `watch` is shown them.
size_t deriveRows(Shared& shared, int64_t scope, const std::string& scopeKey, int64_t stamp, DatabaseStatement& statement,
                  ScopeRowsWatch* watch = nullptr);

} // namespace hand_facts_store
} // namespace oxa
