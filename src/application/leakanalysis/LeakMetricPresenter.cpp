/*
 * Produces the labels, value texts, targets and verdicts shown for a leak's metric. The metric is
 * looked up in one shared registry; when it is missing, the texts fall back to a plain label and
 * percent. presentation ties the steps together: it takes the figures from the leak's reading,
 * summarises the target, compares the value with it and fills one struct. LeakTargetBounds decides
 * the kind of target for both the summary and the verdict, so their wording follows the same split
 * into ceiling, floor and range.
 */
#include "application/leakanalysis/LeakMetricPresenter.h"

#include "application/analysis/LeakReading.h"
#include "support/JsonFields.h"
#include "support/NumberText.h"
#include "support/RawValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace oxa {
namespace {

// Both directions of the text conversion read this table, so a new tone needs a row here and a
// larger table size.
constexpr raw::Table<LeakMetricComparisonTone, 3> leakMetricPresenterToneTable{{
    {LeakMetricComparisonTone::positive, "positive"},
    {LeakMetricComparisonTone::warning, "warning"},
    {LeakMetricComparisonTone::neutral, "neutral"},
}};

// The shared registry's definition of the leak definition's metric, without copying it.
const LeakMetricDefinition* registeredDefinition(const LeakSpec& spec) {
    // The returned pointer leads into the shared registry, which stays in place until the process
    // ends, so no copy is needed. Null means that the metric id is not registered.
    const auto& definitions = LeakMetricPresenter::sharedRegistry().definitionsByID;
    const auto found = definitions.find(LeakMetricID(spec.metricId));
    return found == definitions.end() ? nullptr : &found->second;
}

using Explanation = std::function<std::optional<std::string>(const LeakSpec&)>;

// A value as its one-decimal text shows it, so that a gap named beside two figures is the
// difference of those figures (20.0% and 52.2% are 32.2 points apart, whatever 20.04 and 52.24
// would give).
double shownTenths(double value) {
    const std::string text = number::fixed(value, 1);
    // Starts as the unrounded value, which from_chars leaves in place if the text cannot be read
    // as a number.
    double shown = value;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    return shown;
}

// The member pointer picks the explanation for the side in question, so both sides share one body.
// The sentence is added only when the spec, its registered metric, the explanation function and
// its answer are all present; otherwise the gap stands alone.
std::string gapText(const std::optional<LeakSpec>& spec, double gap, std::string_view side,
                    Explanation LeakMetricPresentationDefinition::*explanation) {
    std::string text = number::fixed(gap, 1) + " points " + std::string(side) + " target";
    if (!spec) return text;
    const LeakMetricDefinition* definition = registeredDefinition(*spec);
    if (!definition) return text;
    const Explanation& explain = definition->presentation.*explanation;
    if (!explain) return text;
    if (auto sentence = explain(*spec)) text += " - " + *sentence;
    return text;
}

} // namespace

std::string_view rawValue(LeakMetricComparisonTone tone) { return raw::valueOf(leakMetricPresenterToneTable, tone); }
std::optional<LeakMetricComparisonTone> leakMetricComparisonToneFromRaw(std::string_view text) {
    return raw::caseOf(leakMetricPresenterToneTable, text);
}
OXA_RAW_VALUE_ENCODER(LeakMetricComparisonTone)

double LeakMetricPresentation::fraction(double value) {
    // Checked first because clamp would let a NaN through.
    if (!std::isfinite(value)) return 0;
    // 32 gives 0.32, 150 gives 1 and -5 gives 0.
    return std::clamp(value / 100.0, 0.0, 1.0);
}

double LeakMetricPresentation::targetValue() const {
    switch (targetKind) {
    case LeakTargetKind::ceiling: return targetMaxValue;
    case LeakTargetKind::floor: return targetMinValue;
    case LeakTargetKind::range: break;
    }
    // A range from 20 to 30 gives 25.
    return (targetMinValue + targetMaxValue) * 0.5;
}

OXA_JSON_ENCODER(LeakMetricPresentation, currentLabel, currentValue, currentValueText, targetLabel, targetValueText,
                 targetKind, targetMinValue, targetMaxValue, comparisonText, comparisonTone)

bool leakMetricUsesPointValues(const std::optional<LeakSpec>& spec) {
    if (!spec) return false;
    const LeakMetricDefinition* definition = registeredDefinition(*spec);
    // An unregistered metric counts as percent, in line with valueIsShareOfSample, which answers
    // true for it.
    return definition && !definition->presentation.valueIsShareOfSample;
}

std::string formatLeakMetricValue(bool usesPointValues, double value) {
    return number::fixed(value, 1) + (usesPointValues ? " pts" : "%");
}

