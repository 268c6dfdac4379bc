/*
 * Keeps player profile snapshots as rows that are added and deleted but not updated, and answers
 * latest, recent and count queries over them. The public methods wrap a scope or hero name in a
 * ScopedRowFilter, which restricted() turns into a WHERE clause with its arguments; small helpers
 * append that clause to their own SQL. Building the clause needs the connection, so it happens
 * inside the same read or write block as the query that uses it.
 */
#include "infrastructure/repositories/SQLitePlayerProfileSnapshotRepository.h"

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/ScopedRowFilter.h"
#include "infrastructure/database/records/PlayerProfileSnapshotRecord.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "support/Text.h"

namespace oxa {

namespace {

// The where text is either empty or starts with " WHERE ", so it can be appended directly to a
// statement. The arguments follow the order of its placeholders.
struct SnapshotQuery {
    std::string where;
    DatabaseArguments arguments;
};

// The owner restriction (with the legacy guard when there is no identity) and, for reads,
// the format.
SnapshotQuery restricted(DatabaseConnection& connection, const ScopedRowFilter& filter,
                         std::optional<GameFormat> gameFormat) {
    SnapshotQuery query;
    std::vector<std::string> conditions;
    // The filter may yield no condition. If there is no game format either, the clause stays empty
    // and the query covers the whole table, which a caller that deletes must rule out beforehand.
    if (auto condition = filter.sqlCondition(connection, "")) {
        conditions.push_back(condition->first);
        // This assigns instead of appending, so the owner part has to come before the format's
        // argument is added.
        query.arguments = condition->second;
    }
    if (gameFormat) {
        conditions.push_back("gameFormat = ?");
        query.arguments.emplace_back(std::string(rawValue(*gameFormat)));
    }
    // An owner condition and a format give " WHERE owner AND gameFormat = ?"; a format alone gives
    // " WHERE gameFormat = ?".
    for (size_t i = 0; i < conditions.size(); ++i) query.where += (i == 0 ? " WHERE " : " AND ") + conditions[i];
    return query;
}

const std::string& selectSnapshots() {
    // Built once, on the first call, and then shared. It ends after the table name so that the
    // WHERE clause and the ordering can follow.
    static const std::string sql = "SELECT " +
                                   record_sql::joined(PlayerProfileSnapshotRecord::databaseColumnNames, "", ", ") +
                                   " FROM player_profile_snapshot";
    return sql;
}

// Newest first; a negative limit applies none, as SQLite's LIMIT does.
std::vector<StoredPlayerProfileSnapshot> recent(DatabaseConnection& connection, const SnapshotQuery& query,
                                                int64_t limit) {
    // Copied because the query is const; the limit goes last to match the final placeholder.
    DatabaseArguments arguments = query.arguments;
    arguments.emplace_back(limit);
    std::vector<StoredPlayerProfileSnapshot> snapshots;
    for (const auto& record : fetchRecords<PlayerProfileSnapshotRecord>(
             connection, selectSnapshots() + query.where + " ORDER BY generatedAt DESC LIMIT ?", arguments))
        snapshots.push_back(record.toStoredSnapshot());
    return snapshots;
}

// Reuses the ordering of recent() with a limit of 1. If several snapshots share the newest
// generatedAt, the SQL does not settle which of them is returned.
std::optional<StoredPlayerProfileSnapshot> latest(DatabaseConnection& connection, const SnapshotQuery& query) {
    auto snapshots = recent(connection, query, 1);
    if (snapshots.empty()) return std::nullopt;
    return std::move(snapshots.front());
}

int64_t count(DatabaseConnection& connection, const SnapshotQuery& query) {
    // COUNT(*) returns one row even when nothing matches, so the fallback only unwraps the
    // optional.
    return connection.fetchInt64("SELECT COUNT(*) FROM player_profile_snapshot" + query.where, query.arguments)
        .value_or(0);
}

} // namespace

int64_t SQLitePlayerProfileSnapshotRepository::countSnapshots(const AnalysisScope& scope) {
    return writer->read([&](DatabaseConnection& connection) {
        return count(connection, restricted(connection, ScopedRowFilter(scope), scope.gameFormat));
    });
}

std::vector<StoredPlayerProfileSnapshot> SQLitePlayerProfileSnapshotRepository::fetchRecentSnapshots(
    int64_t limit, const AnalysisScope& scope) {
    return writer->read([&](DatabaseConnection& connection) {
        return recent(connection, restricted(connection, ScopedRowFilter(scope), scope.gameFormat), limit);
    });
}

std::optional<StoredPlayerProfileSnapshot> SQLitePlayerProfileSnapshotRepository::fetchLatestSnapshot(
    const AnalysisScope& scope) {
    return writer->read([&](DatabaseConnection& connection) {
        return latest(connection, restricted(connection, ScopedRowFilter(scope), scope.gameFormat));
    });
}

void SQLitePlayerProfileSnapshotRepository::saveSnapshot(const StoredPlayerProfileSnapshot& snapshot) {
    writer->write([&](DatabaseConnection& connection) {
        // The guard is needed only for a snapshot owned by hero name alone, and it runs before the
        // insert.
        if (!snapshot.pokerIdentityID) ScopedRowFilter(snapshot.heroUsername).validate(connection);
        // Insert only: snapshots are never replaced.
        insertRecord(connection, PlayerProfileSnapshotRecord::fromStoredSnapshot(snapshot));
    });
}

// The ForHero variants differ from the scope ones only in building the filter from a bare name, so
// no identity takes part.
std::optional<StoredPlayerProfileSnapshot> SQLitePlayerProfileSnapshotRepository::fetchLatestSnapshotForHero(
    const std::string& heroUsername, GameFormat gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return latest(connection, restricted(connection, ScopedRowFilter(heroUsername), gameFormat));
    });
}

std::vector<StoredPlayerProfileSnapshot> SQLitePlayerProfileSnapshotRepository::fetchRecentSnapshotsForHero(
    int64_t limit, const std::string& heroUsername, GameFormat gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return recent(connection, restricted(connection, ScopedRowFilter(heroUsername), gameFormat), limit);
    });
}

int64_t SQLitePlayerProfileSnapshotRepository::countSnapshotsForHero(const std::string& heroUsername,
                                                                     GameFormat gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return count(connection, restricted(connection, ScopedRowFilter(heroUsername), gameFormat));
    });
}

int64_t SQLitePlayerProfileSnapshotRepository::deleteSnapshots(const std::string& heroUsername) {
    // A blank name would carry no owner condition and select every snapshot of the database.
    if (text::trimWhitespaceNewlines(heroUsername).empty()) return 0;
    return writer->write([&](DatabaseConnection& connection) -> int64_t {
        // No format is passed, so the hero's snapshots of every game format are deleted.
        const SnapshotQuery query = restricted(connection, ScopedRowFilter(heroUsername), std::nullopt);
        connection.execute("DELETE FROM player_profile_snapshot" + query.where, query.arguments);
        // SQLite's change count refers to the latest completed statement that modified rows, so it
        // must be read before another one runs on this connection.
        return connection.changes();
    });
}

} // namespace oxa
