#include "application/dashboard/MoneySummaryCalculator.h"

#include "domain/hand/HandAction.h"
#include "domain/hand/HandActionAccounting.h"
#include "domain/hand/HandJSONText.h"
#include "support/Json.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

namespace oxa {
namespace {

// Rows decoded as one piece of work; below this, splitting a list would cost more than it saves.
constexpr size_t rowsPerChunk = 1024;

} // namespace

// Reading the actions text is nearly all of the cost of a summary, and rows are independent, so
// large lists are decoded in chunks side by side. Helpers are only started on worker threads that
// are free at that moment, never queued, and the thread that waits for the contributions takes
// the chunks no helper has taken: the decoding finishes whatever else holds the pool, also when
// the caller is itself a pool task or waited for by one.
struct MoneySummaryCalculator::RunningTotals::Decoding {
    std::shared_ptr<const std::vector<HandMoneySummaryRow>> held; // when the rows were handed over
    std::span<const HandMoneySummaryRow> rows;
    std::vector<double> contributions;
    size_t chunkCount = 0;
    std::atomic<size_t> nextChunk{0};
    std::mutex mutex;
    std::condition_variable chunkDone;
    size_t doneChunks = 0;

    explicit Decoding(std::span<const HandMoneySummaryRow> list)
        : rows(list), contributions(list.size(), 0.0), chunkCount((list.size() + rowsPerChunk - 1) / rowsPerChunk) {}

    // Takes chunks until none is left.
    void work() {
        for (size_t chunk = nextChunk.fetch_add(1); chunk < chunkCount; chunk = nextChunk.fetch_add(1)) {
            const size_t end = std::min(rows.size(), (chunk + 1) * rowsPerChunk);
            for (size_t index = chunk * rowsPerChunk; index < end; ++index)
                contributions[index] = MoneySummaryCalculator::heroContribution(rows[index].actionsJSON);
            const std::lock_guard lock(mutex);
            if (++doneChunks == chunkCount) chunkDone.notify_all();
        }
    }

    // Helpers on the worker threads that are free now, at most one per chunk after the first.
    static void startHelpers(const std::shared_ptr<Decoding>& decoding) {
        QThreadPool* pool = QThreadPool::globalInstance();
        const size_t wanted = std::min<size_t>(decoding->chunkCount, static_cast<size_t>(std::max(1, pool->maxThreadCount())));
        for (size_t helper = 0; helper < wanted; ++helper)
            if (!pool->tryStart([decoding] { decoding->work(); })) break;
    }

    // The contributions, once every chunk is decoded: the caller decodes what is left and then
    // waits only for chunks that running helpers are decoding.
    const std::vector<double>& finish() {
        work();
        std::unique_lock lock(mutex);
        chunkDone.wait(lock, [&] { return doneChunks == chunkCount; });
        return contributions;
    }
};

namespace {

// Each row's contribution, in row order.
std::vector<double> contributionsOf(std::span<const HandMoneySummaryRow> rows) {
    if (rows.size() <= rowsPerChunk) {
        std::vector<double> contributions(rows.size(), 0.0);
        for (size_t index = 0; index < rows.size(); ++index)
            contributions[index] = MoneySummaryCalculator::heroContribution(rows[index].actionsJSON);
        return contributions;
    }
    const auto decoding = std::make_shared<MoneySummaryCalculator::RunningTotals::Decoding>(rows);
    MoneySummaryCalculator::RunningTotals::Decoding::startHelpers(decoding);
    return decoding->finish();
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
    // Helpers hold their batch themselves; only chunks no helper took are left undone.
    for (const std::shared_ptr<Decoding>& pending : pending_) pending->nextChunk.store(pending->chunkCount);
}

void MoneySummaryCalculator::RunningTotals::add(std::span<const HandMoneySummaryRow> rows) {
    settle(0);
    addDecoded(rows, contributionsOf(rows));
}

void MoneySummaryCalculator::RunningTotals::add(std::vector<HandMoneySummaryRow> rows) {
    auto held = std::make_shared<const std::vector<HandMoneySummaryRow>>(std::move(rows));
    auto decoding = std::make_shared<Decoding>(std::span<const HandMoneySummaryRow>(*held));
    decoding->held = std::move(held);
    Decoding::startHelpers(decoding);
    pending_.push_back(std::move(decoding));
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
        const std::shared_ptr<Decoding> oldest = std::move(pending_.front());
        pending_.pop_front();
        addDecoded(oldest->rows, oldest->finish());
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
