#include "infrastructure/database/DatabasePool.h"

#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/DatabaseTransaction.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <thread>

namespace oxa {

namespace {

// The pools whose closures are running on this thread, innermost last.
thread_local std::vector<const DatabasePool*> activePools;

class ActivePoolMark {
public:
    explicit ActivePoolMark(const DatabasePool* pool) { activePools.push_back(pool); }
    ~ActivePoolMark() { activePools.pop_back(); }
    ActivePoolMark(const ActivePoolMark&) = delete;
    ActivePoolMark& operator=(const ActivePoolMark&) = delete;
};

// Pages are read with read calls into each connection's page cache, not through a memory map
// (whatever the SQLite build's default): every connection reading a whole large account through
// its own map counted up to 2 GiB of mapped pages in the process's resident memory, for no
// measurable gain in time.
void readWithoutMap(DatabaseConnection& connection) { connection.fetchInt64("PRAGMA mmap_size = 0"); }

// Log sizes, in pages, after a commit. Past the first the checkpointer thread copies the log
// into the file. SQLite starts the log over only when a checkpoint has copied all of it, which
// a thread running beside a busy writer never quite does; so once the thread has copied all but
// at most the second number of pages, the writer copies that rest itself. Past the third (the
// thread has fallen far behind) the writer checkpoints itself, as SQLite would, so the log
// stays bounded. 16,384 pages are 128 MiB at 8 KiB pages.
constexpr int backgroundCheckpointPages = 16384;
constexpr int writerCatchUpPages = 4096;
constexpr int writerCheckpointPages = 4 * backgroundCheckpointPages;

DatabaseConnection openWriter(const std::filesystem::path& path, const DatabasePoolConfiguration& configuration) {
    DatabaseConnection connection(path, {DatabaseAccess::readWrite, configuration.busyTimeout});
    // A stored hand is a little over half of a 4 KiB page, so such pages hold one hand each and
    // every imported hand cost two page writes (log and file) of mostly empty space; 8 KiB pages
    // hold three. The size only takes effect on a new, empty file (it must precede the switch to
    // write-ahead logging); an existing file keeps the size it was created with.
    connection.execute(fmt::format("PRAGMA page_size = {}", configuration.pageSize));
    auto mode = connection.fetchText("PRAGMA journal_mode = WAL");
    if (!mode || *mode != "wal") {
        throw DatabaseError(SQLITE_ERROR, "could not switch the database to write-ahead logging");
    }
    // In write-ahead-log mode NORMAL still syncs the log before every checkpoint, so a commit
    // stays atomic and the file is never damaged; only a power cut (not a crash of the
    // application) may undo the last commits since the previous checkpoint, each one whole. It
    // saves the log sync of every import commit.
    connection.execute("PRAGMA synchronous = NORMAL");
    // A large import transaction overflows the default 2 MiB page cache, which spills dirty
    // pages into the log mid-transaction and rereads them; 32 MiB keeps a file's hands in memory.
    connection.execute("PRAGMA cache_size = -32768");
    // With the default 1,000-page threshold every import commit checkpoints and copies the same
    // index pages again; a 16,384-page log lets one checkpoint cover many commits, and each
    // checkpoint is one sync of the file. The pool's commit hook (installed after opening)
    // replaces SQLite's own automatic checkpoint.
    readWithoutMap(connection);
    return connection;
}

} // namespace

// One read-write connection of its own, opened on first use, on which a thread runs passive
// checkpoints when the writer's commits ask for them. A passive checkpoint never blocks the
// writer or the readers: it copies the pages that no reader still needs and syncs the log
// before and the file after the copy, as the writer's own checkpoint did (synchronous NORMAL).
// A failure is left for the next request; the writer's own checkpoint past the upper threshold
// still bounds the log.
class DatabasePool::Checkpointer {
public:
    Checkpointer(std::filesystem::path path, std::chrono::milliseconds busyTimeout)
        : path_(std::move(path)), busyTimeout_(busyTimeout) {}

    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Runs on the writer's thread after each commit, with the number of pages in the log.
    static int afterCommit(void* context, sqlite3* connection, const char* database, int logPages) {
        if (static_cast<Checkpointer*>(context)->writerMustCheckpoint(logPages))
            sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }

private:
    // Wakes the thread when the log is due for a checkpoint and no copy is under way; true when
    // the writer is to checkpoint itself instead: the thread has copied all but a small rest of
    // this log, or has fallen far behind.
    bool writerMustCheckpoint(int logPages) {
        std::lock_guard lock(mutex_);
        if (logPages < backgroundCheckpointPages) {
            // The log has started over since the thread's last copy.
            copiedPages_ = 0;
            return false;
        }
        if (logPages >= writerCheckpointPages) return true;
        if (running_ || requested_) return false;
        if (copiedPages_ > 0 && logPages - copiedPages_ <= writerCatchUpPages) {
            copiedPages_ = 0;
            return true;
        }
        requested_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        wake_.notify_one();
        return false;
    }

