/*
 * Answers the questions the program asks of the stored hands: lists, headers, counts, summaries
 * and id lookups. An operation turns its query, hero name or filter into conditions and runs them
 * inside `writer->read`, either through the shared statements of `hand_queries` or through a
 * statement of its own. Scoped operations come in two families that differ in how the scope is
 * made: `HandScope::of` takes an identity query, `HandScope::ofHero` a legacy hero name. Counts
 * that several callers repeat go through `readWithScopeCount`, which reuses a count for as long as
 * the hand table's version stands still. Where work is split over parts or workers, results are
 * matched by index or the visitor must accept concurrent calls.
 */
#include "infrastructure/repositories/SQLiteHandRepository.h"

#include "infrastructure/repositories/SQLiteHandQueries.h"

#include <mutex>
#include <utility>

namespace oxa {

std::vector<ParsedHand> SQLiteHandRepository::fetchHands(const HandAnalysisQuery& query) {
    return writer->read([&](DatabaseConnection& connection) {
        const hand_queries::HandScope scope = hand_queries::HandScope::of(query);
        hand_queries::Conditions conditions;
        // The scope goes in first and needs the connection, since the legacy-scope guard runs here
        // and may refuse before any hand is read. The empty prefix fits a statement that names
        // `hand` without an alias; statements with `hand h` pass "h." instead.
        conditions.addScope(connection, scope.filter, "");
        conditions.addFormat("gameFormat", scope.gameFormat);
        // Hands of equal time newest row first, as the scope's index lists them: the derived facts
        // of the hands keep this order.
        return hand_queries::fetchHandList(
            connection, "SELECT * FROM hand " + conditions.whereText() + " ORDER BY timestamp DESC, rowid DESC",
            conditions.arguments);
    });
}

std::vector<ParsedHand> SQLiteHandRepository::fetchRecentHands(int limit, std::optional<SessionSource> source,
                                                                const HandAnalysisQuery& query) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::recentHands(connection, limit, source, hand_queries::HandScope::of(query));
    });
}

// Collects the whole scope's rows into one vector. For a scope whose action texts would not fit
// comfortably in memory, `readMoneySummaryRows` hands the same kind of rows over in batches.
std::vector<HandMoneySummaryRow> SQLiteHandRepository::fetchMoneySummaryRows(const std::optional<Uuid>& sessionId,
                                                                             const HandAnalysisQuery& query) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::moneySummaryRows(connection, sessionId, hand_queries::HandScope::of(query));
    });
}

// The batch callback is called while the read is still in progress, so the time it takes lengthens
// the read.
void SQLiteHandRepository::readMoneySummaryRows(const std::optional<Uuid>& sessionId, const HandAnalysisQuery& query,
                                                const MoneySummaryRowBatch& batch) {
    writer->read([&](DatabaseConnection& connection) {
        hand_queries::readMoneySummaryBatches(connection, sessionId, hand_queries::HandScope::of(query), batch);
    });
}

bool SQLiteHandRepository::addsSumsInRowOrder() {
    // The probe statement runs once for this repository. Threads that arrive meanwhile wait for
    // it, and `call_once` makes the stored value visible to them, so the field needs no lock of
    // its own. If the read throws, the flag stays unset and the next call probes again.
    std::call_once(sumOrderChecked_, [this] {
        sumsInRowOrder_ =
            writer->read([](DatabaseConnection& connection) { return hand_queries::sumAddsInRowOrder(connection); });
    });
    return sumsInRowOrder_;
}

