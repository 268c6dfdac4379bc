#include "application/leakanalysis/ScopeFactsCounting.h"

#include "support/StageTimes.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <future>
#include <utility>

namespace oxa {

// Counts the blocks measureAll counts from the rows in the order they are worked out: by time,
// then by row id. Hands of one time take positions in the other order (the newest stored row
// first), so each run of them is held until a hand of another time shows where it ends (or the
// rows end); then its hands are placed in their blocks. A block whose hands are all placed is
// counted on a thread of its own while the next rows are worked out (a few blocks side by side),
// and kept with rows shown later (the profile's count too, when no time has hands on both sides
// of one of its edges). A
// block is kept under the identity of exactly its hands and their facts, so measureAll takes only
// a block counted over the hands it has.
class ScopeFactsMeasurement::RowsCounting final : public ScopeRowsWatch {
public:
    RowsCounting(const LeakMeasurer& measurer, std::vector<LeakSpec> specs, std::shared_ptr<DayPieces> dayPieces)
        : specs_(std::move(specs)), ranges_(measurer.registry(), specs_), counting_(measurer, specs_),
          dayPieces_(std::move(dayPieces)) {
        if (dayPieces_) dayPieces_->countFor(specs_, ranges_.rangeOf);
    }

    void rows(std::span<const ScopeRowView> rows, ScopeBlocksKeeping& keeping) override {
        if (stopped_) return;
        const stage_times::Stage stage("blocks counted as worked out");
        blockSize_ = std::max<size_t>(keeping.blockSize(), 1);
        try {
            keepCounted(keeping, false);
            for (const ScopeRowView& row : rows) {
                if (!row.facts) continue;
                const double time = row.facts->hand.timestamp.secondsSinceReferenceDate;
                if (!run_.empty() && !(time == runTime_)) place();
                // Hands of one time beyond a block's worth are not held: the blocks from there on
                // are measureAll's.
                if (run_.size() >= blockSize_) return stop();
                if (run_.capacity() < blockSize_) run_.reserve(blockSize_);
                runTime_ = time;
                run_.push_back(std::move(*row.facts));
                runHands_.emplace_back(row.hand);
            }
            startCounting(false);
        } catch (const std::exception& error) {
            failed(error);
        }
    }

    void rowsEnded(ScopeBlocksKeeping& keeping) override {
        if (stopped_) return;
        const stage_times::Stage stage("blocks counted as worked out");
        try {
            place();
            startCounting(true);
            keepCounted(keeping, true);
        } catch (const std::exception& error) {
            failed(error);
        }
    }

    // Nothing to settle: every block kept names its hands.
    void sawEveryRow() override {}

private:
    // A block whose hands are being placed.
    struct Open {
        std::string hands;          // the placed hands' identities, in position order
        std::vector<double> times;  // their times
        std::vector<HandFacts> facts; // their facts
    };
    // What was counted over a block.
    struct Counted {
        size_t block = 0;
        MeasuredBlock measured;
        std::optional<ProfileBlock> profile;
    };

    // What was kept stands (each block under its own hands); measureAll counts the rest.
    void failed(const std::exception& error) {
        log::category("LeakDetection")->warn("Blocks were not counted as the hands were worked out: {}", error.what());
        stop();
    }

    void stop() {
        stopped_ = true;
        countingTasks_.clear();
        run_ = {};
        runHands_ = {};
        open_ = {};
    }

    // Places the held run: its hands in position order, the newest stored row first.
    void place() {
        for (size_t at = run_.size(); at-- > 0;) {
            const size_t block = placed_ / blockSize_;
            while (openFirst_ + open_.size() <= block) {
                // Room for every hand at once: a vector that grows may copy whole facts.
                open_.emplace_back().facts.reserve(blockSize_);
            }
            Open& open = open_[block - openFirst_];
            open.hands += runHands_[at];
            open.times.push_back(runTime_);
            open.facts.push_back(std::move(run_[at]));
            ++placed_;
        }
        run_.clear();
        runHands_.clear();
    }

