#include "infrastructure/repositories/SQLiteHandRepository.h"

#include "domain/money/PokerCurrency.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/ScopedRowFilter.h"
#include "infrastructure/database/records/HandRecord.h"
#include "infrastructure/database/records/HandRowDecoding.h"
#include "infrastructure/database/records/RecordJSON.h"
#include "infrastructure/repositories/RepositoryConditionClause.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace oxa {

namespace {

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
Conditions joined(Conditions first, const Conditions& second) {
    first.texts.insert(first.texts.end(), second.texts.begin(), second.texts.end());
    first.arguments.insert(first.arguments.end(), second.arguments.begin(), second.arguments.end());
    return first;
}

// The rows stored after a given row id are reached by the row id alone: through a scope's index
// the planner would walk every row of the scope (a million at most) and sort them again.
const std::string rowsAfterAccess = "NOT INDEXED";

int effectiveLimit(int limit) { return limit >= 2 ? limit : 1; }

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
                                      const DatabaseArguments& arguments) {
    auto statement = connection.prepare(sql);
    statement.bindAll(arguments);
    std::vector<ParsedHand> hands;
    std::optional<HandRecord::ColumnPositions> positions;
    // A short list is decoded row by row as it comes; past the threshold the rest is copied
    // out row by row and decoded on worker threads, in the same order.
    size_t rows = 0;
    while (rows < hand_row_decoding::parallelThreshold && statement.step()) {
        if (!positions) positions = HandRecord::columnPositions(statement);
        if (auto hand = HandRecord::parsedHandFromStatement(statement, *positions)) hands.push_back(std::move(*hand));
        ++rows;
    }
    if (rows == hand_row_decoding::parallelThreshold)
        hand_row_decoding::appendRemainingHands(statement, *positions, hands);
    return hands;
}

int readCount(DatabaseConnection& connection, const std::string& sql, const DatabaseArguments& arguments) {
    return static_cast<int>(connection.fetchInt64(sql, arguments).value_or(0));
}

DatabaseArguments idTexts(const std::vector<Uuid>& ids) {
    DatabaseArguments values;
    values.reserve(ids.size());
    for (const auto& id : ids) values.emplace_back(id);
    return values;
}

// Each id once, in the order of first appearance.
std::vector<Uuid> uniqueIDs(const std::vector<Uuid>& ids) {
    std::vector<Uuid> unique;
    std::unordered_set<Uuid> seen;
    for (const auto& id : ids)
        if (seen.insert(id).second) unique.push_back(id);
    return unique;
}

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

// Steps through the hand rows whose id is in the list and that meet the conditions, each once,
// in the order they stand in the file: rows read in file order cost about a third less than
// rows looked up in key order, which jumps about the file. The ids are first turned into row
// ids (through the key's index alone), which are then read in ascending order.
template <class Each>
void forEachRowWithIDInFileOrder(DatabaseConnection& connection, const std::vector<Uuid>& ids,
                                 const Conditions& conditions, Each&& each) {
    auto lookup = connection.prepare("SELECT hand.rowid FROM json_each(?) AS asked JOIN hand ON hand.id = asked.value");
    lookup.bind(1, jsonArrayOf(uniqueIDs(ids), [](std::string& text, const Uuid& id) {
        text += '"';
        text += id.string();
        text += '"';
    }));
    std::vector<int64_t> rowIDs;
    while (lookup.step()) rowIDs.push_back(lookup.columnInt64(0));
    std::sort(rowIDs.begin(), rowIDs.end());
    const Conditions all = joined(
        Conditions{{"rowid IN (SELECT value FROM json_each(?))"},
                   {DatabaseValue(jsonArrayOf(rowIDs, [](std::string& text, int64_t id) { text += std::to_string(id); }))}},
        conditions);
    forEachHandRow(connection, "SELECT * FROM hand " + all.whereText(), all.arguments, each);
}

// The hand records whose id is in the list, newest first.
std::vector<HandRecord> fetchRecordsWithIDs(DatabaseConnection& connection, const std::vector<Uuid>& ids,
                                            const Conditions& conditions) {
    std::vector<HandRecord> records;
    const bool merge = forEachRowWithID(connection, ids, conditions,
                                        [&](const DatabaseStatement& statement, const HandRecord::ColumnPositions& at) {
                                            records.push_back(HandRecord::fromStatement(statement, at));
                                        });
    if (merge)
        std::stable_sort(records.begin(), records.end(),
                         [](const HandRecord& a, const HandRecord& b) { return a.timestamp > b.timestamp; });
    return records;
}

// The hands of fetchRecordsWithIDs's records, in their order, those that are no hand left out.
// Each row is copied as it comes and decoded (on worker threads for a long list) while the
// next chunks are read; the failure lines and errors of decoding come out in the final order,
// after the merge, as when the merged records are decoded one by one.
std::vector<ParsedHand> fetchHandsWithIDList(DatabaseConnection& connection, const std::vector<Uuid>& ids,
                                             const Conditions& conditions) {
    hand_row_decoding::HeldHandDecodings decodings(
        ids.size() < hand_row_decoding::parallelThreshold ? 0 : hand_row_decoding::workerCount());
    std::vector<Date> timestamps;
    const bool merge = forEachRowWithID(connection, ids, conditions,
                                        [&](const DatabaseStatement& statement, const HandRecord::ColumnPositions& at) {
                                            HandRowCopy row = HandRowCopy::fromStatement(statement, at);
                                            timestamps.push_back(HandRecord::timestampOf(row));
                                            decodings.add(std::move(row));
                                        });
    std::vector<HandRecord::HeldDecoding> decoded = decodings.finish();
    std::vector<size_t> order(decoded.size());
    for (size_t index = 0; index < order.size(); ++index) order[index] = index;
    if (merge)
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return timestamps[a] > timestamps[b]; });
    std::vector<ParsedHand> hands;
    hands.reserve(decoded.size());
    for (const size_t index : order)
        if (auto hand = std::move(decoded[index]).release()) hands.push_back(std::move(*hand));
    return hands;
}

// The scope's conditions for a lookup by id. Unary plus: the ids are looked up by key, never
// through the scope's indexes.
Conditions idLookupConditions(DatabaseConnection& connection, const HandScope& scope) {
    Conditions conditions;
    conditions.addScope(connection, scope.filter, "+");
    conditions.addFormat("+gameFormat", scope.gameFormat);
    return conditions;
}

