#pragma once

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/ScopedRowFilter.h"
#include "infrastructure/database/records/HandRecord.h"
#include "infrastructure/database/records/HandRowDecoding.h"
#include "infrastructure/repositories/RepositoryConditionClause.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The statements behind SQLiteHandRepository, shared by its files: the scope and conditions of
// one statement and the reads of hand rows (SQLiteHandRowQueries.cpp), the counts and summaries
// (SQLiteHandSummaryQueries.cpp). Each runs on the connection it is given.
namespace oxa::hand_queries {

// Id lists longer than this are cut into several statements, far below SQLite's limit on
// bound parameters.
constexpr size_t idChunkSize = 500;

// The owner part and the game format of one operation: from a query's scope (the format
// always applies) or from a legacy hero name (the format applies when given).
struct HandScope {
    ScopedRowFilter filter;
    std::optional<GameFormat> gameFormat;

    static HandScope of(const HandAnalysisQuery& query) { return {ScopedRowFilter(query.scope), query.scope.gameFormat}; }
    static HandScope ofHero(const std::string& heroUsername, std::optional<GameFormat> gameFormat) {
        return {ScopedRowFilter(std::nullopt, heroUsername), gameFormat};
    }
};

// The condition texts of one statement with their arguments, in order.
struct Conditions {
    std::vector<std::string> texts;
    DatabaseArguments arguments;

    void add(std::string text, DatabaseArguments values = {}) {
        texts.push_back(std::move(text));
        for (auto& value : values) arguments.push_back(std::move(value));
    }
    // The scope fragment; the legacy-scope guard runs here and may refuse.
    void addScope(DatabaseConnection& connection, const ScopedRowFilter& filter, std::string_view prefix) {
        if (auto fragment = filter.sqlCondition(connection, prefix)) add(std::move(fragment->first), std::move(fragment->second));
    }
    void addSource(const std::optional<SessionSource>& source) {
        if (source) add("COALESCE(s.source, ?) = ?", {std::string(rawValue(SessionSource::imported)), std::string(rawValue(*source))});
    }
    void addFormat(std::string_view column, const std::optional<GameFormat>& format) {
        if (format) add(std::string(column) + " = ?", {std::string(rawValue(*format))});
    }

