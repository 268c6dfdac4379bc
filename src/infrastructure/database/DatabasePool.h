#pragma once

#include "infrastructure/database/DatabaseConnection.h"

#include <chrono>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace oxa {

struct DatabasePoolConfiguration {
    int maximumReaderCount = 5;
    std::chrono::milliseconds busyTimeout{5000};
    // For a new file only.
    int pageSize = 8192;
};

// A pool on one database file in write-ahead-log mode: one writer connection whose closures
// run one at a time, and up to five read-only connections whose closures run concurrently
// with the writer and with each other.
//
// - read(fn): fn runs on a reader inside one read transaction, so every statement of the
//   closure sees the same committed snapshot, whatever the writer commits meanwhile.
// - write(fn): fn runs on the writer inside BEGIN IMMEDIATE; committed when fn returns,
//   rolled back when it throws.
// - writeWithoutTransaction(fn): fn runs on the writer with no transaction around it; each
//   statement commits on its own unless fn opens its own transaction (schema preparation).
//
// The log is copied back into the database file (checkpointed) on a connection and thread of
// the pool's own once it has grown past a threshold, so that the commit that fills it does not
// wait for the copy and the file sync.
//
// The closure's value (or its exception) is the call's result. A closure must not call back
// into the pool it runs on: the single writer would wait for itself forever, so such a call
// throws DatabaseError (SQLITE_MISUSE) instead.
class DatabasePool {
public:
    // Opens (creating when missing) the database file and its writer connection and
    // switches the file to write-ahead logging. Readers open on first use. Throws
    // DatabaseError.
    explicit DatabasePool(const std::filesystem::path& path, DatabasePoolConfiguration configuration = {});
    ~DatabasePool();
    DatabasePool(const DatabasePool&) = delete;
    DatabasePool& operator=(const DatabasePool&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Where a table's committed rows stand: equal values mean that no transaction changed a row
    // of the table in between, neither through the writer (counted as it commits) nor through a
    // connection outside the pool (seen by the writer as a new data version). What a reader
    // read between two equal values is what the table holds at both. For tables with row ids
    // whose rows are deleted with a condition (SQLite reports no single row of a table emptied
    // by a bare DELETE, nor of a table without row ids).
    struct TableVersion {
        int64_t outside = 0;
        uint64_t commits = 0;
        friend bool operator==(const TableVersion&, const TableVersion&) = default;
    };

    // The table's version now, without waiting for the writer; none when called from a closure
    // of this pool, or while the writer runs a closure outside a transaction.
    std::optional<TableVersion> tableVersion(std::string_view table);

    // Inside a write closure only: the version the table has once the running write commits,
    // with the rows it changed so far (at the closure's start, the version before it).
    TableVersion tableVersionOnCommit(DatabaseConnection& writer, std::string_view table);

    // Counts of a table's rows kept for the table's version they were counted at, shared by
    // everything that reads through the pool: a count kept for the version the table still has
    // is what counting again would give. `key` names what was counted.
    std::optional<int64_t> keptCount(std::string_view table, const std::string& key, const TableVersion& version);
    void keepCount(std::string_view table, const std::string& key, const TableVersion& version, int64_t count);
    // The count kept last under `key`, whatever the table's version since: only a guide to how
    // large the count will be.
    std::optional<int64_t> lastKeptCount(std::string_view table, const std::string& key);

    template <typename Closure>
    auto read(Closure&& closure) -> std::invoke_result_t<Closure&, DatabaseConnection&> {
        return run(std::forward<Closure>(closure), [this](const Body& body) { performRead(body); });
    }

    template <typename Closure>
    auto write(Closure&& closure) -> std::invoke_result_t<Closure&, DatabaseConnection&> {
        return run(std::forward<Closure>(closure), [this](const Body& body) { performWrite(body, true); });
    }

    template <typename Closure>
    auto writeWithoutTransaction(Closure&& closure) -> std::invoke_result_t<Closure&, DatabaseConnection&> {
        return run(std::forward<Closure>(closure), [this](const Body& body) { performWrite(body, false); });
    }

private:
    using Body = std::function<void(DatabaseConnection&)>;

    template <typename Closure, typename Perform>
    static auto run(Closure&& closure, Perform&& perform) -> std::invoke_result_t<Closure&, DatabaseConnection&> {
        using Result = std::invoke_result_t<Closure&, DatabaseConnection&>;
        if constexpr (std::is_void_v<Result>) {
            perform([&closure](DatabaseConnection& connection) { closure(connection); });
        } else {
            std::optional<Result> result;
            perform([&closure, &result](DatabaseConnection& connection) { result.emplace(closure(connection)); });
            return std::move(*result);
        }
    }

    void performRead(const Body& body);
    void performWrite(const Body& body, bool inTransaction);
    void refuseReentrance() const;
    static void rowChanged(void* pool, int operation, const char* database, const char* table, long long rowID);
    static int afterCommit(void* pool, sqlite3* connection, const char* database, int logPages);
    void setOutsideInTransaction(std::optional<int64_t> outside);

    class Checkpointer;

    std::filesystem::path path_;
    DatabasePoolConfiguration configuration_;
    // Declared before the writer so that it stops only after the writer has closed.
    std::unique_ptr<Checkpointer> checkpointer_;

    std::mutex writerMutex_;
    DatabaseConnection writer_;
    // The tables whose rows the running write changed, touched only by the writer's closures
    // and hooks (under writerMutex_). A few at most: a list is searched faster than a set for
    // every row an import stores.
    std::vector<std::string> changedTables_;
    // Guarded by versionMutex_: each table's count of commits that changed it, and, while the
    // writer runs a closure in a transaction, the writer's data version when it began (no other
    // connection can commit while it holds the write lock).
    std::mutex versionMutex_;
    std::map<std::string, uint64_t, std::less<>> tableCommits_;
    std::optional<int64_t> outsideInTransaction_;

    // Guarded by keptCountsMutex_: by table and key, the version counted at and the count.
    std::mutex keptCountsMutex_;
    std::map<std::string, std::pair<TableVersion, int64_t>, std::less<>> keptCounts_;

    std::counting_semaphore<64> readerSlots_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<DatabaseConnection>> idleReaders_;
};

// The handle every repository holds: copies share one pool, which closes its connections
// when the last copy goes away.
using DatabaseHandle = std::shared_ptr<DatabasePool>;

} // namespace oxa
