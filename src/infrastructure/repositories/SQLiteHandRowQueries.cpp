/*
 * Runs the hand queries and turns their rows into records or parsed hands, either from one SQL
 * statement in its own order or from a list of ids. The id readers share the row walkers
 * `forEachRowWithID` and `forEachRowWithIDInFileOrder`, and pass them conditions whose texts and
 * arguments must stay in step. Lists of at least `parallelThreshold` are decoded with workers, and
 * the results are put back in order afterwards.
 */
#include "infrastructure/repositories/SQLiteHandQueries.h"

#include <unordered_set>
#include <utility>

namespace oxa::hand_queries {

// Texts and arguments are both appended first-then-second, because the `?` placeholders are bound
// by position.
Conditions joined(Conditions first, const Conditions& second) {
    first.texts.insert(first.texts.end(), second.texts.begin(), second.texts.end());
    first.arguments.insert(first.arguments.end(), second.arguments.begin(), second.arguments.end());
    return first;
}

// Zero and negative limits become 1, so 0 gives 1 and 7 stays 7. SQLite reads a negative LIMIT as
// no limit at all, which would return the whole table.
int effectiveLimit(int limit) { return limit >= 2 ? limit : 1; }

std::vector<ParsedHand> fetchHandList(DatabaseConnection& connection, const std::string& sql,
                                      const DatabaseArguments& arguments) {
    auto statement = connection.prepare(sql);
    statement.bindAll(arguments);
    std::vector<ParsedHand> hands;
    std::optional<HandRecord::ColumnPositions> positions;
    // A short list is decoded row by row as it comes; past the threshold the rest is copied
    // out row by row and decoded on worker threads, in the same order.
    size_t rows = 0;
    // The row count is tested before `step()`, so reaching the threshold never steps onto a row
    // that the loop would then leave undecoded.
    while (rows < hand_row_decoding::parallelThreshold && statement.step()) {
        if (!positions) positions = HandRecord::columnPositions(statement);
        // A row that yields no hand is left out but still counts towards the threshold, so `hands`
        // can be shorter than `rows`.
        if (auto hand = HandRecord::parsedHandFromStatement(statement, *positions)) hands.push_back(std::move(*hand));
        ++rows;
    }
    if (rows == hand_row_decoding::parallelThreshold)
        hand_row_decoding::appendRemainingHands(statement, *positions, hands);
    return hands;
}

// A missing value counts as zero.
int readCount(DatabaseConnection& connection, const std::string& sql, const DatabaseArguments& arguments) {
    return static_cast<int>(connection.fetchInt64(sql, arguments).value_or(0));
}

DatabaseArguments idTexts(const std::vector<Uuid>& ids) {
    DatabaseArguments values;
    values.reserve(ids.size());
    for (const auto& id : ids) values.emplace_back(id);
    return values;
}

// Keeps the first occurrence of each id in the given order: a, b, a becomes a, b.
std::vector<Uuid> uniqueIDs(const std::vector<Uuid>& ids) {
    std::vector<Uuid> unique;
    std::unordered_set<Uuid> seen;
    for (const auto& id : ids)
        if (seen.insert(id).second) unique.push_back(id);
    return unique;
}

std::vector<HandRecord> fetchRecordsWithIDs(DatabaseConnection& connection, const std::vector<Uuid>& ids,
                                            const Conditions& conditions) {
    std::vector<HandRecord> records;
    const bool merge = forEachRowWithID(connection, ids, conditions,
                                        [&](const DatabaseStatement& statement, const HandRecord::ColumnPositions& at) {
                                            records.push_back(HandRecord::fromStatement(statement, at));
                                        });
    // The sort is stable, so records with equal timestamps keep the order they were read in.
    if (merge)
        std::stable_sort(records.begin(), records.end(),
                         [](const HandRecord& a, const HandRecord& b) { return a.timestamp > b.timestamp; });
    return records;
}

std::vector<ParsedHand> fetchHandsWithIDList(DatabaseConnection& connection, const std::vector<Uuid>& ids,
                                             const Conditions& conditions) {
    hand_row_decoding::HeldHandDecodings decodings(
        ids.size() < hand_row_decoding::parallelThreshold ? 0 : hand_row_decoding::workerCount());
    std::vector<Date> timestamps;
    const bool merge = forEachRowWithID(connection, ids, conditions,
                                        [&](const DatabaseStatement& statement, const HandRecord::ColumnPositions& at) {
                                            HandRowCopy row = HandRowCopy::fromStatement(statement, at);
                                            // The timestamp is taken before the row is moved away.
                                            // One is pushed per row added, so `timestamps[i]`
                                            // belongs to `decoded[i]`.
                                            timestamps.push_back(HandRecord::timestampOf(row));
                                            decodings.add(std::move(row));
                                        });
    std::vector<HandRecord::HeldDecoding> decoded = decodings.finish();
    std::vector<size_t> order(decoded.size());
    // Indexes are sorted instead of the decodings: timestamps 10, 30, 20 give the order 1, 2, 0.
    for (size_t index = 0; index < order.size(); ++index) order[index] = index;
    if (merge)
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return timestamps[a] > timestamps[b]; });
    std::vector<ParsedHand> hands;
    hands.reserve(decoded.size());
    // Decodings without a hand are dropped only here, since removing them before the sort would
    // shift the indexes away from their timestamps.
    for (const size_t index : order)
        if (auto hand = std::move(decoded[index]).release()) hands.push_back(std::move(*hand));
    return hands;
}

// In SQLite a unary `+` before a column keeps that term from using an index, which leaves the
// lookup by id to drive the query.
Conditions idLookupConditions(DatabaseConnection& connection, const HandScope& scope) {
    Conditions conditions;
    conditions.addScope(connection, scope.filter, "+");
    conditions.addFormat("+gameFormat", scope.gameFormat);
    return conditions;
}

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
        // If this throws, its exception leaves the function and `stepError` is not rethrown.
        decodings.finish();
        std::rethrow_exception(stepError);
    }
    decodings.finish();
}

// The left join keeps hands that have no session unless a condition excludes them.
std::vector<ParsedHand> recentHands(DatabaseConnection& connection, int limit, const std::optional<SessionSource>& source,
                                    const HandScope& scope) {
    Conditions conditions;
    conditions.addScope(connection, scope.filter, "h.");
    conditions.addSource(source);
    conditions.addFormat("h.gameFormat", scope.gameFormat);
    DatabaseArguments arguments = conditions.arguments;
    // The limit goes last because its placeholder follows those of the WHERE text.
    arguments.emplace_back(effectiveLimit(limit));
    return fetchHandList(connection,
                         "SELECT h.*\nFROM hand h\nLEFT JOIN session s ON s.id = h.sessionId\n" + conditions.whereText() +
                             "\nORDER BY h.timestamp DESC\nLIMIT ?",
                         arguments);
}

} // namespace oxa::hand_queries