    void run() {
        std::optional<DatabaseConnection> connection;
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return requested_ || stopping_; });
            if (stopping_) return;
            requested_ = false;
            running_ = true;
            lock.unlock();
            int copied = 0;
            try {
                if (!connection) {
                    connection.emplace(path_, DatabaseConnectionOptions{DatabaseAccess::readWrite, busyTimeout_});
                    connection->execute("PRAGMA synchronous = NORMAL");
                }
                int logPages = 0;
                if (sqlite3_wal_checkpoint_v2(connection->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages,
                                              &copied) != SQLITE_OK)
                    copied = 0;
            } catch (const std::exception&) {
                // The connection could not be opened; the next request tries again.
                connection.reset();
            }
            lock.lock();
            running_ = false;
            copiedPages_ = copied;
        }
    }

    std::filesystem::path path_;
    std::chrono::milliseconds busyTimeout_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool running_ = false;
    bool stopping_ = false;
    // Pages of the current log that the thread's last checkpoint copied (0: none, or the log
    // has started over since).
    int copiedPages_ = 0;
    std::thread thread_;
};


DatabasePool::DatabasePool(const std::filesystem::path& path, DatabasePoolConfiguration configuration)
    : path_(path), configuration_(configuration),
      checkpointer_(std::make_unique<Checkpointer>(path, configuration.busyTimeout)),
      writer_(openWriter(path, configuration)), readerSlots_(std::clamp(configuration.maximumReaderCount, 1, 64)) {
    sqlite3_update_hook(writer_.handle(), &DatabasePool::rowChanged, this);
    sqlite3_wal_hook(writer_.handle(), &DatabasePool::afterCommit, this);
}

// The writer's hooks run on the thread of its closure, with writerMutex_ held. A row changed and
// then rolled back (to a savepoint, or with a failed statement of a closure without a
// transaction) still counts at the next commit: a version moves on too often, never too rarely.
// A closure's transaction that is rolled back forgets its changes (performWrite).
void DatabasePool::rowChanged(void* pool, int, const char* database, const char* table, long long) {
    auto* self = static_cast<DatabasePool*>(pool);
    if (std::strcmp(database, "main") != 0) return;
    for (const std::string& changed : self->changedTables_)
        if (changed == table) return;
    self->changedTables_.emplace_back(table);
}

int DatabasePool::afterCommit(void* pool, sqlite3* connection, const char* database, int logPages) {
    auto* self = static_cast<DatabasePool*>(pool);
    {
        const std::lock_guard lock(self->versionMutex_);
        for (const std::string& table : self->changedTables_) ++self->tableCommits_[table];
    }
    self->changedTables_.clear();
    return Checkpointer::afterCommit(self->checkpointer_.get(), connection, database, logPages);
}

namespace {

uint64_t commitsOf(const std::map<std::string, uint64_t, std::less<>>& commits, std::string_view table) {
    const auto found = commits.find(table);
    return found == commits.end() ? 0 : found->second;
}

} // namespace

std::optional<DatabasePool::TableVersion> DatabasePool::tableVersion(std::string_view table) {
    if (std::find(activePools.begin(), activePools.end(), this) != activePools.end()) return std::nullopt;
    std::unique_lock writer(writerMutex_, std::try_to_lock);
    if (!writer) {
        const std::lock_guard lock(versionMutex_);
        if (!outsideInTransaction_) return std::nullopt;
        return TableVersion{*outsideInTransaction_, commitsOf(tableCommits_, table)};
    }
    // The writer's data version moves only with commits of other connections.
    const int64_t outside = writer_.fetchInt64("PRAGMA data_version").value_or(0);
    const std::lock_guard lock(versionMutex_);
    return TableVersion{outside, commitsOf(tableCommits_, table)};
}

