/*
 * Stores drill sessions as rows of one table, with their questions and answers held as JSON lists,
 * and updates the drilled leak when a session is completed. The four list reads differ only in the
 * request they hand to one shared query builder, which turns each row back into a session. Both
 * writes first compare the session with its stored row, if there is one, and with the hands its
 * questions come from, and only then replace the row. Completing a session also loads its leak,
 * lets the caller's callback change it and writes it back in the same transaction, so a failure at
 * any step leaves both as they were.
 */
#include "infrastructure/repositories/SQLiteDrillRepository.h"

#include "application/repositories/LeakRepositoryError.h"
#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/PokerIdentityScopeGuard.h"
#include "infrastructure/database/ScopedRowFilter.h"
#include "infrastructure/database/records/LeakRecord.h"
#include "infrastructure/database/records/RecordJSON.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/SQLiteRecordReplacing.h"
#include "infrastructure/repositories/RepositoryConditionClause.h"
#include "support/Log.h"

namespace oxa {

namespace {

// The ownership checks below all end here. They run inside a write, so the exception also takes
// back what that write has already stored.
[[noreturn]] void throwOwnershipConflict() {
    throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::ownershipConflict);
}

// A JSON list column. Text that is not UTF-8 (a hand's player name read from a damaged file)
// is stored with U+FFFD in place of the bad bytes, so the drill keeps every question and
// answer instead of losing the whole list.
template <class T>
std::string encodedList(const std::vector<T>& values, std::string_view column, const std::string& sessionId) {
    // The strict encoding comes first, so text that is valid UTF-8 is stored unchanged. Only a
    // type error leads to the fallback; any other exception goes on to the caller.
    try {
        return record_json::encode(values);
    } catch (const Json::type_error&) {
        log::category("DrillRepository")
            ->warn("Drill session {} holds text that is not UTF-8 in {}; stored with replacement characters",
                      sessionId, column);
        return record_json::encodeReplacingInvalidUTF8(values);
    }
}

// The row of table "drill_session"; the only code that knows its columns.
struct DrillSessionRecord {
    std::string id;
    std::optional<std::string> pokerIdentityID;
    std::optional<std::string> heroUsername;
    std::string gameFormat;
    std::string leakId;
    Date startedAt;
    std::optional<Date> completedAt;
    std::string scenariosJSON;
    std::string resultsJSON;
    // Written from the session's own calculation and not handed back by toDrillSession, which
    // restores the answers instead.
    double accuracy = 0;

    static constexpr std::string_view databaseTableName = "drill_session";
    static constexpr std::array<std::string_view, 10> databaseColumnNames{
        "id",          "pokerIdentityID", "heroUsername",  "gameFormat",  "leakId",
        "startedAt",   "completedAt",     "scenariosJSON", "resultsJSON", "accuracy"};
    static constexpr std::array<std::string_view, 1> databasePrimaryKey{"id"};

    // The id is filled in before the two lists, because encodedList names it in its warning.
    static DrillSessionRecord fromDrillSession(const DrillSession& session) {
        DrillSessionRecord record;
        record.id = session.id.string();
        record.pokerIdentityID = identityText(session.pokerIdentityID);
        record.heroUsername = session.heroUsername;
        record.gameFormat = std::string(rawValue(session.gameFormat));
        record.leakId = session.leakId;
        record.startedAt = session.startedAt;
        record.completedAt = session.completedAt;
        record.scenariosJSON = encodedList(session.scenarios, "scenariosJSON", record.id);
        record.resultsJSON = encodedList(session.results, "resultsJSON", record.id);
        record.accuracy = session.accuracy();
        return record;
    }

    // The lists are decoded before the other fields are filled in, so a row whose JSON cannot be
    // read gives no half-built session.
    DrillSession toDrillSession() const {
        DrillSession session;
        session.scenarios = record_json::decode<std::vector<DrillScenario>>(scenariosJSON);
        session.results = record_json::decode<std::vector<DrillResult>>(resultsJSON);
        const auto format = gameFormatFromRaw(gameFormat);
        // An unknown format is an error rather than a default, since a session under the wrong
        // format would be matched with another format's hands and leak. In fetchList one such row
        // fails the whole list.
        if (!format) throw DrillSessionRecordError::invalidGameFormat(id, gameFormat);
        session.gameFormat = *format;
        session.id = Uuid::parse(id).value_or(Uuid::random());
        if (pokerIdentityID)
            if (auto identity = Uuid::parse(*pokerIdentityID)) session.pokerIdentityID = PokerIdentityID{*identity};
        session.heroUsername = heroUsername;
        session.leakId = leakId;
        session.startedAt = startedAt;
        session.completedAt = completedAt;
        return session;
    }

    // The values stand in the order of databaseColumnNames, one for each column. A new column
    // needs the same place in both lists, and a line in fromDrillSession and fromRow.
    DatabaseArguments databaseValues() const {
        return {id, pokerIdentityID, heroUsername, gameFormat, leakId, startedAt, completedAt, scenariosJSON,
                resultsJSON, accuracy};
    }

