#pragma once

#include "application/replay/HandReplayBuilding.h"
#include "application/replay/HandReplaying.h"
#include "application/repositories/HandRepository.h"

#include <memory>

namespace oxa {

// Reads stored hands through the hand repository and builds their timelines. Holds only its
// ports; safe to call from any thread the repository allows.
class HandReplayService final : public HandReplaying {
public:
    HandReplayService(std::shared_ptr<HandRepository> handRepository,
                      std::shared_ptr<const HandReplayBuilding> replayBuilder);

    std::vector<ParsedHand> recentHands(int limit, std::optional<SessionSource> source,
                                        const std::string& heroUsername,
                                        std::optional<GameFormat> gameFormat) override;
    std::optional<ReplayTimeline> replay(const Uuid& handID) override;
    std::optional<ReplayTimeline> scopedReplay(const Uuid& handID, const AnalysisScope& scope) override;

private:
    std::shared_ptr<HandRepository> handRepository_;
    std::shared_ptr<const HandReplayBuilding> replayBuilder_;
};

} // namespace oxa
