#include "infrastructure/repositories/SQLiteLeakRepository.h"

#include "domain/identity/PokerIdentityScopeError.h"
#include "application/repositories/LeakRepositoryError.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/ScopedRowFilter.h"
#include "infrastructure/database/records/LeakRecord.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "support/Text.h"

namespace oxa {

namespace {

// Lines joined by line feeds; high first, unknown values last.
constexpr std::string_view severityOrdering = "CASE severity\n"
                                              "    WHEN 'high' THEN 0\n"
                                              "    WHEN 'medium' THEN 1\n"
                                              "    WHEN 'low' THEN 2\n"
                                              "    ELSE 3\n"
                                              "END ASC";

enum class Rows { current, active, all };

struct LeakQuery {
    std::vector<std::string> conditions;
    DatabaseArguments arguments;

    void add(std::string condition, DatabaseValue value) {
        conditions.push_back(std::move(condition));
        arguments.push_back(std::move(value));
    }

    std::string sql(std::string_view verbAndTable, std::string_view ordering = {}, bool limitOne = false) const {
        std::string text(verbAndTable);
        for (size_t i = 0; i < conditions.size(); ++i) text += (i == 0 ? " WHERE " : " AND ") + conditions[i];
        if (!ordering.empty()) text += " ORDER BY " + std::string(ordering);
        if (limitOne) text += " LIMIT 1";
        return text;
    }
};

const std::string& selectLeaks() {
    static const std::string sql = "SELECT " + record_sql::joined(LeakRecord::databaseColumnNames, "", ", ") + " FROM leak";
    return sql;
}

// The owner restriction (running the legacy guard when there is no identity), the format
// condition and the row kind.
LeakQuery restricted(DatabaseConnection& connection, const ScopedRowFilter& filter,
                     std::optional<GameFormat> gameFormat, Rows rows) {
    LeakQuery query;
    if (auto condition = filter.sqlCondition(connection, "")) {
        query.conditions.push_back(condition->first);
        query.arguments.insert(query.arguments.end(), condition->second.begin(), condition->second.end());
    }
    if (gameFormat) query.add("gameFormat = ?", std::string(rawValue(*gameFormat)));
    if (rows != Rows::all) query.conditions.push_back("retired = 0");
    if (rows == Rows::active) query.add("status <> ?", "resolved");
    return query;
}

std::vector<Leak> fetchList(DatabaseConnection& connection, const LeakQuery& query, std::string_view ordering) {
    std::vector<Leak> leaks;
    for (const auto& record : fetchRecords<LeakRecord>(connection, query.sql(selectLeaks(), ordering), query.arguments))
        leaks.push_back(record.toLeak());
    return leaks;
}

std::optional<LeakRecord> fetchSingle(DatabaseConnection& connection, const ScopedRowFilter& filter,
                                      std::optional<GameFormat> gameFormat, const std::string& leakId) {
    LeakQuery query = restricted(connection, filter, gameFormat, Rows::current);
    query.add("leakId = ?", leakId);
    return fetchOneRecord<LeakRecord>(connection, query.sql(selectLeaks(), {}, true), query.arguments);
}

bool sameOwner(const LeakRecord& stored, const LeakRecord& written) {
    return stored.pokerIdentityID == written.pokerIdentityID && stored.gameFormat == written.gameFormat;
}

// The guard for a legacy leak, then the owner comparison with the row stored under the id.
LeakRecord checkedRecord(DatabaseConnection& connection, const Leak& leak) {
    if (!leak.pokerIdentityID) ScopedRowFilter(leak.heroUsername).validate(connection);
    LeakRecord record = LeakRecord::fromLeak(leak);
    auto stored = fetchOneRecord<LeakRecord>(connection, selectLeaks() + " WHERE id = ?", {record.id});
    if (stored && !sameOwner(*stored, record))
        throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::ownershipConflict);
    return record;
}

void updateExisting(DatabaseConnection& connection, const LeakRecord& record) {
    if (!updateRecord(connection, record)) throw RecordNotFoundError("leak", record.id);
}

void modify(DatabaseConnection& connection, const ScopedRowFilter& filter, std::optional<GameFormat> gameFormat,
            const std::string& leakId, const LeakRepository::Mutation& mutation) {
    auto stored = fetchSingle(connection, filter, gameFormat, leakId);
    if (!stored) throw LeakRepositoryError::notFound(leakId);
    Leak leak = stored->toLeak();
    mutation(leak);
    const LeakRecord changed = LeakRecord::fromLeak(leak);
    // A mutation may change anything but the owner.
    if (!sameOwner(*stored, changed)) throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::ownershipConflict);
    updateExisting(connection, changed);
}

} // namespace

