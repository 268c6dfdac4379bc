/*
 * Turns the stored override text into a map by leak id, reporting every JSON decoding error as a
 * single LeakCatalogError, so callers have one type to catch.
 */
#include "application/leakanalysis/LeakThresholdOverrides.h"

#include "application/leakanalysis/LeakCatalogError.h"
#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(LeakThresholdOverride, minExpected, maxExpected, minSample)

namespace LeakThresholdOverrides {

LeakThresholdOverrideMap decode(std::string_view overridesJSON) {
    LeakThresholdOverrideMap overrides;
    if (overridesJSON.empty()) return overrides;
    try {
        const Json document = json::parse(overridesJSON);
        json::requireObject(document);
        for (const auto& [leakId, entry] : document.items()) {
            try {
                overrides[leakId] = json::decode<LeakThresholdOverride>(entry);
            } catch (const JsonDecodingError& error) {
                // The leak id is added here, where it is still known; the outer handler then
                // catches this error and converts it.
                throw error.prefixed(leakId);
            }
        }
    } catch (const JsonDecodingError& error) {
        throw LeakCatalogError::invalidThresholdOverrides(error.description());
    }
    return overrides;
}

} // namespace LeakThresholdOverrides
} // namespace oxa
