#include "application/leakanalysis/PlayerProfileMaintaining.h"

#include <stdexcept>

namespace oxa {

PlayerProfileReport PlayerProfileMaintaining::rebuildProfileSnapshot(const AnalysisScope&, const ScopeHandFacts&) {
    throw std::logic_error("this profile service cannot rebuild from derived hand facts");
}

} // namespace oxa
