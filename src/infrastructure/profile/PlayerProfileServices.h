#pragma once

#include "application/leakanalysis/LeakCatalogService.h"
#include "application/profile/PlayerProfileService.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/LeakRepository.h"
#include "application/repositories/PlayerProfileSnapshotRepository.h"

#include <memory>

namespace oxa {

// The profile service of an account over its repositories: statistics over the same hand
// repository (or the derived facts of its hands, when given), the catalogue's leak
// prioritizer, and the system clock.
std::shared_ptr<PlayerProfileService> makePlayerProfileService(
    std::shared_ptr<HandRepository> handRepository, std::shared_ptr<LeakRepository> leakRepository,
    std::shared_ptr<PlayerProfileSnapshotRepository> snapshotRepository, LeakCatalogService leakCatalog,
    std::shared_ptr<HandFactsSource> handFacts = {});

} // namespace oxa
