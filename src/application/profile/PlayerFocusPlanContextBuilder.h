#pragma once

#include "application/analysis/ScopeHandFacts.h"
#include "application/analysis/SpotContextSummary.h"
#include "application/drill/TrainingState.h"
#include "application/leakanalysis/LeakEvidenceService.h"
#include "application/profile/PlayerProfileContextProviding.h"
#include "application/repositories/DrillRepository.h"
#include "application/repositories/HandRepository.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/leak/Leak.h"
#include "domain/profile/PlayerProfileContext.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace oxa {

// The inputs of one focus plan.
struct PlayerFocusPlanContext {
    // The scope's leaks, in the order the caller gave them.
    std::vector<Leak> activeLeaks;
    std::optional<PlayerProfileContext> profileContext;
    // Only leaks with at least one evidence decision that yielded a spot context.
    std::map<std::string, SpotContextSummary, std::less<>> spotContextSummariesByLeakID;
    // One entry per active leak.
    TrainingState trainingState;

    friend bool operator==(const PlayerFocusPlanContext&, const PlayerFocusPlanContext&) = default;
};

// Gathers a focus plan's inputs from storage: the scope's leaks, the stored profile context,
// where each leak's evidence decisions were taken, and the training state of its drills.
struct PlayerFocusPlanContextBuilder {
    std::shared_ptr<HandRepository> handRepository;
    std::shared_ptr<DrillRepository> drillRepository;
    LeakEvidenceService leakEvidenceService;
    // None by default; without one the context has no profile context.
    std::shared_ptr<PlayerProfileContextProviding> playerProfileContextProvider;
    // The account's derived facts, when there are any: the spot contexts of the leaks' evidence
    // are then kept beside them until the scope's hands or the leaks' evidence change, so that
    // the evidence hands are not read and resolved again on every build.
    std::shared_ptr<HandFactsSource> handFacts;

    // Without an evidence service, one over the same hand repository.
    PlayerFocusPlanContextBuilder(std::shared_ptr<HandRepository> handRepository,
                                  std::shared_ptr<DrillRepository> drillRepository,
                                  std::optional<LeakEvidenceService> leakEvidenceService = std::nullopt);

    // Without a scope an empty context, reading nothing. Errors of the evidence-hand and
    // drill-session reads are thrown unchanged; the profile context provider's are dropped.
    // `factsRevision` is the scope's facts revision when the caller has just read it.
    PlayerFocusPlanContext build(const std::vector<Leak>& leaks, const std::optional<AnalysisScope>& scope,
                                 std::optional<std::string> factsRevision = std::nullopt) const;

    // By poker identity and game format, or in a scope without identity by the exact hero
    // name and game format.
    static bool leakMatchesScope(const Leak& leak, const AnalysisScope& scope);
    // Works out and keeps the spot-context summaries of the leaks of the scope, as build()
    // would, unless they are kept already: the analysis that wrote the leaks calls it, so that
    // the next build finds them. Without derived facts it does nothing.
    void keepSpotContextSummaries(const std::vector<Leak>& leaks, const AnalysisScope& scope,
                                  const std::string& factsRevision) const;
    // The evidence hands of all leaks are read in one call.
    std::map<std::string, SpotContextSummary, std::less<>>
    spotContextSummaries(const std::vector<Leak>& activeLeaks, const AnalysisScope& scope,
                         std::optional<std::string> factsRevision = std::nullopt) const;
    // The contexts the facts kept for the spots, by index; `resolved` marks the spots they
    // answered for.
    void keptSpotContexts(const AnalysisScope& scope, const std::vector<const LeakEvidenceSpot*>& spots,
                          const std::unordered_map<Uuid, std::vector<size_t>>& spotsByHand,
                          std::vector<std::optional<SpotContext>>& built, std::vector<char>& resolved) const;
    // One drill-session read per leak.
    TrainingState trainingState(const std::vector<Leak>& activeLeaks, const AnalysisScope& scope) const;
};

} // namespace oxa
