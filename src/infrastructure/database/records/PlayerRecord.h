#pragma once

#include "infrastructure/database/DatabaseRow.h"
#include "infrastructure/database/DatabaseValue.h"
#include "support/Date.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The row of table "player": one name seen at one site, the span in which it was seen and the
// hands counted for it. The record is the whole model of a player row.
struct PlayerRecord {
    std::string id;
    std::string username;
    std::string site;
    Date firstSeen;
    Date lastSeen;
    int64_t handsPlayed = 0;
    std::optional<std::string> notes;

    static constexpr std::string_view databaseTableName = "player";
    static constexpr std::array<std::string_view, 7> databaseColumnNames{
        "id", "username", "site", "firstSeen", "lastSeen", "handsPlayed", "notes"};
    static constexpr std::array<std::string_view, 1> databasePrimaryKey{"id"};

    DatabaseArguments databaseValues() const;
    static PlayerRecord fromRow(const DatabaseRow& row);

    friend bool operator==(const PlayerRecord&, const PlayerRecord&) = default;
};

} // namespace oxa
