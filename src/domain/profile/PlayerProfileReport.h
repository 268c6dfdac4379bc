#pragma once

#include "domain/hand/GameFormat.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/profile/PlayerProfileSnapshot.h"
#include "domain/profile/PlayerProfileVocabulary.h"
#include "domain/stats/PlayerStatKind.h"
#include "domain/stats/PlayerStatOpportunityCounts.h"
#include "domain/stats/PlayerStatTrend.h"
#include "support/Date.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One line of a report's improved or still-needs-work list.
struct PlayerProfileChange {
    std::string id;
    std::string title;
    std::string detail;
    std::string deltaText;
    PlayerProfileTone tone = PlayerProfileTone::neutral;

    friend bool operator==(const PlayerProfileChange&, const PlayerProfileChange&) = default;
};

void to_json(Json& json, const PlayerProfileChange& value);
void from_json(const Json& json, PlayerProfileChange& value);

// The score movement of one dimension between two snapshots.
struct PlayerProfileMovement {
    PlayerProfileDimensionID id = PlayerProfileDimensionID::aggression;
    std::string title;
    double points = 0;

    friend bool operator==(const PlayerProfileMovement&, const PlayerProfileMovement&) = default;
};

struct PlayerProfileRevisionSummary {
    int64_t revisionCount = 0;
    std::string headline;
    std::string detail;

    friend bool operator==(const PlayerProfileRevisionSummary&, const PlayerProfileRevisionSummary&) = default;
};

// The current snapshot with what changed since the previous one; not persisted.
struct PlayerProfileReport {
    PlayerProfileSnapshot current;
    std::optional<PlayerProfileSnapshot> previous;
    PlayerProfileRevisionSummary revision;
    std::vector<PlayerProfileChange> improved;
    std::vector<PlayerProfileChange> stillNeedsWork;
    std::optional<PlayerStatOpportunityCounts> pokerStatistics;
    std::optional<std::map<PlayerStatKind, PlayerStatTrend>> pokerStatisticTrends;
    std::vector<PlayerProfileMovement> recentMovements;

    friend bool operator==(const PlayerProfileReport&, const PlayerProfileReport&) = default;
};

// A snapshot as the snapshot repository returns it, with the columns kept beside the JSON.
// Readers use it only when the row's schema version is the current one.
struct StoredPlayerProfileSnapshot {
    std::optional<PokerIdentityID> pokerIdentityID;
    Uuid id;
    std::string heroUsername;
    GameFormat gameFormat = GameFormat::cash;
    Date generatedAt;
    std::optional<Date> latestHandAt;
    int64_t handsAnalyzed = 0;
    int64_t schemaVersion = 0;
    PlayerProfileSnapshot snapshot;

    friend bool operator==(const StoredPlayerProfileSnapshot&, const StoredPlayerProfileSnapshot&) = default;
};

} // namespace oxa
