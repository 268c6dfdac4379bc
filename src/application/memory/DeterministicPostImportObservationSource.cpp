#include "application/memory/DeterministicPostImportObservationSource.h"

#include "support/StageTimes.h"

namespace oxa {

DeterministicPostImportObservationSource::DeterministicPostImportObservationSource(
    std::shared_ptr<HandRepository> handRepository, std::shared_ptr<LeakRepository> leakRepository,
    std::shared_ptr<OxaObservationRepository> observationRepository,
    std::shared_ptr<const LeakCatalogService> leakCatalog,
    std::shared_ptr<const PlayerFocusPlanService> focusPlanService,
    std::shared_ptr<const PlayerFocusPlanContextBuilder> focusPlanContextBuilder, ObservationIDMaking makeObservationID,
    double pruneGrace)
    : observationRepository(observationRepository),
      sessionSummaryWriter{std::move(handRepository), observationRepository},
      leakEventWriter{observationRepository, leakCatalog, makeObservationID},
      trainingFollowthroughWriter{leakRepository, observationRepository, leakCatalog, makeObservationID},
      priorityLeakFollowUpWriter{std::move(leakRepository), std::move(focusPlanService),
                                 std::move(focusPlanContextBuilder), observationRepository, std::move(leakCatalog),
                                 604'800, 1'209'600, std::move(makeObservationID)},
      pruneGrace(pruneGrace) {}

// Each writer is timed as a stage of the analysis that calls it.
void DeterministicPostImportObservationSource::record(const OxaPostImportObservationContext& context) {
    if (context.includeSessionSummary) {
        const stage_times::Stage stage("observations: session summary");
        sessionSummaryWriter.write(context.scope, context.now);
    }
    {
        const stage_times::Stage stage("observations: leak events");
        leakEventWriter.write(context.events, context.now);
    }
    {
        const stage_times::Stage stage("observations: training follow-through");
        trainingFollowthroughWriter.write(context.scope, context.now);
    }
    {
        const stage_times::Stage stage("observations: priority follow-ups");
        priorityLeakFollowUpWriter.write(context.scope, context.now);
    }
    const stage_times::Stage stage("observations: expired pruned");
    observationRepository->deleteExpiredObservations(context.now.addingSeconds(-pruneGrace));
}

} // namespace oxa
