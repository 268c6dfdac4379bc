#include "application/profile/PlayerFocusPlanContextBuilder.h"

#include "application/drill/TrainingStateBuilder.h"
#include "application/spot/SpotContextBuilder.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <unordered_set>

namespace oxa {
namespace {

// Below this many spots the contexts are built on the calling thread; splitting would cost
// more than it saves.
constexpr size_t spotsPerChunk = 2'048;

// The spot context of every spot, in the order given. Each depends on its spot and hand
// alone, so large lists are built on the worker pool; the calling thread takes part, so a
// caller that is itself a pool task cannot starve it.
std::vector<std::optional<SpotContext>> spotContextsOf(const std::vector<const LeakEvidenceSpot*>& spots,
                                                       const std::map<Uuid, ParsedHand>& hands) {
    std::vector<std::optional<SpotContext>> contexts(spots.size());
    const auto buildRange = [&](size_t begin) {
        const size_t end = std::min(spots.size(), begin + spotsPerChunk);
        for (size_t index = begin; index < end; ++index) {
            const auto hand = hands.find(spots[index]->handId);
            if (hand != hands.end()) contexts[index] = SpotContextBuilder::build(hand->second, *spots[index]);
        }
    };
    if (spots.size() <= spotsPerChunk) {
        if (!spots.empty()) buildRange(0);
        return contexts;
    }
    std::vector<size_t> chunkStarts;
    for (size_t begin = 0; begin < spots.size(); begin += spotsPerChunk) chunkStarts.push_back(begin);
    QtConcurrent::blockingMap(chunkStarts, buildRange);
    return contexts;
}

} // namespace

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

    // Every leak's evidence in one read, each hand asked for once.
    std::vector<Uuid> handIds;
    std::unordered_set<Uuid> seen;
    for (const Leak& leak : activeLeaks)
        for (const LeakEvidenceSpot& spot : leak.evidenceSpots)
            if (seen.insert(spot.handId).second) handIds.push_back(spot.handId);
    const std::map<Uuid, ParsedHand> hands = leakEvidenceService.evidenceHands(handIds, scope);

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
    std::vector<std::optional<SpotContext>> built = spotContextsOf(summarizedSpots, hands);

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