// fetchHandsWithIDList's hands, each with its row, handed to `visit` as they are decoded, in no
// set order and (for a long list) on worker threads, none of them kept. With no order asked
// for, the rows are read in file order and skip SQLite's sorter, which copied each one (about
// 5 KB) twice.
void visitHandsWithIDList(DatabaseConnection& connection, const std::vector<Uuid>& ids, const Conditions& conditions,
                          const hand_row_decoding::VisitedHandDecodings::Visit& visit) {
    hand_row_decoding::VisitedHandDecodings decodings(
        ids.size() < hand_row_decoding::parallelThreshold ? 0 : hand_row_decoding::workerCount(), visit);
    try {
        forEachRowWithIDInFileOrder(connection, ids, conditions,
                                    [&](const DatabaseStatement& statement, const HandRecord::ColumnPositions& at) {
                                        decodings.add(HandRowCopy::fromStatement(statement, at));
                                    });
    } catch (...) {
        // A failing step comes after every row already read: their errors come first.
        const std::exception_ptr stepError = std::current_exception();
        decodings.finish();
        std::rethrow_exception(stepError);
    }
    decodings.finish();
}

// --- statements shared by the identity-scope and hero-name operations

std::vector<ParsedHand> recentHands(DatabaseConnection& connection, int limit, const std::optional<SessionSource>& source,
                                    const HandScope& scope) {
    Conditions conditions;
    conditions.addScope(connection, scope.filter, "h.");
    conditions.addSource(source);
    conditions.addFormat("h.gameFormat", scope.gameFormat);
    DatabaseArguments arguments = conditions.arguments;
    arguments.emplace_back(effectiveLimit(limit));
    return fetchHandList(connection,
                         "SELECT h.*\nFROM hand h\nLEFT JOIN session s ON s.id = h.sessionId\n" + conditions.whereText() +
                             "\nORDER BY h.timestamp DESC\nLIMIT ?",
                         arguments);
}

// --- counts and session listings that start from the sessions
//
// A hand row is several kilobytes, so a statement that reads the scope's rows reads most of the
// file. The statements below answer from indices where they can, and otherwise start from the
// (small) session table and reach only the hands of the sessions they need through
// hand(sessionId). The planner could prefer the identity index for those hands, which would walk
// the whole scope once per session, hence the fixed index.

const std::string sessionHandsJoin =
    "FROM session s\nCROSS JOIN hand h INDEXED BY hand_on_session ON h.sessionId = s.id\n";

// The session conditions and: the session s holds a hand of `hands`.
Conditions holdingHand(Conditions sessions, const Conditions& hands) {
    const Conditions probe = joined(Conditions{{"h.sessionId = s.id"}, {}}, hands);
    sessions.add("EXISTS (SELECT 1 FROM hand h INDEXED BY hand_on_session " + probe.whereText() + ")", probe.arguments);
    return sessions;
}

// The session conditions and: s is not the scope identity's own session. The scope's hands in its
// own sessions are found at the first probe; only the sessions of others are walked in full.
Conditions ofOthers(Conditions sessions, const HandScope& scope) {
    if (scope.filter.pokerIdentityID)
        sessions.add("s.pokerIdentityID IS NOT ?", {DatabaseValue(scope.filter.pokerIdentityID->rawValue)});
    return sessions;
}

// The hands of `hands` (alias h), from the identity index alone when the scope names an identity.
int handCount(DatabaseConnection& connection, const Conditions& hands) {
    return readCount(connection, "SELECT COUNT(*)\nFROM hand h\n" + hands.whereText(), hands.arguments);
}

// Whether a walk of the sessions passing `sessions` would read more hand rows than the statement
// over the scope, which reads `scopeHands` rows; the walk's hands are counted from hand(sessionId)
// alone. Only an identity scope has an index of its own: a statement over any other scope reads
// every row, which no walk exceeds, so it is always walked.
template <class ScopeHands>
bool walkOutweighsScope(DatabaseConnection& connection, const Conditions& sessions, const HandScope& scope,
                        const ScopeHands& scopeHands) {
    if (!scope.filter.pokerIdentityID) return false;
    // The scope is counted only when the walk reads any hand: counting it reads its whole index.
    const int walked = readCount(connection, "SELECT COUNT(*)\n" + sessionHandsJoin + sessions.whereText(), sessions.arguments);
    return walked > 0 && walked > scopeHands();
}

// `scopeTotal`, when given, is the scope's hands already counted in this read.
int countHandsIn(DatabaseConnection& connection, const std::optional<SessionSource>& source, const HandScope& scope,
                 std::optional<int> scopeTotal = std::nullopt) {
    Conditions hands;
    hands.addScope(connection, scope.filter, "h.");
    hands.addFormat("h.gameFormat", scope.gameFormat);
    const int total = scopeTotal ? *scopeTotal : handCount(connection, hands);
    if (!source) return total;
    // A hand without a stored session counts as imported. So the imported hands are the scope less
    // its hands in sessions of another source, and another source's hands are the scope's hands
    // in sessions of that source: only the hands of those sessions are read.
    const bool imported = *source == SessionSource::imported;
    Conditions sessions;
    sessions.add(std::string("COALESCE(s.source, ?) ") + (imported ? "<>" : "=") + " ?",
                 {std::string(rawValue(SessionSource::imported)), std::string(rawValue(*source))});
    if (walkOutweighsScope(connection, sessions, scope, [&] { return total; })) {
        Conditions all = hands;
        all.addSource(source);
        return readCount(connection,
                         "SELECT COUNT(h.id)\nFROM hand h\nLEFT JOIN session s ON s.id = h.sessionId\n" + all.whereText(),
                         all.arguments);
    }
    const Conditions walk = joined(sessions, hands);
    const int inSessions =
        readCount(connection, "SELECT COUNT(*)\n" + sessionHandsJoin + walk.whereText(), walk.arguments);
    return imported ? total - inSessions : inSessions;
}

int countSessionsIn(DatabaseConnection& connection, const std::optional<SessionSource>& source, const HandScope& scope) {
    Conditions hands;
    hands.addScope(connection, scope.filter, "h.");
    Conditions sessions;
    sessions.addSource(source);
    sessions.addFormat("s.gameFormat", scope.gameFormat);
    const auto scopeHands = [&] { return handCount(connection, hands); };
    if (walkOutweighsScope(connection, ofOthers(sessions, scope), scope, scopeHands)) {
        const Conditions all = joined(hands, sessions);
        return readCount(connection,
                         "SELECT COUNT(DISTINCT s.id)\nFROM session s\nJOIN hand h ON h.sessionId = s.id\n" + all.whereText(),
                         all.arguments);
    }
    const Conditions held = holdingHand(sessions, hands);
    return readCount(connection, "SELECT COUNT(*)\nFROM session s\n" + held.whereText(), held.arguments);
}