    static DrillSessionRecord fromRow(const DatabaseRow& row) {
        DrillSessionRecord record;
        record.id = row.columnText("id");
        record.pokerIdentityID = row.optionalText("pokerIdentityID");
        record.heroUsername = row.optionalText("heroUsername");
        record.gameFormat = row.columnText("gameFormat");
        record.leakId = row.columnText("leakId");
        record.startedAt = record_columns::requiredDate(row, "startedAt");
        // Empty while the drill is unfinished; completeDrillSession relies on this to tell an open
        // session from a completed one.
        record.completedAt = record_columns::optionalDate(row, "completedAt");
        record.scenariosJSON = row.columnText("scenariosJSON");
        record.resultsJSON = row.columnText("resultsJSON");
        record.accuracy = row.columnDouble("accuracy");
        return record;
    }
};

const std::string& selectSessions() {
    static const std::string sql = "SELECT " + recordColumnList<DrillSessionRecord>() + " FROM drill_session";
    return sql;
}

// Empty when the id is not stored, which both writes take as a new session with no earlier owner
// to compare.
std::optional<DrillSessionRecord> storedRow(DatabaseConnection& connection, const Uuid& id) {
    return fetchOneRecord<DrillSessionRecord>(connection, selectSessions() + " WHERE id = ?", {id});
}

// What one list read asks for. A field left unset adds no condition, so a request without a format
// returns sessions of every format within its filter.
struct ListRequest {
    ScopedRowFilter filter;
    std::optional<GameFormat> gameFormat;
    std::optional<std::string> leakId;
    std::optional<int64_t> limit;
};

// Builds the query from the parts that are set. The placeholders are positional, so each value is
// appended together with its condition. With a scope condition, a format and a leak the text ends
// in "WHERE <scope> AND gameFormat = ? AND leakId = ?", and the scope's values come first in the
// arguments.
std::vector<DrillSession> fetchList(DatabaseConnection& connection, const ListRequest& request) {
    std::vector<std::string> conditions;
    DatabaseArguments arguments;
    if (auto condition = request.filter.sqlCondition(connection, "")) {
        conditions.push_back(condition->first);
        arguments.insert(arguments.end(), condition->second.begin(), condition->second.end());
    }
    if (request.gameFormat) {
        conditions.emplace_back("gameFormat = ?");
        arguments.emplace_back(std::string(rawValue(*request.gameFormat)));
    }
    if (request.leakId) {
        conditions.emplace_back("leakId = ?");
        arguments.emplace_back(*request.leakId);
    }
    std::string sql = selectSessions();
    for (size_t i = 0; i < conditions.size(); ++i) sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
    sql += " ORDER BY startedAt DESC";
    // The limit is bound last because its placeholder comes last. It counts sessions after
    // filtering and sorting, so a limit of 10 gives the 10 with the latest startedAt.
    if (request.limit) {
        sql += " LIMIT ?";
        arguments.emplace_back(*request.limit);
    }
    std::vector<DrillSession> sessions;
    for (const auto& record : fetchRecords<DrillSessionRecord>(connection, sql, arguments))
        sessions.push_back(record.toDrillSession());
    return sessions;
}

// A stored row keeps its identity, game format and leak.
void checkStoredDrillOwnership(const DrillSession& session, const DrillSessionRecord& stored) {
    // Two missing identities count as equal, so a session without an identity can be saved again,
    // but it cannot take over a row that has one, nor the reverse.
    if (stored.pokerIdentityID != identityText(session.pokerIdentityID) ||
        stored.gameFormat != rawValue(session.gameFormat) || stored.leakId != session.leakId)
        throwOwnershipConflict();
}

// Every question of an identity's session comes from a stored hand of that identity and
// format, and drills the session's leak.
void checkDrillScenarioOwnership(DatabaseConnection& connection, const DrillSession& session) {
    // A session without an identity has no owner to compare its hands with, so its questions are
    // not checked.
    if (!session.pokerIdentityID) return;
    const std::string identity = session.pokerIdentityID->rawValue.string();
    for (const auto& scenario : session.scenarios) {
        auto hand = connection.fetchOne("SELECT pokerIdentityID, gameFormat FROM hand WHERE id = ?", {scenario.handId});
        // A hand that is no longer stored, or that has no identity, fails the check like a hand of
        // another identity. One bad question rejects the whole session.
        if (!hand || hand->optionalText("pokerIdentityID") != identity ||
            hand->columnText("gameFormat") != rawValue(session.gameFormat) || scenario.leakId != session.leakId)
            throwOwnershipConflict();
    }
}

// Finds the leak by the session's leak id and format, and then by its identity or, without one, by
// its hero name. The leak id alone is not enough, as different owners and formats can each have a
// leak with the same id. Throws when there is no match, which fails a completion.
Leak fetchLeakForDrillSession(DatabaseConnection& connection, const DrillSession& session) {
    std::string sql = "SELECT " + recordColumnList<LeakRecord>() + " FROM leak WHERE leakId = ? AND gameFormat = ?";
    DatabaseArguments arguments{session.leakId, std::string(rawValue(session.gameFormat))};
    if (session.pokerIdentityID) {
        sql += " AND pokerIdentityID = ?";
        arguments.emplace_back(session.pokerIdentityID->rawValue);
    } else {
        PokerIdentityScopeGuard::validateLegacyScope(session.heroUsername, connection);
        // The expression the unique index of legacy leaks uses.
        sql += " AND COALESCE(heroUsername, '') = ?";
        // A missing hero name is bound as the same text COALESCE puts in place of a NULL column.
        // Comparing with NULL itself would match no row.
        arguments.emplace_back(session.heroUsername.value_or(""));
    }
    sql += " LIMIT 1";
    auto record = fetchOneRecord<LeakRecord>(connection, sql, arguments);
    if (!record) throw LeakRepositoryError::notFound(session.leakId);
    return record->toLeak();
}

} // namespace

