/*
 * Supplies throwing defaults for the rebuilds from facts and from sums, so that a service working
 * from whole hands need not override them and a call it cannot serve fails loudly.
 */
#include "application/leakanalysis/PlayerProfileMaintaining.h"

#include <stdexcept>

namespace oxa {

PlayerProfileReport PlayerProfileMaintaining::rebuildProfileSnapshot(const AnalysisScope&, const ScopeHandFacts&) {
    throw std::logic_error("this profile service cannot rebuild from derived hand facts");
}

PlayerProfileReport PlayerProfileMaintaining::rebuildProfileSnapshotFromSums(const AnalysisScope&,
                                                                            const ProfileHandSummary&,
                                                                            const StoredEvidence&) {
    throw std::logic_error("this profile service cannot rebuild from summed hand facts");
}

} // namespace oxa
