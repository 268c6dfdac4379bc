#include "application/analysis/HandFacts.h"

namespace oxa {

HandFacts HandFactsDeriving::derive(ParsedHand hand) const {
    HandFacts facts;
    facts.stats = HandStatFacts::of(hand);
    facts.gradingContext = grading.gradingContext(hand);
    facts.gradingObservations = grading.observations(hand);
    // As one run of the opportunity builder analyses the hand: every analyzer in order, all
    // sharing one analysis of it.
    const AnalyzedHand analyzed(hand);
    for (const auto& analyzer : opportunityBuilder.analyzers) analyzer->appendOpportunities(analyzed, facts.opportunities);
    facts.hand = std::move(hand);
    return facts;
}

} // namespace oxa