// A scope's count of hands is read through its index (`ScopedRowFilter::identityHandCount`);
// a refresh after an analysis asks for it several times while no hand changed. Only identity
// scopes are kept and counted so: a legacy name's scope is read row by row anyway. `read` is
// given the scope's count, or none for a legacy name's scope, which it counts itself.
template <class Read, class CountOf>
auto SQLiteHandRepository::readWithScopeCount(const AnalysisScope& scope, Read&& read, CountOf&& countOf) {
    // No key means a scope whose count is not kept: `before` and `kept` then stay empty, `read`
    // counts for itself and the first pass returns.
    const std::optional<std::string> key = ScopedRowFilter::handCountKey(scope);
    // The table may change between fetching a kept count and reading the rows. Say 100 hands are
    // kept for version 7 and one is added just before the read: the rows show 101 hands beside a
    // count of 100. The version afterwards no longer equals 7, so that result is dropped and a
    // second pass counts inside its own read.
    for (int attempt = 0;; ++attempt) {
        const std::optional<DatabasePool::TableVersion> before = key ? writer->tableVersion("hand") : std::nullopt;
        // A kept count is taken on the first pass only. The second pass therefore always counts
        // for itself, and with `kept` empty it returns whatever the version says, so the loop ends
        // after two passes at most.
        const std::optional<int64_t> kept =
            before && attempt == 0 ? writer->keptCount("hand", *key, *before) : std::nullopt;
        auto result = writer->read([&](DatabaseConnection& connection) {
            if (!key || kept) return read(connection, kept);
            // The count is made on the same connection as the rest of the result, so the two
            // belong together. `lastKeptCount` is asked without a version and may be out of date;
            // it is passed on to `identityHandCount` and not used as the count itself.
            return read(connection, ScopedRowFilter::identityHandCount(connection, scope, writer->lastKeptCount("hand", *key)));
        });
        if (!before) return result;
        // The version has to be taken before the read and compared after it. Only when both agree
        // can the count be stored under that version; storing it after a change would give later
        // callers a wrong count for as long as the version stood.
        if (writer->tableVersion("hand") == before) {
            // What was read is the table at that version, the count included.
            writer->keepCount("hand", *key, *before, static_cast<int64_t>(countOf(result)));
            return result;
        }
        // The table changed during the pass. A count made within the read still fits its rows and
        // may be returned, though it is not kept. A count kept from earlier may not fit them, so
        // the loop goes round once more.
        if (!kept) return result;
    }
}

// Describes the scope as a whole (count, newest timestamp, last row id) and, apart from that, the
// rows stored after `afterRowId`, so that a caller can tell whether the new rows merely extend
// what it has already read. With scope rows 3 and 8, asking after 3 gives one row after and last
// row 8; asking after 8 gives no rows after and still last row 8.
ScopeRowRange SQLiteHandRepository::fetchScopeRowRange(int64_t afterRowId, const HandAnalysisQuery& query) {
    const auto read = [&](DatabaseConnection& connection, std::optional<int64_t> scopeCount) {
        const hand_queries::HandScope scope = hand_queries::HandScope::of(query);
        hand_queries::Conditions conditions;
        conditions.addScope(connection, scope.filter, "");
        conditions.addFormat("gameFormat", scope.gameFormat);
        const std::string where = conditions.whereText();
        ScopeRowRange range;
        range.rowCount =
            scopeCount ? *scopeCount
                      : hand_queries::readCount(connection, "SELECT COUNT(*) FROM hand " + where, conditions.arguments);
        range.lastTimestamp = connection.fetchText("SELECT MAX(timestamp) FROM hand " + where, conditions.arguments);
        // A copy, because the statements over the whole scope must keep running without the row id
        // bound. The bound is added last, and so is its argument, which keeps the placeholders and
        // values in step.
        hand_queries::Conditions after = conditions;
        after.add("rowid > ?", {afterRowId});
        // Row id order is what gives the loop its meaning: the last row seen has the highest id,
        // and each timestamp is compared with that of the row stored just before it.
        auto statement = connection.prepare("SELECT rowid, timestamp FROM hand " + hand_queries::rowsAfterAccess + " " +
                                            after.whereText() + " ORDER BY rowid");
        statement.bindAll(after.arguments);
        std::string previous;
        while (statement.step()) {
            range.lastRowId = statement.optionalInt64(0).value_or(0);
            // Timestamps are compared as text, which follows time only while all are stored in one
            // sortable form; the MAX and ORDER BY on this column depend on the same. A NULL
            // timestamp becomes the empty text and sorts before all others.
            std::string timestamp = statement.optionalText(1).value_or("");
            // One step back in time is enough to clear the flag, and nothing here sets it again;
            // equal timestamps do not count as a step back. For 10:00, 10:05, 10:03 the third row
            // clears it, while the earliest timestamp stays 10:00.
            if (range.rowsAfter > 0 && timestamp < previous) range.afterInTimeOrder = false;
            if (!range.firstTimestampAfter || timestamp < *range.firstTimestampAfter)
                range.firstTimestampAfter = timestamp;
            // The move comes last because it empties `timestamp`, which the two comparisons above
            // it still need.
            previous = std::move(timestamp);
            ++range.rowsAfter;
        }
        // With rows after, the last of them is the scope's last row.
        if (range.rowsAfter == 0)
            range.lastRowId =
                connection.fetchInt64("SELECT MAX(rowid) FROM hand " + where, conditions.arguments).value_or(0);
        // For a scope without hands both MAX queries give NULL, so the last row id is 0 and there
        // is no last timestamp.
        return range;
    };
    return readWithScopeCount(query.scope, read, [](const ScopeRowRange& range) { return range.rowCount; });
}

