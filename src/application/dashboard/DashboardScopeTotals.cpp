#include "application/dashboard/DashboardScopeTotals.h"

#include "application/dashboard/MoneySummaryCalculator.h"
#include "domain/money/PokerCurrency.h"
#include "domain/session/SessionSource.h"
#include "support/Json.h"
#include "support/Log.h"
#include "support/Sha256.h"
#include "support/StageTimes.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <tuple>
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
    for (TableInventoryGroup& group : hands.fetchTableInventoryGroups(query, std::nullopt)) {
        totals.tables.push_back(std::move(group.row));
        totals.tableSmallBlinds.push_back(group.smallBlind);
    }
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

namespace {

// Appends a text that a key can tell apart from any other, whatever bytes it holds.
void appendKeyPart(std::string& key, std::string_view part) {
    const uint32_t size = static_cast<uint32_t>(part.size());
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    key.append(part);
}

void appendKeyPart(std::string& key, double value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); }

} // namespace

void DashboardScopeFold::rows(std::span<const ScopeRowView> rows, ScopeBlocksKeeping&) {
    std::string key;
    for (const ScopeRowView& row : rows) {
        // What the hero put in. A hand's actions were read from the text as the calculator reads
        // it (the direct reader, else the document decoder; a text neither reads is no actions),
        // so only a row that is no hand has its text read again.
        const double contribution = row.actions ? MoneySummaryCalculator::heroContribution(*row.actions)
                                    : row.actionsJSON ? MoneySummaryCalculator::heroContributionOfText(*row.actionsJSON)
                                                      : 0;
        // One after another in this order, as the full read adds them.
        any_ = true;
        net_ += row.heroResult;
        played_ += contribution;
        if (!chips_ && codes_.codes().size() < 2 && row.currencyCode) codes_.insert(std::string(*row.currencyCode));

        // Blinds of either zero group together, under a value the key cannot tell.
        if ((row.smallBlind == 0 && std::signbit(row.smallBlind)) || (row.bigBlind == 0 && std::signbit(row.bigBlind)))
            tablesKnown_ = false;
        key.clear();
        appendKeyPart(key, row.tableName);
        appendKeyPart(key, row.site);
        key.push_back(row.currencyCode ? '1' : '0');
        appendKeyPart(key, row.currencyCode.value_or(""));
        appendKeyPart(key, row.gameFormat);
        appendKeyPart(key, row.smallBlind);
        appendKeyPart(key, row.bigBlind);
        const auto [found, added] = groupOfKey_.try_emplace(key, groups_.size());
        if (added) {
            Group group;
            group.tableName = row.tableName;
            group.site = row.site;
            if (row.currencyCode) group.currencyCode.emplace(*row.currencyCode);
            group.gameFormat = row.gameFormat;
            group.smallBlind = row.smallBlind;
            group.bigBlind = row.bigBlind;
            groups_.push_back(std::move(group));
        }
        Group& group = groups_[found->second];
        ++group.handCount;
        if (row.sessionId) {
            // A session's rows mostly follow one another.
            if (group.sessions.empty() || group.lastSession != *row.sessionId) {
                group.lastSession.assign(*row.sessionId);
                group.sessions.insert(group.lastSession);
            }
        } else {
            group.withoutSession = true;
        }
        // Rows come in time order: the latest row of a group holds its latest time.
        group.lastSeen.assign(row.timestamp);
        group.lastRow = rowCount_;
        ++rowCount_;
    }
}

