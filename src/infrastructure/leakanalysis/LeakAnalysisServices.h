#pragma once

#include "application/leakanalysis/AnalysisCoverageService.h"
#include "application/leakanalysis/LeakDetectionService.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/LeakRepository.h"
#include "application/statistics/StatsService.h"

#include <memory>

namespace oxa {

// The leak analysis services of an account, each over a metric engine whose strategy policy
// asks the shipped providers (the policy packs, then the static fallback). Throws
// StrategyPolicyPackLoadError when a shipped pack cannot be loaded.

// With the system clock.
LeakDetectionService makeLeakDetectionService(std::shared_ptr<HandRepository> handRepository,
                                              std::shared_ptr<LeakRepository> leakRepository,
                                              StatsService statsCalculator, LeakSpecRegistry specRegistry);

AnalysisCoverageService makeAnalysisCoverageService(std::shared_ptr<HandRepository> handRepository,
                                                    StatsService statsCalculator, LeakSpecRegistry specRegistry);

} // namespace oxa