void SQLiteHandRepository::readMoneySummaryRowsAfter(int64_t afterRowId, const HandAnalysisQuery& query,
                                                     const MoneySummaryRowBatch& batch) {
    writer->read([&](DatabaseConnection& connection) {
        // No session is passed, so the rows cover the scope. With a row id given they arrive in
        // the order they were stored, not oldest first as in `readMoneySummaryRows`.
        hand_queries::readMoneySummaryBatches(connection, std::nullopt, hand_queries::HandScope::of(query), batch,
                                              afterRowId);
    });
}

std::vector<TableInventoryGroup> SQLiteHandRepository::fetchTableInventoryGroups(const HandAnalysisQuery& query,
                                                                                 std::optional<int64_t> afterRowId) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::tableInventoryGroups(connection, hand_queries::HandScope::of(query), afterRowId);
    });
}

// Maps session id to the source text as stored, without converting it to a `SessionSource`. A
// session with a NULL id or a NULL source is left out, so a missing key can also mean a session
// whose source was never recorded.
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

// Counts in the database on each call. The kept count serves only the methods that go through
// `readWithScopeCount`.
int SQLiteHandRepository::countHands(const HandAnalysisQuery& query, std::optional<SessionSource> source) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::countHandsIn(connection, source, hand_queries::HandScope::of(query));
    });
}

HandCountAndNewest SQLiteHandRepository::countHandsAndNewest(const HandAnalysisQuery& query) {
    const auto read = [&](DatabaseConnection& connection, std::optional<int64_t> scopeCount) {
        const hand_queries::HandScope scope = hand_queries::HandScope::of(query);
        hand_queries::Conditions hands;
        hands.addScope(connection, scope.filter, "h.");
        hands.addFormat("h.gameFormat", scope.gameFormat);
        HandCountAndNewest found;
        std::optional<std::string> newest;
        // An identity scope has an index of its own, which makes two statements cheaper than one;
        // for a legacy name a single pass over the rows has to yield both values. `scopeCount` can
        // only be present in the first branch, as only identity scopes have a key.
        if (scope.filter.pokerIdentityID) {
            // Apart, the newest is one step down the identity index; asked with the count, it was
            // compared on every row the count walks.
            found.count = scopeCount ? *scopeCount : hand_queries::handCount(connection, hands);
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
        // MAX over no rows is NULL, so an empty scope comes back with a count of 0 and `newestAt`
        // untouched.
        if (newest) found.newestAt = parseSQLiteDate(*newest);
        return found;
    };
    return readWithScopeCount(query.scope, read, [](const HandCountAndNewest& found) { return found.count; });
}

AllAndImportedHands SQLiteHandRepository::countAllAndImportedHands(const HandAnalysisQuery& query) {
    const auto read = [&](DatabaseConnection& connection, std::optional<int64_t> scopeCount) {
        const hand_queries::HandScope scope = hand_queries::HandScope::of(query);
        const int all =
            scopeCount ? static_cast<int>(*scopeCount) : hand_queries::countHandsIn(connection, std::nullopt, scope);
        // The total goes along as `scopeTotal`, so that counting the imported hands need not count
        // the scope a second time. Both numbers come from one read, and `all` is the one that is
        // kept for the next caller.
        return AllAndImportedHands{all, hand_queries::countHandsIn(connection, SessionSource::imported, scope, all)};
    };
    return readWithScopeCount(query.scope, read, [](const AllAndImportedHands& hands) { return hands.all; });
}

// Stops at the scope's first hand: counting them reads the scope's whole index.
bool SQLiteHandRepository::holdsHands(const HandAnalysisQuery& query) {
    return writer->read([&](DatabaseConnection& connection) {
        const hand_queries::HandScope scope = hand_queries::HandScope::of(query);
        hand_queries::Conditions hands;
        hands.addScope(connection, scope.filter, "h.");
        hands.addFormat("h.gameFormat", scope.gameFormat);
        // EXISTS always yields one row holding 0 or 1, so it can be read as a count.
        return hand_queries::readCount(connection, "SELECT EXISTS (SELECT 1\nFROM hand h\n" + hands.whereText() + ")",
                                       hands.arguments) > 0;
    });
}

int SQLiteHandRepository::countSessions(const HandAnalysisQuery& query, std::optional<SessionSource> source) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::countSessionsIn(connection, source, hand_queries::HandScope::of(query));
    });
}

