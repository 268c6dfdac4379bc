/*
 * Answers replay requests by reading hands from the repository and passing a found hand to the
 * builder. Both ports are shared pointers used without a null check, so the caller must supply
 * them. Nothing is cached: each call reads storage again.
 */
#include "application/replay/HandReplayService.h"

#include <utility>

namespace oxa {

HandReplayService::HandReplayService(std::shared_ptr<HandRepository> handRepository,
                                     std::shared_ptr<const HandReplayBuilding> replayBuilder)
    : handRepository_(std::move(handRepository)), replayBuilder_(std::move(replayBuilder)) {}

std::vector<ParsedHand> HandReplayService::recentHands(int limit, std::optional<SessionSource> source,
                                                       const std::string& heroUsername,
                                                       std::optional<GameFormat> gameFormat) {
    return handRepository_->fetchRecentHandsForHero(limit, source, heroUsername, gameFormat);
}

std::optional<ReplayTimeline> HandReplayService::replay(const Uuid& handID) {
    const std::optional<ParsedHand> hand = handRepository_->fetchHand(handID);
    if (!hand) return std::nullopt;
    return replayBuilder_->buildTimeline(*hand);
}

std::optional<ReplayTimeline> HandReplayService::scopedReplay(const Uuid& handID, const AnalysisScope& scope) {
    // The lookup by a single id goes through the scope's query, so a stored hand outside the scope
    // comes back as an empty list, just like an unknown id.
    const std::vector<ParsedHand> hands = handRepository_->fetchHandsWithIDs({handID}, HandAnalysisQuery{scope});
    if (hands.empty()) return std::nullopt;
    return replayBuilder_->buildTimeline(hands.front());
}

} // namespace oxa
