#pragma once

#include "support/ParallelPieces.h"
#include "support/UsableCores.h"

#include <algorithm>
#include <cstddef>
#include <thread>

namespace oxa {

// Work over a long hand list split into runs of consecutive hands that are worked on side by
// side, one thread each, the first on the calling thread. For work whose result per hand
// depends on that hand alone, so that reading the runs one after another gives what one pass
// over the list gives.
struct HandRuns {
    // Below this many hands per run a list stays on the calling thread: starting threads would
    // cost more than it saves.
    static constexpr size_t minimumRunLength = 2'000;
    static constexpr size_t maximumRuns = 8;

    // How many runs a list of `handCount` hands is split into: at least one.
    static size_t countFor(size_t handCount) {
        const size_t available = usableCores();
        return std::clamp<size_t>(handCount / minimumRunLength, 1, std::min(available, maximumRuns));
    }

    // Calls work(run, begin, end) for each of `runCount` runs over [0, handCount), side by side,
    // and returns once all have ended. Rethrows the error of the first run (in run order) that
    // failed.
    template <typename Work>
    static void run(size_t handCount, size_t runCount, const Work& work) {
        if (runCount <= 1) {
            work(size_t{0}, size_t{0}, handCount);
            return;
        }
        const size_t runLength = (handCount + runCount - 1) / runCount;
        forEachPiece(runCount, [&](size_t index) {
            const size_t begin = std::min(index * runLength, handCount);
            work(index, begin, std::min(begin + runLength, handCount));
        });
    }
};

} // namespace oxa
