#pragma once

#include "application/analysis/LeakOpportunity.h"
#include "application/analysis/LeakOpportunityAnalysisContext.h"
#include "application/analysis/LeakOpportunityAnalyzing.h"
#include "domain/hand/ParsedHand.h"
#include "domain/stats/PlayerStats.h"

#include <memory>
#include <vector>

namespace oxa {

// Runs every analyzer on every hand and gathers the result with the hands and their
// statistics into the snapshot the leak metrics read. A plain value; copies share the
// stateless analyzers.
struct LeakOpportunityBuilder {
    std::vector<std::shared_ptr<const LeakOpportunityAnalyzing>> analyzers = defaultAnalyzers();
    LeakOpportunityAnalysisContext context;

    // Preflop, continuation bet, postflop pressure, passive in position, turn barrel.
    static std::vector<std::shared_ptr<const LeakOpportunityAnalyzing>> defaultAnalyzers();

    // Opportunities in hand order, then analyzer order. The hands are moved into the snapshot;
    // of two hands sharing an id, the first is kept in `handsByID`.
    LeakAnalysisSnapshot makeSnapshot(PlayerStats stats, std::vector<ParsedHand> hands) const;
    // Every hand's opportunities, kept hand by hand for the snapshots that share them. The
    // analysis refers to the hands, which must outlive it unchanged.
    std::shared_ptr<const LeakHandListAnalysis> analyze(const std::vector<ParsedHand>& hands) const;
};

} // namespace oxa
