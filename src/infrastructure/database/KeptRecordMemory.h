#pragma once

#include <cstddef>

namespace oxa {

// SQLite builds every row it writes in one block of memory, the row's whole record, and frees it
// when the statement ends. A leak row with its evidence runs to tens of megabytes, and a block
// that large is fresh memory each time (glibc maps it anew and unmaps it when freed), whose first
// touch cost more than copying the record into it. While a `KeptRecordMemory` lives, the largest
// block SQLite frees is kept for its next large block, so rows written one after another share
// one; the kept block is freed when the last of them ends.
class KeptRecordMemory {
public:
    KeptRecordMemory();
    ~KeptRecordMemory();
    KeptRecordMemory(const KeptRecordMemory&) = delete;
    KeptRecordMemory& operator=(const KeptRecordMemory&) = delete;

    // Makes the kept block at least `bytes` large, its memory touched, so that the first large
    // record does not take fresh memory either: for a writer that knows the size of its largest
    // record ahead and has the time to spare before it (while that row is being encoded).
    void prepare(size_t bytes);

    // The bytes of the block kept now.
    static size_t keptBytes();
};

// Puts the keeping in SQLite's allocator; the connections call it before they open. SQLite takes
// an allocator only before it starts: where something else started it first, nothing is kept.
// Answers whether the keeping is in place.
bool installKeptRecordMemory();

} // namespace oxa
