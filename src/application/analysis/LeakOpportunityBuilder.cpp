#include "application/analysis/LeakOpportunityBuilder.h"

#include "application/analysis/CBetOpportunityAnalyzer.h"
#include "application/analysis/HandRuns.h"
#include "application/analysis/PassiveInPositionOpportunityAnalyzer.h"
#include "application/analysis/PostflopPressureAnalyzer.h"
#include "application/analysis/PreflopOpportunityAnalyzer.h"
#include "application/analysis/TurnBarrelOpportunityAnalyzer.h"

#include <iterator>

namespace oxa {

std::vector<std::shared_ptr<const LeakOpportunityAnalyzing>> LeakOpportunityBuilder::defaultAnalyzers() {
    return {std::make_shared<PreflopOpportunityAnalyzer>(), std::make_shared<CBetOpportunityAnalyzer>(),
            std::make_shared<PostflopPressureAnalyzer>(), std::make_shared<PassiveInPositionOpportunityAnalyzer>(),
            std::make_shared<TurnBarrelOpportunityAnalyzer>()};
}

namespace {

// The opportunities of a run of hands, in hand order, then analyzer order, with the index in
// the whole list of each one's hand.
struct AnalysedRun {
    size_t firstHand = 0;
    std::vector<LeakOpportunity> opportunities;
    std::vector<size_t> firstOpportunity; // per hand of the run where its opportunities start
    std::vector<size_t> handOfOpportunity;
};

AnalysedRun analyseRun(const std::vector<std::shared_ptr<const LeakOpportunityAnalyzing>>& analyzers,
                       const std::vector<ParsedHand>& hands, size_t begin, size_t end) {
    AnalysedRun run;
    run.firstHand = begin;
    // The default analyzers give at most seven opportunities per hand (the pressure analyzer
    // up to three). Reserving that bound up front means the list never moves; pages that stay
    // unused are never touched, so they cost address space, not memory.
    run.opportunities.reserve((end - begin) * (analyzers.size() + 2));
    run.firstOpportunity.reserve(end - begin);
    for (size_t index = begin; index != end; ++index) {
        run.firstOpportunity.push_back(run.opportunities.size());
        const AnalyzedHand analyzed(hands[index]); // shared by every analyzer of this hand
        // Appended in place: no list of its own per analyzer and hand to move them out of.
        for (const auto& analyzer : analyzers) analyzer->appendOpportunities(analyzed, run.opportunities);
        run.handOfOpportunity.resize(run.opportunities.size(), index);
    }
    return run;
}

// Every hand's opportunities, as runs of consecutive hands in hand order. The analyzers are
// pure and each hand's opportunities depend on that hand alone, so the runs are analysed side
// by side: read one after another they are the list one pass gives.
std::vector<AnalysedRun> analyseRuns(const std::vector<std::shared_ptr<const LeakOpportunityAnalyzing>>& analyzers,
                                     const std::vector<ParsedHand>& hands) {
    std::vector<AnalysedRun> runs(HandRuns::countFor(hands.size()));
    HandRuns::run(hands.size(), runs.size(), [&](size_t run, size_t begin, size_t end) {
        runs[run] = analyseRun(analyzers, hands, begin, end);
    });
    return runs;
}

// The runs joined into one list, for a snapshot that holds its opportunities.
std::vector<LeakOpportunity> joined(std::vector<AnalysedRun> runs) {
    if (runs.size() == 1) return std::move(runs.front().opportunities);
    std::vector<LeakOpportunity> all;
    size_t total = 0;
    for (const auto& run : runs) total += run.opportunities.size();
    all.reserve(total);
    for (auto& run : runs) {
        std::move(run.opportunities.begin(), run.opportunities.end(), std::back_inserter(all));
        run = {};
    }
    return all;
}

} // namespace

LeakAnalysisSnapshot LeakOpportunityBuilder::makeSnapshot(PlayerStats stats, std::vector<ParsedHand> hands) const {
    LeakAnalysisSnapshot snapshot;
    snapshot.stats = std::move(stats);
    if (!analyzers.empty() && !hands.empty()) snapshot.opportunities = joined(analyseRuns(analyzers, hands));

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
    analysis->firstOpportunity.assign(hands.size(), nullptr);
    analysis->endOpportunity.assign(hands.size(), nullptr);
    if (analyzers.empty() || hands.empty()) return analysis;

    std::vector<AnalysedRun> runs = analyseRuns(analyzers, hands);
    analysis->runs.reserve(runs.size());
    for (AnalysedRun& run : runs) {
        // Moving a list keeps its elements where they are, so the pointers taken below stay valid.
        LeakHandListAnalysis::Run& kept = analysis->runs.emplace_back(
            LeakHandListAnalysis::Run{std::move(run.opportunities), std::move(run.handOfOpportunity)});
        const LeakOpportunity* first = kept.opportunities.data();
        const size_t handCount = run.firstOpportunity.size();
        for (size_t hand = 0; hand < handCount; ++hand) {
            const size_t end = hand + 1 < handCount ? run.firstOpportunity[hand + 1] : kept.opportunities.size();
            analysis->firstOpportunity[run.firstHand + hand] = first + run.firstOpportunity[hand];
            analysis->endOpportunity[run.firstHand + hand] = first + end;
        }
    }
    return analysis;
}

} // namespace oxa