// The rows of a scope's hands (or of one session's), oldest first, handed over in batches: the
// actions texts of a large scope run to hundreds of megabytes.
// With `afterRowId`, the scope's rows stored after it alone, in row order.
void readMoneySummaryBatches(DatabaseConnection& connection, const std::optional<Uuid>& sessionId,
                             const HandScope& scope, const HandRepository::MoneySummaryRowBatch& deliver,
                             std::optional<int64_t> afterRowId = std::nullopt) {
    Conditions conditions;
    conditions.addScope(connection, scope.filter, "");
    if (sessionId) conditions.add("sessionId = ?", {DatabaseValue(*sessionId)});
    conditions.addFormat("gameFormat", scope.gameFormat);
    if (afterRowId) conditions.add("rowid > ?", {*afterRowId});
    // One session's rows are read through the session index: the planner would otherwise walk the
    // identity index and read every row of the scope to find them. Hands of equal time keep the
    // row order that walk gave them.
    const char* order = afterRowId ? "\nORDER BY rowid ASC"
                        : sessionId ? "\nORDER BY timestamp ASC, rowid ASC"
                                    : "\nORDER BY timestamp ASC";
    std::string from = "FROM hand\n";
    if (sessionId) from = "FROM hand INDEXED BY hand_on_session\n";
    else if (afterRowId) from = "FROM hand " + rowsAfterAccess + "\n";
    auto statement =
        connection.prepare("SELECT heroResult, actionsJSON, currencyCode\n" + from + conditions.whereText() + order);
    statement.bindAll(conditions.arguments);
    constexpr size_t batchSize = 8'192;
    std::vector<HandMoneySummaryRow> batch;
    batch.reserve(batchSize);
    while (statement.step()) {
        batch.push_back(HandMoneySummaryRow{statement.optionalDouble(0).value_or(0), statement.optionalText(1),
                                            statement.optionalText(2)});
        if (batch.size() == batchSize) {
            deliver(std::exchange(batch, {}));
            batch.reserve(batchSize);
        }
    }
    if (!batch.empty()) deliver(std::move(batch));
}

