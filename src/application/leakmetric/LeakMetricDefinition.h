#pragma once

#include "application/leakmetric/LeakMetricConfigValidator.h"
#include "application/leakmetric/LeakMetricEvaluating.h"
#include "domain/leak/LeakMetricID.h"
#include "domain/leak/LeakRetestRecord.h"
#include "domain/leak/LeakSpec.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

enum class LeakMetricFamily { preflop, cbet, postflop, position, tournament };

// "preflop", "cbet", "postflop", "position", "tournament"; any other text is no family.
std::string_view rawValue(LeakMetricFamily family);
std::optional<LeakMetricFamily> leakMetricFamilyFromRaw(std::string_view raw);

// The words that present a metric to the player. Texts that depend on the definition are
// functions of it; the calculation focus starts in lower case and has no final full stop.
struct LeakMetricPresentationDefinition {
    std::function<std::string(const LeakSpec&)> label;
    std::function<std::string(const LeakSpec&)> calculationFocus;
    std::string eventLabel;
    bool valueIsShareOfSample = true; // false for the gap metrics
    std::function<std::optional<std::string>(const LeakSpec&)> belowTargetExplanation;
    std::function<std::optional<std::string>(const LeakSpec&)> aboveTargetExplanation;
};

// Everything the application knows about one metric.
struct LeakMetricDefinition {
    LeakMetricID id;
    LeakMetricFamily family = LeakMetricFamily::preflop;
    std::shared_ptr<const LeakMetricEvaluating> evaluator;
    LeakMetricConfigValidator configValidator;
    LeakMetricPresentationDefinition presentation;
    LeakSampleKind sampleKind = LeakSampleKind::opportunities;
    bool isPolicySensitive = false;
    // The evaluator reads a snapshot only through forEachOpportunityOfCategory, handOf and its
    // statistics, so it may be handed a snapshot that shares its hands and opportunities.
    bool readsSharedSnapshots = false;
};

} // namespace oxa