    // Starts counting every block whose hands are all placed (with `ended`, every block).
    void startCounting(bool ended) {
        while (!open_.empty() && (ended || (openFirst_ + 1) * blockSize_ <= placed_)) {
            Open open = std::move(open_.front());
            open_.pop_front();
            // The hand after the block's last is known when placed; one not placed yet is of
            // another time than the last placed.
            const bool sharesStart = lastTimeBefore_ && *lastTimeBefore_ == open.times.front();
            const bool sharesEnd = !open_.empty() && open_.front().times.front() == open.times.back();
            lastTimeBefore_ = open.times.back();
            countingTasks_.push_back(std::async(std::launch::async, [this, block = openFirst_, open = std::move(open),
                                                                       profile = !sharesStart && !sharesEnd]() mutable {
                return count(block, open, profile);
            }));
            ++openFirst_;
        }
    }

    Counted count(size_t block, Open& open, bool profile) const {
        const stage_times::Stage stage("blocks counted beside the derivation");
        Counted counted;
        counted.block = block;
        std::vector<MeasuredBlock> blocks(1);
        counting_.open(blocks.front(), ranges_);
        std::vector<std::vector<DayPieces::Piece>> pieces(1);
        std::optional<DayCutting> days;
        if (dayPieces_) days.emplace(DayCutting{dayPieces_->calendar(), pieces});
        countBatch(specs_, ranges_, counting_.evaluators, open.facts, 0, blockSize_, blocks, days);
        counted.measured = std::move(blocks.front());
        counted.measured.identity = counting_.signature + open.hands;
        if (dayPieces_) {
            for (DayPieces::Piece& piece : pieces.front()) {
                piece.begin += block * blockSize_;
                piece.end += block * blockSize_;
            }
            dayPieces_->add(block, DayPieces::Block{open.hands, std::move(pieces.front())});
        }
        if (profile) {
            scope_facts_counting::BlockLight light;
            light.stats.reserve(open.facts.size());
            light.observations.reserve(open.facts.size());
            for (HandFacts& facts : open.facts) {
                light.stats.push_back(facts.stats);
                light.observations.push_back(std::move(facts.gradingObservations));
            }
            const size_t handBytes = open.hands.size() / open.times.size();
            ProfileBlock& counts = counted.profile.emplace();
            scope_facts_counting::countProfileBlock(light, [&](size_t a, size_t b) { return open.times[a] == open.times[b]; }, counts,
                              [&](size_t offset) { counts.identity.append(open.hands, offset * handBytes, handBytes); });
        }
        return counted;
    }

    // Keeps the blocks counted so far, in order: those already counted, and (waiting for them)
    // as many more as leave fewer than `countingLanes` blocks counting (with `all`, every one).
    void keepCounted(ScopeBlocksKeeping& keeping, bool all) {
        for (; !countingTasks_.empty(); countingTasks_.pop_front()) {
            if (!all && countingTasks_.size() < scope_facts_counting::countingLanes &&
                countingTasks_.front().wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                break;
            std::optional<stage_times::Stage> waiting(std::in_place, "blocks counted: waited for");
            const Counted counted = countingTasks_.front().get();
            waiting.emplace("blocks counted: kept");
            keeping.keepBlock(counted.block, counted.measured);
            if (counted.profile) keeping.keepProfileBlock(counted.block, *counted.profile);
        }
    }

    const std::vector<LeakSpec> specs_;
    const Ranges ranges_;
    const Counting counting_;
    const std::shared_ptr<DayPieces> dayPieces_;
    size_t blockSize_ = 1;
    bool stopped_ = false;

    std::vector<HandFacts> run_;        // the held hands of one time, as stored
    std::vector<std::string> runHands_; // their identities
    double runTime_ = 0;
    size_t placed_ = 0; // the hands placed

    size_t openFirst_ = 0; // the first block not counted yet
    std::deque<Open> open_;
    std::optional<double> lastTimeBefore_; // of the last hand of the block before the first open one
    std::deque<std::future<Counted>> countingTasks_; // last: they read the members above
};

std::unique_ptr<ScopeRowsWatch> ScopeFactsMeasurement::blocksCountedFromRows(const LeakMeasurer& measurer,
                                                                            std::vector<LeakSpec> specs,
                                                                            std::shared_ptr<DayPieces> dayPieces) {
    return std::make_unique<RowsCounting>(measurer, std::move(specs), std::move(dayPieces));
}

} // namespace oxa
