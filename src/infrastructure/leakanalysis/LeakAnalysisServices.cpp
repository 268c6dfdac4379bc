/*
 * Wires up the leak detection, trend and coverage services from repositories and settings that the
 * caller supplies. The makers take the shared pointers by value and move them on, so the services
 * share the caller's repositories. Each maker asks shippedMetricEngine for an engine, and a
 * failure there leaves the maker as an exception with no service made.
 */
#include "infrastructure/leakanalysis/LeakAnalysisServices.h"

#include "application/strategy/StrategyPolicyEngine.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"
#include "support/Clock.h"

namespace oxa {
namespace {

// Builds a new policy engine on each call, so services made here don't share one. It is held
// through a pointer to const.
LeakMetricEngine shippedMetricEngine() {
    return LeakMetricEngine(std::make_shared<const StrategyPolicyEngine>(defaultStrategyPolicyProviders()));
}

} // namespace

LeakDetectionService makeLeakDetectionService(std::shared_ptr<HandRepository> handRepository,
                                              std::shared_ptr<LeakRepository> leakRepository,
                                              StatsService statsCalculator, LeakSpecRegistry specRegistry,
                                              std::shared_ptr<HandFactsSource> handFacts) {
    // The clock goes in as a callable, not as a time taken now, so the service can ask again
    // whenever it needs the time. The two empty braces fill the places before `handFacts`.
    return LeakDetectionService(std::move(handRepository), std::move(leakRepository), std::move(statsCalculator),
                                std::move(specRegistry), shippedMetricEngine(), [] { return SystemClock().now(); }, {},
                                {}, std::move(handFacts));
}

std::shared_ptr<const LeakTrendService> makeLeakTrendService(std::shared_ptr<HandRepository> handRepository,
                                                             std::shared_ptr<LeakRepository> leakRepository,
                                                             std::shared_ptr<DrillRepository> drillRepository,
                                                             const StatsService& statsCalculator,
                                                             const LeakSpecRegistry& specRegistry,
                                                             std::shared_ptr<HandFactsSource> handFacts) {
    // LeakTrendCalendar::current() is called once, while the service is being made. The calculator
    // and registry are only borrowed by this function and are passed on without being moved.
    return std::make_shared<const LeakTrendService>(std::move(handRepository), std::move(leakRepository),
                                                    std::move(drillRepository), statsCalculator, specRegistry,
                                                    shippedMetricEngine(), LeakTrendCalendar::current(),
                                                    std::move(handFacts));
}

// `handFacts` may be left out by the caller; the empty pointer is then handed on as it is.
AnalysisCoverageService makeAnalysisCoverageService(std::shared_ptr<HandRepository> handRepository,
                                                    StatsService statsCalculator, LeakSpecRegistry specRegistry,
                                                    std::shared_ptr<HandFactsSource> handFacts) {
    return AnalysisCoverageService{std::move(handRepository), std::move(statsCalculator), std::move(specRegistry),
                                   shippedMetricEngine(), std::move(handFacts)};
}

} // namespace oxa