std::vector<HandMoneySummaryRow> moneySummaryRows(DatabaseConnection& connection, const std::optional<Uuid>& sessionId,
                                                  const HandScope& scope) {
    std::vector<HandMoneySummaryRow> rows;
    readMoneySummaryBatches(connection, sessionId, scope, [&rows](std::vector<HandMoneySummaryRow> batch) {
        rows.insert(rows.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    });
    return rows;
}

HeroAggregateStats heroAggregateStats(DatabaseConnection& connection, const HandScope& scope) {
    std::string sql = "SELECT\n"
                      "    COUNT(*) AS totalHands,\n"
                      "    SUM(CASE WHEN heroVPIP = 1 THEN 1 ELSE 0 END) AS vpipCount,\n"
                      "    SUM(CASE WHEN heroPFR = 1 THEN 1 ELSE 0 END) AS pfrCount,\n"
                      "    SUM(CASE WHEN heroWentToShowdown = 1 THEN 1 ELSE 0 END) AS wentToShowdown,\n"
                      "    SUM(CASE WHEN heroWonAtShowdown = 1 THEN 1 ELSE 0 END) AS wonAtShowdown,\n"
                      "    SUM(CASE WHEN heroCBet = 1 THEN 1 ELSE 0 END) AS cbetCount,\n"
                      "    SUM(CASE WHEN heroCBet IS NOT NULL THEN 1 ELSE 0 END) AS cbetOpportunities,\n"
                      "    COALESCE(SUM(heroResult), 0) AS totalProfit\n"
                      "FROM hand";
    Conditions conditions;
    conditions.addScope(connection, scope.filter, "");
    conditions.addFormat("gameFormat", scope.gameFormat);
    appendWhereClause(sql, conditions.texts);
    auto row = connection.fetchOne(sql, conditions.arguments);
    HeroAggregateStats stats;
    if (!row) return stats;
    auto count = [&](std::string_view column) { return static_cast<int>(row->optionalInt64(column).value_or(0)); };
    stats.totalHands = count("totalHands");
    stats.vpipCount = count("vpipCount");
    stats.pfrCount = count("pfrCount");
    stats.wentToShowdown = count("wentToShowdown");
    stats.wonAtShowdown = count("wonAtShowdown");
    stats.cbetCount = count("cbetCount");
    stats.cbetOpportunities = count("cbetOpportunities");
    stats.totalProfit = row->optionalDouble("totalProfit").value_or(0);
    return stats;
}

std::vector<SessionSource> sourcesFrom(const std::string& kinds) {
    std::vector<SessionSource> sources;
    size_t start = 0;
    while (start <= kinds.size()) {
        size_t end = kinds.find(',', start);
        if (end == std::string::npos) end = kinds.size();
        const std::string_view piece(kinds.data() + start, end - start);
        if (piece == "import") sources.push_back(SessionSource::imported);
        else if (piece == "live") sources.push_back(SessionSource::live);
        start = end + 1;
    }
    return sources;
}

std::optional<TableInventoryGroup> inventoryRow(const DatabaseRow& row) {
    auto tableName = row.optionalText("tableName");
    auto site = row.optionalText("site");
    if (!tableName || !site) return std::nullopt;
    auto formatText = row.optionalText("gameFormat");
    if (!formatText) return std::nullopt;
    auto format = gameFormatFromRaw(*formatText);
    if (!format) return std::nullopt;
    auto smallBlind = row.optionalDouble("smallBlind");
    auto bigBlind = row.optionalDouble("bigBlind");
    auto handCount = row.optionalInt64("handCount");
    auto sessionCount = row.optionalInt64("sessionCount");
    auto lastSeenStored = row.optionalText("lastSeen");
    auto lastSeen = row.columnDate("lastSeen");
    if (!smallBlind || !bigBlind || !handCount || !sessionCount || !lastSeen) return std::nullopt;
    auto currencyCode = row.optionalText("currencyCode");
    TableInventoryRow inventory;
    inventory.tableName = std::move(*tableName);
    inventory.site = std::move(*site);
    inventory.stakes = PokerCurrency::stakesLabel(currencyCode, *smallBlind, *bigBlind);
    inventory.bigBlind = *bigBlind;
    inventory.currencyCode = std::move(currencyCode);
    inventory.gameFormat = *format;
    inventory.handCount = static_cast<int>(*handCount);
    inventory.sessionCount = static_cast<int>(*sessionCount);
    inventory.lastSeen = *lastSeen;
    inventory.sources = sourcesFrom(row.optionalText("sourceKinds").value_or("import"));
    return TableInventoryGroup{std::move(inventory), *smallBlind, std::move(lastSeenStored).value_or("")};
}

// With `afterRowId`, the groups of the rows stored after it alone; a session is counted only
// when no earlier row of the scope and the group was in it (found through the session index).
std::vector<TableInventoryGroup> tableInventoryGroups(DatabaseConnection& connection, const HandScope& scope,
                                                      std::optional<int64_t> afterRowId) {
    Conditions earlier;
    earlier.addScope(connection, scope.filter, "o.");
    earlier.addFormat("o.gameFormat", scope.gameFormat);
    std::string sessions = "    COUNT(DISTINCT h.sessionId) AS sessionCount,\n";
    if (afterRowId) {
        sessions = "    COUNT(DISTINCT CASE WHEN NOT EXISTS (\n"
                   "        SELECT 1 FROM hand o INDEXED BY hand_on_session\n"
                   "        WHERE o.sessionId = h.sessionId AND o.rowid <= ? AND o.tableName IS h.tableName\n"
                   "          AND o.site IS h.site AND o.currencyCode IS h.currencyCode AND o.smallBlind IS h.smallBlind\n"
                   "          AND o.bigBlind IS h.bigBlind";
        for (const std::string& text : earlier.texts) sessions += " AND " + text;
        sessions += ") THEN h.sessionId END) AS sessionCount,\n";
    }
    std::string sql = "SELECT\n"
                      "    h.tableName AS tableName,\n"
                      "    h.site AS site,\n"
                      "    h.currencyCode AS currencyCode,\n"
                      "    h.gameFormat AS gameFormat,\n"
                      "    h.smallBlind AS smallBlind,\n"
                      "    h.bigBlind AS bigBlind,\n"
                      "    COUNT(h.id) AS handCount,\n" +
                      sessions +
                      "    MAX(h.timestamp) AS lastSeen,\n"
                      "    GROUP_CONCAT(DISTINCT COALESCE(s.source, 'import')) AS sourceKinds\n"
                      "FROM hand h" + std::string(afterRowId ? " " + rowsAfterAccess : "") + "\n"
                      "LEFT JOIN session s ON s.id = h.sessionId";
    DatabaseArguments arguments;
    if (afterRowId) {
        arguments.emplace_back(*afterRowId);
        arguments.insert(arguments.end(), earlier.arguments.begin(), earlier.arguments.end());
    }
    Conditions conditions;
    conditions.addScope(connection, scope.filter, "h.");
    conditions.addFormat("h.gameFormat", scope.gameFormat);
    if (afterRowId) conditions.add("h.rowid > ?", {*afterRowId});
    arguments.insert(arguments.end(), conditions.arguments.begin(), conditions.arguments.end());
    appendWhereClause(sql, conditions.texts);
    sql += "\nGROUP BY h.tableName, h.site, h.currencyCode, h.gameFormat, h.smallBlind, h.bigBlind\n"
           "ORDER BY lastSeen DESC";
    std::vector<TableInventoryGroup> groups;
    for (const auto& row : connection.fetchAll(sql, arguments))
        if (auto inventory = inventoryRow(row)) groups.push_back(std::move(*inventory));
    return groups;
}

std::vector<TableInventoryRow> tableInventory(DatabaseConnection& connection, const HandScope& scope) {
    std::vector<TableInventoryRow> rows;
    for (TableInventoryGroup& group : tableInventoryGroups(connection, scope, std::nullopt))
        rows.push_back(std::move(group.row));
    return rows;
}

// Whether SQLite's SUM adds in the order it meets the rows: over 0.1, 0.2 and 0.3, in that
// order, plain addition gives 0.6000000000000001, while a compensated sum (as later SQLite
// versions make) or any other order of addition gives 0.6.
bool sumAddsInRowOrder(DatabaseConnection& connection) {
    const double inRowOrder = ((0.0 + 0.1) + 0.2) + 0.3;
    const auto sum = connection.fetchOne("SELECT SUM(column1) AS total FROM (VALUES (0.1), (0.2), (0.3))");
    const auto total = sum ? sum->optionalDouble("total") : std::nullopt;
    return total && *total == inRowOrder;
}

std::optional<SessionSummaryRow> sessionSummaryRow(const DatabaseRow& row) {
    auto idText = row.optionalText("sessionId");
    if (!idText) return std::nullopt;
    auto id = Uuid::parse(*idText);
    if (!id) return std::nullopt;
    auto startDate = row.columnDate("startDate");
    if (!startDate) return std::nullopt;
    auto site = row.optionalText("site");
    auto stakes = row.optionalText("stakes");
    if (!site || !stakes) return std::nullopt;
    auto sourceText = row.optionalText("source");
    if (!sourceText) return std::nullopt;
    auto source = sessionSourceFromRaw(*sourceText);
    if (!source) return std::nullopt;
    auto formatText = row.optionalText("gameFormat");
    if (!formatText) return std::nullopt;
    auto format = gameFormatFromRaw(*formatText);
    if (!format) return std::nullopt;
    auto handsPlayed = row.optionalInt64("handsPlayed");
    if (!handsPlayed) return std::nullopt;

    std::optional<TournamentContext> tournamentContext;
    if (auto contextJSON = row.optionalText("tournamentContextJSON")) {
        try {
            tournamentContext = record_json::decode<TournamentContext>(*contextJSON);
        } catch (const std::exception&) {
            // An unreadable context only loses the context.
        }
    }
    std::optional<PokerIdentityID> identity;
    if (auto identityText = row.optionalText("pokerIdentityID"))
        if (auto uuid = Uuid::parse(*identityText)) identity = PokerIdentityID{*uuid};

    SessionSummaryRow summary;
    summary.session = Session{*id,
                              identity,
                              *startDate,
                              row.columnDate("endDate"),
                              std::move(*site),
                              std::move(*stakes),
                              row.optionalText("currencyCode"),
                              *source,
                              *format,
                              std::move(tournamentContext)};
    summary.handsPlayed = static_cast<int>(*handsPlayed);
    summary.netResult = row.optionalDouble("netResult").value_or(0);
    summary.netBBPer100 = row.optionalDouble("netBBPer100");
    return summary;
}

// The session columns of a summary row (session alias s) and the totals of its hands (alias h).
constexpr std::string_view summarySessionColumns = "    s.id AS sessionId,\n"
                                                   "    s.pokerIdentityID AS pokerIdentityID,\n"
                                                   "    s.startDate AS startDate,\n"
                                                   "    s.endDate AS endDate,\n"
                                                   "    s.site AS site,\n"
                                                   "    s.stakes AS stakes,\n"
                                                   "    s.currencyCode AS currencyCode,\n"
                                                   "    s.source AS source,\n"
                                                   "    s.gameFormat AS gameFormat,\n"
                                                   "    s.tournamentContextJSON AS tournamentContextJSON,\n";
constexpr std::string_view summaryTotals =
    "    COUNT(h.id) AS handsPlayed,\n"
    "    COALESCE(SUM(h.heroResult), 0) AS netResult,\n"
    "    CASE\n"
    "        WHEN COUNT(h.id) = 0 THEN NULL\n"
    "        ELSE (SUM(CASE WHEN h.bigBlind > 0 THEN h.heroResult / h.bigBlind ELSE 0 END) / COUNT(h.id)) * 100\n"
    "    END AS netBBPer100\n";

// The summaries by a walk of the scope's hands, each joined to its session.
std::string scopeWalkSummaries(const Conditions& conditions) {
    std::string sql = "SELECT\n" + std::string(summarySessionColumns) + std::string(summaryTotals) +
                      "FROM session s\n"
                      "JOIN hand h ON h.sessionId = s.id";
    appendWhereClause(sql, conditions.texts);
    return sql + "\nGROUP BY s.id, s.startDate, s.endDate, s.site, s.stakes, s.currencyCode, s.source, s.gameFormat, "
                 "s.tournamentContextJSON\n"
                 "ORDER BY s.startDate DESC\n"
                 "LIMIT ?";
}

// The summaries by picking the newest sessions that hold a hand of the scope first, then reading
// only their hands. Equal start dates keep the order of session ids, as the grouped walk gives
// them; each session's hands are summed in the order that walk met them (the identity index's,
// or the table's), so the money sums agree to the last bit.
std::string sessionWalkSummaries(const Conditions& picked, const Conditions& hands, const HandScope& scope) {
    const std::string handOrder = scope.filter.pokerIdentityID ? "h.gameFormat, h.timestamp, h.rowid" : "h.rowid";
    return "WITH picked AS MATERIALIZED (\n"
           "    SELECT * FROM session s\n    " +
           picked.whereText() +
           "\n    ORDER BY s.startDate DESC, s.id\n"
           "    LIMIT ?),\n"
           "played AS (\n"
           "    SELECT h.id, h.sessionId, h.heroResult, h.bigBlind\n"
           "    FROM picked s\n"
           "    CROSS JOIN hand h INDEXED BY hand_on_session ON h.sessionId = s.id\n    " +
           hands.whereText() + "\n    ORDER BY h.sessionId, " + handOrder +
           "),\n"
           "totals AS (\n"
           "    SELECT h.sessionId AS id,\n" +
           std::string(summaryTotals) +
           "    FROM played h\n"
           "    GROUP BY h.sessionId)\n"
           "SELECT\n" +
           std::string(summarySessionColumns) +
           "    h.handsPlayed AS handsPlayed,\n"
           "    h.netResult AS netResult,\n"
           "    h.netBBPer100 AS netBBPer100\n"
           "FROM picked s\n"
           "JOIN totals h ON h.id = s.id\n"
           "ORDER BY s.startDate DESC, s.id";
}

std::vector<SessionSummaryRow> sessionSummaries(DatabaseConnection& connection, int limit, const HandScope& scope) {
    Conditions hands;
    hands.addScope(connection, scope.filter, "h.");
    Conditions sessions;
    sessions.addFormat("s.gameFormat", scope.gameFormat);
    std::string sql;
    DatabaseArguments arguments;
    const auto scopeHands = [&] { return handCount(connection, hands); };
    if (walkOutweighsScope(connection, ofOthers(sessions, scope), scope, scopeHands)) {
        const Conditions all = joined(hands, sessions);
        sql = scopeWalkSummaries(all);
        arguments = all.arguments;
        arguments.emplace_back(effectiveLimit(limit));
    } else {
        const Conditions picked = holdingHand(sessions, hands);
        sql = sessionWalkSummaries(picked, hands, scope);
        arguments = picked.arguments;
        arguments.emplace_back(effectiveLimit(limit));
        arguments.insert(arguments.end(), hands.arguments.begin(), hands.arguments.end());
    }
    std::vector<SessionSummaryRow> rows;
    for (const auto& row : connection.fetchAll(sql, arguments))
        if (auto summary = sessionSummaryRow(row)) rows.push_back(std::move(*summary));
    return rows;
}

} // namespace

