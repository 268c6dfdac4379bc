#pragma once

#include "application/analysis/ScopeHandFacts.h"
#include "application/analysis/ScopeRowsWatch.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/HandRepositoryRecords.h"
#include "domain/money/MoneySummarySnapshot.h"

#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The distinct currency codes of rows read in batches; past two nothing more is learnt.
class CurrencyCodes {
public:
    void add(std::span<const HandMoneySummaryRow> rows);
    MoneyDisplayCurrency displayCurrency() const;
    const std::set<std::string>& codes() const { return codes_; }
    void insert(std::string code) { codes_.insert(std::move(code)); }

private:
    std::set<std::string> codes_;
};

// What a dashboard build reads from every hand row of a scope: its table inventory, total
// profit and all-time money totals. Kept with the scope's derived facts under their revision,
// which moves on whenever a hand of the scope (or its session's source) changes; the analysis
// keeps them as it runs, so that the next build reads them back instead of every hand row.
struct DashboardScopeTotals {
    static constexpr std::string_view keptName = "dashboard-scope-totals";

    std::vector<TableInventoryRow> tables;
    std::vector<std::optional<double>> tableSmallBlinds; // per row of tables: the small blind it was grouped by
    double totalProfit = 0;
    MoneyTotals allTime;
    CurrencyCodes codes;

    // Every part read from the stored hands, as a build without kept totals reads it.
    static DashboardScopeTotals read(HandRepository& hands, const HandAnalysisQuery& query);
    // The all-time money totals and, outside tournaments, the currency codes, read into `totals`.
    static void readMoney(HandRepository& hands, const HandAnalysisQuery& query, DashboardScopeTotals& totals);

    std::string keptText() const;
    // None when the text cannot be read.
    static std::optional<DashboardScopeTotals> fromKeptText(const std::string& text);
};

// The totals added up from the rows the scope's facts are worked out from, as that reads them:
// by time, then by row id, which is the order in which the scope's index hands a full read its
// rows. Once every row was seen, they are to the last bit what a full read gives; a part the rows
// cannot settle for sure (tables of equal last times or of several sources, a sum SQLite adds
// otherwise) is read as a full read reads it.
class DashboardScopeFold final : public ScopeRowsWatch {
public:
    explicit DashboardScopeFold(GameFormat format) : chips_(format == GameFormat::tournament) {}

    void rows(std::span<const ScopeRowView> rows, ScopeBlocksKeeping& keeping) override;
    void sawEveryRow() override { sawEveryRow_ = true; }

    // The totals of `facts`' hands; none unless every row of the scope was seen, in an order its
    // full read is known to share, and they were the facts' hands.
    std::optional<DashboardScopeTotals> totals(HandRepository& hands, const HandAnalysisQuery& query,
                                               const ScopeHandFacts& facts) const;

private:
    // The rows of one table row: the full read's group.
    struct Group {
        std::string tableName;
        std::string site;
        std::optional<std::string> currencyCode;
        std::string gameFormat;
        double smallBlind = 0;
        double bigBlind = 0;
        int handCount = 0;
        std::unordered_set<std::string> sessions;
        std::string lastSession; // of its latest row with one
        bool withoutSession = false;
        std::string lastSeen; // the time of its latest row, as stored
        int64_t lastRow = 0;  // that row's place among the rows seen
    };
    // The tables as the full read gives them; none when their order or sources are not known.
    std::optional<std::vector<TableInventoryGroup>> tables(HandRepository& hands) const;

    const bool chips_;
    bool sawEveryRow_ = false;
    bool tablesKnown_ = true;
    int64_t rowCount_ = 0;
    bool any_ = false;
    double played_ = 0;
    double net_ = 0;
    CurrencyCodes codes_;
    std::unordered_map<std::string, size_t> groupOfKey_;
    std::vector<Group> groups_;
};

// Totals read from a scope's rows with what they were read from, kept apart from the facts'
// revision so that a later analysis carries them on over the rows stored since instead of
// reading every row again. They were read from `handCount` rows, none stored after `lastRowId`
// nor later in time than `lastTimestamp`, all of them hands whose identities (row, and the write
// that made its facts) are digested in `hands`: a change to one of those rows changes the digest.
//
// Carried on, the totals are what a full read gives to the last bit: the rows stored since are
// all later in time and stored in time order, so every full read (by time, or by row) meets
// them after the others and in one order, the order in which they are added here. Anything
// else (a row earlier in time, changed or gone, rows that are no hands, a new group's order not
// known) makes the totals be read in full.
struct DashboardScopeReading {
    static constexpr std::string_view keptName = "dashboard-scope-reading";
    // Kept under this in place of a facts revision: what it holds, it says itself.
    static constexpr std::string_view keptRevision = "rows";

    int64_t handCount = 0;
    int64_t lastRowId = 0;
    std::string lastTimestamp;
    std::string hands; // empty: these totals cannot be carried on
    DashboardScopeTotals totals;

    bool carriesOn() const { return !hands.empty(); }

    // The reading of totals just read in full, with `facts` as they were brought up to date for
    // them; one that cannot be carried on when the rows cannot be told apart.
    static DashboardScopeReading of(DashboardScopeTotals totals, HandRepository& repository,
                                    const HandAnalysisQuery& query, const ScopeHandFacts& facts);
    // `kept` carried on over the rows stored since it was read; none when the totals must be read
    // in full.
    static std::optional<DashboardScopeReading> continued(const DashboardScopeReading& kept, HandRepository& repository,
                                                          const HandAnalysisQuery& query, const ScopeHandFacts& facts);
    // The identities of the hands at the first `count` positions of `facts`, digested; empty when
    // the facts give none.
    static std::string handsDigest(const ScopeHandFacts& facts, size_t count);

    std::string keptText() const;
    // None when the text cannot be read or is not as kept.
    static std::optional<DashboardScopeReading> fromKeptText(const std::string& kept);
};

} // namespace oxa
