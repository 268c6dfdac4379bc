#pragma once

#include "application/repositories/HandRepositoryRecords.h"
#include "domain/hand/HandAction.h"
#include "domain/money/MoneySummarySnapshot.h"

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// Adds up what the hero put into pots, took back and netted over per-hand money rows, in the
// hands' own amount unit. Stateless.
struct MoneySummaryCalculator {
    // played: the hero's pot contributions from each hand's stored actions; net: the summed
    // results; won = played + net. A row whose actions are missing or do not decode still adds
    // its result, and nothing to played. Never fails.
    MoneyTotals totals(const std::vector<HandMoneySummaryRow>& rows) const;

    // totals over rows read in consecutive batches: the same sums, added in the same order, as
    // totals of the whole list. A batch given whole is decoded on the worker pool while the
    // caller reads the next one; at most a few batches are held at once.
    class RunningTotals {
    public:
        RunningTotals() = default;
        // Carries on totals of earlier rows: the same sums as if those rows came first.
        explicit RunningTotals(const MoneyTotals& earlier) : any_(true), played_(earlier.played), net_(earlier.net) {}
        ~RunningTotals();
        RunningTotals(const RunningTotals&) = delete;
        RunningTotals& operator=(const RunningTotals&) = delete;

        void add(std::span<const HandMoneySummaryRow> rows);
        void add(std::vector<HandMoneySummaryRow> rows);
        // Waits for the batches still being decoded.
        MoneyTotals totals();

        // One batch's rows and their contributions, decoded a chunk at a time by the caller and
        // by whichever worker threads were free when it came.
        struct Decoding;

    private:
        void addDecoded(std::span<const HandMoneySummaryRow> rows, const std::vector<double>& contributions);
        void settle(size_t keep);

        bool any_ = false;
        double played_ = 0;
        double net_ = 0;
        std::deque<std::shared_ptr<Decoding>> pending_;
    };

    // What the hero's actions of one hand put into the pot; 0 when the text is missing, does
    // not decode as a list of hand actions or holds none.
    static double heroContribution(const std::optional<std::string>& actionsJSON);
    static double heroContributionOfText(std::string_view actionsJSON);
    // The same of actions read from such a text; 0 when there are none.
    static double heroContribution(const std::vector<HandAction>& actions);
};

} // namespace oxa