std::optional<int64_t> DatabasePool::keptCount(std::string_view table, const std::string& key,
                                               const TableVersion& version) {
    const std::lock_guard lock(keptCountsMutex_);
    const auto found = keptCounts_.find(std::string(table) + '\n' + key);
    if (found == keptCounts_.end() || !(found->second.first == version)) return std::nullopt;
    return found->second.second;
}

void DatabasePool::keepCount(std::string_view table, const std::string& key, const TableVersion& version,
                             int64_t count) {
    const std::lock_guard lock(keptCountsMutex_);
    keptCounts_.insert_or_assign(std::string(table) + '\n' + key, std::pair{version, count});
}

std::optional<int64_t> DatabasePool::lastKeptCount(std::string_view table, const std::string& key) {
    const std::lock_guard lock(keptCountsMutex_);
    const auto found = keptCounts_.find(std::string(table) + '\n' + key);
    if (found == keptCounts_.end()) return std::nullopt;
    return found->second.second;
}

DatabasePool::TableVersion DatabasePool::tableVersionOnCommit(DatabaseConnection& writer, std::string_view table) {
    const int64_t outside = writer.fetchInt64("PRAGMA data_version").value_or(0);
    const std::lock_guard lock(versionMutex_);
    const bool changed = std::find(changedTables_.begin(), changedTables_.end(), table) != changedTables_.end();
    return TableVersion{outside, commitsOf(tableCommits_, table) + (changed ? 1 : 0)};
}

DatabasePool::~DatabasePool() = default;

void DatabasePool::refuseReentrance() const {
    if (std::find(activePools.begin(), activePools.end(), this) != activePools.end()) {
        throw DatabaseError(SQLITE_MISUSE,
                            "a database closure called back into the database it runs on, which would deadlock");
    }
}

void DatabasePool::performRead(const Body& body) {
    refuseReentrance();
    readerSlots_.acquire();
    std::unique_ptr<DatabaseConnection> reader;
    {
        std::lock_guard lock(readersMutex_);
        if (!idleReaders_.empty()) {
            reader = std::move(idleReaders_.back());
            idleReaders_.pop_back();
        }
    }
    auto giveBack = [this, &reader] {
        if (reader) {
            std::lock_guard lock(readersMutex_);
            idleReaders_.push_back(std::move(reader));
        }
        readerSlots_.release();
    };
    try {
        if (!reader) {
            reader = std::make_unique<DatabaseConnection>(
                path_, DatabaseConnectionOptions{DatabaseAccess::readOnly, configuration_.busyTimeout});
            readWithoutMap(*reader);
        }
        ActivePoolMark mark(this);
        DatabaseTransaction snapshot(*reader, DatabaseTransaction::Kind::deferred);
        // A deferred transaction takes its snapshot at its first read; read now so the
        // whole closure sees the state of this moment.
        reader->fetchValue("SELECT 1 FROM sqlite_master LIMIT 1");
        body(*reader);
        snapshot.commit();
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
}

void DatabasePool::performWrite(const Body& body, bool inTransaction) {
    refuseReentrance();
    std::lock_guard lock(writerMutex_);
    ActivePoolMark mark(this);
    if (!inTransaction) {
        body(writer_);
        return;
    }
    DatabaseTransaction transaction(writer_, DatabaseTransaction::Kind::immediate);
    const int64_t outside = writer_.fetchInt64("PRAGMA data_version").value_or(0);
    setOutsideInTransaction(outside);
    try {
        body(writer_);
        transaction.commit();
    } catch (...) {
        setOutsideInTransaction(std::nullopt);
        // Rolled back as the transaction goes: nothing it changed was committed.
        changedTables_.clear();
        throw;
    }
    setOutsideInTransaction(std::nullopt);
}

void DatabasePool::setOutsideInTransaction(std::optional<int64_t> outside) {
    const std::lock_guard lock(versionMutex_);
    outsideInTransaction_ = outside;
}

} // namespace oxa
