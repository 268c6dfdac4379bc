#pragma once

#include "support/Date.h"
#include "support/Uuid.h"

#include <optional>
#include <string>

namespace oxa {

// The lesson attempt the player is in the middle of, if any; one per account.
struct AcademyPersistedState {
    std::optional<std::string> activeLessonID;
    std::optional<Uuid> activeAttemptID;
    Date updatedAt;

    friend bool operator==(const AcademyPersistedState&, const AcademyPersistedState&) = default;
};

} // namespace oxa