std::vector<ParsedHand> SQLiteHandRepository::fetchHands(const HandAnalysisQuery& query) {
    return writer->read([&](DatabaseConnection& connection) {
        const HandScope scope = HandScope::of(query);
        Conditions conditions;
        conditions.addScope(connection, scope.filter, "");
        conditions.addFormat("gameFormat", scope.gameFormat);
        // Hands of equal time newest row first, as the scope's index lists them: the derived facts
        // of the hands keep this order.
        return fetchHandList(connection,
                             "SELECT * FROM hand " + conditions.whereText() + " ORDER BY timestamp DESC, rowid DESC",
                             conditions.arguments);
    });
}

std::vector<ParsedHand> SQLiteHandRepository::fetchRecentHands(int limit, std::optional<SessionSource> source,
                                                                const HandAnalysisQuery& query) {
    return writer->read(
        [&](DatabaseConnection& connection) { return recentHands(connection, limit, source, HandScope::of(query)); });
}

std::vector<HandMoneySummaryRow> SQLiteHandRepository::fetchMoneySummaryRows(const std::optional<Uuid>& sessionId,
                                                                             const HandAnalysisQuery& query) {
    return writer->read(
        [&](DatabaseConnection& connection) { return moneySummaryRows(connection, sessionId, HandScope::of(query)); });
}

void SQLiteHandRepository::readMoneySummaryRows(const std::optional<Uuid>& sessionId, const HandAnalysisQuery& query,
                                                const MoneySummaryRowBatch& batch) {
    writer->read([&](DatabaseConnection& connection) {
        readMoneySummaryBatches(connection, sessionId, HandScope::of(query), batch);
    });
}

bool SQLiteHandRepository::addsSumsInRowOrder() {
    std::call_once(sumOrderChecked_, [this] {
        sumsInRowOrder_ = writer->read([](DatabaseConnection& connection) { return sumAddsInRowOrder(connection); });
    });
    return sumsInRowOrder_;
}

// A scope's count of hands is read through its whole index (a million entries take a few
// tenths of a second); a refresh after an analysis asks for it several times while no hand
// changed. Only identity scopes are kept: a legacy name's scope is read row by row anyway.
template <class Read, class CountOf>
auto SQLiteHandRepository::readWithScopeCount(const AnalysisScope& scope, Read&& read, CountOf&& countOf) {
    const std::optional<std::string> key = ScopedRowFilter::handCountKey(scope);
    for (int attempt = 0;; ++attempt) {
        const std::optional<DatabasePool::TableVersion> before = key ? writer->tableVersion("hand") : std::nullopt;
        const std::optional<int64_t> kept =
            before && attempt == 0 ? writer->keptCount("hand", *key, *before) : std::nullopt;
        auto result = writer->read([&](DatabaseConnection& connection) { return read(connection, kept); });
        if (!before) return result;
        if (writer->tableVersion("hand") == before) {
            // What was read is the table at that version, the count included.
            writer->keepCount("hand", *key, *before, static_cast<int64_t>(countOf(result)));
            return result;
        }
        if (!kept) return result;
    }
}

