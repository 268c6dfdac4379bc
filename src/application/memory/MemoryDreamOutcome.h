#pragma once

#include <cstdint>

namespace oxa {

// What one memory dreaming pass did.
struct MemoryDreamOutcome {
    int64_t proposed = 0;  // proposals the provider returned
    int64_t added = 0;     // memories stored new
    int64_t updated = 0;   // memories changed in place, replaced or expired
    int64_t confirmed = 0; // memories re-affirmed
    int64_t skipped = 0;   // proposals refused by a rule or whose write failed
    bool didRunModel = false;

    friend bool operator==(const MemoryDreamOutcome&, const MemoryDreamOutcome&) = default;
};

} // namespace oxa
