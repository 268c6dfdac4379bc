#include "application/analysis/LeakOpportunityBuilder.h"

#include "application/analysis/CBetOpportunityAnalyzer.h"
#include "application/analysis/PassiveInPositionOpportunityAnalyzer.h"
#include "application/analysis/PostflopPressureAnalyzer.h"
#include "application/analysis/PreflopOpportunityAnalyzer.h"
#include "application/analysis/TurnBarrelOpportunityAnalyzer.h"

namespace oxa {

std::vector<std::shared_ptr<const LeakOpportunityAnalyzing>> LeakOpportunityBuilder::defaultAnalyzers() {
    return {std::make_shared<PreflopOpportunityAnalyzer>(), std::make_shared<CBetOpportunityAnalyzer>(),
            std::make_shared<PostflopPressureAnalyzer>(), std::make_shared<PassiveInPositionOpportunityAnalyzer>(),
            std::make_shared<TurnBarrelOpportunityAnalyzer>()};
}

LeakAnalysisSnapshot LeakOpportunityBuilder::makeSnapshot(PlayerStats stats, std::vector<ParsedHand> hands) const {
    LeakAnalysisSnapshot snapshot;
    snapshot.stats = std::move(stats);

    if (!analyzers.empty()) {
        // The default analyzers give at most seven opportunities per hand (the pressure analyzer
        // up to three). Reserving that bound up front means the large list never moves; pages
        // that stay unused are never touched, so they cost address space, not memory.
        snapshot.opportunities.reserve(hands.size() * (analyzers.size() + 2));
        for (const ParsedHand& hand : hands) {
            const AnalyzedHand analyzed(hand); // shared by every analyzer of this hand
            // Appended in place: no list of its own per analyzer and hand to move them out of.
            for (const auto& analyzer : analyzers) analyzer->appendOpportunities(analyzed, snapshot.opportunities);
        }
    }

    snapshot.handsByID.reserve(hands.size());
    for (ParsedHand& hand : hands) {
        const Uuid id = hand.id;
        snapshot.handsByID.try_emplace(id, std::move(hand));
    }
    return snapshot;
}

} // namespace oxa
