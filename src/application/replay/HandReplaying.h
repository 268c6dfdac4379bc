#pragma once

#include "application/replay/ReplayTimeline.h"
#include "domain/hand/GameFormat.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/session/SessionSource.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Stored hands as replays. Storage errors propagate; a hand that is not stored (or not in the
// scope) gives no timeline.
class HandReplaying {
public:
    virtual ~HandReplaying() = default;
    virtual std::vector<ParsedHand> recentHands(int limit, std::optional<SessionSource> source,
                                                const std::string& heroUsername,
                                                std::optional<GameFormat> gameFormat) = 0;
    virtual std::optional<ReplayTimeline> replay(const Uuid& handID) = 0;
    virtual std::optional<ReplayTimeline> scopedReplay(const Uuid& handID, const AnalysisScope& scope) = 0;
};

} // namespace oxa