std::optional<std::vector<TableInventoryGroup>> DashboardScopeFold::tables(HandRepository& hands) const {
    if (!tablesKnown_) return std::nullopt;
    // Latest first; the full read's order of tables seen last at one time is its own.
    std::vector<const Group*> order;
    order.reserve(groups_.size());
    for (const Group& group : groups_) order.push_back(&group);
    std::sort(order.begin(), order.end(), [](const Group* a, const Group* b) { return a->lastRow > b->lastRow; });
    for (size_t index = 1; index < order.size(); ++index)
        if (order[index]->lastSeen == order[index - 1]->lastSeen) return std::nullopt;
    const auto sessionSources = hands.fetchSessionSources();
    if (!sessionSources) return std::nullopt;

    std::vector<TableInventoryGroup> tables;
    for (const Group* group : order) {
        // A row without a stored session counts as imported. A table of several sources lists
        // them in an order of SQLite's choosing.
        std::optional<std::string_view> source;
        const auto note = [&source](std::string_view kind) {
            if (source && *source != kind) return false;
            source = kind;
            return true;
        };
        if (group->withoutSession && !note("import")) return std::nullopt;
        for (const std::string& session : group->sessions) {
            const auto found = sessionSources->find(session);
            if (!note(found == sessionSources->end() ? std::string_view("import") : std::string_view(found->second)))
                return std::nullopt;
        }
        std::vector<SessionSource> sources;
        if (source == "import") sources.push_back(SessionSource::imported);
        else if (source == "live") sources.push_back(SessionSource::live);
        else if (source && source->find(',') != std::string_view::npos) return std::nullopt;

        // A table row that does not read back is left out, as the full read leaves it out.
        const auto format = gameFormatFromRaw(group->gameFormat);
        const auto lastSeen = parseSQLiteDate(group->lastSeen);
        if (!format || !lastSeen) continue;
        TableInventoryRow row;
        row.tableName = group->tableName;
        row.site = group->site;
        row.stakes = PokerCurrency::stakesLabel(group->currencyCode, group->smallBlind, group->bigBlind);
        row.bigBlind = group->bigBlind;
        row.currencyCode = group->currencyCode;
        row.gameFormat = *format;
        row.handCount = group->handCount;
        row.sessionCount = static_cast<int>(group->sessions.size());
        row.lastSeen = *lastSeen;
        row.sources = std::move(sources);
        tables.push_back(TableInventoryGroup{std::move(row), group->smallBlind, group->lastSeen});
    }
    return tables;
}

std::optional<DashboardScopeTotals> DashboardScopeFold::totals(HandRepository& hands, const HandAnalysisQuery& query,
                                                               const ScopeHandFacts& facts) const {
    // A scope of a legacy hero name has no index of its own: its full read may meet rows of
    // equal time in an order of SQLite's choosing. Rows that are no hands have no facts, but a
    // full read adds them up too.
    if (!sawEveryRow_ || !query.scope.pokerIdentityID || chips_ != (query.scope.gameFormat == GameFormat::tournament) ||
        rowCount_ < static_cast<int64_t>(facts.size()))
        return std::nullopt;
    DashboardScopeTotals totals;
    std::optional<std::vector<TableInventoryGroup>> groups = tables(hands);
    if (!groups) {
        const stage_times::Stage stage("dashboard totals: tables read");
        groups = hands.fetchTableInventoryGroups(query, std::nullopt);
    }
    for (TableInventoryGroup& group : *groups) {
        totals.tables.push_back(std::move(group.row));
        totals.tableSmallBlinds.push_back(group.smallBlind);
    }
    totals.totalProfit = hands.addsSumsInRowOrder() ? net_ : hands.fetchHeroAggregateStats(query).totalProfit;
    totals.allTime = any_ ? MoneyTotals{played_, net_ + played_, net_} : MoneyTotals::zero();
    totals.codes = codes_;
    return totals;
}

namespace {

Json keptDocument(const DashboardScopeTotals& totals) {
    Json rows = Json::array();
    for (size_t index = 0; index < totals.tables.size(); ++index) {
        const TableInventoryRow& row = totals.tables[index];
        Json sources = Json::array();
        for (const SessionSource source : row.sources) sources.push_back(std::string(rawValue(source)));
        Json smallBlind;
        if (index < totals.tableSmallBlinds.size() && totals.tableSmallBlinds[index])
            smallBlind = *totals.tableSmallBlinds[index];
        rows.push_back(Json::array({row.tableName, row.site, row.stakes, row.bigBlind,
                                    row.currencyCode ? Json(*row.currencyCode) : Json(), std::string(rawValue(row.gameFormat)),
                                    row.handCount, row.sessionCount, row.lastSeen.secondsSinceReferenceDate, sources,
                                    smallBlind}));
    }
    Json codeList = Json::array();
    for (const std::string& code : totals.codes.codes()) codeList.push_back(code);
    return Json::array({rows, totals.totalProfit, totals.allTime.played, totals.allTime.won, totals.allTime.net, codeList});
}

// Throws what reading the document throws.
std::optional<DashboardScopeTotals> fromKeptDocument(const Json& document) {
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
        totals.tableSmallBlinds.push_back(item.size() > 10 && !item.at(10).is_null()
                                              ? std::optional<double>(item.at(10).get<double>())
                                              : std::nullopt);
    }
    totals.totalProfit = document.at(1).get<double>();
    totals.allTime = MoneyTotals{document.at(2).get<double>(), document.at(3).get<double>(), document.at(4).get<double>()};
    for (const Json& code : document.at(5)) totals.codes.insert(json::asString(code));
    return totals;
}

} // namespace

std::string DashboardScopeTotals::keptText() const { return json::dump(keptDocument(*this)); }

