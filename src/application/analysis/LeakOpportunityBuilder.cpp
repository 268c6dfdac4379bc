#include "application/analysis/LeakOpportunityBuilder.h"

#include "application/analysis/CBetOpportunityAnalyzer.h"
#include "application/analysis/PassiveInPositionOpportunityAnalyzer.h"
#include "application/analysis/PostflopPressureAnalyzer.h"
#include "application/analysis/PreflopOpportunityAnalyzer.h"
#include "application/analysis/TurnBarrelOpportunityAnalyzer.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <thread>

namespace oxa {

std::vector<std::shared_ptr<const LeakOpportunityAnalyzing>> LeakOpportunityBuilder::defaultAnalyzers() {
    return {std::make_shared<PreflopOpportunityAnalyzer>(), std::make_shared<CBetOpportunityAnalyzer>(),
            std::make_shared<PostflopPressureAnalyzer>(), std::make_shared<PassiveInPositionOpportunityAnalyzer>(),
            std::make_shared<TurnBarrelOpportunityAnalyzer>()};
}

namespace {

// Below this many hands a list is analysed on the calling thread alone: starting threads
// would cost more than it saves.
constexpr size_t handsPerThreadMinimum = 2'000;

// The opportunities of a run of hands, in hand order, then analyzer order, with where each
// hand's start.
struct AnalysedRun {
    std::vector<LeakOpportunity> opportunities;
    std::vector<size_t> firstOpportunity;
};

AnalysedRun analyseRun(const std::vector<std::shared_ptr<const LeakOpportunityAnalyzing>>& analyzers,
                       const ParsedHand* begin, const ParsedHand* end) {
    AnalysedRun run;
    // The default analyzers give at most seven opportunities per hand (the pressure analyzer
    // up to three). Reserving that bound up front means the list never moves; pages that stay
    // unused are never touched, so they cost address space, not memory.
    run.opportunities.reserve(static_cast<size_t>(end - begin) * (analyzers.size() + 2));
    run.firstOpportunity.reserve(static_cast<size_t>(end - begin));
    for (const ParsedHand* hand = begin; hand != end; ++hand) {
        run.firstOpportunity.push_back(run.opportunities.size());
        const AnalyzedHand analyzed(*hand); // shared by every analyzer of this hand
        // Appended in place: no list of its own per analyzer and hand to move them out of.
        for (const auto& analyzer : analyzers) analyzer->appendOpportunities(analyzed, run.opportunities);
    }
    return run;
}

size_t threadCountFor(size_t handCount) {
    const size_t available = std::max<unsigned>(std::thread::hardware_concurrency(), 1);
    return std::clamp<size_t>(handCount / handsPerThreadMinimum, 1, std::min<size_t>(available, 8));
}

// Every hand's opportunities. The analyzers are pure and each hand's opportunities depend on
// that hand alone, so runs of hands are analysed side by side and joined in hand order: the
// same list one pass gives.
AnalysedRun analyseAll(const std::vector<std::shared_ptr<const LeakOpportunityAnalyzing>>& analyzers,
                       const std::vector<ParsedHand>& hands) {
    const ParsedHand* first = hands.data();
    const size_t threadCount = threadCountFor(hands.size());
    if (threadCount == 1) return analyseRun(analyzers, first, first + hands.size());

    std::vector<AnalysedRun> runs(threadCount);
    std::vector<std::exception_ptr> errors(threadCount);
    const size_t runLength = (hands.size() + threadCount - 1) / threadCount;
    auto analyse = [&](size_t run) {
        try {
            const size_t begin = std::min(run * runLength, hands.size());
            const size_t end = std::min(begin + runLength, hands.size());
            runs[run] = analyseRun(analyzers, first + begin, first + end);
        } catch (...) {
            errors[run] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> workers;
        workers.reserve(threadCount - 1);
        for (size_t run = 1; run < threadCount; ++run) workers.emplace_back(analyse, run);
        analyse(0);
    }
    for (const auto& error : errors)
        if (error) std::rethrow_exception(error);

    AnalysedRun joined;
    size_t total = 0;
    for (const auto& run : runs) total += run.opportunities.size();
    joined.opportunities.reserve(total);
    joined.firstOpportunity.reserve(hands.size());
    for (auto& run : runs) {
        const size_t offset = joined.opportunities.size();
        for (const size_t start : run.firstOpportunity) joined.firstOpportunity.push_back(offset + start);
        std::move(run.opportunities.begin(), run.opportunities.end(), std::back_inserter(joined.opportunities));
        run = {};
    }
    return joined;
}

} // namespace

LeakAnalysisSnapshot LeakOpportunityBuilder::makeSnapshot(PlayerStats stats, std::vector<ParsedHand> hands) const {
    LeakAnalysisSnapshot snapshot;
    snapshot.stats = std::move(stats);
    if (!analyzers.empty() && !hands.empty()) snapshot.opportunities = analyseAll(analyzers, hands).opportunities;

    snapshot.handsByID.reserve(hands.size());
    for (ParsedHand& hand : hands) {
        const Uuid id = hand.id;
        snapshot.handsByID.try_emplace(id, std::move(hand));
    }
    return snapshot;
}

std::shared_ptr<const LeakHandListAnalysis>
LeakOpportunityBuilder::analyze(const std::vector<ParsedHand>& hands) const {
    auto analysis = std::make_shared<LeakHandListAnalysis>();
    analysis->hands = &hands;
    if (!analyzers.empty() && !hands.empty()) {
        AnalysedRun all = analyseAll(analyzers, hands);
        analysis->opportunities = std::move(all.opportunities);
        analysis->firstOpportunity = std::move(all.firstOpportunity);
    } else {
        analysis->firstOpportunity.assign(hands.size(), 0);
    }
    analysis->firstOpportunity.push_back(analysis->opportunities.size());
    analysis->handOfOpportunity.resize(analysis->opportunities.size());
    for (size_t hand = 0; hand < hands.size(); ++hand)
        for (size_t index = analysis->firstOpportunity[hand]; index < analysis->firstOpportunity[hand + 1]; ++index)
            analysis->handOfOpportunity[index] = hand;
    return analysis;
}

} // namespace oxa
