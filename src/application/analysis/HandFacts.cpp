#include "application/analysis/HandFacts.h"

#include "application/profile/GradingObservationExtractor.h"

namespace oxa {

HandFacts HandFactsDeriving::derive(ParsedHand hand) const {
    HandFacts facts;
    facts.stats = HandStatFacts::of(hand);
    const GradingObservationExtractor extractor{rulebook};
    facts.gradingContext = extractor.gradingContext(hand);
    facts.gradingObservations = extractor.observations(hand);
    // As one run of the opportunity builder analyses the hand: every analyzer in order, all
    // sharing one analysis of it.
    const AnalyzedHand analyzed(hand);
    for (const auto& analyzer : opportunityBuilder.analyzers) analyzer->appendOpportunities(analyzed, facts.opportunities);
    facts.hand = std::move(hand);
    return facts;
}

} // namespace oxa
