#pragma once

#include "application/repositories/HandRepositoryRecords.h"
#include "domain/hand/GameFormat.h"
#include "domain/hand/ParsedHand.h"
#include "domain/hand/Position.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/session/SessionSource.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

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
    virtual int countHands(const HandAnalysisQuery& query, std::optional<SessionSource> source) = 0;
    // Sessions with at least one hand in the scope; the format tested is the session's own.
    virtual int countSessions(const HandAnalysisQuery& query, std::optional<SessionSource> source) = 0;
    virtual HeroAggregateStats fetchHeroAggregateStats(const HandAnalysisQuery& query) = 0;
    // Most recently seen table first.
    virtual std::vector<TableInventoryRow> fetchTableInventory(const HandAnalysisQuery& query) = 0;
    // Latest start first, at most max(limit, 1) rows.
    virtual std::vector<SessionSummaryRow> fetchSessionSummaries(int limit, const HandAnalysisQuery& query) = 0;
    virtual std::vector<ParsedHand> fetchHandsWithIDs(const std::vector<Uuid>& ids,
                                                      const HandAnalysisQuery& query) = 0;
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