namespace LeakMetricPresenter {

const LeakMetricDefinitionRegistry& sharedRegistry() {
    // A function-local static is initialised once, even when several threads get here together.
    static const LeakMetricDefinitionRegistry registry =
        LeakMetricDefinitionRegistry::standard(StrategyPolicyEngine::Providers{});
    return registry;
}

std::optional<LeakMetricDefinition> definition(const LeakSpec& spec) {
    if (const LeakMetricDefinition* found = registeredDefinition(spec)) return *found;
    return std::nullopt;
}

std::string currentLabel(const LeakSpec& spec) {
    const LeakMetricDefinition* definition = registeredDefinition(spec);
    // The label function may be unset, so it is tested before it is called.
    if (!definition || !definition->presentation.label) return "Current value";
    return definition->presentation.label(spec);
}

bool valueIsShareOfSample(const std::optional<LeakSpec>& spec) {
    if (!spec) return true;
    const LeakMetricDefinition* definition = registeredDefinition(*spec);
    return !definition || definition->presentation.valueIsShareOfSample;
}

TargetSummary targetSummary(bool usesPointValues, double minimum, double maximum) {
    const auto text = [usesPointValues](double value) { return formatLeakMetricValue(usesPointValues, value); };
    switch (LeakTargetBounds{minimum, maximum}.kind()) {
    // A one-sided target gets its open end filled in, whatever bound was passed for it: a ceiling
    // of 32 is stored as 0 to 32, a floor of 20 as 20 to 100.
    case LeakTargetKind::ceiling: return {"Target ceiling", text(maximum), LeakTargetKind::ceiling, 0, maximum};
    case LeakTargetKind::floor: return {"Target floor", text(minimum), LeakTargetKind::floor, minimum, 100};
    case LeakTargetKind::range: break;
    }
    return {"Target range", text(minimum) + "-" + text(maximum), LeakTargetKind::range, minimum, maximum};
}

TargetSummary targetSummary(const LeakSpec& spec) {
    return targetSummary(leakMetricUsesPointValues(spec), spec.threshold.minExpected, spec.threshold.maxExpected);
}

Comparison comparison(const std::optional<LeakSpec>& spec, double value, double minimum, double maximum) {
    // The verdict uses the unrounded figures; only the gap in the text is taken from the shown
    // ones. A value of 15.84 under a minimum of 20 is shown as 15.8 and 20.0, so the gap reads
    // 4.2.
    if (value < minimum)
        return {belowTargetText(spec, shownTenths(minimum) - shownTenths(value)), LeakMetricComparisonTone::warning};
    if (value > maximum)
        return {aboveTargetText(spec, shownTenths(value) - shownTenths(maximum)), LeakMetricComparisonTone::warning};
    const bool isRange = LeakTargetBounds{minimum, maximum}.kind() == LeakTargetKind::range;
    return {isRange ? "Inside target range" : "Inside target", LeakMetricComparisonTone::positive};
}

std::string belowTargetText(const std::optional<LeakSpec>& spec, double gap) {
    return gapText(spec, gap, "below", &LeakMetricPresentationDefinition::belowTargetExplanation);
}

std::string aboveTargetText(const std::optional<LeakSpec>& spec, double gap) {
    return gapText(spec, gap, "above", &LeakMetricPresentationDefinition::aboveTargetExplanation);
}

LeakMetricPresentation presentation(const Leak& leak, const std::optional<LeakSpec>& spec) {
    const LeakReading reading(leak);
    const bool usesPointValues = leakMetricUsesPointValues(spec);
    // The bounds come from the reading and not from the spec's threshold; the spec supplies only
    // the label, the unit and the explanation.
    const double minimum = reading.targetBounds.minExpected;
    const double maximum = reading.targetBounds.maxExpected;
    TargetSummary target = targetSummary(usesPointValues, minimum, maximum);
    Comparison verdict = comparison(spec, reading.value, minimum, maximum);
    // Filled by position, so this order has to match the field order of LeakMetricPresentation.
    return {spec ? currentLabel(*spec) : "Current value",
            reading.value,
            formatLeakMetricValue(usesPointValues, reading.value),
            std::move(target.label),
            std::move(target.valueText),
            target.kind,
            target.minValue,
            target.maxValue,
            std::move(verdict.text),
            verdict.tone};
}

std::string thresholdSentence(const LeakSpec& spec) {
    // A leak that follows a graded range returns from this branch, so its own threshold figures
    // are not named.
    if (const auto& baseline = spec.followsGradedRange) {
        // A single stat other than the gap turns the noun into "rate"; an empty list gives "gap".
        const bool onlyGap = std::all_of(baseline->stats.begin(), baseline->stats.end(),
                                         [](GradingStat stat) { return stat == GradingStat::vpipPfrGap; });
        const std::string noun = onlyGap ? "gap" : "rate";
        const std::string direction =
            baseline->bound == GradingLeakThreshold::Baseline::Bound::lower ? "below" : "above";
        return "when your " + noun + " is " + direction + " the healthy range for the tables you play";
    }
    // The summary's text already carries the unit and, for a range, both ends, so only the verb
    // depends on the kind.
    const TargetSummary target = targetSummary(spec);
    switch (target.kind) {
    case LeakTargetKind::ceiling: return "if your rate rises above " + target.valueText;
    case LeakTargetKind::floor: return "if your rate falls below " + target.valueText;
    case LeakTargetKind::range: break;
    }
    // A percent range from 20 to 30 reads "if your rate falls outside 20.0%-30.0%".
    return "if your rate falls outside " + target.valueText;
}

} // namespace LeakMetricPresenter

} // namespace oxa
