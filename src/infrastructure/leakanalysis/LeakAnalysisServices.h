#pragma once

#include "application/analysis/ScopeHandFacts.h"
#include "application/leakanalysis/AnalysisCoverageService.h"
#include "application/leakanalysis/LeakDetectionService.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/leakanalysis/LeakTrendService.h"
#include "application/repositories/DrillRepository.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/LeakRepository.h"
#include "application/statistics/StatsService.h"

#include <memory>

namespace oxa {

// The leak analysis services of an account, each over a metric engine whose strategy policy
// asks the shipped providers (the policy packs, then the static fallback). Throws
// StrategyPolicyPackLoadError when a shipped pack cannot be loaded.

// With the system clock. Given the derived facts of the account's hands, the services measure
// over them.
LeakDetectionService makeLeakDetectionService(std::shared_ptr<HandRepository> handRepository,
                                              std::shared_ptr<LeakRepository> leakRepository,
                                              StatsService statsCalculator, LeakSpecRegistry specRegistry,
                                              std::shared_ptr<HandFactsSource> handFacts = {});

// In the system's time zone.
std::shared_ptr<const LeakTrendService> makeLeakTrendService(std::shared_ptr<HandRepository> handRepository,
                                                             std::shared_ptr<LeakRepository> leakRepository,
                                                             std::shared_ptr<DrillRepository> drillRepository,
                                                             const StatsService& statsCalculator,
                                                             const LeakSpecRegistry& specRegistry,
                                                             std::shared_ptr<HandFactsSource> handFacts = {});

AnalysisCoverageService makeAnalysisCoverageService(std::shared_ptr<HandRepository> handRepository,
                                                    StatsService statsCalculator, LeakSpecRegistry specRegistry,
                                                    std::shared_ptr<HandFactsSource> handFacts = {});

} // namespace oxa