HeroAggregateStats SQLiteHandRepository::fetchHeroAggregateStats(const HandAnalysisQuery& query) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::heroAggregateStats(connection, hand_queries::HandScope::of(query));
    });
}

std::vector<TableInventoryRow> SQLiteHandRepository::fetchTableInventory(const HandAnalysisQuery& query) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::tableInventory(connection, hand_queries::HandScope::of(query));
    });
}

std::vector<SessionSummaryRow> SQLiteHandRepository::fetchSessionSummaries(int limit, const HandAnalysisQuery& query) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::sessionSummaries(connection, limit, hand_queries::HandScope::of(query));
    });
}

// The scope's conditions apply on top of the ids: an id that is unknown or lies outside the scope
// is simply absent. The result can thus be shorter than the list, and since it is ordered newest
// first, its positions do not correspond to those of `ids`.
std::vector<ParsedHand> SQLiteHandRepository::fetchHandsWithIDs(const std::vector<Uuid>& ids,
                                                                const HandAnalysisQuery& query) {
    if (ids.empty()) return {};
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::fetchHandsWithIDList(
            connection, ids, hand_queries::idLookupConditions(connection, hand_queries::HandScope::of(query)));
    });
}

// Returns the hands in file order, each once, unlike `fetchHandsWithSessions`, which sorts them
// newest first. A caller that needs time order has to sort.
std::vector<HandWithSession> SQLiteHandRepository::fetchHandsWithSessionsWithIDs(const std::vector<Uuid>& ids,
                                                                                 const HandAnalysisQuery& query) {
    if (ids.empty()) return {};
    return writer->read([&](DatabaseConnection& connection) {
        hand_row_decoding::HeldHandDecodings decodings(
            ids.size() < hand_row_decoding::parallelThreshold ? 0 : hand_row_decoding::workerCount());
        // Runs parallel to the decodings: entry n belongs to the n-th row added. Both lists must
        // therefore grow together, with exactly one entry each per row, even for a row that later
        // turns out not to decode.
        std::vector<std::optional<Uuid>> sessions;
        hand_queries::forEachRowWithIDInFileOrder(
            connection, ids, hand_queries::idLookupConditions(connection, hand_queries::HandScope::of(query)),
            [&](const DatabaseStatement& statement, const HandRecord::ColumnPositions& at) {
                HandRowCopy row = HandRowCopy::fromStatement(statement, at);
                // The session id must be taken before the row is moved into the decodings on the
                // next line.
                sessions.push_back(HandRecord::sessionIdOf(row));
                decodings.add(std::move(row));
            });
        std::vector<HandRecord::HeldDecoding> decoded = decodings.finish();
        std::vector<HandWithSession> hands;
        hands.reserve(decoded.size());
        // Pairs by index, not by the number of hands kept so far. If the second of three rows
        // fails to decode, the result holds the first hand with `sessions[0]` and the third with
        // `sessions[2]`.
        for (size_t index = 0; index < decoded.size(); ++index)
            if (auto hand = std::move(decoded[index]).release())
                hands.push_back(HandWithSession{std::move(*hand), sessions[index]});
        return hands;
    });
}

