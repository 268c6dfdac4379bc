#include "application/memory/DeterministicPostImportObservationSource.h"

#include "support/StageTimes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

namespace {

// The scope's current and active leaks, as fetchLeaks and fetchActiveLeaks give them but without
// their evidence (most of a leak row: tens of megabytes on a large account): each carries one
// blank spot in its place, since a leak's evidence is never empty. A retired leak, which is not
// among them, may be read whole.
LeakRepository::CurrentAndActiveLeaks leaksWithoutEvidence(LeakRepository& repository, const AnalysisScope& scope) {
    const LeakEvidenceSet none(std::vector<LeakEvidenceSpot>(1));
    std::map<std::string, LeakEvidenceSet> byLeakId;
    for (const LeakRepository::StoredVersion& stored : repository.fetchLeakVersions(scope))
        byLeakId.emplace(stored.leakId, none);
    LeakRepository::CurrentAndActiveLeaks leaks;
    std::map<std::string, LeakEvidenceSet> byRowID;
    for (Leak& leak : repository.fetchAllLeaksReplacingEvidence(scope, byLeakId)) {
        if (leak.isRetired) continue;
        byRowID.emplace(leak.id.string(), none);
        leaks.current.push_back(std::move(leak));
    }
    leaks.active = repository.fetchActiveLeaksKnowingEvidence(scope, byRowID);
    return leaks;
}

} // namespace

DeterministicPostImportObservationSource::DeterministicPostImportObservationSource(
    std::shared_ptr<HandRepository> handRepository, std::shared_ptr<LeakRepository> leakRepository,
    std::shared_ptr<OxaObservationRepository> observationRepository,
    std::shared_ptr<const LeakCatalogService> leakCatalog,
    std::shared_ptr<const PlayerFocusPlanService> focusPlanService,
    std::shared_ptr<const PlayerFocusPlanContextBuilder> focusPlanContextBuilder, ObservationIDMaking makeObservationID,
    double pruneGrace)
    : observationRepository(observationRepository), leakRepository(leakRepository),
      sessionSummaryWriter{std::move(handRepository), observationRepository},
      leakEventWriter{observationRepository, leakCatalog, makeObservationID},
      trainingFollowthroughWriter{leakRepository, observationRepository, leakCatalog, makeObservationID},
      priorityLeakFollowUpWriter{std::move(leakRepository), std::move(focusPlanService),
                                 std::move(focusPlanContextBuilder), observationRepository, std::move(leakCatalog),
                                 604'800, 1'209'600, std::move(makeObservationID)},
      pruneGrace(pruneGrace) {}

// Each writer is timed as a stage of the analysis that calls it. The two follow-up writers share
// one read of the scope's leaks without their evidence, which is most of a read of the leaks on a
// large account; a leak they write about is read again whole, for its first evidence hands.
void DeterministicPostImportObservationSource::record(const OxaPostImportObservationContext& context) {
    if (context.includeSessionSummary) {
        const stage_times::Stage stage("observations: session summary");
        sessionSummaryWriter.write(context.scope, context.now);
    }
    {
        const stage_times::Stage stage("observations: leak events");
        leakEventWriter.write(context.events, context.now);
    }
    std::optional<stage_times::Stage> stage(std::in_place, "observations: leaks read");
    const LeakRepository::CurrentAndActiveLeaks leaks = leaksWithoutEvidence(*leakRepository, context.scope);
    const LeakWithEvidence withEvidence = [this, &context](const Leak& leak) {
        return leakRepository->fetchLeak(leak.leakId, context.scope).value_or(leak);
    };
    stage.emplace("observations: training follow-through");
    trainingFollowthroughWriter.write(leaks.current, context.now, withEvidence);
    stage.emplace("observations: priority follow-ups");
    priorityLeakFollowUpWriter.write(context.scope, leaks.active, context.now, withEvidence);
    stage.emplace("observations: expired pruned");
    observationRepository->deleteExpiredObservations(context.now.addingSeconds(-pruneGrace));
}

} // namespace oxa
