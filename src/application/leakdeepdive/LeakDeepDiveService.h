#pragma once

#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/LeakEvidenceService.h"
#include "application/leakanalysis/LeakTrendService.h"
#include "application/leakdeepdive/LeakDeepDiveSnapshot.h"
#include "application/profile/FailureModeContext.h"
#include "application/profile/PlayerFocusItem.h"
#include "application/profile/PlayerFocusPlanContextBuilder.h"
#include "application/profile/PlayerFocusPlanService.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/LeakRepository.h"
#include "application/repositories/SessionRepository.h"
#include "application/sessionreview/SessionEvidenceEntry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Turns one stored leak into its deep-dive snapshot: its evidence hands and sessions, pattern
// chips, bullets, personal framing, fix stage, money outcome, latest decision and trend. Built
// once by the composition root; stores nothing, changes nothing, safe on any thread.
struct LeakDeepDiveService {
    std::shared_ptr<HandRepository> handRepository;
    std::shared_ptr<SessionRepository> sessionRepository;
    std::shared_ptr<LeakRepository> leakRepository;
    LeakCatalogService leakCatalog;
    LeakEvidenceService leakEvidenceService;
    PlayerFocusPlanService focusPlanService;
    PlayerFocusPlanContextBuilder focusPlanContextBuilder;
    // Without one the snapshot has no trend.
    std::shared_ptr<const LeakTrendService> trendService;

    // The evidence read (step 2), the session grouping (step 4) and the trend (step 12) pass
    // their first error to the caller unchanged and no snapshot comes back; the personalization
    // frame swallows its own errors.
    LeakDeepDiveSnapshot buildSnapshot(const Leak& leak) const;

    // The leak's own scope: its resolved scope, else one without identity holding the stored
    // hero name and the leak's format.
    static AnalysisScope scope(const Leak& leak);

    // --- the steps, each a function of its own
    static std::vector<LeakPatternDimension> patternDimensions(const std::vector<SessionEvidenceEntry>& decisions);
    static std::vector<LeakChipStat> rankedChips(const std::vector<std::string>& labels);
    static LeakEvidenceOutcome evidenceOutcome(const std::map<Uuid, HandWithSession>& hands);
    // The resolved decisions, latest first: the later hand, then the larger decision index.
    static std::vector<const SessionEvidenceEntry*> reviewOrder(const std::vector<SessionEvidenceEntry>& decisions);

    LeakHumanContext humanContext(const Leak& leak, const LeakPatternSnapshot& pattern,
                                  const std::vector<LeakSessionOccurrence>& sessions) const;
    LeakResolutionProgressModel resolutionProgress(const Leak& leak) const;

    struct FocusContext {
        std::optional<PlayerProfileContext> profileContext;
        std::optional<PlayerFocusItem> focusItem;
    };
    // The whole focus plan of the leak's scope; throws the leak repository's and the plan
    // context builder's errors.
    FocusContext focusContext(const Leak& leak) const;
    // None unless the leak's focus item ties it to an aligned profile failure mode. Never fails.
    std::optional<DeepDivePersonalizationFrame> personalizationFrame(const Leak& leak) const;
    // The same frame without building the whole plan: only the leak's own item is made, its
    // spot summary from the evidence hands already read (used when the stored leak holds the
    // same evidence). Never fails.
    std::optional<DeepDivePersonalizationFrame>
    personalizationFrame(const Leak& leak, const std::map<Uuid, HandWithSession>& evidenceHands) const;

    // That frame in two parts, so that its reads need not wait for the evidence hands: what it
    // reads of the focus plan's inputs (the frame itself when it needs no evidence hand), then
    // the frame from those reads and the hands. Neither fails.
    struct PersonalizationReads {
        std::optional<std::optional<DeepDivePersonalizationFrame>> settled;
        std::vector<Leak> active;
        std::optional<size_t> focusLeak; // in `active`
        std::optional<PlayerProfileContext> profileContext;
    };
    PersonalizationReads personalizationReads(const Leak& leak) const;
    std::optional<DeepDivePersonalizationFrame>
    personalizationFrame(const Leak& leak, const PersonalizationReads& reads,
                         const std::map<Uuid, HandWithSession>& evidenceHands) const;

    // The evidence hands of the scope with their sessions, as
    // LeakEvidenceService::evidenceHandsWithSessions gives them; the sessions are looked up beside
    // the hands' own read instead of after it. Throws what either read throws.
    std::map<Uuid, HandWithSession> evidenceHandsWithSessions(const std::vector<LeakEvidenceSpot>& spots,
                                                              const AnalysisScope& scope) const;
};

namespace DeepDivePersonalizationFrames {

std::optional<DeepDivePersonalizationFrame> make(const std::string& displayName,
                                                 const std::optional<PlayerProfileContext>& profileContext,
                                                 const std::optional<FailureModeContext>& failureModeContext);

} // namespace DeepDivePersonalizationFrames

} // namespace oxa