// Reads only the columns a header needs, without decoding whole hands, and splits a long list into
// parts that each run their own read. Within a part the headers stand in file order, but the parts
// follow one another as the ids were split, so the full list has no overall order.
std::vector<HandHeader> SQLiteHandRepository::fetchHandHeadersWithIDs(const std::vector<Uuid>& ids,
                                                                      const HandAnalysisQuery& query) {
    if (ids.empty()) return {};
    // Hands a part reads: a read steps through its rows on one thread.
    constexpr size_t handsPerPart = 20'000;
    constexpr size_t maximumParts = 4;
    // Duplicates must go before the list is cut up: each part removes repeats only within itself,
    // so an id falling into two parts would give two headers.
    const std::vector<Uuid> unique = hand_queries::uniqueIDs(ids);
    // The division rounds down and the clamp sets the limits: 19,999 ids give 0 and so one part,
    // 50,000 give two, and 100,000 would give five but are held to four parts of 25,000.
    const size_t parts = std::clamp<size_t>(unique.size() / handsPerPart, 1, maximumParts);
    std::vector<std::vector<HandHeader>> found(parts);
    // `found` already has its full size and each piece writes only to its own slot, so pieces
    // running at the same time need no lock.
    forEachPiece(parts, [&](size_t part) {
        // Multiplying before dividing spreads the remainder and makes one part's end the next
        // part's start. With 70,001 ids in three parts the bounds are 0, 23,333, 46,667 and
        // 70,001, with no id skipped or read twice.
        const std::vector<Uuid> asked(unique.begin() + static_cast<std::ptrdiff_t>(unique.size() * part / parts),
                                      unique.begin() + static_cast<std::ptrdiff_t>(unique.size() * (part + 1) / parts));
        found[part] = writer->read([&](DatabaseConnection& connection) {
            const hand_queries::Conditions all = hand_queries::rowsWithIDsInFileOrder(
                connection, asked, hand_queries::idLookupConditions(connection, hand_queries::HandScope::of(query)));
            // The numbers used to read the columns below are positions in this list, from `id` at
            // 0 to `sessionId` at 11. A column inserted in the middle shifts all those after it.
            auto statement = connection.prepare(
                "SELECT id, handNumber, timestamp, sourceTimeZoneOffsetSeconds, sourceTimeZoneAbbreviation, "
                "currencyCode, gameFormat, bigBlind, heroPosition, heroResult, finalStreet, sessionId FROM hand " +
                all.whereText());
            statement.bindAll(all.arguments);
            std::vector<HandHeader> headers;
            headers.reserve(asked.size());
            while (statement.step()) {
                // A row the whole read would not decode is left out here too.
                const auto id = Uuid::parse(statement.columnTextView(0).value_or(""));
                const auto format = gameFormatFromRaw(statement.columnTextView(6).value_or(""));
                const auto position = positionFromRaw(statement.columnTextView(8).value_or(""));
                const auto street = streetFromRaw(statement.columnTextView(10).value_or(""));
                const auto timestamp = parseSQLiteDate(statement.columnTextView(2).value_or(""));
                if (!id || !format || !position || !street || !timestamp) continue;
                HandHeader header;
                header.id = *id;
                // The text view points into the statement's current row, which the next step
                // replaces, so the header needs its own copy.
                header.handNumber = std::string(statement.columnTextView(1).value_or(""));
                header.timestamp = *timestamp;
                if (const auto offset = statement.optionalInt64(3))
                    header.sourceTimeZoneOffsetSeconds = static_cast<int>(*offset);
                header.sourceTimeZoneAbbreviation = statement.optionalText(4);
                header.currencyCode = statement.optionalText(5);
                header.gameFormat = *format;
                header.bigBlind = statement.columnDouble(7);
                header.heroPosition = *position;
                header.heroResult = statement.columnDouble(9);
                // Unlike the fields checked above, the session is not required: a hand whose
                // session id is NULL or cannot be parsed keeps its header, just without a session.
                if (const auto session = statement.columnTextView(11)) header.sessionId = Uuid::parse(*session);
                headers.push_back(std::move(header));
            }
            return headers;
        });
    });
    std::vector<HandHeader> headers;
    size_t total = 0;
    for (const std::vector<HandHeader>& part : found) total += part.size();
    headers.reserve(total);
    // Each part let go once moved: a large leak's headers are tens of megabytes.
    for (std::vector<HandHeader>& part : found) {
        headers.insert(headers.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        // `clear()` would leave the memory allocated; swapping with an empty temporary frees it at
        // the end of the statement, so the parts and the joined list are not all held in full
        // until the end.
        std::vector<HandHeader>().swap(part);
    }
    return headers;
}

// For a long list `visit` is called from worker threads in no set order, possibly several at once,
// so it must guard whatever state it shares. The hand is not kept after the call; a visitor that
// wants it has to move or copy it out.
void SQLiteHandRepository::visitHandsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query,
                                             const HandVisitor& visit) {
    if (ids.empty()) return;
    writer->read([&](DatabaseConnection& connection) {
        hand_queries::visitHandsWithIDList(
            connection, ids, hand_queries::idLookupConditions(connection, hand_queries::HandScope::of(query)),
            [&visit](ParsedHand& hand, const HandRowCopy&) { visit(hand); });
    });
}

