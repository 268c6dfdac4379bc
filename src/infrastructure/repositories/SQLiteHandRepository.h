#pragma once

#include "application/repositories/HandRepository.h"
#include "infrastructure/database/DatabasePool.h"

#include <mutex>

namespace oxa {

// The hand repository over one account database. Every operation is one read of the handle;
// it never writes and keeps nothing between calls but the hand counts of identity scopes, kept in
// the pool for the hand table's version they were counted at.
class SQLiteHandRepository : public HandRepository {
public:
    explicit SQLiteHandRepository(DatabaseHandle writer) : writer(std::move(writer)) {}

    DatabaseHandle writer;

    std::vector<ParsedHand> fetchHands(const HandAnalysisQuery& query) override;
    std::vector<ParsedHand> fetchRecentHands(int limit, std::optional<SessionSource> source,
                                             const HandAnalysisQuery& query) override;
    std::vector<HandMoneySummaryRow> fetchMoneySummaryRows(const std::optional<Uuid>& sessionId,
                                                           const HandAnalysisQuery& query) override;
    void readMoneySummaryRows(const std::optional<Uuid>& sessionId, const HandAnalysisQuery& query,
                              const MoneySummaryRowBatch& batch) override;
    // Checked once per repository, on first use.
    bool addsSumsInRowOrder() override;
    ScopeRowRange fetchScopeRowRange(int64_t afterRowId, const HandAnalysisQuery& query) override;
    void readMoneySummaryRowsAfter(int64_t afterRowId, const HandAnalysisQuery& query,
                                   const MoneySummaryRowBatch& batch) override;
    std::vector<TableInventoryGroup> fetchTableInventoryGroups(const HandAnalysisQuery& query,
                                                               std::optional<int64_t> afterRowId) override;
    std::optional<std::map<std::string, std::string>> fetchSessionSources() override;
    int countHands(const HandAnalysisQuery& query, std::optional<SessionSource> source) override;
    HandCountAndNewest countHandsAndNewest(const HandAnalysisQuery& query) override;
    bool holdsHands(const HandAnalysisQuery& query) override;
    AllAndImportedHands countAllAndImportedHands(const HandAnalysisQuery& query) override;
    int countSessions(const HandAnalysisQuery& query, std::optional<SessionSource> source) override;
    HeroAggregateStats fetchHeroAggregateStats(const HandAnalysisQuery& query) override;
    std::vector<TableInventoryRow> fetchTableInventory(const HandAnalysisQuery& query) override;
    std::vector<SessionSummaryRow> fetchSessionSummaries(int limit, const HandAnalysisQuery& query) override;
    std::vector<ParsedHand> fetchHandsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query) override;
    std::vector<HandWithSession> fetchHandsWithSessionsWithIDs(const std::vector<Uuid>& ids,
                                                               const HandAnalysisQuery& query) override;
    void visitHandsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query,
                           const HandVisitor& visit) override;
    // The plain columns alone, read in up to four parts side by side, each on a connection of its
    // own.
    std::vector<HandHeader> fetchHandHeadersWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query) override;
    void visitHandsWithSessionsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query,
                                       const HandWithSessionVisitor& visit) override;
    std::optional<Date> lastHandDate(const std::string& username, const std::string& site) override;
    std::vector<ParsedHand> fetchAllHands() override;
    std::vector<ParsedHand> fetchRecentHandsForHero(int limit, std::optional<SessionSource> source,
                                                    const std::string& heroUsername,
                                                    std::optional<GameFormat> gameFormat) override;
    std::optional<ParsedHand> fetchHand(const Uuid& id) override;
    std::vector<ParsedHand> fetchHandsForHero(const std::string& heroUsername,
                                              std::optional<GameFormat> gameFormat) override;
    std::vector<ParsedHand> fetchHandsInSession(const Uuid& sessionId) override;
    std::vector<ParsedHand> fetchHandsByIDs(const std::vector<Uuid>& ids) override;
    std::vector<HandWithSession> fetchHandsWithSessions(const std::vector<Uuid>& ids) override;
    std::vector<HandMoneySummaryRow> fetchMoneySummaryRowsForHero(const std::optional<Uuid>& sessionId,
                                                                  const std::string& heroUsername,
                                                                  std::optional<GameFormat> gameFormat) override;
    std::vector<ParsedHand> fetchFilteredHands(const HandFilter& filter) override;
    std::vector<double> fetchFilteredHeroResults(const HandFilter& filter) override;
    std::map<Uuid, std::optional<Uuid>> fetchSessionIDsOfHands(const std::vector<Uuid>& ids) override;
    std::vector<Uuid> fetchHandIDsInSessionOrWithoutOne(const Uuid& sessionId) override;
    int countHandsForHero(const std::string& heroUsername, std::optional<SessionSource> source,
                          std::optional<GameFormat> gameFormat) override;
    int countSessionsForHero(const std::string& heroUsername, std::optional<SessionSource> source,
                             std::optional<GameFormat> gameFormat) override;
    bool containsHand(const std::string& site, const std::string& handNumber) override;
    std::optional<std::string> latestHeroUsername() override;
    HeroAggregateStats fetchHeroAggregateStatsForHero(const std::string& heroUsername,
                                                      std::optional<GameFormat> gameFormat) override;
    std::map<Position, double> profitByPosition() override;
    std::vector<TableInventoryRow> fetchTableInventoryForHero(const std::string& heroUsername,
                                                              std::optional<GameFormat> gameFormat) override;
    std::vector<SessionSummaryRow> fetchSessionSummariesForHero(int limit, const std::string& heroUsername,
                                                                std::optional<GameFormat> gameFormat) override;

private:
    // Runs `read` inside one read of the handle, given the scope's hand count when one is kept
    // for the hand table's version at the start, and keeps the count of its result (`countOf`)
    // when no commit came between; a kept count used while a commit came between is read again.
    template <class Read, class CountOf>
    auto readWithScopeCount(const AnalysisScope& scope, Read&& read, CountOf&& countOf);

    std::once_flag sumOrderChecked_;
    bool sumsInRowOrder_ = false;
};

} // namespace oxa