std::optional<DashboardScopeTotals> DashboardScopeTotals::fromKeptText(const std::string& text) {
    try {
        return fromKeptDocument(json::parse(text));
    } catch (const std::exception& error) {
        log::category("Dashboard")->warn("The kept scope totals could not be read: {}", error.what());
        return std::nullopt;
    }
}

namespace {

using GroupKey = std::tuple<const std::string&, const std::string&, const std::optional<std::string>&, GameFormat,
                            double, double>;

GroupKey keyOf(const TableInventoryRow& row, double smallBlind) {
    return GroupKey{row.tableName, row.site, row.currencyCode, row.gameFormat, smallBlind, row.bigBlind};
}

// The kept table rows carried on with the groups of the rows stored since (each session counted
// only when new to its group); none when their order is not known for sure. The newer rows are
// all later in time than every kept row, so the groups they touch come first, latest first, and
// the others keep their order.
bool carryOnTables(DashboardScopeTotals& totals, std::vector<TableInventoryGroup> groups) {
    std::vector<TableInventoryRow> moved;
    std::vector<std::optional<double>> movedSmallBlinds;
    std::vector<std::string> movedLastSeen;
    std::vector<char> touched(totals.tables.size(), 0);
    for (TableInventoryGroup& group : groups) {
        if (!group.smallBlind) return false;
        size_t found = totals.tables.size();
        for (size_t index = 0; index < totals.tables.size(); ++index)
            if (keyOf(totals.tables[index], *totals.tableSmallBlinds[index]) == keyOf(group.row, *group.smallBlind)) {
                found = index;
                break;
            }
        TableInventoryRow row = std::move(group.row);
        if (found < totals.tables.size()) {
            if (touched[found]) return false;
            touched[found] = 1;
            const TableInventoryRow& kept = totals.tables[found];
            // A source new to the table would join its list at a place the kept row cannot tell.
            for (const SessionSource source : row.sources)
                if (std::find(kept.sources.begin(), kept.sources.end(), source) == kept.sources.end()) return false;
            row.stakes = kept.stakes;
            row.handCount += kept.handCount;
            row.sessionCount += kept.sessionCount;
            row.sources = kept.sources;
        } else if (row.sources.size() > 1) {
            return false;
        }
        moved.push_back(std::move(row));
        movedSmallBlinds.push_back(group.smallBlind);
        movedLastSeen.push_back(std::move(group.lastSeenStored));
    }
    // Latest first by the stored time, as the full read orders them; of equal times the order
    // is the full read's own.
    std::vector<size_t> order(moved.size());
    for (size_t index = 0; index < order.size(); ++index) order[index] = index;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return movedLastSeen[a] > movedLastSeen[b]; });
    for (size_t index = 1; index < order.size(); ++index)
        if (movedLastSeen[order[index]] == movedLastSeen[order[index - 1]]) return false;

    std::vector<TableInventoryRow> tables;
    std::vector<std::optional<double>> smallBlinds;
    for (const size_t index : order) {
        tables.push_back(std::move(moved[index]));
        smallBlinds.push_back(movedSmallBlinds[index]);
    }
    for (size_t index = 0; index < totals.tables.size(); ++index) {
        if (touched[index]) continue;
        tables.push_back(std::move(totals.tables[index]));
        smallBlinds.push_back(totals.tableSmallBlinds[index]);
    }
    totals.tables = std::move(tables);
    totals.tableSmallBlinds = std::move(smallBlinds);
    return true;
}

bool smallBlindsKnown(const DashboardScopeTotals& totals) {
    return totals.tableSmallBlinds.size() == totals.tables.size() &&
           std::all_of(totals.tableSmallBlinds.begin(), totals.tableSmallBlinds.end(),
                       [](const std::optional<double>& smallBlind) { return smallBlind.has_value(); });
}

// Whether rows of the scope can be told apart and their sums carried on at all.
bool canCarryOn(HandRepository& repository, const HandAnalysisQuery& query) {
    // A scope of a legacy hero name has no index of its own: its full read may sort rows of
    // equal time in an order of SQLite's choosing.
    return query.scope.pokerIdentityID.has_value() && repository.addsSumsInRowOrder();
}

} // namespace

std::string DashboardScopeReading::handsDigest(const ScopeHandFacts& facts, size_t count) {
    // Digested a slice at a time, each digest chained into the next, so that no reader holds
    // every hand's identity at once.
    constexpr size_t slice = 65'536;
    std::string chained;
    for (size_t begin = 0; begin < count || begin == 0; begin += slice) {
        const std::string identities = facts.blockHands(begin, std::min(count, begin + slice));
        if (identities.empty() && count > 0) return {};
        const Sha256Digest digest = sha256(chained + identities);
        chained.assign(digest.begin(), digest.end());
        if (count == 0) break;
    }
    return hexLower(reinterpret_cast<const uint8_t*>(chained.data()), chained.size());
}