    // "WHERE a AND b", or nothing for no conditions (attached directly to the base text).
    std::string whereText() const {
        if (texts.empty()) return {};
        std::string text = "WHERE ";
        for (size_t index = 0; index < texts.size(); ++index) {
            if (index > 0) text += " AND ";
            text += texts[index];
        }
        return text;
    }
};

// Both lists of conditions, the arguments in the same order.
Conditions joined(Conditions first, const Conditions& second);

// The rows stored after a given row id are reached by the row id alone: through a scope's index
// the planner would walk every row of the scope (a million at most) and sort them again.
inline const std::string rowsAfterAccess = "NOT INDEXED";

int effectiveLimit(int limit);

// Steps through the rows and hands each to `each` (statement, column positions) as it comes.
template <class Each>
void forEachHandRow(DatabaseConnection& connection, const std::string& sql, const DatabaseArguments& arguments,
                    Each&& each) {
    auto statement = connection.prepare(sql);
    statement.bindAll(arguments);
    std::optional<HandRecord::ColumnPositions> positions;
    while (statement.step()) {
        if (!positions) positions = HandRecord::columnPositions(statement);
        each(statement, *positions);
    }
}

std::vector<ParsedHand> fetchHandList(DatabaseConnection& connection, const std::string& sql,
                                      const DatabaseArguments& arguments);

int readCount(DatabaseConnection& connection, const std::string& sql, const DatabaseArguments& arguments);

DatabaseArguments idTexts(const std::vector<Uuid>& ids);

// Each id once, in the order of first appearance.
std::vector<Uuid> uniqueIDs(const std::vector<Uuid>& ids);

// Steps through the hand rows whose id is in the list, each chunk newest first. A list that
// fits one statement is sent as it is; a longer one is de-duplicated (one statement would
// return each row once) and read in chunks, whose rows the caller merges back into time order
// (true returned).
// The ids must be looked up by key: with the scope's conditions beside them the planner would
// prefer the scope's timestamp index (no sort) and walk the whole scope for every chunk. So the
// conditions name their columns with a unary plus (see fetchHandsWithIDs), which keeps them off
// every index and leaves only the key; the rows reach the sort in key order, as they did when
// the picked rows were first copied aside, without that copy.
template <class Each>
bool forEachRowWithID(DatabaseConnection& connection, const std::vector<Uuid>& ids, const Conditions& conditions,
                      Each&& each) {
    auto readChunk = [&](const std::vector<Uuid>& chunk) {
        const Conditions chunkConditions =
            joined(Conditions{{"id IN (" + placeholders(chunk.size()) + ")"}, idTexts(chunk)}, conditions);
        forEachHandRow(connection, "SELECT * FROM hand " + chunkConditions.whereText() + " ORDER BY timestamp DESC",
                       chunkConditions.arguments, each);
    };
    if (ids.size() <= idChunkSize) {
        readChunk(ids);
        return false;
    }
    const std::vector<Uuid> unique = uniqueIDs(ids);
    for (size_t start = 0; start < unique.size(); start += idChunkSize) {
        const size_t end = std::min(unique.size(), start + idChunkSize);
        readChunk(std::vector<Uuid>(unique.begin() + static_cast<std::ptrdiff_t>(start),
                                    unique.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    return true;
}

// A JSON array of the values, for json_each: one statement takes any number of them, where
// lists of placeholders take a statement for every few hundred.
template <class Value, class Write>
std::string jsonArrayOf(const std::vector<Value>& values, Write&& write) {
    std::string text;
    text.reserve(2 + values.size() * 40);
    text += '[';
    for (size_t index = 0; index < values.size(); ++index) {
        if (index > 0) text += ',';
        write(text, values[index]);
    }
    text += ']';
    return text;
}

// The conditions that pick the hand rows whose id is in the list and that meet `conditions`,
// in the order they stand in the file: rows read in file order cost about a third less than
// rows looked up in key order, which jumps about the file. The ids are first turned into row
// ids (through the key's index alone), which are then read in ascending order.
inline Conditions rowsWithIDsInFileOrder(DatabaseConnection& connection, const std::vector<Uuid>& ids,
                                         const Conditions& conditions) {
    auto lookup = connection.prepare("SELECT hand.rowid FROM json_each(?) AS asked JOIN hand ON hand.id = asked.value");
    lookup.bind(1, jsonArrayOf(uniqueIDs(ids), [](std::string& text, const Uuid& id) {
        text += '"';
        text += id.string();
        text += '"';
    }));
    std::vector<int64_t> rowIDs;
    while (lookup.step()) rowIDs.push_back(lookup.columnInt64(0));
    std::sort(rowIDs.begin(), rowIDs.end());
    return joined(
        Conditions{{"rowid IN (SELECT value FROM json_each(?))"},
                   {DatabaseValue(jsonArrayOf(rowIDs, [](std::string& text, int64_t id) { text += std::to_string(id); }))}},
        conditions);
}

// Steps through the hand rows whose id is in the list and that meet the conditions, each once,
// in the order they stand in the file.
template <class Each>
void forEachRowWithIDInFileOrder(DatabaseConnection& connection, const std::vector<Uuid>& ids,
                                 const Conditions& conditions, Each&& each) {
    const Conditions all = rowsWithIDsInFileOrder(connection, ids, conditions);
    forEachHandRow(connection, "SELECT * FROM hand " + all.whereText(), all.arguments, each);
}

// The hand records whose id is in the list, newest first.
std::vector<HandRecord> fetchRecordsWithIDs(DatabaseConnection& connection, const std::vector<Uuid>& ids,
                                            const Conditions& conditions);

// The hands of fetchRecordsWithIDs's records, in their order, those that are no hand left out.
// Each row is copied as it comes and decoded (on worker threads for a long list) while the
// next chunks are read; the failure lines and errors of decoding come out in the final order,
// after the merge, as when the merged records are decoded one by one.
std::vector<ParsedHand> fetchHandsWithIDList(DatabaseConnection& connection, const std::vector<Uuid>& ids,
                                             const Conditions& conditions);

// The scope's conditions for a lookup by id. Unary plus: the ids are looked up by key, never
// through the scope's indexes.
Conditions idLookupConditions(DatabaseConnection& connection, const HandScope& scope);

// fetchHandsWithIDList's hands, each with its row, handed to `visit` as they are decoded, in no
// set order and (for a long list) on worker threads, none of them kept. With no order asked
// for, the rows are read in file order and skip SQLite's sorter, which copied each one (about
// 5 KB) twice.
void visitHandsWithIDList(DatabaseConnection& connection, const std::vector<Uuid>& ids, const Conditions& conditions,
                          const hand_row_decoding::VisitedHandDecodings::Visit& visit);

// --- statements shared by the identity-scope and hero-name operations

std::vector<ParsedHand> recentHands(DatabaseConnection& connection, int limit, const std::optional<SessionSource>& source,
                                    const HandScope& scope);

// --- counts and session listings that start from the sessions (SQLiteHandSummaryQueries.cpp)

// The hands of `hands` (alias h), from the identity index alone when the scope names an identity.
int handCount(DatabaseConnection& connection, const Conditions& hands);

// `scopeTotal`, when given, is the scope's hands already counted in this read.
int countHandsIn(DatabaseConnection& connection, const std::optional<SessionSource>& source, const HandScope& scope,
                 std::optional<int> scopeTotal = std::nullopt);

int countSessionsIn(DatabaseConnection& connection, const std::optional<SessionSource>& source, const HandScope& scope);

// The rows of a scope's hands (or of one session's), oldest first, handed over in batches: the
// actions texts of a large scope run to hundreds of megabytes.
// With `afterRowId`, the scope's rows stored after it alone, in row order.
void readMoneySummaryBatches(DatabaseConnection& connection, const std::optional<Uuid>& sessionId,
                             const HandScope& scope, const HandRepository::MoneySummaryRowBatch& deliver,
                             std::optional<int64_t> afterRowId = std::nullopt);

std::vector<HandMoneySummaryRow> moneySummaryRows(DatabaseConnection& connection, const std::optional<Uuid>& sessionId,
                                                  const HandScope& scope);

HeroAggregateStats heroAggregateStats(DatabaseConnection& connection, const HandScope& scope);

// With `afterRowId`, the groups of the rows stored after it alone; a session is counted only
// when no earlier row of the scope and the group was in it (found through the session index).
std::vector<TableInventoryGroup> tableInventoryGroups(DatabaseConnection& connection, const HandScope& scope,
                                                      std::optional<int64_t> afterRowId);

std::vector<TableInventoryRow> tableInventory(DatabaseConnection& connection, const HandScope& scope);

// Whether SQLite's SUM adds in the order it meets the rows: over 0.1, 0.2 and 0.3, in that
// order, plain addition gives 0.6000000000000001, while a compensated sum (as later SQLite
// versions make) or any other order of addition gives 0.6.
bool sumAddsInRowOrder(DatabaseConnection& connection);

std::vector<SessionSummaryRow> sessionSummaries(DatabaseConnection& connection, int limit, const HandScope& scope);

} // namespace oxa::hand_queries