ScopeRowRange SQLiteHandRepository::fetchScopeRowRange(int64_t afterRowId, const HandAnalysisQuery& query) {
    const auto read = [&](DatabaseConnection& connection, std::optional<int64_t> keptCount) {
        const HandScope scope = HandScope::of(query);
        Conditions conditions;
        conditions.addScope(connection, scope.filter, "");
        conditions.addFormat("gameFormat", scope.gameFormat);
        const std::string where = conditions.whereText();
        ScopeRowRange range;
        range.rowCount =
            keptCount ? *keptCount : readCount(connection, "SELECT COUNT(*) FROM hand " + where, conditions.arguments);
        range.lastTimestamp = connection.fetchText("SELECT MAX(timestamp) FROM hand " + where, conditions.arguments);
        Conditions after = conditions;
        after.add("rowid > ?", {afterRowId});
        auto statement = connection.prepare("SELECT rowid, timestamp FROM hand " + rowsAfterAccess + " " +
                                            after.whereText() + " ORDER BY rowid");
        statement.bindAll(after.arguments);
        std::string previous;
        while (statement.step()) {
            range.lastRowId = statement.optionalInt64(0).value_or(0);
            std::string timestamp = statement.optionalText(1).value_or("");
            if (range.rowsAfter > 0 && timestamp < previous) range.afterInTimeOrder = false;
            if (!range.firstTimestampAfter || timestamp < *range.firstTimestampAfter) range.firstTimestampAfter = timestamp;
            previous = std::move(timestamp);
            ++range.rowsAfter;
        }
        // With rows after, the last of them is the scope's last row.
        if (range.rowsAfter == 0)
            range.lastRowId =
                connection.fetchInt64("SELECT MAX(rowid) FROM hand " + where, conditions.arguments).value_or(0);
        return range;
    };
    return readWithScopeCount(query.scope, read, [](const ScopeRowRange& range) { return range.rowCount; });
}

void SQLiteHandRepository::readMoneySummaryRowsAfter(int64_t afterRowId, const HandAnalysisQuery& query,
                                                     const MoneySummaryRowBatch& batch) {
    writer->read([&](DatabaseConnection& connection) {
        readMoneySummaryBatches(connection, std::nullopt, HandScope::of(query), batch, afterRowId);
    });
}

std::vector<TableInventoryGroup> SQLiteHandRepository::fetchTableInventoryGroups(const HandAnalysisQuery& query,
                                                                                 std::optional<int64_t> afterRowId) {
    return writer->read(
        [&](DatabaseConnection& connection) { return tableInventoryGroups(connection, HandScope::of(query), afterRowId); });
}

std::optional<std::map<std::string, std::string>> SQLiteHandRepository::fetchSessionSources() {
    return writer->read([](DatabaseConnection& connection) {
        std::map<std::string, std::string> sources;
        auto statement = connection.prepare("SELECT id, source FROM session");
        while (statement.step())
            if (const auto id = statement.optionalText(0))
                if (const auto source = statement.optionalText(1)) sources.emplace(*id, *source);
        return sources;
    });
}

int SQLiteHandRepository::countHands(const HandAnalysisQuery& query, std::optional<SessionSource> source) {
    return writer->read([&](DatabaseConnection& connection) { return countHandsIn(connection, source, HandScope::of(query)); });
}

HandCountAndNewest SQLiteHandRepository::countHandsAndNewest(const HandAnalysisQuery& query) {
    const auto read = [&](DatabaseConnection& connection, std::optional<int64_t> keptCount) {
        const HandScope scope = HandScope::of(query);
        Conditions hands;
        hands.addScope(connection, scope.filter, "h.");
        hands.addFormat("h.gameFormat", scope.gameFormat);
        HandCountAndNewest found;
        std::optional<std::string> newest;
        if (scope.filter.pokerIdentityID) {
            // Apart, the newest is one step down the identity index; asked with the count, it was
            // compared on every row the count walks.
            found.count = keptCount ? *keptCount : handCount(connection, hands);
            newest =
                connection.fetchText("SELECT MAX(h.timestamp)\nFROM hand h\n" + hands.whereText(), hands.arguments);
        } else {
            // Without an index of its own the scope is read row by row: once for both.
            const auto row = connection.fetchOne("SELECT COUNT(*), MAX(h.timestamp)\nFROM hand h\n" + hands.whereText(),
                                                 hands.arguments);
            if (!row) return found;
            found.count = row->columnInt64(0);
            newest = row->columnValue(1).text();
        }
        if (newest) found.newestAt = parseSQLiteDate(*newest);
        return found;
    };
    return readWithScopeCount(query.scope, read, [](const HandCountAndNewest& found) { return found.count; });
}

AllAndImportedHands SQLiteHandRepository::countAllAndImportedHands(const HandAnalysisQuery& query) {
    const auto read = [&](DatabaseConnection& connection, std::optional<int64_t> keptCount) {
        const HandScope scope = HandScope::of(query);
        const int all = keptCount ? static_cast<int>(*keptCount) : countHandsIn(connection, std::nullopt, scope);
        return AllAndImportedHands{all, countHandsIn(connection, SessionSource::imported, scope, all)};
    };
    return readWithScopeCount(query.scope, read, [](const AllAndImportedHands& hands) { return hands.all; });
}

// Stops at the scope's first hand: counting them reads the scope's whole index.
bool SQLiteHandRepository::holdsHands(const HandAnalysisQuery& query) {
    return writer->read([&](DatabaseConnection& connection) {
        const HandScope scope = HandScope::of(query);
        Conditions hands;
        hands.addScope(connection, scope.filter, "h.");
        hands.addFormat("h.gameFormat", scope.gameFormat);
        return readCount(connection, "SELECT EXISTS (SELECT 1\nFROM hand h\n" + hands.whereText() + ")", hands.arguments) > 0;
    });
}

int SQLiteHandRepository::countSessions(const HandAnalysisQuery& query, std::optional<SessionSource> source) {
    return writer->read(
        [&](DatabaseConnection& connection) { return countSessionsIn(connection, source, HandScope::of(query)); });
}

HeroAggregateStats SQLiteHandRepository::fetchHeroAggregateStats(const HandAnalysisQuery& query) {
    return writer->read([&](DatabaseConnection& connection) { return heroAggregateStats(connection, HandScope::of(query)); });
}

std::vector<TableInventoryRow> SQLiteHandRepository::fetchTableInventory(const HandAnalysisQuery& query) {
    return writer->read([&](DatabaseConnection& connection) { return tableInventory(connection, HandScope::of(query)); });
}

