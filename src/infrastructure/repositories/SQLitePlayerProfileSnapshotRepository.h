#pragma once

#include "application/repositories/PlayerProfileSnapshotRepository.h"
#include "infrastructure/database/DatabasePool.h"

namespace oxa {

// The snapshot repository over table "player_profile_snapshot": appends, reads newest first
// by generatedAt, counts, and deletes per hero name. Legacy scopes pass the identity scope
// guard before any row is read or written.
class SQLitePlayerProfileSnapshotRepository final : public PlayerProfileSnapshotRepository {
public:
    explicit SQLitePlayerProfileSnapshotRepository(DatabaseHandle writer) : writer(std::move(writer)) {}

    int64_t countSnapshots(const AnalysisScope& scope) override;
    std::vector<StoredPlayerProfileSnapshot> fetchRecentSnapshots(int64_t limit, const AnalysisScope& scope) override;
    std::optional<StoredPlayerProfileSnapshot> fetchLatestSnapshot(const AnalysisScope& scope) override;
    void saveSnapshot(const StoredPlayerProfileSnapshot& snapshot) override;
    std::optional<StoredPlayerProfileSnapshot> fetchLatestSnapshotForHero(const std::string& heroUsername,
                                                                          GameFormat gameFormat) override;
    std::vector<StoredPlayerProfileSnapshot> fetchRecentSnapshotsForHero(int64_t limit, const std::string& heroUsername,
                                                                         GameFormat gameFormat) override;
    int64_t countSnapshotsForHero(const std::string& heroUsername, GameFormat gameFormat) override;
    int64_t deleteSnapshots(const std::string& heroUsername) override;

    DatabaseHandle writer;
};

} // namespace oxa
