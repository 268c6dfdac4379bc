/*
 * Builds a hash map of metric definitions once, then answers questions about a metric by looking
 * its id up in that map. An unknown id is not an error here: each look-up has its own fallback
 * value.
 */
#include "application/leakmetric/LeakMetricDefinitionRegistry.h"

#include <stdexcept>

namespace oxa {

LeakMetricDefinitionRegistry::LeakMetricDefinitionRegistry(std::vector<LeakMetricDefinition> definitions) {
    definitionsByID.reserve(definitions.size());
    for (auto& definition : definitions) {
        // The id is copied out first because the definition is moved into the map, while the key
        // and the error message still need the text.
        const LeakMetricID id = definition.id;
        if (!definitionsByID.emplace(id, std::move(definition)).second)
            throw std::invalid_argument("Leak metric '" + id.rawValue + "' is defined twice.");
    }
}

LeakMetricDefinitionRegistry LeakMetricDefinitionRegistry::standard(StrategyPolicyEngine::Providers providers) {
    return standard(std::make_shared<const StrategyPolicyEngine>(std::move(providers)));
}

std::optional<LeakMetricDefinition> LeakMetricDefinitionRegistry::definition(std::string_view metricId) const {
    const auto found = definitionsByID.find(LeakMetricID(std::string(metricId)));
    if (found == definitionsByID.end()) return std::nullopt;
    return found->second;
}

std::set<std::string> LeakMetricDefinitionRegistry::supportedMetricIDs() const {
    std::set<std::string> ids;
    for (const auto& [id, definition] : definitionsByID) ids.insert(id.rawValue);
    return ids;
}

bool LeakMetricDefinitionRegistry::valueIsShareOfSample(const LeakSpec& spec) const {
    const auto found = definitionsByID.find(LeakMetricID(spec.metricId));
    // An unknown metric counts as a share of its sample, so only a registered gap metric yields
    // false.
    return found == definitionsByID.end() || found->second.presentation.valueIsShareOfSample;
}

std::string LeakMetricDefinitionRegistry::gradingRows(const LeakSpec& spec) const {
    const auto found = definitionsByID.find(LeakMetricID(spec.metricId));
    // The policy pointer is tested last and may be null; the rows are then empty.
    if (found == definitionsByID.end() || !found->second.isPolicySensitive || !strategyPolicy) return {};
    return strategyPolicy->gradingRows(spec.id, spec);
}

} // namespace oxa
