/*
 * Pairs each catalogue failure with its case, a payload for code to inspect and a finished
 * sentence for the player; the private constructor leaves the three factories as the way to make a
 * new error.
 */
#include "application/leakanalysis/LeakCatalogError.h"

namespace oxa {

LeakCatalogError::LeakCatalogError(Case errorCase, std::string payload, std::string description)
    : UserFacingError(std::move(description)), case_(errorCase), payload_(std::move(payload)) {}

LeakCatalogError LeakCatalogError::duplicateLeakSpecID(std::string leakId) {
    // The sentence must be built before the return statement, which moves leakId into the payload;
    // text read after that move could lack the id.
    std::string text = "Duplicate leak spec id '" + leakId + "' found in leaks.v1.json.";
    return LeakCatalogError(Case::duplicateLeakSpecID, std::move(leakId), std::move(text));
}

LeakCatalogError LeakCatalogError::invalidThresholdOverrides(std::string decoderDescription) {
    std::string text = "Invalid leak threshold override JSON: " + decoderDescription;
    return LeakCatalogError(Case::invalidThresholdOverrides, std::move(decoderDescription), std::move(text));
}

LeakCatalogError LeakCatalogError::missingThreshold(std::string leakId) {
    std::string text = "Leak '" + leakId + "' has no threshold in the grading rulebook.";
    return LeakCatalogError(Case::missingThreshold, std::move(leakId), std::move(text));
}

} // namespace oxa