std::vector<SessionSummaryRow> SQLiteHandRepository::fetchSessionSummaries(int limit, const HandAnalysisQuery& query) {
    return writer->read(
        [&](DatabaseConnection& connection) { return sessionSummaries(connection, limit, HandScope::of(query)); });
}

std::vector<ParsedHand> SQLiteHandRepository::fetchHandsWithIDs(const std::vector<Uuid>& ids,
                                                                const HandAnalysisQuery& query) {
    if (ids.empty()) return {};
    return writer->read([&](DatabaseConnection& connection) {
        return fetchHandsWithIDList(connection, ids, idLookupConditions(connection, HandScope::of(query)));
    });
}

std::vector<HandWithSession> SQLiteHandRepository::fetchHandsWithSessionsWithIDs(const std::vector<Uuid>& ids,
                                                                                 const HandAnalysisQuery& query) {
    if (ids.empty()) return {};
    return writer->read([&](DatabaseConnection& connection) {
        hand_row_decoding::HeldHandDecodings decodings(
            ids.size() < hand_row_decoding::parallelThreshold ? 0 : hand_row_decoding::workerCount());
        std::vector<std::optional<Uuid>> sessions;
        forEachRowWithIDInFileOrder(connection, ids, idLookupConditions(connection, HandScope::of(query)),
                                    [&](const DatabaseStatement& statement, const HandRecord::ColumnPositions& at) {
                                        HandRowCopy row = HandRowCopy::fromStatement(statement, at);
                                        sessions.push_back(HandRecord::sessionIdOf(row));
                                        decodings.add(std::move(row));
                                    });
        std::vector<HandRecord::HeldDecoding> decoded = decodings.finish();
        std::vector<HandWithSession> hands;
        hands.reserve(decoded.size());
        for (size_t index = 0; index < decoded.size(); ++index)
            if (auto hand = std::move(decoded[index]).release())
                hands.push_back(HandWithSession{std::move(*hand), sessions[index]});
        return hands;
    });
}

void SQLiteHandRepository::visitHandsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query,
                                             const HandVisitor& visit) {
    if (ids.empty()) return;
    writer->read([&](DatabaseConnection& connection) {
        visitHandsWithIDList(connection, ids, idLookupConditions(connection, HandScope::of(query)),
                             [&visit](ParsedHand& hand, const HandRowCopy&) { visit(hand); });
    });
}

void SQLiteHandRepository::visitHandsWithSessionsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query,
                                                         const HandWithSessionVisitor& visit) {
    if (ids.empty()) return;
    writer->read([&](DatabaseConnection& connection) {
        visitHandsWithIDList(connection, ids, idLookupConditions(connection, HandScope::of(query)),
                             [&visit](ParsedHand& hand, const HandRowCopy& row) {
                                 HandWithSession joined{std::move(hand), HandRecord::sessionIdOf(row)};
                                 visit(joined);
                             });
    });
}

std::optional<Date> SQLiteHandRepository::lastHandDate(const std::string& username, const std::string& site) {
    return writer->read([&](DatabaseConnection& connection) -> std::optional<Date> {
        auto text = connection.fetchText("SELECT MAX(timestamp)\n"
                                         "FROM hand\n"
                                         "WHERE site = ? AND (\n"
                                         "    heroUsername = ?\n"
                                         "    OR EXISTS (\n"
                                         "        SELECT 1\n"
                                         "        FROM json_each(COALESCE(playersJSON, '[]'))\n"
                                         "        WHERE json_extract(json_each.value, '$.username') = ?\n"
                                         "    )\n"
                                         ")",
                                         {site, username, username});
        if (!text) return std::nullopt;
        return parseSQLiteDate(*text);
    });
}

std::vector<ParsedHand> SQLiteHandRepository::fetchAllHands() {
    return writer->read([](DatabaseConnection& connection) {
        return fetchHandList(connection, "SELECT * FROM hand ORDER BY timestamp DESC", {});
    });
}

std::vector<ParsedHand> SQLiteHandRepository::fetchRecentHandsForHero(int limit, std::optional<SessionSource> source,
                                                                       const std::string& heroUsername,
                                                                       std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return recentHands(connection, limit, source, HandScope::ofHero(heroUsername, gameFormat));
    });
}

std::optional<ParsedHand> SQLiteHandRepository::fetchHand(const Uuid& id) {
    return writer->read([&](DatabaseConnection& connection) -> std::optional<ParsedHand> {
        auto row = connection.fetchOne("SELECT * FROM hand WHERE id = ? LIMIT 1", {DatabaseValue(id)});
        if (!row) return std::nullopt;
        return HandRecord::fromRow(*row).toParsedHand();
    });
}

std::vector<ParsedHand> SQLiteHandRepository::fetchHandsForHero(const std::string& heroUsername,
                                                                 std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        const HandScope scope = HandScope::ofHero(heroUsername, gameFormat);
        Conditions conditions;
        conditions.addScope(connection, scope.filter, "");
        conditions.addFormat("gameFormat", scope.gameFormat);
        return fetchHandList(connection, "SELECT * FROM hand " + conditions.whereText() + " ORDER BY timestamp DESC",
                             conditions.arguments);
    });
}

std::vector<ParsedHand> SQLiteHandRepository::fetchHandsInSession(const Uuid& sessionId) {
    return writer->read([&](DatabaseConnection& connection) {
        return fetchHandList(connection, "SELECT * FROM hand WHERE sessionId = ? ORDER BY timestamp ASC",
                             {DatabaseValue(sessionId)});
    });
}

std::vector<ParsedHand> SQLiteHandRepository::fetchHandsByIDs(const std::vector<Uuid>& ids) {
    if (ids.empty()) return {};
    return writer->read([&](DatabaseConnection& connection) {
        return fetchHandsWithIDList(connection, ids, {});
    });
}

std::vector<HandWithSession> SQLiteHandRepository::fetchHandsWithSessions(const std::vector<Uuid>& ids) {
    if (ids.empty()) return {};
    return writer->read([&](DatabaseConnection& connection) {
        std::vector<HandWithSession> hands;
        for (const auto& record : fetchRecordsWithIDs(connection, ids, {})) {
            auto hand = record.toParsedHand();
            if (!hand) continue;
            std::optional<Uuid> sessionId;
            if (record.sessionId) sessionId = Uuid::parse(*record.sessionId);
            hands.push_back(HandWithSession{std::move(*hand), sessionId});
        }
        return hands;
    });
}

std::vector<HandMoneySummaryRow> SQLiteHandRepository::fetchMoneySummaryRowsForHero(
    const std::optional<Uuid>& sessionId, const std::string& heroUsername, std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return moneySummaryRows(connection, sessionId, HandScope::ofHero(heroUsername, gameFormat));
    });
}

