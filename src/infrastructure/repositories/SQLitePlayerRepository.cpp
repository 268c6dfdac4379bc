/*
 * Keeps player rows keyed by username and site: a row is created once, then its hand count and
 * dates are changed by SQL updates. Each method is a single write call on the shared writer
 * handle. The two update methods do not create rows, so savePlayer has to run first for a new
 * pair; without a matching row they change nothing.
 */
#include "infrastructure/repositories/SQLitePlayerRepository.h"

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/records/PlayerRecord.h"
#include "infrastructure/database/records/RecordPersistence.h"

namespace oxa {

void SQLitePlayerRepository::savePlayer(const std::string& username, const std::string& site) {
    writer->write([&](DatabaseConnection& connection) {
        if (connection.fetchOne("SELECT * FROM player WHERE username = ? AND site = ? LIMIT 1", {username, site})) return;
        const Date now = clock->now();
        insertRecord(connection, PlayerRecord{Uuid::random().string(), username, site, now, now, 0, std::nullopt},
                     RecordConflictResolution::ignore);
    });
}

void SQLitePlayerRepository::addHandsPlayed(const std::string& username, const std::string& site, int count,
                                            Date lastSeen) {
    writer->write([&](DatabaseConnection& connection) {
        // The later date wins, which is why the date is bound twice: with day 20 stored, passing
        // day 15 keeps 20 and passing day 25 stores 25.
        connection.execute("UPDATE player\n"
                           "SET\n"
                           "    handsPlayed = handsPlayed + ?,\n"
                           "    lastSeen = CASE WHEN lastSeen > ? THEN lastSeen ELSE ? END\n"
                           "WHERE username = ? AND site = ?",
                           {count, DatabaseValue(lastSeen), DatabaseValue(lastSeen), username, site});
    });
}

void SQLitePlayerRepository::updateLastSeen(const std::string& username, const std::string& site, Date lastSeen) {
    writer->write([&](DatabaseConnection& connection) {
        // Unlike addHandsPlayed, this sets the date even when it is earlier than the stored one.
        connection.execute("UPDATE player\nSET lastSeen = ?\nWHERE username = ? AND site = ?",
                           {DatabaseValue(lastSeen), username, site});
    });
}

} // namespace oxa
