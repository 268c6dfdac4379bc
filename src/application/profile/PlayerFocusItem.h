#pragma once

#include "application/drill/LeakTrainingProgress.h"
#include "application/profile/FailureModeContext.h"
#include "domain/profile/PlayerProfileVocabulary.h"

#include <optional>
#include <string>

namespace oxa {

// One leak of the focus plan: what it is called, which profile failure mode it stands for and
// how training on it is going. Identified by `id`, the leak id.
struct PlayerFocusItem {
    std::string id;
    std::string leakId;
    // The catalogue's display name, or the leak id when the catalogue does not know it.
    std::string title;
    std::optional<FailureModeContext> failureModeContext;
    std::optional<LeakTrainingProgress> trainingProgress;

    std::optional<PlayerProfileFailureModeID> failureModeID() const;
    // The dimension title only when the profile confirms the failure mode.
    std::optional<std::string> alignedDimensionTitle() const;

    friend bool operator==(const PlayerFocusItem&, const PlayerFocusItem&) = default;
};

} // namespace oxa
