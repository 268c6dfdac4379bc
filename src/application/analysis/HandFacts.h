#pragma once

#include "application/analysis/LeakOpportunity.h"
#include "application/analysis/LeakOpportunityBuilder.h"
#include "application/profile/GradingObservationExtractor.h"
#include "application/statistics/HandStatFacts.h"
#include "domain/grading/GradingContext.h"
#include "domain/grading/GradingObservation.h"
#include "domain/grading/GradingRulebook.h"
#include "domain/hand/ParsedHand.h"

#include <vector>

namespace oxa {

// What the analysis reads of one stored hand, worked out once and kept with the hand as derived
// data, so that an analysis after an import works out only the new hands.
//
// The light part is what the statistics, the grading tally and the graded ranges read; the
// heavy part is the hand itself (the metrics that look into it read it) and its opportunities.
// A reader that needs only the light part leaves `hand` and `opportunities` empty.
struct HandFacts {
    // Light.
    HandStatFacts stats;
    GradingContext gradingContext; // the hand's context under the rulebook, without position
    std::vector<GradingObservation> gradingObservations; // in the order a tally adds them
    // Heavy.
    ParsedHand hand;
    std::vector<LeakOpportunity> opportunities; // every analyzer's, in analyzer order
};

// Works out a hand's facts: its opportunities with the default analyzers, and its statistic
// facts and grading observations under the rulebook. Facts worked out under one rulebook are
// facts of that rulebook only.
struct HandFactsDeriving {
    GradingObservationExtractor grading; // holds the rulebook, copied once rather than per hand
    LeakOpportunityBuilder opportunityBuilder;

    HandFacts derive(ParsedHand hand) const;
};

} // namespace oxa
