#pragma once

#include "domain/identity/AnalysisScope.h"

namespace oxa {

// How the drill flow tells the profile that training finished in a scope, so the profile is
// rebuilt from the scope's hands. Errors are thrown.
class PlayerProfileFeedbackRecording {
public:
    virtual ~PlayerProfileFeedbackRecording() = default;

    virtual void recordProfileUpdate(const AnalysisScope& scope) = 0;
};

} // namespace oxa