void SQLiteLeakRepository::modifyLeak(const std::string& leakId, const AnalysisScope& scope, const Mutation& mutation) {
    writer->write([&](DatabaseConnection& connection) {
        modify(connection, ScopedRowFilter(scope), scope.gameFormat, leakId, mutation);
    });
}

std::optional<Leak> SQLiteLeakRepository::fetchLeak(const std::string& leakId, const AnalysisScope& scope) {
    return writer->read([&](DatabaseConnection& connection) -> std::optional<Leak> {
        auto record = fetchSingle(connection, ScopedRowFilter(scope), scope.gameFormat, leakId);
        if (!record) return std::nullopt;
        return record->toLeak();
    });
}

std::vector<Leak> SQLiteLeakRepository::fetchLeaks(const AnalysisScope& scope) {
    return writer->read([&](DatabaseConnection& connection) {
        return fetchList(connection, restricted(connection, ScopedRowFilter(scope), scope.gameFormat, Rows::current),
                         "lastUpdated DESC");
    });
}

std::vector<Leak> SQLiteLeakRepository::fetchActiveLeaks(const AnalysisScope& scope) {
    return writer->read([&](DatabaseConnection& connection) {
        return fetchList(connection, restricted(connection, ScopedRowFilter(scope), scope.gameFormat, Rows::active),
                         severityOrdering);
    });
}

void SQLiteLeakRepository::saveLeak(const Leak& leak) {
    writer->write([&](DatabaseConnection& connection) {
        // Insert only: an id stored under the same owner fails on the primary key.
        insertRecord(connection, checkedRecord(connection, leak));
    });
}

std::vector<Leak> SQLiteLeakRepository::fetchActiveLeaksForHero(const std::string& heroUsername,
                                                                std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return fetchList(connection, restricted(connection, ScopedRowFilter(heroUsername), gameFormat, Rows::active),
                         severityOrdering);
    });
}

std::vector<Leak> SQLiteLeakRepository::fetchLeaksForHero(const std::string& heroUsername,
                                                          std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return fetchList(connection, restricted(connection, ScopedRowFilter(heroUsername), gameFormat, Rows::current),
                         "lastUpdated DESC");
    });
}

void SQLiteLeakRepository::updateLeak(const Leak& leak) {
    writer->write([&](DatabaseConnection& connection) { updateExisting(connection, checkedRecord(connection, leak)); });
}

std::vector<Leak> SQLiteLeakRepository::fetchAllLeaks(const AnalysisScope& scope) {
    return writer->read([&](DatabaseConnection& connection) {
        return fetchList(connection, restricted(connection, ScopedRowFilter(scope), scope.gameFormat, Rows::all),
                         "lastUpdated DESC");
    });
}

std::optional<Leak> SQLiteLeakRepository::fetchLeakForHero(const std::string& leakId, const std::string& heroUsername,
                                                           std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) -> std::optional<Leak> {
        auto record = fetchSingle(connection, ScopedRowFilter(heroUsername), gameFormat, leakId);
        if (!record) return std::nullopt;
        return record->toLeak();
    });
}

int64_t SQLiteLeakRepository::deleteLeaks(const std::string& heroUsername) {
    // A blank name would carry no owner condition and select every leak of the database.
    if (text::trimWhitespaceNewlines(heroUsername).empty()) return 0;
    return writer->write([&](DatabaseConnection& connection) -> int64_t {
        LeakQuery query = restricted(connection, ScopedRowFilter(heroUsername), std::nullopt, Rows::all);
        connection.execute(query.sql("DELETE FROM leak"), query.arguments);
        return connection.changes();
    });
}

void SQLiteLeakRepository::modifyLeakForHero(const std::string& leakId, const std::string& heroUsername,
                                             std::optional<GameFormat> gameFormat, const Mutation& mutation) {
    writer->write([&](DatabaseConnection& connection) {
        modify(connection, ScopedRowFilter(heroUsername), gameFormat, leakId, mutation);
    });
}

} // namespace oxa