DashboardScopeReading DashboardScopeReading::of(DashboardScopeTotals totals, HandRepository& repository,
                                                const HandAnalysisQuery& query, const ScopeHandFacts& facts) {
    DashboardScopeReading reading;
    reading.totals = std::move(totals);
    if (!canCarryOn(repository, query) || !smallBlindsKnown(reading.totals)) return reading;
    const ScopeRowRange range = repository.fetchScopeRowRange(std::numeric_limits<int64_t>::max(), query);
    // Every row a hand the facts know, or a change to a row that is no hand would go unseen.
    if (range.rowCount != static_cast<int64_t>(facts.size())) return reading;
    reading.handCount = range.rowCount;
    reading.lastRowId = range.lastRowId;
    reading.lastTimestamp = range.lastTimestamp.value_or("");
    reading.hands = handsDigest(facts, facts.size());
    return reading;
}

std::optional<DashboardScopeReading> DashboardScopeReading::continued(const DashboardScopeReading& kept,
                                                                      HandRepository& repository,
                                                                      const HandAnalysisQuery& query,
                                                                      const ScopeHandFacts& facts) {
    if (!kept.carriesOn() || !canCarryOn(repository, query) || !smallBlindsKnown(kept.totals)) return std::nullopt;
    const ScopeRowRange range = repository.fetchScopeRowRange(kept.lastRowId, query);
    if (range.rowCount != static_cast<int64_t>(facts.size()) || range.rowCount - range.rowsAfter != kept.handCount ||
        !range.afterInTimeOrder)
        return std::nullopt;
    if (range.rowsAfter > 0 && !(range.firstTimestampAfter && *range.firstTimestampAfter > kept.lastTimestamp))
        return std::nullopt;
    // The earlier hands hold the first positions, unchanged since they were read.
    if (handsDigest(facts, static_cast<size_t>(kept.handCount)) != kept.hands) return std::nullopt;

    DashboardScopeReading reading;
    reading.totals = kept.totals;
    if (range.rowsAfter > 0) {
        if (!carryOnTables(reading.totals, repository.fetchTableInventoryGroups(query, kept.lastRowId)))
            return std::nullopt;
        // The same additions, in the same order, as a full read makes after the kept rows.
        const bool chips = query.scope.gameFormat == GameFormat::tournament;
        DashboardScopeTotals& totals = reading.totals;
        MoneySummaryCalculator::RunningTotals allTime(totals.allTime);
        repository.readMoneySummaryRowsAfter(kept.lastRowId, query, [&](std::vector<HandMoneySummaryRow> rows) {
            if (!chips) totals.codes.add(rows);
            for (const HandMoneySummaryRow& row : rows) totals.totalProfit += row.heroResult;
            allTime.add(std::move(rows));
        });
        totals.allTime = allTime.totals();
    }
    reading.handCount = range.rowCount;
    reading.lastRowId = range.rowsAfter > 0 ? range.lastRowId : kept.lastRowId;
    reading.lastTimestamp = range.rowsAfter > 0 ? range.lastTimestamp.value_or("") : kept.lastTimestamp;
    reading.hands = range.rowsAfter > 0 ? handsDigest(facts, facts.size()) : kept.hands;
    if (reading.hands.empty()) return std::nullopt;
    return reading;
}

// The text is preceded by its own digest: carried on, a damaged total would stay wrong.
std::string DashboardScopeReading::keptText() const {
    const std::string text = json::dump(Json::array({handCount, lastRowId, lastTimestamp, hands, keptDocument(totals)}));
    return sha256Hex(text) + text;
}

std::optional<DashboardScopeReading> DashboardScopeReading::fromKeptText(const std::string& kept) {
    constexpr size_t digestLength = 64;
    try {
        const std::string text = kept.size() > digestLength ? kept.substr(digestLength) : std::string();
        if (text.empty() || sha256Hex(text) != std::string_view(kept).substr(0, digestLength))
            throw std::runtime_error("the text does not match its digest");
        const Json document = json::parse(text);
        DashboardScopeReading reading;
        reading.handCount = document.at(0).get<int64_t>();
        reading.lastRowId = document.at(1).get<int64_t>();
        reading.lastTimestamp = json::asString(document.at(2));
        reading.hands = json::asString(document.at(3));
        auto totals = fromKeptDocument(document.at(4));
        if (!totals) return std::nullopt;
        reading.totals = std::move(*totals);
        return reading;
    } catch (const std::exception& error) {
        log::category("Dashboard")->warn("The kept reading of the scope's totals could not be read: {}", error.what());
        return std::nullopt;
    }
}

} // namespace oxa