void SQLiteHandRepository::visitHandsWithSessionsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query,
                                                         const HandWithSessionVisitor& visit) {
    if (ids.empty()) return;
    writer->read([&](DatabaseConnection& connection) {
        hand_queries::visitHandsWithIDList(
            connection, ids, hand_queries::idLookupConditions(connection, hand_queries::HandScope::of(query)),
            [&visit](ParsedHand& hand, const HandRowCopy& row) {
                // Takes the hand over from the decoder, which has no further use for it, and reads
                // the session from the row copy. `joined` lives only for this one call of `visit`.
                HandWithSession joined{std::move(hand), HandRecord::sessionIdOf(row)};
                visit(joined);
            });
    });
}

// Finds the newest hand on the site in which the name took part, either as the hero or as one of
// the players listed in `playersJSON`. A hand imported under another hero therefore counts too
// when this name sat at the table.
std::optional<Date> SQLiteHandRepository::lastHandDate(const std::string& username, const std::string& site) {
    return writer->read([&](DatabaseConnection& connection) -> std::optional<Date> {
        // The name is bound twice, once for each side of the OR. A NULL `playersJSON` is read as
        // an empty list, so such a hand can match through `heroUsername` alone. Without a match
        // MAX still returns a row, but it holds NULL, which becomes no date.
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

// Applies neither scope nor format, so the hands of all identities and names come back together,
// all held in memory at once.
std::vector<ParsedHand> SQLiteHandRepository::fetchAllHands() {
    return writer->read([](DatabaseConnection& connection) {
        return hand_queries::fetchHandList(connection, "SELECT * FROM hand ORDER BY timestamp DESC", {});
    });
}

std::vector<ParsedHand> SQLiteHandRepository::fetchRecentHandsForHero(int limit, std::optional<SessionSource> source,
                                                                       const std::string& heroUsername,
                                                                       std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::recentHands(connection, limit, source,
                                         hand_queries::HandScope::ofHero(heroUsername, gameFormat));
    });
}

// Looks the hand up by id alone, whatever scope it belongs to. An empty result means either that
// no such row exists or that the row did not decode to a hand.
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
        const hand_queries::HandScope scope = hand_queries::HandScope::ofHero(heroUsername, gameFormat);
        hand_queries::Conditions conditions;
        conditions.addScope(connection, scope.filter, "");
        conditions.addFormat("gameFormat", scope.gameFormat);
        return hand_queries::fetchHandList(connection,
                                           "SELECT * FROM hand " + conditions.whereText() + " ORDER BY timestamp DESC",
                                           conditions.arguments);
    });
}

