#pragma once

#include "application/drill/PostDrillObservationSource.h"
#include "application/repositories/DrillRepository.h"
#include "application/repositories/OxaObservationRepository.h"
#include "support/Uuid.h"

#include <memory>

namespace oxa {

// The reflection on the drill just played: its score and size.
struct OxaPostDrillReflectionObservationWriter {
    std::shared_ptr<OxaObservationRepository> observationRepository;
    void write(const OxaPostDrillObservationContext& context) const;
};

// The mistake that keeps coming back across the five newest drills of the leak: written while
// at least two of them share it, deleted as soon as none do. One per leak and scope.
struct OxaDrillPatternObservationWriter {
    std::shared_ptr<DrillRepository> drillRepository;
    std::shared_ptr<OxaObservationRepository> observationRepository;
    void write(const OxaPostDrillObservationContext& context) const;
    static Uuid patternObservationID(const DrillSession& session);
};

// The coach's observations after a drill, by fixed rules and texts: the reflection, the
// pattern, then the pruning of observations expired longer than `pruneGrace` ago. Repository
// errors end the run and reach the caller.
class DeterministicPostDrillObservationSource final : public PostDrillObservationSource {
public:
    static constexpr double defaultPruneGrace = 604'800; // 7 days

    DeterministicPostDrillObservationSource(std::shared_ptr<DrillRepository> drillRepository,
                                            std::shared_ptr<OxaObservationRepository> observationRepository,
                                            double pruneGrace = defaultPruneGrace);
    void makeObservations(const OxaPostDrillObservationContext& context) override;

    const std::shared_ptr<OxaObservationRepository> observationRepository;
    const OxaPostDrillReflectionObservationWriter postDrillReflectionWriter;
    const OxaDrillPatternObservationWriter drillPatternWriter;
    const double pruneGrace;
};

} // namespace oxa
