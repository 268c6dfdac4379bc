/*
 * Maps a player row to its record and back without any conversion step between, so a missing or
 * unreadable date fails the read.
 */
#include "infrastructure/database/records/PlayerRecord.h"

#include "infrastructure/database/records/RecordPersistence.h"

namespace oxa {

DatabaseArguments PlayerRecord::databaseValues() const {
    return {id, username, site, firstSeen, lastSeen, handsPlayed, notes};
}

PlayerRecord PlayerRecord::fromRow(const DatabaseRow& row) {
    // Positional initialisation: the order must follow the struct's members, since swapped text
    // columns would still compile.
    return PlayerRecord{
        row.columnText("id"),
        row.columnText("username"),
        row.columnText("site"),
        record_columns::requiredDate(row, "firstSeen"),
        record_columns::requiredDate(row, "lastSeen"),
        row.columnInt64("handsPlayed"),
        row.optionalText("notes"),
    };
}

} // namespace oxa
