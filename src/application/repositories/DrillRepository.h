#pragma once

#include "application/drill/DrillSession.h"
#include "domain/hand/GameFormat.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/leak/Leak.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The outcome of completing a drill: whether this call applied it, the session as stored
// and the drilled leak after (or, when not applied, as stored).
struct DrillCompletionPersistenceResult {
    bool didApply = false;
    DrillSession completedSession;
    Leak updatedLeak;
};

// Drill sessions per scope, leak or hero, and the one-transaction completion that stores a
// finished session together with its effect on the drilled leak, exactly once.
class DrillRepository {
public:
    // Changes the drilled leak in place inside the completion's transaction; may throw.
    using LeakUpdate = std::function<void(Leak&)>;

    virtual ~DrillRepository() = default;

    // Newest first.
    virtual std::vector<DrillSession> fetchDrillSessions(int64_t limit, const AnalysisScope& scope) = 0;
    virtual std::vector<DrillSession> fetchDrillSessionsForLeak(const std::string& leakId,
                                                                const AnalysisScope& scope) = 0;
    virtual void saveDrillSession(const DrillSession& session) = 0;
    virtual DrillCompletionPersistenceResult completeDrillSession(const DrillSession& session,
                                                                  const LeakUpdate& updateLeak) = 0;
    virtual std::vector<DrillSession> fetchDrillSessionsForLeakForHero(const std::string& leakId,
                                                                       const std::string& heroUsername,
                                                                       std::optional<GameFormat> gameFormat) = 0;
    virtual std::vector<DrillSession> fetchRecentDrillSessionsForHero(int64_t limit, const std::string& heroUsername,
                                                                      std::optional<GameFormat> gameFormat) = 0;
};

} // namespace oxa
