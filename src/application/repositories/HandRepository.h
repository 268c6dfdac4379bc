#pragma once

#include "application/repositories/HandRepositoryRecords.h"
#include "domain/hand/GameFormat.h"
#include "domain/hand/ParsedHand.h"
#include "domain/hand/Position.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/session/SessionSource.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace oxa {

// How many hands a query holds and when its newest hand was played (none without hands).
struct HandCountAndNewest {
    int64_t count = 0;
    std::optional<Date> newestAt;

    friend bool operator==(const HandCountAndNewest&, const HandCountAndNewest&) = default;
};

// A scope's hands counted, all of them and the imported ones among them.
struct AllAndImportedHands {
    int all = 0;
    int imported = 0;

    friend bool operator==(const AllAndImportedHands&, const AllAndImportedHands&) = default;
};

// Where one scope's stored rows stand: all of them, and those stored after a given row id.
struct ScopeRowRange {
    int64_t rowCount = 0;
    int64_t lastRowId = 0; // 0 for none
    std::optional<std::string> lastTimestamp; // the latest, as stored
    int64_t rowsAfter = 0;
    std::optional<std::string> firstTimestampAfter; // the earliest of the rows after, as stored
    bool afterInTimeOrder = true; // the rows after, by row id, never go back in time
};

// A table inventory row with the small blind it was grouped by, which with its table, site,
// currency, format and big blind tells its group apart.
struct TableInventoryGroup {
    TableInventoryRow row;
    std::optional<double> smallBlind;
    std::string lastSeenStored; // lastSeen as stored, which orders the rows
};

// Every question the application asks about stored hands. All operations are reads; hands are
// written only by the canonical import persistence. Operations taking a HandAnalysisQuery
// cover the scope's owner and game format; those ending in ForHero cover a legacy hero name
// and, when one is given, a game format. Lists are newest first unless stated otherwise.
class HandRepository {
public:
    virtual ~HandRepository() = default;

    virtual std::vector<ParsedHand> fetchHands(const HandAnalysisQuery& query) = 0;
    // At most max(limit, 1) hands; a hand without a session counts as imported.
    virtual std::vector<ParsedHand> fetchRecentHands(int limit, std::optional<SessionSource> source,
                                                     const HandAnalysisQuery& query) = 0;
    // Oldest first.
    virtual std::vector<HandMoneySummaryRow> fetchMoneySummaryRows(const std::optional<Uuid>& sessionId,
                                                                   const HandAnalysisQuery& query) = 0;
    // The rows of fetchMoneySummaryRows handed over in consecutive batches, in the same order,
    // so that a caller adding them up need not hold them all. By default the whole list as one
    // batch.
    using MoneySummaryRowBatch = std::function<void(std::vector<HandMoneySummaryRow>)>;
    virtual void readMoneySummaryRows(const std::optional<Uuid>& sessionId, const HandAnalysisQuery& query,
                                      const MoneySummaryRowBatch& batch) {
        std::vector<HandMoneySummaryRow> rows = fetchMoneySummaryRows(sessionId, query);
        if (!rows.empty()) batch(std::move(rows));
    }
    // --- what totals kept from an earlier reading of a scope's rows need to be carried on over
    // the rows stored since, instead of being read again from every row.
    //
    // Whether SQLite's SUM adds its values one after another in the order it meets the rows, so
    // that adding the newer rows to a kept sum gives the sum a full read gives. By default no,
    // and the other operations below are never called.
    virtual bool addsSumsInRowOrder() { return false; }
    // Where the scope's stored rows stand, and those stored after `afterRowId`.
    virtual ScopeRowRange fetchScopeRowRange(int64_t /*afterRowId*/, const HandAnalysisQuery& /*query*/) {
        throw std::logic_error("the rows of a scope are not told apart");
    }
    // The rows of readMoneySummaryRows (no session) stored after `afterRowId`, in row order.
    virtual void readMoneySummaryRowsAfter(int64_t /*afterRowId*/, const HandAnalysisQuery& /*query*/,
                                           const MoneySummaryRowBatch& /*batch*/) {
        throw std::logic_error("the rows of a scope are not told apart");
    }
    // fetchTableInventory's rows with the small blind each was grouped by (none when unknown).
    // With `afterRowId`, the rows of the hands stored after it alone, each session counted only
    // when no earlier hand of its table was in it.
    virtual std::vector<TableInventoryGroup> fetchTableInventoryGroups(const HandAnalysisQuery& query,
                                                                       std::optional<int64_t> afterRowId) {
        if (afterRowId) throw std::logic_error("the rows of a scope are not told apart");
        std::vector<TableInventoryGroup> groups;
        for (TableInventoryRow& row : fetchTableInventory(query)) groups.push_back(TableInventoryGroup{std::move(row), {}, {}});
        return groups;
    }
    // Every stored session's source text by session id, as the table inventory joins them; none
    // when the repository does not tell.
    virtual std::optional<std::map<std::string, std::string>> fetchSessionSources() { return std::nullopt; }

