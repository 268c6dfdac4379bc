#pragma once

#include "application/coach/perception/OxaReadToolSources.h"

#include <functional>
#include <memory>

namespace oxa {

class ServiceContainer;

// The coach's read sources over one account's services; the container stays alive as long as
// any source does. The late-bound reads are the caller's (the active scope, the loaded dashboard).
// The Academy reads give none while the account has no published curriculum.
OxaReadToolSources makeAppReadToolSources(const std::shared_ptr<ServiceContainer>& container,
                                          std::function<std::optional<AnalysisScope>()> activeScope,
                                          std::function<std::shared_ptr<const DashboardSnapshot>()> dashboardSnapshot);

} // namespace oxa
