#pragma once

#include "application/repositories/HandRepository.h"
#include "application/repositories/HandRepositoryRecords.h"
#include "domain/money/MoneySummarySnapshot.h"

#include <optional>
#include <set>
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

} // namespace oxa