    virtual int countHands(const HandAnalysisQuery& query, std::optional<SessionSource> source) = 0;
    // The hands of fetchHands counted, with the newest one's date, without reading the hands.
    virtual HandCountAndNewest countHandsAndNewest(const HandAnalysisQuery& query) {
        HandCountAndNewest found;
        for (const ParsedHand& hand : fetchHands(query)) {
            found.count += 1;
            if (!found.newestAt || hand.timestamp > *found.newestAt) found.newestAt = hand.timestamp;
        }
        return found;
    }
    // Whether the scope holds any hand: countHands(query, none) > 0, which a repository may
    // answer without counting every hand.
    virtual bool holdsHands(const HandAnalysisQuery& query) { return countHands(query, std::nullopt) > 0; }
    // countHands with no source and with the imported source, which a repository may answer
    // counting the scope once.
    virtual AllAndImportedHands countAllAndImportedHands(const HandAnalysisQuery& query) {
        return {countHands(query, std::nullopt), countHands(query, SessionSource::imported)};
    }
    // Sessions with at least one hand in the scope; the format tested is the session's own.
    virtual int countSessions(const HandAnalysisQuery& query, std::optional<SessionSource> source) = 0;
    virtual HeroAggregateStats fetchHeroAggregateStats(const HandAnalysisQuery& query) = 0;
    // Most recently seen table first.
    virtual std::vector<TableInventoryRow> fetchTableInventory(const HandAnalysisQuery& query) = 0;
    // Latest start first, at most max(limit, 1) rows.
    virtual std::vector<SessionSummaryRow> fetchSessionSummaries(int limit, const HandAnalysisQuery& query) = 0;
    virtual std::vector<ParsedHand> fetchHandsWithIDs(const std::vector<Uuid>& ids,
                                                      const HandAnalysisQuery& query) = 0;
    // The hands of fetchHandsWithIDs, each handed to `visit` once as it is read and then
    // dropped, in no set order and possibly on several threads at once (`visit` must be safe
    // for that); for callers that use each hand once and need not hold them all. Throws what
    // fetchHandsWithIDs throws. By default visits fetchHandsWithIDs's hands one by one.
    using HandVisitor = std::function<void(const ParsedHand&)>;
    virtual void visitHandsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query,
                                   const HandVisitor& visit) {
        for (const ParsedHand& hand : fetchHandsWithIDs(ids, query)) visit(hand);
    }
    // The hands of fetchHandsWithIDs, each with the session it is stored in (none for a hand
    // stored without one), in no set order: one read of the rows, for callers that need both.
    // By default read from fetchHandsWithIDs and fetchSessionIDsOfHands.
    virtual std::vector<HandWithSession> fetchHandsWithSessionsWithIDs(const std::vector<Uuid>& ids,
                                                                       const HandAnalysisQuery& query) {
        std::vector<ParsedHand> hands = fetchHandsWithIDs(ids, query);
        if (hands.empty()) return {};
        std::vector<Uuid> found;
        found.reserve(hands.size());
        for (const ParsedHand& hand : hands) found.push_back(hand.id);
        const std::map<Uuid, std::optional<Uuid>> sessions = fetchSessionIDsOfHands(found);
        std::vector<HandWithSession> rows;
        rows.reserve(hands.size());
        for (ParsedHand& hand : hands)
            if (const auto session = sessions.find(hand.id); session != sessions.end())
                rows.push_back(HandWithSession{std::move(hand), session->second});
        return rows;
    }
    // The rows of fetchHandsWithSessionsWithIDs, each handed to `visit` once as it is read and
    // then dropped (`visit` may take the hand), in no set order and possibly on several threads
    // at once (`visit` must be safe for that); for callers that keep a little of each and need
    // not hold them all. Throws what fetchHandsWithSessionsWithIDs throws. By default visits
    // fetchHandsWithSessionsWithIDs's rows one by one.
    using HandWithSessionVisitor = std::function<void(HandWithSession&)>;
    virtual void visitHandsWithSessionsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query,
                                               const HandWithSessionVisitor& visit) {
        for (HandWithSession& row : fetchHandsWithSessionsWithIDs(ids, query)) visit(row);
    }
    // The headers of the hands of fetchHandsWithSessionsWithIDs, in no set order: what a page of
    // many evidence hands reads without decoding their play. By default read from the whole hands.
    virtual std::vector<HandHeader> fetchHandHeadersWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query) {
        std::vector<HandHeader> headers;
        for (const HandWithSession& row : fetchHandsWithSessionsWithIDs(ids, query)) headers.push_back(HandHeader::of(row));
        return headers;
    }
    // The newest hand of the site in which the name is the hero or an opponent.
    virtual std::optional<Date> lastHandDate(const std::string& username, const std::string& site) = 0;
    // Every stored hand of every identity and format.
    virtual std::vector<ParsedHand> fetchAllHands() = 0;
    virtual std::vector<ParsedHand> fetchRecentHandsForHero(int limit, std::optional<SessionSource> source,
                                                            const std::string& heroUsername,
                                                            std::optional<GameFormat> gameFormat) = 0;
    virtual std::optional<ParsedHand> fetchHand(const Uuid& id) = 0;
    virtual std::vector<ParsedHand> fetchHandsForHero(const std::string& heroUsername,
                                                      std::optional<GameFormat> gameFormat) = 0;
    // Oldest first.
    virtual std::vector<ParsedHand> fetchHandsInSession(const Uuid& sessionId) = 0;
    virtual std::vector<ParsedHand> fetchHandsByIDs(const std::vector<Uuid>& ids) = 0;
    virtual std::vector<HandWithSession> fetchHandsWithSessions(const std::vector<Uuid>& ids) = 0;
    virtual std::vector<HandMoneySummaryRow> fetchMoneySummaryRowsForHero(const std::optional<Uuid>& sessionId,
                                                                          const std::string& heroUsername,
                                                                          std::optional<GameFormat> gameFormat) = 0;
    virtual std::vector<ParsedHand> fetchFilteredHands(const HandFilter& filter) = 0;
    // The heroResult of each hand of fetchFilteredHands, in the same order, for callers that
    // only count and add up; by default read from the whole hands.
    virtual std::vector<double> fetchFilteredHeroResults(const HandFilter& filter) {
        std::vector<double> results;
        for (const ParsedHand& hand : fetchFilteredHands(filter)) results.push_back(hand.heroResult);
        return results;
    }
    // The session of each stored hand among the ids (none for a hand stored without one), for
    // callers that hold the hands already; by default read from fetchHandsWithSessions.
    virtual std::map<Uuid, std::optional<Uuid>> fetchSessionIDsOfHands(const std::vector<Uuid>& ids) {
        std::map<Uuid, std::optional<Uuid>> sessions;
        for (const HandWithSession& row : fetchHandsWithSessions(ids)) sessions.insert_or_assign(row.hand.id, row.sessionId);
        return sessions;
    }
    // The ids of the hands stored in the session and of those stored without a session: the
    // only hands whose evidence can belong to that session's review. By default read from
    // fetchAllHands.
    virtual std::vector<Uuid> fetchHandIDsInSessionOrWithoutOne(const Uuid& sessionId) {
        std::vector<Uuid> all;
        for (const ParsedHand& hand : fetchAllHands()) all.push_back(hand.id);
        std::vector<Uuid> ids;
        for (const auto& [id, session] : fetchSessionIDsOfHands(all))
            if (!session || *session == sessionId) ids.push_back(id);
        return ids;
    }
    virtual int countHandsForHero(const std::string& heroUsername, std::optional<SessionSource> source,
                                  std::optional<GameFormat> gameFormat) = 0;
    virtual int countSessionsForHero(const std::string& heroUsername, std::optional<SessionSource> source,
                                     std::optional<GameFormat> gameFormat) = 0;
    // Exact comparison of both texts.
    virtual bool containsHand(const std::string& site, const std::string& handNumber) = 0;
    // The hero name of the newest stored hand.
    virtual std::optional<std::string> latestHeroUsername() = 0;
    virtual HeroAggregateStats fetchHeroAggregateStatsForHero(const std::string& heroUsername,
                                                              std::optional<GameFormat> gameFormat) = 0;
    // Summed over every stored hand whatever its owner, format or currency: not a figure to
    // show as money.
    virtual std::map<Position, double> profitByPosition() = 0;
    virtual std::vector<TableInventoryRow> fetchTableInventoryForHero(const std::string& heroUsername,
                                                                      std::optional<GameFormat> gameFormat) = 0;
    virtual std::vector<SessionSummaryRow> fetchSessionSummariesForHero(int limit, const std::string& heroUsername,
                                                                        std::optional<GameFormat> gameFormat) = 0;
};

} // namespace oxa