// Oldest first, the order in which the session was played, whereas the other hand lists here that
// are sorted by time run newest first.
std::vector<ParsedHand> SQLiteHandRepository::fetchHandsInSession(const Uuid& sessionId) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::fetchHandList(connection, "SELECT * FROM hand WHERE sessionId = ? ORDER BY timestamp ASC",
                                           {DatabaseValue(sessionId)});
    });
}

std::vector<ParsedHand> SQLiteHandRepository::fetchHandsByIDs(const std::vector<Uuid>& ids) {
    if (ids.empty()) return {};
    return writer->read([&](DatabaseConnection& connection) {
        // Empty conditions: the ids are looked up across all scopes, where `fetchHandsWithIDs`
        // would drop those outside the query's scope.
        return hand_queries::fetchHandsWithIDList(connection, ids, {});
    });
}

std::vector<HandWithSession> SQLiteHandRepository::fetchHandsWithSessions(const std::vector<Uuid>& ids) {
    if (ids.empty()) return {};
    return writer->read([&](DatabaseConnection& connection) {
        std::vector<HandWithSession> hands;
        for (const auto& record : hand_queries::fetchRecordsWithIDs(connection, ids, {})) {
            auto hand = record.toParsedHand();
            if (!hand) continue;
            std::optional<Uuid> sessionId;
            // Session text that cannot be parsed gives a hand without a session; it does not drop
            // the hand.
            if (record.sessionId) sessionId = Uuid::parse(*record.sessionId);
            hands.push_back(HandWithSession{std::move(*hand), sessionId});
        }
        return hands;
    });
}

std::vector<HandMoneySummaryRow> SQLiteHandRepository::fetchMoneySummaryRowsForHero(
    const std::optional<Uuid>& sessionId, const std::string& heroUsername, std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::moneySummaryRows(connection, sessionId,
                                              hand_queries::HandScope::ofHero(heroUsername, gameFormat));
    });
}

namespace {

// The conditions of a filtered hand list.
hand_queries::Conditions filteredHandConditions(DatabaseConnection& connection, const HandFilter& filter) {
    // Each filter field that is set adds one condition with its values, so the placeholders and
    // arguments stay in the same order whichever fields are present. Stakes and dates include both
    // ends: from 0.5 to 1 finds big blinds of exactly 0.5 and exactly 1.
    hand_queries::Conditions conditions;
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
    // INDEXED BY is a demand, not a hint: SQLite refuses to prepare the statement if
    // `hand_on_session` is missing or cannot be used. It is named only when the filter has a
    // session, the same case in which `filteredHandConditions` adds the `sessionId` condition the
    // index serves. The trailing space separates the table from the WHERE that follows.
    return filter.sessionId ? "FROM hand INDEXED BY hand_on_session " : "FROM hand ";
}

} // namespace

std::vector<ParsedHand> SQLiteHandRepository::fetchFilteredHands(const HandFilter& filter) {
    return writer->read([&](DatabaseConnection& connection) {
        const hand_queries::Conditions conditions = filteredHandConditions(connection, filter);
        return hand_queries::fetchHandList(
            connection, "SELECT * " + filteredHandSource(filter) + conditions.whereText() + filteredHandOrder,
            conditions.arguments);
    });
}

