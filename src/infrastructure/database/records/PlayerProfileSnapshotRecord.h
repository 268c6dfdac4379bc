#pragma once

#include "application/repositories/PlayerProfileSnapshotDecodingError.h"
#include "domain/profile/PlayerProfileReport.h"
#include "infrastructure/database/DatabaseRow.h"
#include "infrastructure/database/DatabaseValue.h"
#include "support/Date.h"
#include "support/UserFacingError.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Why a stored profile snapshot could not be read back.
class PlayerProfileSnapshotRecordError : public PlayerProfileSnapshotDecodingError {
public:
    enum class Kind { invalidID, invalidSnapshot };

    static PlayerProfileSnapshotRecordError invalidID(std::string id);
    static PlayerProfileSnapshotRecordError invalidSnapshot(std::string id);

    Kind kind() const { return kind_; }
    const std::string& id() const { return id_; }

private:
    PlayerProfileSnapshotRecordError(Kind kind, std::string description, std::string id);

    Kind kind_;
    std::string id_;
};

// The row of table "player_profile_snapshot": the snapshot whole as JSON, with the few
// columns the repository filters and sorts on beside it.
struct PlayerProfileSnapshotRecord {
    std::string id;
    std::optional<std::string> pokerIdentityID;
    std::string heroUsername;
    std::string gameFormat;
    Date generatedAt;
    std::optional<Date> latestHandAt;
    int64_t handsAnalyzed = 0;
    int64_t schemaVersion = 0;
    std::string snapshotJSON;

    static constexpr std::string_view databaseTableName = "player_profile_snapshot";
    static constexpr std::array<std::string_view, 9> databaseColumnNames{
        "id",           "pokerIdentityID", "heroUsername",  "gameFormat", "generatedAt",
        "latestHandAt", "handsAnalyzed",   "schemaVersion", "snapshotJSON"};
    static constexpr std::array<std::string_view, 1> databasePrimaryKey{"id"};

    // Throws JsonEncodingError when the snapshot holds a number that is not finite.
    static PlayerProfileSnapshotRecord fromStoredSnapshot(const StoredPlayerProfileSnapshot& stored);
    // Throws PlayerProfileSnapshotRecordError. A malformed identity or an unknown game-format
    // word is repaired (no identity; the payload's format), not reported.
    StoredPlayerProfileSnapshot toStoredSnapshot() const;

    DatabaseArguments databaseValues() const;
    static PlayerProfileSnapshotRecord fromRow(const DatabaseRow& row);

    friend bool operator==(const PlayerProfileSnapshotRecord&, const PlayerProfileSnapshotRecord&) = default;
};

} // namespace oxa
