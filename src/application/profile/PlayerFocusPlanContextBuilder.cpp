#include "application/profile/PlayerFocusPlanContextBuilder.h"

#include "application/drill/TrainingStateBuilder.h"
#include "application/spot/SpotContextBuilder.h"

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

    // Every leak's evidence in one read.
    std::vector<LeakEvidenceSpot> spots;
    for (const Leak& leak : activeLeaks)
        spots.insert(spots.end(), leak.evidenceSpots.begin(), leak.evidenceSpots.end());
    const std::map<Uuid, ParsedHand> hands = leakEvidenceService.evidenceHands(spots, scope);

    for (const Leak& leak : activeLeaks) {
        // A leak id given twice keeps the summary of its first leak.
        if (summaries.contains(leak.leakId)) continue;
        std::vector<SpotContext> contexts;
        for (const LeakEvidenceSpot& spot : leak.evidenceSpots) {
            const auto hand = hands.find(spot.handId);
            if (hand == hands.end()) continue;
            if (auto spotContext = SpotContextBuilder::build(hand->second, spot))
                contexts.push_back(std::move(*spotContext));
        }
        if (auto summary = SpotContextSummary::make(contexts)) summaries.emplace(leak.leakId, std::move(*summary));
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
