/*
 * Reads and writes sessions through SessionRecord, with ownership settled before a row is changed.
 * The three write methods pass the session through ownedRecord inside the same write call that
 * stores the result, so the owner compared is the one in the row about to be written. They differ
 * in what happens to an existing or absent row: insertSession ignores a conflict, saveSession
 * saves, and updateSession demands a stored row. The list reads share sessionsOf, which drops
 * records that do not convert.
 */
#include "infrastructure/repositories/SQLiteSessionRepository.h"

#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "infrastructure/database/records/SessionRecord.h"
#include "infrastructure/repositories/RecordNotFoundError.h"

namespace oxa {

namespace {

// The record to write after comparing owners with the stored row of the same id: a write
// without identity keeps the stored owner; a write never claims a legacy session or takes
// another identity's.
SessionRecord ownedRecord(DatabaseConnection& connection, const Session& session) {
    SessionRecord record = SessionRecord::fromSession(session);
    auto stored = fetchOneRecord<SessionRecord>(connection, "SELECT * FROM session WHERE id = ?", {record.id});
    // A new id has no owner to compare with, so the record keeps whatever identity it came with,
    // or none.
    if (!stored) return record;
    // With A stored, a record without identity is written as A, one with A passes, and one with B
    // throws. With no owner stored, a record with A throws too, since the two optionals differ.
    if (!record.pokerIdentityID) {
        record.pokerIdentityID = stored->pokerIdentityID;
    } else if (record.pokerIdentityID != stored->pokerIdentityID) {
        throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::ownershipConflict);
    }
    return record;
}

std::vector<Session> sessionsOf(DatabaseConnection& connection, const std::string& sql, const DatabaseArguments& arguments) {
    std::vector<Session> sessions;
    // A record that yields no session is skipped without an error, so one such row does not fail
    // the list.
    for (const auto& record : fetchRecords<SessionRecord>(connection, sql, arguments))
        if (auto session = record.toSession()) sessions.push_back(std::move(*session));
    return sessions;
}

} // namespace

void SQLiteSessionRepository::insertSession(const Session& session) {
    writer->write([&](DatabaseConnection& connection) {
        // An existing row is left as it is, yet the owner check still runs first, so inserting
        // over another identity's session throws instead of being ignored.
        insertRecord(connection, ownedRecord(connection, session), RecordConflictResolution::ignore);
    });
}

void SQLiteSessionRepository::saveSession(const Session& session) {
    writer->write([&](DatabaseConnection& connection) { saveRecord(connection, ownedRecord(connection, session)); });
}

std::vector<Session> SQLiteSessionRepository::fetchAllSessions() {
    return writer->read(
        [](DatabaseConnection& connection) { return sessionsOf(connection, "SELECT * FROM session ORDER BY startDate DESC", {}); });
}

std::vector<Session> SQLiteSessionRepository::fetchRecentSessions(int limit) {
    return writer->read([&](DatabaseConnection& connection) {
        // The limit applies to rows before conversion, so fewer sessions than the limit can come
        // back when some rows do not convert.
        return sessionsOf(connection, "SELECT * FROM session ORDER BY startDate DESC LIMIT ?", {limit});
    });
}

int SQLiteSessionRepository::countSessionsBySource(std::optional<SessionSource> source) {
    return writer->read([&](DatabaseConnection& connection) {
        // Rows are counted in SQL without conversion, so the count can exceed the number of
        // sessions that fetchAllSessions returns.
        if (!source) return static_cast<int>(connection.fetchInt64("SELECT COUNT(*) FROM session").value_or(0));
        return static_cast<int>(connection.fetchInt64("SELECT COUNT(*) FROM session WHERE source = ?",
                                                      {std::string(rawValue(*source))})
                                    .value_or(0));
    });
}

void SQLiteSessionRepository::updateSession(const Session& session) {
    writer->write([&](DatabaseConnection& connection) {
        const SessionRecord record = ownedRecord(connection, session);
        // For an id that is not stored, ownedRecord returns the record unchanged and the missing
        // row is reported here.
        if (!updateRecord(connection, record))
            throw RecordNotFoundError(std::string(SessionRecord::databaseTableName), record.id);
    });
}

} // namespace oxa
