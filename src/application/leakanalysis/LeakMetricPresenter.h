#pragma once

#include "application/leakmetric/LeakMetricDefinition.h"
#include "application/leakmetric/LeakMetricDefinitionRegistry.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"
#include "domain/leak/LeakTargetBounds.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The colour of a metric's verdict against its target. The presenter gives only positive
// and warning; neutral is for callers.
enum class LeakMetricComparisonTone { positive, warning, neutral };

std::string_view rawValue(LeakMetricComparisonTone tone);
std::optional<LeakMetricComparisonTone> leakMetricComparisonToneFromRaw(std::string_view raw);
void to_json(Json& json, const LeakMetricComparisonTone& tone);

// The texts every screen shows for a leak's metric, so that all screens agree.
struct LeakMetricPresentation {
    std::string currentLabel;
    double currentValue = 0; // percent, or percentage points for gap metrics
    std::string currentValueText;
    std::string targetLabel; // "Target ceiling", "Target floor" or "Target range"
    std::string targetValueText;
    LeakTargetKind targetKind = LeakTargetKind::range;
    double targetMinValue = 0;
    double targetMaxValue = 0;
    std::string comparisonText;
    LeakMetricComparisonTone comparisonTone = LeakMetricComparisonTone::positive;

    // A value as a gauge position: value / 100 clamped to 0...1; 0 for a value that is not
    // finite.
    static double fraction(double value);
    double currentFraction() const { return fraction(currentValue); }
    // The ceiling, the floor, or the middle of a range.
    double targetValue() const;
    double targetFraction() const { return fraction(targetValue()); }
};

void to_json(Json& json, const LeakMetricPresentation& presentation);

// True only for a leak definition whose metric is registered and whose value is not a share of its
// sample (the gap metrics): those values are written in points.
bool leakMetricUsesPointValues(const std::optional<LeakSpec>& spec);
// "%.1f pts" in points, "%.1f%%" otherwise.
std::string formatLeakMetricValue(bool usesPointValues, double value);

// Labels, values, targets and verdicts of leak metrics. Pure functions of their arguments and
// of the standard metric table.
namespace LeakMetricPresenter {

struct TargetSummary {
    std::string label;
    std::string valueText;
    LeakTargetKind kind = LeakTargetKind::range;
    double minValue = 0;
    double maxValue = 0;

    friend bool operator==(const TargetSummary&, const TargetSummary&) = default;
};

struct Comparison {
    std::string text;
    LeakMetricComparisonTone tone = LeakMetricComparisonTone::positive;

    friend bool operator==(const Comparison&, const Comparison&) = default;
};

// The standard metric table, built once per process on first use; only its presentation
// texts are read, so it is built without any strategy policy.
const LeakMetricDefinitionRegistry& sharedRegistry();

// Exact match of the leak definition's metric id.
std::optional<LeakMetricDefinition> definition(const LeakSpec& spec);
// "Current value" when the metric is not registered.
std::string currentLabel(const LeakSpec& spec);
// True without a leak definition or for a metric that is not registered.
bool valueIsShareOfSample(const std::optional<LeakSpec>& spec);

TargetSummary targetSummary(bool usesPointValues, double minimum, double maximum);
// The leak definition's threshold, in points when its metric uses point values.
TargetSummary targetSummary(const LeakSpec& spec);

// Below the minimum or above the maximum is a warning with the gap in points, between the two
// figures as their one-decimal texts show them; inside (both ends included, and a value that is
// not a number) is positive.
Comparison comparison(const std::optional<LeakSpec>& spec, double value, double minimum, double maximum);
// "4.2 points below target", followed by " - " and the metric's explanation when it has one.
std::string belowTargetText(const std::optional<LeakSpec>& spec, double gap);
std::string aboveTargetText(const std::optional<LeakSpec>& spec, double gap);

// The leak's current reading (its latest usable progress check, else its detection figures)
// against the reading's target.
LeakMetricPresentation presentation(const Leak& leak, const std::optional<LeakSpec>& spec);

// The clause that says when the leak definition's metric is outside its target, e.g. "if your rate rises
// above 35.0%".
std::string thresholdSentence(const LeakSpec& spec);

} // namespace LeakMetricPresenter

} // namespace oxa
