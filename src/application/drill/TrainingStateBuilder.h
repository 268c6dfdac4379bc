#pragma once

#include "application/drill/DrillSession.h"
#include "application/drill/TrainingState.h"
#include "domain/leak/Leak.h"

#include <map>
#include <string>
#include <vector>

namespace oxa {

// Sums up stored drill sessions per leak. Stateless; every operation is a pure function and
// never fails.
struct TrainingStateBuilder {
    using SessionsByLeakID = std::map<std::string, std::vector<DrillSession>, std::less<>>;

    // One entry per given leak, keyed by its leak id; a leak missing from the map has no
    // sessions, and sessions under ids of no given leak are ignored.
    static TrainingState build(const std::vector<Leak>& leaks, const SessionsByLeakID& sessionsByLeakID);
    // The sessions may come in any order.
    static LeakTrainingProgress leakProgress(const Leak& leak, const std::vector<DrillSession>& sessions);
    // Actions chosen wrongly at least twice across the sessions, most frequent first; equal
    // counts in the drill display order.
    static std::vector<ActionType> repeatedWrongActions(const std::vector<DrillSession>& sessions);
};

} // namespace oxa
