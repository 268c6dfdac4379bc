#include "infrastructure/database/DatabasePool.h"

#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/DatabaseTransaction.h"

#include <sqlite3.h>

#include <algorithm>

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

// Reading pages through a memory map saves the read call and copy per page that the random hand
// ids make frequent once the file outgrows the page cache. Writes still go through the log.
void mapFile(DatabaseConnection& connection) {
    connection.fetchInt64("PRAGMA mmap_size = 268435456");
}

DatabaseConnection openWriter(const std::filesystem::path& path, const DatabasePoolConfiguration& configuration) {
    DatabaseConnection connection(path, {DatabaseAccess::readWrite, configuration.busyTimeout});
    // A stored hand is a little over half of a 4 KiB page, so such pages hold one hand each and
    // every imported hand cost two page writes (log and file) of mostly empty space; 8 KiB pages
    // hold three. The size only takes effect on a new, empty file (it must precede the switch to
    // write-ahead logging); an existing file keeps the size it was created with.
    connection.execute("PRAGMA page_size = 8192");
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
    // index pages again; a 16,384-page log (128 MiB at 8 KiB pages) lets one checkpoint cover
    // many commits, and each checkpoint is one sync of the file.
    connection.fetchInt64("PRAGMA wal_autocheckpoint = 16384");
    mapFile(connection);
    return connection;
}

} // namespace

DatabasePool::DatabasePool(const std::filesystem::path& path, DatabasePoolConfiguration configuration)
    : path_(path), configuration_(configuration), writer_(openWriter(path, configuration)),
      readerSlots_(std::clamp(configuration.maximumReaderCount, 1, 64)) {}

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
            mapFile(*reader);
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
    body(writer_);
    transaction.commit();
}

} // namespace oxa