// Reads a single column in place of whole hands. Source, conditions and order must stay the same
// as in `fetchFilteredHands`, because floating-point sums depend on the order of their terms.
std::vector<double> SQLiteHandRepository::fetchFilteredHeroResults(const HandFilter& filter) {
    return writer->read([&](DatabaseConnection& connection) {
        const hand_queries::Conditions conditions = filteredHandConditions(connection, filter);
        auto statement = connection.prepare("SELECT heroResult " + filteredHandSource(filter) + conditions.whereText() +
                                            filteredHandOrder);
        statement.bindAll(conditions.arguments);
        // A NULL result goes in as 0, so the list has one value for each matching row.
        std::vector<double> results;
        while (statement.step()) results.push_back(statement.optionalDouble(0).value_or(0));
        return results;
    });
}

// Separates two cases for the caller: a stored hand without a session is in the map with an empty
// value, while an id that is not stored has no entry. For A in session S, B in no session and C
// unknown, the map holds A with S and B with nothing.
std::map<Uuid, std::optional<Uuid>> SQLiteHandRepository::fetchSessionIDsOfHands(const std::vector<Uuid>& ids) {
    if (ids.empty()) return {};
    return writer->read([&](DatabaseConnection& connection) {
        auto statement = connection.prepare(
            "SELECT hand.id, hand.sessionId FROM json_each(?) AS asked JOIN hand ON hand.id = asked.value");
        statement.bind(1,
                       hand_queries::jsonArrayOf(hand_queries::uniqueIDs(ids), [](std::string& text, const Uuid& id) {
                           // The quotes make each id a JSON string, as `json_each` needs valid
                           // JSON. Nothing has to be escaped, since a UUID's text has no quotes or
                           // backslashes.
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

// Hands with no session at all are returned along with those of the given one, and the result does
// not say which is which. Ids that cannot be parsed are left out.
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
        return hand_queries::countHandsIn(connection, source,
                                          hand_queries::HandScope::ofHero(heroUsername, gameFormat));
    });
}

int SQLiteHandRepository::countSessionsForHero(const std::string& heroUsername, std::optional<SessionSource> source,
                                               std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::countSessionsIn(connection, source,
                                             hand_queries::HandScope::ofHero(heroUsername, gameFormat));
    });
}

// A hand is identified by site and number together, so the same number on another site does not
// count. No scope applies: a hand stored under any name is found.
bool SQLiteHandRepository::containsHand(const std::string& site, const std::string& handNumber) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::readCount(connection, "SELECT COUNT(*) FROM hand WHERE site = ? AND handNumber = ?",
                                       {site, handNumber}) > 0;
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
        return hand_queries::heroAggregateStats(connection, hand_queries::HandScope::ofHero(heroUsername, gameFormat));
    });
}

// Sums over the whole table, across all scopes and both game formats. Two hands in one position
// with 12 and -4.5 give 7.5 for it.
std::map<Position, double> SQLiteHandRepository::profitByPosition() {
    return writer->read([](DatabaseConnection& connection) {
        std::map<Position, double> profits;
        auto statement =
            connection.prepare("SELECT heroPosition, SUM(heroResult) as profit\nFROM hand\nGROUP BY heroPosition");
        while (statement.step()) {
            auto positionText = statement.optionalText(0);
            if (!positionText) continue;
            auto position = positionFromRaw(*positionText);
            if (!position) continue;
            // SUM is NULL when all results of a group are NULL. Such a position stays out of the
            // map, just like one without hands, so a missing key must not be taken for a profit of
            // exactly 0.
            if (auto profit = statement.optionalDouble(1)) profits[*position] = *profit;
        }
        return profits;
    });
}

std::vector<TableInventoryRow> SQLiteHandRepository::fetchTableInventoryForHero(const std::string& heroUsername,
                                                                                std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::tableInventory(connection, hand_queries::HandScope::ofHero(heroUsername, gameFormat));
    });
}

std::vector<SessionSummaryRow>
SQLiteHandRepository::fetchSessionSummariesForHero(int limit, const std::string& heroUsername,
                                                   std::optional<GameFormat> gameFormat) {
    return writer->read([&](DatabaseConnection& connection) {
        return hand_queries::sessionSummaries(connection, limit,
                                              hand_queries::HandScope::ofHero(heroUsername, gameFormat));
    });
}

} // namespace oxa
