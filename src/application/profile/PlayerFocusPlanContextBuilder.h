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
#include <utility>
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

// Spot-context summaries worked out from evidence before the leaks that hold it were stored
// (beside the leaks' write), by leak id, each with the spots it summarizes: a leak whose evidence
// is exactly those spots takes it instead of working it out again. The spots belong to the
// caller, who keeps them unchanged while this is used.
struct SpotContextSummariesAhead {
    struct Entry {
        const std::vector<LeakEvidenceSpot>* spots = nullptr;
        std::optional<SpotContextSummary> summary;
    };
    std::map<std::string, Entry, std::less<>> byLeakId;
};

// Where the spots of each hand are in a list of spots: the last spot of each hand, and from each
// spot the one before it of the same hand, instead of a list per hand (a large account's evidence
// runs to hundreds of thousands of hands).
class SpotsByHand {
public:
    static constexpr size_t none = static_cast<size_t>(-1);

    explicit SpotsByHand(const std::vector<const LeakEvidenceSpot*>& spots);
    bool contains(const Uuid& handId) const { return last_.contains(handId); }
    // The position of the hand's last spot, which names the hand among the list's; none for a
    // hand without spots.
    size_t lastOf(const Uuid& handId) const {
        const auto found = last_.find(handId);
        return found == last_.end() ? none : found->second;
    }
    // Visits the positions of the spots of the hand whose last spot is at `last`.
    template <typename Visit> void forEachFrom(size_t last, Visit&& visit) const {
        for (size_t index = last; index != none; index = before_[index]) visit(index);
    }
    // Visits the positions of the hand's spots, none for a hand without any.
    template <typename Visit> void forEach(const Uuid& handId, Visit&& visit) const {
        forEachFrom(lastOf(handId), std::forward<Visit>(visit));
    }

private:
    std::unordered_map<Uuid, size_t> last_;
    std::vector<size_t> before_;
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
    // Summaries worked out ahead are taken for the leaks whose evidence they were made from.
    void keepSpotContextSummaries(const std::vector<Leak>& leaks, const AnalysisScope& scope,
                                  const std::string& factsRevision,
                                  const SpotContextSummariesAhead* ahead = nullptr) const;
    // The summaries of evidence not yet held by stored leaks, by leak id (the first of an id
    // given twice), for keepSpotContextSummaries to take. Without derived facts none. Each leak's
    // tally of contexts is kept with the facts, so a later call over the same evidence and spots
    // of newer hands resolves only those.
    SpotContextSummariesAhead
    spotContextSummariesAhead(const std::vector<std::pair<std::string, const std::vector<LeakEvidenceSpot>*>>& evidence,
                              const AnalysisScope& scope) const;
    // The evidence hands of all leaks are read in one call. `keeping`: called for an analysis
    // that keeps the summaries, whose evidence digests the next build may take (see
    // KeptEvidenceDigests in the source).
    std::map<std::string, SpotContextSummary, std::less<>>
    spotContextSummaries(const std::vector<Leak>& activeLeaks, const AnalysisScope& scope,
                         std::optional<std::string> factsRevision = std::nullopt,
                         const SpotContextSummariesAhead* ahead = nullptr, bool keeping = false) const;
    // The summary of each list of spots (none for a list none of whose spots yields a context),
    // from the contexts kept with the facts and, for the spots they do not answer for, from the
    // evidence hands, each read once.
    std::vector<std::optional<SpotContextSummary>>
    summariesOfSpots(const std::vector<const std::vector<LeakEvidenceSpot>*>& lists, const AnalysisScope& scope) const;
    // The same as tallies, of the spots at the positions `only` names in a list where it names
    // any (null: every spot). `fromHands`: every spot resolved from its hand, for a few spots,
    // instead of from the contexts kept for the whole scope.
    std::vector<SpotContextTally> talliesOfSpots(const std::vector<const std::vector<LeakEvidenceSpot>*>& lists,
                                                 const AnalysisScope& scope,
                                                 const std::vector<const std::vector<size_t>*>* only = nullptr,
                                                 bool fromHands = false) const;
    // The contexts the facts kept for the spots, by index; `resolved` marks the spots they
    // answered for.
    void keptSpotContexts(const AnalysisScope& scope, const std::vector<const LeakEvidenceSpot*>& spots,
                          const SpotsByHand& spotsByHand,
                          std::vector<std::optional<SpotContext>>& built, std::vector<char>& resolved) const;
    // One drill-session read per leak.
    TrainingState trainingState(const std::vector<Leak>& activeLeaks, const AnalysisScope& scope) const;
};

} // namespace oxa
