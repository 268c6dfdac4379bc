#pragma once

#include "application/leakanalysis/PostImportObservationSource.h"
#include "application/memory/PostImportObservationWriters.h"

namespace oxa {

// The coach's observations after an import, by fixed rules and texts: the newest session's
// summary (when asked), the leak events, training follow-through and priority follow-ups (over
// one read of the scope's current and active leaks without their evidence), then
// the pruning of observations expired longer than `pruneGrace` ago. The first repository error
// ends the run and reaches the caller, which lets the import stand.
class DeterministicPostImportObservationSource final : public PostImportObservationSource {
public:
    static constexpr double defaultPruneGrace = 604'800; // 7 days

    DeterministicPostImportObservationSource(std::shared_ptr<HandRepository> handRepository,
                                             std::shared_ptr<LeakRepository> leakRepository,
                                             std::shared_ptr<OxaObservationRepository> observationRepository,
                                             std::shared_ptr<const LeakCatalogService> leakCatalog,
                                             std::shared_ptr<const PlayerFocusPlanService> focusPlanService,
                                             std::shared_ptr<const PlayerFocusPlanContextBuilder> focusPlanContextBuilder,
                                             ObservationIDMaking makeObservationID,
                                             double pruneGrace = defaultPruneGrace);
    void record(const OxaPostImportObservationContext& context) override;

    const std::shared_ptr<OxaObservationRepository> observationRepository;
    const std::shared_ptr<LeakRepository> leakRepository;
    const OxaSessionSummaryObservationWriter sessionSummaryWriter;
    const OxaLeakEventObservationWriter leakEventWriter;
    const OxaTrainingFollowthroughObservationWriter trainingFollowthroughWriter;
    const OxaPriorityLeakFollowUpObservationWriter priorityLeakFollowUpWriter;
    const double pruneGrace;
};

} // namespace oxa
