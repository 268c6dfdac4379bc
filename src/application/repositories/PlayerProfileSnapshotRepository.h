#pragma once

#include "application/repositories/PlayerProfileSnapshotDecodingError.h"
#include "domain/hand/GameFormat.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/profile/PlayerProfileReport.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Player-profile snapshots, appended one at a time and read back newest first per scope or
// hero name; a stored snapshot is never changed. A read that meets a row it cannot decode
// throws PlayerProfileSnapshotDecodingError; database failures throw their own errors.
class PlayerProfileSnapshotRepository {
public:
    virtual ~PlayerProfileSnapshotRepository() = default;

    virtual int64_t countSnapshots(const AnalysisScope& scope) = 0;
    virtual std::vector<StoredPlayerProfileSnapshot> fetchRecentSnapshots(int64_t limit, const AnalysisScope& scope) = 0;
    virtual std::optional<StoredPlayerProfileSnapshot> fetchLatestSnapshot(const AnalysisScope& scope) = 0;
    // Inserts only; a stored id fails.
    virtual void saveSnapshot(const StoredPlayerProfileSnapshot& snapshot) = 0;
    virtual std::optional<StoredPlayerProfileSnapshot> fetchLatestSnapshotForHero(const std::string& heroUsername,
                                                                                  GameFormat gameFormat) = 0;
    virtual std::vector<StoredPlayerProfileSnapshot> fetchRecentSnapshotsForHero(int64_t limit,
                                                                                 const std::string& heroUsername,
                                                                                 GameFormat gameFormat) = 0;
    virtual int64_t countSnapshotsForHero(const std::string& heroUsername, GameFormat gameFormat) = 0;
    // The number of rows deleted in both formats; a blank name deletes nothing.
    virtual int64_t deleteSnapshots(const std::string& heroUsername) = 0;
};

} // namespace oxa
