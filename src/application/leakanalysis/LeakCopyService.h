#pragma once

#include "application/leakanalysis/LeakCopyRegistry.h"
#include "application/leakanalysis/LeakCopyTemplateRenderer.h"
#include "domain/leak/LeakSpec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// What the deep-dive page knows about one leak and its current measurement.
struct LeakCopyContext {
    std::string leakId; // selects the copy; not a template variable
    std::string displayName;
    double metricValue = 0;
    int64_t sampleSize = 0;
    std::string metricLabel;
    std::string currentValueText;
    std::string targetLabel;
    std::string targetValueText;
    std::string comparisonText;
    std::string topPosition;
    std::string topPotType;
    std::string commonAfter;

    // The twelve template variables ("frequency" and "currentValue" with one decimal).
    TemplateVariables templateVariables() const;
};

struct LeakHelpCopyContent {
    std::string summary;
    std::string whatItIs;
    std::string whyItMatters;

    friend bool operator==(const LeakHelpCopyContent&, const LeakHelpCopyContent&) = default;
};

// Picks a leak's texts (its own or the defaults) and fills their tokens.
struct LeakCopyService {
    LeakCopyRegistry registry;

    std::vector<std::string> explanationBullets(const LeakCopyContext& context) const;
    std::vector<std::string> triggerBullets(const LeakCopyContext& context) const;
    // The first explanation line with its tokens removed, for compact places; none when empty.
    std::optional<std::string> shortExplanation(std::string_view leakId) const;
    // The help centre's texts for a leak, with a built-in pair when no copy has any.
    LeakHelpCopyContent helpContent(const LeakSpec& spec) const;
};

} // namespace oxa