std::vector<DrillSession> SQLiteDrillRepository::fetchDrillSessions(int64_t limit, const AnalysisScope& scope) {
    return writer->read([&](DatabaseConnection& connection) {
        return fetchList(connection, {ScopedRowFilter(scope), scope.gameFormat, std::nullopt, limit});
    });
}

std::vector<DrillSession> SQLiteDrillRepository::fetchDrillSessionsForLeak(const std::string& leakId,
                                                                           const AnalysisScope& scope) {
    return writer->read([&](DatabaseConnection& connection) {
        return fetchList(connection, {ScopedRowFilter(scope), scope.gameFormat, leakId, std::nullopt});
    });
}

// Checks and saves in one write, so the stored row cannot change between the ownership check and
// its replacement. The leak is left alone, even when the session already has a completion date.
void SQLiteDrillRepository::saveDrillSession(const DrillSession& session) {
    writer->write([&](DatabaseConnection& connection) {
        ScopedRowFilter(session.pokerIdentityID, session.heroUsername).validate(connection);
        if (auto stored = storedRow(connection, session.id)) checkStoredDrillOwnership(session, *stored);
        checkDrillScenarioOwnership(connection, session);
        saveRecordReplacing(connection, DrillSessionRecord::fromDrillSession(session));
    });
}

// Takes effect once per session: the stored completedAt decides, not the one passed in. A session
// that is not stored yet, or stored without a completion date, goes through the full path and may
// be completed without an earlier save.
DrillCompletionPersistenceResult SQLiteDrillRepository::completeDrillSession(const DrillSession& session,
                                                                            const LeakUpdate& updateLeak) {
    return writer->write([&](DatabaseConnection& connection) -> DrillCompletionPersistenceResult {
        if (auto stored = storedRow(connection, session.id)) {
            checkStoredDrillOwnership(session, *stored);
            if (stored->completedAt) {
                // Completed before (perhaps by a concurrent call): report it as stored.
                DrillSession storedSession = stored->toDrillSession();
                Leak storedLeak = fetchLeakForDrillSession(connection, storedSession);
                // False tells the caller that this call completed nothing. The callback is not
                // run, so a repeated call cannot count the same drill twice in the leak, and the
                // session passed in is dropped in favour of the stored one.
                return {false, std::move(storedSession), std::move(storedLeak)};
            }
        }
        checkDrillScenarioOwnership(connection, session);
        const DrillSessionRecord record = DrillSessionRecord::fromDrillSession(session);
        saveRecordReplacing(connection, record);
        // Read back from the record rather than copied from the argument, so the caller gets the
        // session as it was stored, including any replacement characters in its texts.
        DrillSession completed = record.toDrillSession();

        Leak leak = fetchLeakForDrillSession(connection, completed);
        // Copied before the callback runs, because the callback changes the leak in place and the
        // old owner would be lost.
        const auto owner = leak.pokerIdentityID;
        updateLeak(leak);
        // The callback may change the leak's figures but not move it to another identity or
        // format. The session is already written at this point, and the exception undoes that too.
        if (leak.pokerIdentityID != owner || leak.gameFormat != completed.gameFormat) throwOwnershipConflict();
        const LeakRecord leakRecord = LeakRecord::fromLeak(leak);
        // An update that finds no row fails the whole completion, so a session is not left
        // completed without its leak having been updated.
        if (!updateRecord(connection, leakRecord)) throw RecordNotFoundError("leak", leakRecord.id);
        return {true, std::move(completed), std::move(leak)};
    });
}

// Selects by hero name instead of an analysis scope. Without a format it returns the leak's
// sessions in every format, and there is no limit on their number.
std::vector<DrillSession> SQLiteDrillRepository::fetchDrillSessionsForLeakForHero(const std::string& leakId,
                                                                                  const std::string& heroUsername,
                                                                                  std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return fetchList(connection, {ScopedRowFilter(heroUsername), gameFormat, leakId, std::nullopt});
    });
}

std::vector<DrillSession> SQLiteDrillRepository::fetchRecentDrillSessionsForHero(int64_t limit,
                                                                                 const std::string& heroUsername,
                                                                                 std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return fetchList(connection, {ScopedRowFilter(heroUsername), gameFormat, std::nullopt, limit});
    });
}

} // namespace oxa
