#pragma once

#include "domain/identity/AnalysisScope.h"
#include "domain/profile/PlayerProfileContext.h"

#include <optional>

namespace oxa {

// The compact profile of a scope for services that rank or explain leaks. Nothing is rebuilt:
// a scope without a current stored profile has no context. Repository errors are thrown.
class PlayerProfileContextProviding {
public:
    virtual ~PlayerProfileContextProviding() = default;

    virtual std::optional<PlayerProfileContext> profileContext(const AnalysisScope& scope) = 0;
};

} // namespace oxa
