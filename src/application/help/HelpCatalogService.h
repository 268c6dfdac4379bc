#pragma once

#include "application/help/HelpCatalogRegistry.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/strategy/StrategyPolicyRecommending.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

struct LeakMetricDefinitionRegistry;

// The one read interface of help: the static catalogue plus a generated topic ("leak.<id>")
// for every implemented leak, listed in the leak library after the section's own topics.
// Leak topics are rebuilt from the leak catalogue on every call, so a change of a leak's
// status shows at once. Nothing throws.
class HelpCatalogService {
public:
    HelpCatalogService(std::shared_ptr<const StrategyPolicyRecommending> strategyPolicy, HelpCatalogRegistry registry,
                       LeakCatalogService leakCatalog);

    const HelpCatalogRegistry& registry() const { return registry_; }
    const LeakCatalogService& leakCatalog() const { return leakCatalog_; }

    // Every section in file order, including those without topics.
    std::vector<HelpSection> sections() const;
    std::optional<HelpSection> section(HelpSectionID id) const;
    std::vector<HelpTopic> topics(HelpSectionID id) const;
    std::vector<HelpTopic> allTopics() const;
    // Implemented leaks by display name (plain code-point order; ties keep catalogue order).
    std::vector<HelpTopic> leakTopics() const;
    HelpTopic leakTopic(const LeakSpec& spec) const;
    std::optional<HelpTopic> topic(const HelpTopicID& id) const;
    // The topic's tooltip with `topicID` set to the id asked for.
    std::optional<HelpTooltipContent> tooltip(const HelpTopicID& id) const;
    // Matching sections, best first; an empty query gives every section.
    std::vector<HelpSection> search(std::string_view query) const;

    // "OxaPoker looks at … once you have at least N qualifying spots."
    std::string detectionSentence(const LeakSpec& spec) const;

private:
    std::optional<LeakSpec> implementedLeak(const HelpTopicID& id) const;

    std::shared_ptr<const StrategyPolicyRecommending> strategyPolicy_;
    // Built once from the strategy policy: only its presentation words are read.
    std::shared_ptr<const LeakMetricDefinitionRegistry> metricDefinitions_;
    HelpCatalogRegistry registry_;
    LeakCatalogService leakCatalog_;
};

} // namespace oxa
