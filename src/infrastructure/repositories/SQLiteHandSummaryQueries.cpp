#include "infrastructure/repositories/SQLiteHandQueries.h"

#include "domain/money/PokerCurrency.h"
#include "infrastructure/database/records/RecordJSON.h"

#include <utility>

namespace oxa::hand_queries {

// A hand row is several kilobytes, so a statement that reads the scope's rows reads most of the
// file. The statements below answer from indices where they can, and otherwise start from the
// (small) session table and reach only the hands of the sessions they need through
// hand(sessionId). The planner could prefer the identity index for those hands, which would walk
// the whole scope once per session, hence the fixed index.

namespace {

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

} // namespace

int handCount(DatabaseConnection& connection, const Conditions& hands) {
    return readCount(connection, "SELECT COUNT(*)\nFROM hand h\n" + hands.whereText(), hands.arguments);
}

namespace {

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

} // namespace

int countHandsIn(DatabaseConnection& connection, const std::optional<SessionSource>& source, const HandScope& scope,
                 std::optional<int> scopeTotal) {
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

void readMoneySummaryBatches(DatabaseConnection& connection, const std::optional<Uuid>& sessionId,
                             const HandScope& scope, const HandRepository::MoneySummaryRowBatch& deliver,
                             std::optional<int64_t> afterRowId) {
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

namespace {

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

} // namespace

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

bool sumAddsInRowOrder(DatabaseConnection& connection) {
    const double inRowOrder = ((0.0 + 0.1) + 0.2) + 0.3;
    const auto sum = connection.fetchOne("SELECT SUM(column1) AS total FROM (VALUES (0.1), (0.2), (0.3))");
    const auto total = sum ? sum->optionalDouble("total") : std::nullopt;
    return total && *total == inRowOrder;
}

namespace {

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

} // namespace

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

} // namespace oxa::hand_queries
