/*
 * Looks up progress by leak id without building a temporary string, returns copies, and shares one
 * immutable empty state.
 */
#include "application/drill/TrainingState.h"

namespace oxa {

std::optional<LeakTrainingProgress> TrainingState::progress(std::string_view leakId) const {
    const auto found = leakProgress.find(leakId);
    if (found == leakProgress.end()) return std::nullopt;
    return found->second;
}

const TrainingState& TrainingState::empty() {
    static const TrainingState state;
    return state;
}

} // namespace oxa
