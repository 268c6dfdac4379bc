/*
 * Logs usage events and reads them back newest first, optionally for one kind. UsageEventRecord
 * sits between the domain event and the row: the id and kind are held as text, and the shared
 * record helpers build the SQL from its constants. Recording an event whose id is already stored
 * replaces that row.
 */
#include "infrastructure/repositories/SQLiteUsageEventRepository.h"

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/repositories/SQLiteRecordReplacing.h"

namespace oxa {

namespace {

struct UsageEventRecord {
    std::string id;
    std::string kind;
    std::optional<std::string> subjectId;
    Date occurredAt;
    std::optional<std::string> metadataJSON;

    static constexpr std::string_view databaseTableName = "usage_event";
    // The save helper picks values by their index in this list, so databaseValues must return them
    // in the same order.
    static constexpr std::array<std::string_view, 5> databaseColumnNames{"id", "kind", "subjectId", "occurredAt",
                                                                         "metadataJSON"};
    static constexpr std::array<std::string_view, 1> databasePrimaryKey{"id"};

    static UsageEventRecord fromEvent(const UsageEvent& event) {
        return {event.id.string(), std::string(rawValue(event.kind)), event.subjectId, event.occurredAt,
                event.metadataJSON};
    }

    UsageEvent toEvent() const {
        // Text that does not parse gets a substitute: a fresh random id, different on each read,
        // and drillStarted for the kind. The kind filter and the count compare the stored text, so
        // a row with an unknown kind shows up as drillStarted only in the unfiltered list.
        return {Uuid::parse(id).value_or(Uuid::random()), usageEventKindFromRaw(kind).value_or(UsageEventKind::drillStarted),
                subjectId, occurredAt, metadataJSON};
    }

    DatabaseArguments databaseValues() const { return {id, kind, subjectId, occurredAt, metadataJSON}; }

    static UsageEventRecord fromRow(const DatabaseRow& row) {
        return {row.columnText("id"), row.columnText("kind"), row.optionalText("subjectId"),
                record_columns::requiredDate(row, "occurredAt"), row.optionalText("metadataJSON")};
    }
};

} // namespace

void SQLiteUsageEventRepository::recordUsageEvent(const UsageEvent& event) {
    writer->write(
        [&](DatabaseConnection& connection) { saveRecordReplacing(connection, UsageEventRecord::fromEvent(event)); });
}

std::vector<UsageEvent> SQLiteUsageEventRepository::fetchUsageEvents(std::optional<UsageEventKind> kind) {
    return writer->read([&](DatabaseConnection& connection) {
        std::string sql = "SELECT " + recordColumnList<UsageEventRecord>() + " FROM usage_event";
        DatabaseArguments arguments;
        // Without a kind the statement has no placeholder and the argument list stays empty; with
        // one, both grow together.
        if (kind) {
            sql += " WHERE kind = ?";
            arguments.emplace_back(std::string(rawValue(*kind)));
        }
        sql += " ORDER BY occurredAt DESC";
        std::vector<UsageEvent> events;
        for (const auto& record : fetchRecords<UsageEventRecord>(connection, sql, arguments))
            events.push_back(record.toEvent());
        return events;
    });
}

int64_t SQLiteUsageEventRepository::countUsageEvents(UsageEventKind kind) {
    return writer->read([&](DatabaseConnection& connection) {
        return connection.fetchInt64("SELECT COUNT(*) FROM usage_event WHERE kind = ?", {std::string(rawValue(kind))})
            .value_or(0);
    });
}

} // namespace oxa