namespace {

// The conditions of a filtered hand list.
Conditions filteredHandConditions(DatabaseConnection& connection, const HandFilter& filter) {
    Conditions conditions;
    conditions.addScope(connection, ScopedRowFilter(filter.pokerIdentityID, filter.heroUsername), "");
    if (filter.sessionId) conditions.add("sessionId = ?", {DatabaseValue(*filter.sessionId)});
    if (filter.site) conditions.add("site = ?", {*filter.site});
    if (filter.heroPosition) conditions.add("heroPosition = ?", {std::string(rawValue(*filter.heroPosition))});
    conditions.addFormat("gameFormat", filter.gameFormat);
    if (filter.minStakes) conditions.add("bigBlind >= ?", {*filter.minStakes});
    if (filter.maxStakes) conditions.add("bigBlind <= ?", {*filter.maxStakes});
    if (filter.startDate) conditions.add("timestamp >= ?", {DatabaseValue(*filter.startDate)});
    if (filter.endDate) conditions.add("timestamp <= ?", {DatabaseValue(*filter.endDate)});
    if (filter.tableSize) conditions.add("tableSize = ?", {*filter.tableSize});
    return conditions;
}

// Hands of equal time newest row first, so that the whole list and its results alone come in
// one order and a sum over either adds alike.
constexpr const char* filteredHandOrder = " ORDER BY timestamp DESC, rowid DESC";

// One session's hands are read through the session index: the planner would otherwise walk the
// owner's index and read every hand of the scope to find them.
std::string filteredHandSource(const HandFilter& filter) {
    return filter.sessionId ? "FROM hand INDEXED BY hand_on_session " : "FROM hand ";
}

} // namespace

std::vector<ParsedHand> SQLiteHandRepository::fetchFilteredHands(const HandFilter& filter) {
    return writer->read([&](DatabaseConnection& connection) {
        const Conditions conditions = filteredHandConditions(connection, filter);
        return fetchHandList(connection, "SELECT * " + filteredHandSource(filter) + conditions.whereText() + filteredHandOrder,
                             conditions.arguments);
    });
}

std::vector<double> SQLiteHandRepository::fetchFilteredHeroResults(const HandFilter& filter) {
    return writer->read([&](DatabaseConnection& connection) {
        const Conditions conditions = filteredHandConditions(connection, filter);
        auto statement =
            connection.prepare("SELECT heroResult " + filteredHandSource(filter) + conditions.whereText() + filteredHandOrder);
        statement.bindAll(conditions.arguments);
        std::vector<double> results;
        while (statement.step()) results.push_back(statement.optionalDouble(0).value_or(0));
        return results;
    });
}

std::map<Uuid, std::optional<Uuid>> SQLiteHandRepository::fetchSessionIDsOfHands(const std::vector<Uuid>& ids) {
    if (ids.empty()) return {};
    return writer->read([&](DatabaseConnection& connection) {
        auto statement = connection.prepare(
            "SELECT hand.id, hand.sessionId FROM json_each(?) AS asked JOIN hand ON hand.id = asked.value");
        statement.bind(1, jsonArrayOf(uniqueIDs(ids), [](std::string& text, const Uuid& id) {
            text += '"';
            text += id.string();
            text += '"';
        }));
        std::map<Uuid, std::optional<Uuid>> sessions;
        while (statement.step()) {
            const auto id = statement.optionalText(0);
            if (!id) continue;
            const auto hand = Uuid::parse(*id);
            if (!hand) continue;
            const auto session = statement.optionalText(1);
            sessions.insert_or_assign(*hand, session ? Uuid::parse(*session) : std::nullopt);
        }
        return sessions;
    });
}

std::vector<Uuid> SQLiteHandRepository::fetchHandIDsInSessionOrWithoutOne(const Uuid& sessionId) {
    return writer->read([&](DatabaseConnection& connection) {
        // Both conditions are answered by hand(sessionId).
        auto statement = connection.prepare("SELECT id FROM hand WHERE sessionId = ? OR sessionId IS NULL");
        statement.bind(1, DatabaseValue(sessionId));
        std::vector<Uuid> ids;
        while (statement.step())
            if (const auto id = statement.optionalText(0))
                if (const auto hand = Uuid::parse(*id)) ids.push_back(*hand);
        return ids;
    });
}

int SQLiteHandRepository::countHandsForHero(const std::string& heroUsername, std::optional<SessionSource> source,
                                            std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return countHandsIn(connection, source, HandScope::ofHero(heroUsername, gameFormat));
    });
}

int SQLiteHandRepository::countSessionsForHero(const std::string& heroUsername, std::optional<SessionSource> source,
                                               std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return countSessionsIn(connection, source, HandScope::ofHero(heroUsername, gameFormat));
    });
}

bool SQLiteHandRepository::containsHand(const std::string& site, const std::string& handNumber) {
    return writer->read([&](DatabaseConnection& connection) {
        return readCount(connection, "SELECT COUNT(*) FROM hand WHERE site = ? AND handNumber = ?", {site, handNumber}) > 0;
    });
}

std::optional<std::string> SQLiteHandRepository::latestHeroUsername() {
    return writer->read([](DatabaseConnection& connection) {
        return connection.fetchText("SELECT heroUsername\nFROM hand\nORDER BY timestamp DESC\nLIMIT 1");
    });
}

HeroAggregateStats SQLiteHandRepository::fetchHeroAggregateStatsForHero(const std::string& heroUsername,
                                                                        std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return heroAggregateStats(connection, HandScope::ofHero(heroUsername, gameFormat));
    });
}

std::map<Position, double> SQLiteHandRepository::profitByPosition() {
    return writer->read([](DatabaseConnection& connection) {
        std::map<Position, double> profits;
        auto statement = connection.prepare("SELECT heroPosition, SUM(heroResult) as profit\nFROM hand\nGROUP BY heroPosition");
        while (statement.step()) {
            auto positionText = statement.optionalText(0);
            if (!positionText) continue;
            auto position = positionFromRaw(*positionText);
            if (!position) continue;
            if (auto profit = statement.optionalDouble(1)) profits[*position] = *profit;
        }
        return profits;
    });
}

std::vector<TableInventoryRow> SQLiteHandRepository::fetchTableInventoryForHero(const std::string& heroUsername,
                                                                                std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return tableInventory(connection, HandScope::ofHero(heroUsername, gameFormat));
    });
}

std::vector<SessionSummaryRow> SQLiteHandRepository::fetchSessionSummariesForHero(int limit,
                                                                                  const std::string& heroUsername,
                                                                                  std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return sessionSummaries(connection, limit, HandScope::ofHero(heroUsername, gameFormat));
    });
}

} // namespace oxa
