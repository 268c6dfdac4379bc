/*
 * Pairs each reason a drill cannot be generated with one fixed sentence, which the constructor
 * passes to the base class as its message.
 */
#include "application/drill/DrillServiceError.h"

namespace oxa {

std::string DrillServiceError::description(Case errorCase) {
    switch (errorCase) {
    case Case::leakNotFound: return "That leak is no longer available.";
    case Case::analysisOnlyLeak: return "This leak is review-only right now.";
    case Case::awaitingRetest: return "New hands will check this spot again before another drill.";
    case Case::noEvidence: return "OXAPoker does not have evidence hands for this spot yet.";
    case Case::noScenariosGenerated: return "Not enough drillable spots yet. Review the evidence hands for now.";
    }
    // Reached only by a value outside the enumeration; every named case returns above.
    return {};
}

DrillServiceError::DrillServiceError(Case errorCase, std::string leakId)
    : UserFacingError(description(errorCase)), case_(errorCase), leakId_(std::move(leakId)) {}

} // namespace oxa
