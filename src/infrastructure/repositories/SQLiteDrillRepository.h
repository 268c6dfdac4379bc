#pragma once

#include "application/repositories/DrillRepository.h"
#include "infrastructure/database/DatabasePool.h"
#include "support/UserFacingError.h"

namespace oxa {

// A stored drill session row whose game format is neither "cash" nor "tournament".
class DrillSessionRecordError : public UserFacingError {
public:
    enum class Kind { invalidGameFormat };

    static DrillSessionRecordError invalidGameFormat(const std::string& id, const std::string& rawValue) {
        return DrillSessionRecordError("Invalid game format '" + rawValue + "' for drill session id '" + id + "'.", id,
                                       rawValue);
    }

    Kind kind() const { return Kind::invalidGameFormat; }
    const std::string& id() const { return id_; }
    const std::string& rawValue() const { return rawValue_; }

private:
    DrillSessionRecordError(std::string description, std::string id, std::string rawValue)
        : UserFacingError(std::move(description)), id_(std::move(id)), rawValue_(std::move(rawValue)) {}

    std::string id_;
    std::string rawValue_;
};

// The drill repository over table "drill_session". A completion stores the finished session
// and applies the drill's effect to its leak in one transaction, and only once: a session
// already stored as completed is returned as stored without calling the update again.
class SQLiteDrillRepository final : public DrillRepository {
public:
    explicit SQLiteDrillRepository(DatabaseHandle writer) : writer(std::move(writer)) {}

    std::vector<DrillSession> fetchDrillSessions(int64_t limit, const AnalysisScope& scope) override;
    std::vector<DrillSession> fetchDrillSessionsForLeak(const std::string& leakId, const AnalysisScope& scope) override;
    void saveDrillSession(const DrillSession& session) override;
    DrillCompletionPersistenceResult completeDrillSession(const DrillSession& session,
                                                          const LeakUpdate& updateLeak) override;
    std::vector<DrillSession> fetchDrillSessionsForLeakForHero(const std::string& leakId,
                                                               const std::string& heroUsername,
                                                               std::optional<GameFormat> gameFormat) override;
    std::vector<DrillSession> fetchRecentDrillSessionsForHero(int64_t limit, const std::string& heroUsername,
                                                              std::optional<GameFormat> gameFormat) override;

    DatabaseHandle writer;
};

} // namespace oxa
