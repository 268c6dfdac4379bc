#include "application/leakanalysis/LeakThresholdOverrides.h"

#include "application/leakanalysis/LeakCatalogError.h"

namespace oxa {

void to_json(Json& json, const LeakThresholdOverride& value) {
    json = Json::object();
    json::putOptional(json, "minExpected", value.minExpected);
    json::putOptional(json, "maxExpected", value.maxExpected);
    json::putOptional(json, "minSample", value.minSample);
}

void from_json(const Json& json, LeakThresholdOverride& value) {
    json::requireObject(json);
    value.minExpected = json::optional<double>(json, "minExpected");
    value.maxExpected = json::optional<double>(json, "maxExpected");
    value.minSample = json::optional<int64_t>(json, "minSample");
}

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
