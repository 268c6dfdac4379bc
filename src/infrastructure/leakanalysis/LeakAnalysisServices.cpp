#include "infrastructure/leakanalysis/LeakAnalysisServices.h"

#include "application/strategy/StrategyPolicyEngine.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"
#include "support/Clock.h"

namespace oxa {
namespace {

LeakMetricEngine shippedMetricEngine() {
    return LeakMetricEngine(std::make_shared<const StrategyPolicyEngine>(defaultStrategyPolicyProviders()));
}

} // namespace

LeakDetectionService makeLeakDetectionService(std::shared_ptr<HandRepository> handRepository,
                                              std::shared_ptr<LeakRepository> leakRepository,
                                              StatsService statsCalculator, LeakSpecRegistry specRegistry) {
    return LeakDetectionService(std::move(handRepository), std::move(leakRepository), std::move(statsCalculator),
                                std::move(specRegistry), shippedMetricEngine(), [] { return SystemClock().now(); });
}

AnalysisCoverageService makeAnalysisCoverageService(std::shared_ptr<HandRepository> handRepository,
                                                    StatsService statsCalculator, LeakSpecRegistry specRegistry) {
    return AnalysisCoverageService{std::move(handRepository), std::move(statsCalculator), std::move(specRegistry),
                                   shippedMetricEngine()};
}

} // namespace oxa
