/*
 * Wraps SQLite's allocator so that one freed block of 1 MiB or more can serve a later large
 * request. installKeptRecordMemory puts allocate and release in place before SQLite starts, and
 * KeptRecordMemory objects count as holders: release keeps a block while one lives, and the last
 * to go frees it. One mutex guards both the count and the block.
 */
#include "infrastructure/database/KeptRecordMemory.h"

#include <sqlite3.h>

#include <limits>
#include <mutex>
#include <utility>

namespace oxa {
namespace {

// Smaller blocks come from the heap's free lists, which already serve them without fresh memory.
constexpr int largeBytes = 1 << 20;

sqlite3_mem_methods sqliteMemory{}; // SQLite's own allocator, which does the allocating

struct Kept {
    std::mutex mutex;
    int holders = 0;
    void* block = nullptr;
};

Kept& kept() {
    static Kept state;
    return state;
}

void* allocate(int bytes) {
    if (bytes >= largeBytes) {
        Kept& state = kept();
        const std::lock_guard lock(state.mutex);
        // Taken out under the lock, so two threads cannot get the same block; one that is too
        // small stays kept.
        if (state.block && sqliteMemory.xSize(state.block) >= bytes) return std::exchange(state.block, nullptr);
    }
    return sqliteMemory.xMalloc(bytes);
}

void release(void* block) {
    if (block && sqliteMemory.xSize(block) >= largeBytes) {
        Kept& state = kept();
        const std::lock_guard lock(state.mutex);
        // The larger block is kept and the other is freed below: with 20 MB kept, a freed 30 MB
        // block takes its place and the 20 MB one goes.
        if (state.holders > 0 && (!state.block || sqliteMemory.xSize(state.block) < sqliteMemory.xSize(block)))
            std::swap(state.block, block);
    }
    if (block) sqliteMemory.xFree(block);
}

} // namespace

bool installKeptRecordMemory() {
    static const bool installed = [] {
        sqlite3_mem_methods methods{};
        if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &methods) != SQLITE_OK) return false;
        sqliteMemory = methods;
        methods.xMalloc = allocate;
        methods.xFree = release;
        if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK) return true;
        // With the methods cleared, prepare returns at once.
        sqliteMemory = {};
        return false;
    }();
    return installed;
}

KeptRecordMemory::KeptRecordMemory() {
    Kept& state = kept();
    const std::lock_guard lock(state.mutex);
    ++state.holders;
}

KeptRecordMemory::~KeptRecordMemory() {
    void* block = nullptr;
    {
        Kept& state = kept();
        const std::lock_guard lock(state.mutex);
        if (--state.holders == 0) block = std::exchange(state.block, nullptr);
    }
    if (block) sqliteMemory.xFree(block);
}

void KeptRecordMemory::prepare(size_t bytes) {
    // xMalloc is null when the keeping is not in place, and it takes its size as an int.
    if (!sqliteMemory.xMalloc || bytes < static_cast<size_t>(largeBytes) || bytes > size_t(std::numeric_limits<int>::max()))
        return;
    if (keptBytes() >= bytes) return;
    auto* block = static_cast<volatile char*>(sqliteMemory.xMalloc(static_cast<int>(bytes)));
    if (!block) return;
    // A write to each page is what maps it; the rest is SQLite's to write.
    for (size_t offset = 0; offset < bytes; offset += 4096) block[offset] = 0;
    // Offers the block for keeping; if another thread has kept one at least as large meanwhile,
    // this one is freed.
    release(const_cast<char*>(block));
}

size_t KeptRecordMemory::keptBytes() {
    Kept& state = kept();
    const std::lock_guard lock(state.mutex);
    return state.block ? static_cast<size_t>(sqliteMemory.xSize(state.block)) : 0;
}

} // namespace oxa
