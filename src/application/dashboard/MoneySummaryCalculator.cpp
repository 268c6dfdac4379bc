#include "application/dashboard/MoneySummaryCalculator.h"

#include "domain/hand/HandAction.h"
#include "domain/hand/HandActionAccounting.h"
#include "domain/hand/HandJSONText.h"
#include "support/Json.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>

namespace oxa {
namespace {

// Below this many rows a list is decoded on the calling thread; splitting it would cost more
// than it saves.
constexpr size_t rowsPerChunk = 1024;

struct RowRange {
    size_t begin = 0;
    size_t end = 0;
};

// Each row's contribution, in row order. Reading the actions text is nearly all of the cost
// of a summary, and rows are independent, so large lists are decoded on the worker pool; the
// calling thread takes part, so a caller that is itself a pool task cannot starve it.
std::vector<double> contributionsOf(std::span<const HandMoneySummaryRow> rows) {
    std::vector<double> contributions(rows.size(), 0.0);
    const auto decode = [&](const RowRange& range) {
        for (size_t index = range.begin; index < range.end; ++index)
            contributions[index] = MoneySummaryCalculator::heroContribution(rows[index].actionsJSON);
    };
    if (rows.size() <= rowsPerChunk) {
        decode(RowRange{0, rows.size()});
        return contributions;
    }
    std::vector<RowRange> ranges;
    for (size_t begin = 0; begin < rows.size(); begin += rowsPerChunk)
        ranges.push_back(RowRange{begin, std::min(rows.size(), begin + rowsPerChunk)});
    QtConcurrent::blockingMap(ranges, decode);
    return contributions;
}

} // namespace

double MoneySummaryCalculator::heroContribution(const std::optional<std::string>& actionsJSON) {
    return actionsJSON ? heroContributionOfText(*actionsJSON) : 0;
}

double MoneySummaryCalculator::heroContributionOfText(std::string_view actionsJSON) {
    // The direct reader takes the encoder's own text at a fraction of the document decoder's
    // cost and gives the same value; anything else is the document decoder's to judge.
    std::vector<HandAction> actions;
    if (auto direct = hand_json_text::readActions(actionsJSON)) {
        actions = std::move(*direct);
    } else {
        try {
            actions = json::decode<std::vector<HandAction>>(json::parse(actionsJSON));
        } catch (const std::exception&) {
            // An unreadable hand still counts its result; only its contribution is unknown.
            return 0;
        }
    }
    return heroContribution(actions);
}

double MoneySummaryCalculator::heroContribution(const std::vector<HandAction>& actions) {
    if (actions.empty()) return 0;
    return HandActionAccounting::heroContribution(actions);
}

MoneyTotals MoneySummaryCalculator::totals(const std::vector<HandMoneySummaryRow>& rows) const {
    RunningTotals running;
    running.add(std::span<const HandMoneySummaryRow>(rows));
    return running.totals();
}

// Batches decoded at once besides the one being read: enough to keep the pool busy.
constexpr size_t batchesInFlight = 2;

MoneySummaryCalculator::RunningTotals::~RunningTotals() {
    for (Pending& pending : pending_) pending.contributions.waitForFinished();
}

void MoneySummaryCalculator::RunningTotals::add(std::span<const HandMoneySummaryRow> rows) {
    settle(0);
    addDecoded(rows, contributionsOf(rows));
}

void MoneySummaryCalculator::RunningTotals::add(std::vector<HandMoneySummaryRow> rows) {
    auto held = std::make_shared<const std::vector<HandMoneySummaryRow>>(std::move(rows));
    QFuture<std::vector<double>> contributions = QtConcurrent::run([held] { return contributionsOf(*held); });
    pending_.push_back(Pending{std::move(held), std::move(contributions)});
    settle(batchesInFlight);
}

MoneyTotals MoneySummaryCalculator::RunningTotals::totals() {
    settle(0);
    if (!any_) return MoneyTotals::zero();
    return MoneyTotals{played_, net_ + played_, net_};
}

// Adds up the oldest batches, in the order they came, until at most `keep` are left.
void MoneySummaryCalculator::RunningTotals::settle(size_t keep) {
    while (pending_.size() > keep) {
        Pending oldest = std::move(pending_.front());
        pending_.pop_front();
        addDecoded(*oldest.rows, oldest.contributions.result());
    }
}

void MoneySummaryCalculator::RunningTotals::addDecoded(std::span<const HandMoneySummaryRow> rows,
                                                       const std::vector<double>& contributions) {
    if (rows.empty()) return;
    any_ = true;
    // Added in row order, so the sums do not depend on how the decoding was split.
    for (size_t index = 0; index < rows.size(); ++index) {
        net_ += rows[index].heroResult;
        played_ += contributions[index];
    }
}

} // namespace oxa
