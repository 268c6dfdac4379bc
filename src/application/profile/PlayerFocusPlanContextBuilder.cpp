#include "application/profile/PlayerFocusPlanContextBuilder.h"

#include "application/drill/TrainingStateBuilder.h"
#include "application/spot/SpotContextBuilder.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace oxa {

PlayerFocusPlanContextBuilder::PlayerFocusPlanContextBuilder(std::shared_ptr<HandRepository> handRepository,
                                                             std::shared_ptr<DrillRepository> drillRepository,
                                                             std::optional<LeakEvidenceService> leakEvidenceService)
    : handRepository(handRepository), drillRepository(std::move(drillRepository)),
      leakEvidenceService(leakEvidenceService ? std::move(*leakEvidenceService)
                                              : LeakEvidenceService{handRepository}) {}

PlayerFocusPlanContext PlayerFocusPlanContextBuilder::build(const std::vector<Leak>& leaks,
                                                            const std::optional<AnalysisScope>& scope) const {
    PlayerFocusPlanContext context;
    if (!scope) return context;

    for (const Leak& leak : leaks)
        if (leakMatchesScope(leak, *scope)) context.activeLeaks.push_back(leak);

    if (playerProfileContextProvider) {
        // A plan without profile adjustment beats no plan: the provider's failure is dropped.
        try {
            context.profileContext = playerProfileContextProvider->profileContext(*scope);
        } catch (const std::exception&) {
            context.profileContext = std::nullopt;
        }
    }

    context.spotContextSummariesByLeakID = spotContextSummaries(context.activeLeaks, *scope);
    context.trainingState = trainingState(context.activeLeaks, *scope);
    return context;
}

bool PlayerFocusPlanContextBuilder::leakMatchesScope(const Leak& leak, const AnalysisScope& scope) {
    if (leak.gameFormat != scope.gameFormat) return false;
    if (scope.pokerIdentityID) return leak.pokerIdentityID == scope.pokerIdentityID;
    return leak.heroUsername == scope.heroUsername;
}

std::map<std::string, SpotContextSummary, std::less<>>
PlayerFocusPlanContextBuilder::spotContextSummaries(const std::vector<Leak>& activeLeaks,
                                                    const AnalysisScope& scope) const {
    std::map<std::string, SpotContextSummary, std::less<>> summaries;
    if (activeLeaks.empty()) return summaries;

    // A leak id given twice keeps the summary of its first leak, so later ones are not built.
    std::vector<const Leak*> summarized;
    std::vector<const LeakEvidenceSpot*> summarizedSpots;
    for (const Leak& leak : activeLeaks) {
        if (std::any_of(summarized.begin(), summarized.end(),
                        [&leak](const Leak* kept) { return kept->leakId == leak.leakId; }))
            continue;
        summarized.push_back(&leak);
        for (const LeakEvidenceSpot& spot : leak.evidenceSpots) summarizedSpots.push_back(&spot);
    }
    std::unordered_map<Uuid, std::vector<size_t>> summarizedSpotsByHand;
    for (size_t index = 0; index < summarizedSpots.size(); ++index)
        summarizedSpotsByHand[summarizedSpots[index]->handId].push_back(index);

    // Every leak's evidence in one read, each hand asked for once. Each hand builds the
    // contexts of its spots as it is read and is then dropped: the evidence of a large
    // account runs to tens of thousands of hands. Hands are visited on several threads at
    // once, but no two visits write the same context.
    std::vector<Uuid> handIds;
    std::unordered_set<Uuid> seen;
    for (const Leak& leak : activeLeaks)
        for (const LeakEvidenceSpot& spot : leak.evidenceSpots)
            if (seen.insert(spot.handId).second) handIds.push_back(spot.handId);
    std::vector<std::optional<SpotContext>> built(summarizedSpots.size());
    leakEvidenceService.visitEvidenceHands(handIds, scope, [&](const ParsedHand& hand) {
        const auto spots = summarizedSpotsByHand.find(hand.id);
        if (spots == summarizedSpotsByHand.end()) return;
        for (const size_t index : spots->second) built[index] = SpotContextBuilder::build(hand, *summarizedSpots[index]);
    });

    size_t next = 0;
    for (const Leak* leak : summarized) {
        std::vector<SpotContext> contexts;
        for (size_t count = 0; count < leak->evidenceSpots.size(); ++count, ++next)
            if (built[next]) contexts.push_back(std::move(*built[next]));
        if (auto summary = SpotContextSummary::make(contexts)) summaries.emplace(leak->leakId, std::move(*summary));
    }
    return summaries;
}

TrainingState PlayerFocusPlanContextBuilder::trainingState(const std::vector<Leak>& activeLeaks,
                                                           const AnalysisScope& scope) const {
    TrainingStateBuilder::SessionsByLeakID sessionsByLeakID;
    for (const Leak& leak : activeLeaks) {
        if (sessionsByLeakID.contains(leak.leakId)) continue;
        sessionsByLeakID.emplace(leak.leakId, drillRepository->fetchDrillSessionsForLeak(leak.leakId, scope));
    }
    return TrainingStateBuilder::build(activeLeaks, sessionsByLeakID);
}

} // namespace oxa
