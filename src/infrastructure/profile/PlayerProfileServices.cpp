/*
 * Wires a PlayerProfileService together from the given repositories, catalogue and optional facts
 * source, adding a context builder and a clock.
 */
#include "infrastructure/profile/PlayerProfileServices.h"

#include "support/Clock.h"

namespace oxa {

std::shared_ptr<PlayerProfileService> makePlayerProfileService(
    std::shared_ptr<HandRepository> handRepository, std::shared_ptr<LeakRepository> leakRepository,
    std::shared_ptr<PlayerProfileSnapshotRepository> snapshotRepository, LeakCatalogService leakCatalog,
    std::shared_ptr<HandFactsSource> handFacts) {
    // Both helpers are made before the call below, which moves handRepository and leakCatalog
    // away; argument evaluation order is not fixed, so building them inside it could read emptied
    // objects.
    StatsService statsCalculator{handRepository};
    LeakPrioritizer leakPrioritizer = leakCatalog.leakPrioritizer();
    return std::make_shared<PlayerProfileService>(std::move(handRepository), std::move(leakRepository),
                                                  std::move(snapshotRepository), std::move(statsCalculator),
                                                  std::move(leakCatalog), std::move(leakPrioritizer),
                                                  PlayerProfileContextBuilder{}, [] { return SystemClock().now(); },
                                                  std::move(handFacts));
}

} // namespace oxa
