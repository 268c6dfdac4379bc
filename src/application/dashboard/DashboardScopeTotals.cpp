#include "application/dashboard/DashboardScopeTotals.h"

#include "application/dashboard/MoneySummaryCalculator.h"
#include "domain/money/PokerCurrency.h"
#include "domain/session/SessionSource.h"
#include "support/Json.h"
#include "support/Log.h"

#include <exception>
#include <utility>

namespace oxa {

void CurrencyCodes::add(std::span<const HandMoneySummaryRow> rows) {
    for (const HandMoneySummaryRow& row : rows) {
        if (codes_.size() > 1) return;
        if (row.currencyCode) codes_.insert(*row.currencyCode);
    }
}

MoneyDisplayCurrency CurrencyCodes::displayCurrency() const {
    if (codes_.size() > 1) return MoneyDisplayCurrency{MoneyDisplayCurrency::Mixed{}};
    if (codes_.empty()) return MoneyDisplayCurrency{MoneyDisplayCurrency::Unknown{}};
    const std::string& code = *codes_.begin();
    return MoneyDisplayCurrency{MoneyDisplayCurrency::Single{code, PokerCurrency::amountPrefix(code)}};
}

DashboardScopeTotals DashboardScopeTotals::read(HandRepository& hands, const HandAnalysisQuery& query) {
    DashboardScopeTotals totals;
    totals.tables = hands.fetchTableInventory(query);
    totals.totalProfit = hands.fetchHeroAggregateStats(query).totalProfit;
    readMoney(hands, query, totals);
    return totals;
}

// The rows are added up batch by batch as they are read, each batch decoded on the worker pool
// while the next is read: a scope's actions texts run to hundreds of megabytes.
void DashboardScopeTotals::readMoney(HandRepository& hands, const HandAnalysisQuery& query,
                                     DashboardScopeTotals& totals) {
    // Tournament amounts are chips whatever currency the buy-in was paid in.
    const bool chips = query.scope.gameFormat == GameFormat::tournament;
    MoneySummaryCalculator::RunningTotals allTime;
    hands.readMoneySummaryRows(std::nullopt, query, [&](std::vector<HandMoneySummaryRow> rows) {
        if (!chips) totals.codes.add(rows);
        allTime.add(std::move(rows));
    });
    totals.allTime = allTime.totals();
}

std::string DashboardScopeTotals::keptText() const {
    Json rows = Json::array();
    for (const TableInventoryRow& row : tables) {
        Json sources = Json::array();
        for (const SessionSource source : row.sources) sources.push_back(std::string(rawValue(source)));
        rows.push_back(Json::array({row.tableName, row.site, row.stakes, row.bigBlind,
                                    row.currencyCode ? Json(*row.currencyCode) : Json(), std::string(rawValue(row.gameFormat)),
                                    row.handCount, row.sessionCount, row.lastSeen.secondsSinceReferenceDate, sources}));
    }
    Json codeList = Json::array();
    for (const std::string& code : codes.codes()) codeList.push_back(code);
    return json::dump(Json::array({rows, totalProfit, allTime.played, allTime.won, allTime.net, codeList}));
}

std::optional<DashboardScopeTotals> DashboardScopeTotals::fromKeptText(const std::string& text) {
    try {
        const Json document = json::parse(text);
        DashboardScopeTotals totals;
        for (const Json& item : document.at(0)) {
            TableInventoryRow row;
            row.tableName = json::asString(item.at(0));
            row.site = json::asString(item.at(1));
            row.stakes = json::asString(item.at(2));
            row.bigBlind = item.at(3).get<double>();
            if (!item.at(4).is_null()) row.currencyCode = json::asString(item.at(4));
            const auto format = gameFormatFromRaw(json::asString(item.at(5)));
            if (!format) return std::nullopt;
            row.gameFormat = *format;
            row.handCount = item.at(6).get<int>();
            row.sessionCount = item.at(7).get<int>();
            row.lastSeen = Date{item.at(8).get<double>()};
            for (const Json& source : item.at(9)) {
                const auto known = sessionSourceFromRaw(json::asString(source));
                if (!known) return std::nullopt;
                row.sources.push_back(*known);
            }
            totals.tables.push_back(std::move(row));
        }
        totals.totalProfit = document.at(1).get<double>();
        totals.allTime = MoneyTotals{document.at(2).get<double>(), document.at(3).get<double>(), document.at(4).get<double>()};
        for (const Json& code : document.at(5)) totals.codes.insert(json::asString(code));
        return totals;
    } catch (const std::exception& error) {
        log::category("Dashboard")->warn("The kept scope totals could not be read: {}", error.what());
        return std::nullopt;
    }
}

} // namespace oxa
