/*
 * Checks a decoded grading rulebook for contradictions and reports them together in one exception.
 * validate walks the sources, bands, statistic rules, areas, leak thresholds and policy, appending
 * a sentence to a shared list for each problem and throwing only at the end. Sets built along the
 * way (known sources, rated statistics, banded statistics) feed later checks, so those blocks must
 * stay behind the ones that fill them. sortedDuplicates and referenceText keep the messages
 * deterministic, and the error class joins them into one text while also keeping the list.
 */
#include "domain/grading/GradingRulebookValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <unordered_set>

namespace oxa {

namespace {

std::string describe(const std::vector<std::string>& issues) {
    std::string text = "The grading rulebook is invalid: ";
    for (size_t i = 0; i < issues.size(); ++i) text += (i ? "; " : "") + issues[i];
    return text + ".";
}

std::string str(std::string_view view) { return std::string(view); }

} // namespace

// The base class is initialised before issues_, so describe reads the full list before it is moved
// away.
GradingRulebookError::GradingRulebookError(std::vector<std::string> issues)
    : UserFacingError(describe(issues)), issues_(std::move(issues)) {}

namespace GradingRulebookValidator {

// Takes its own copy, because the sort would otherwise reorder the caller's list.
std::vector<std::string> sortedDuplicates(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> duplicates;
    // Sorting puts equal texts side by side, so comparing neighbours is enough. For b, a, a, a the
    // sorted list is a, a, a, b: the second a is added, the third is skipped because it is already
    // last in duplicates. Starting at 1 also covers empty and one-element lists.
    for (size_t i = 1; i < texts.size(); ++i)
        if (texts[i] == texts[i - 1] && (duplicates.empty() || duplicates.back() != texts[i]))
            duplicates.push_back(texts[i]);
    return duplicates;
}

std::string referenceText(double value) {
    // Infinities and NaN have no digits to lay out, so they leave before the decimal handling.
    if (!std::isfinite(value)) return fmt::format("{}", value);
    const double magnitude = std::fabs(value);
    // Plain decimal notation from 0.0001 up to 2^53, exponent form outside, as the
    // shortest digits that read back as the same double.
    constexpr double exponentFrom = 9007199254740992.0; // 2^53
    // Fixed notation is used only for zero and magnitudes from 0.0001 to below 2^53, so its
    // shortest form stays far under 64 characters. Widening that range would need a larger buffer,
    // as the result's error code is not read.
    char buffer[64];
    // Zero is excluded by hand, since its magnitude is below 0.0001 and it should read "0.0".
    if (value != 0 && (magnitude < 0.0001 || magnitude >= exponentFrom)) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        // to_chars writes no terminating zero; result.ptr marks the end of the text.
        std::string text(buffer, result.ptr);
        // Two exponent digits at least, with an explicit sign: "1e-05", "1e+16".
        const auto e = text.find('e');
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        const char sign = exponent[0] == '-' ? '-' : '+';
        if (exponent[0] == '-' || exponent[0] == '+') exponent.erase(0, 1);
        if (exponent.size() < 2) exponent.insert(0, "0");
        return mantissa + "e" + sign + exponent;
    }
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    // Whole numbers come out of to_chars without a point: 30 gives "30" and becomes "30.0", while
    // 22.5 is left alone.
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

void validate(const GradingRulebook& rulebook) {
    std::vector<std::string> issues;

    // 1. Known sources.
    std::unordered_set<std::string> knownSources;
    // The set swallows repeated ids, which is why the duplicate check below gathers them again in
    // a list.
    for (const auto& source : rulebook.sources) knownSources.insert(source.id);

    // 2-5. Duplicate ids.
    {
        std::vector<std::string> ids;
        for (const auto& source : rulebook.sources) ids.push_back(source.id);
        for (const auto& id : sortedDuplicates(ids)) issues.push_back("duplicate source " + id);
    }
    {
        std::vector<std::string> ids;
        for (const auto& band : rulebook.bands) ids.push_back(band.id);
        for (const auto& id : sortedDuplicates(ids)) issues.push_back("duplicate band " + id);
    }
    {
        std::vector<std::string> ids;
        for (const auto& threshold : rulebook.leakThresholds) ids.push_back(threshold.leak);
        for (const auto& id : sortedDuplicates(ids)) issues.push_back("duplicate leak threshold " + id);
    }
    {
        std::vector<std::string> ids;
        for (const auto& rule : rulebook.stats) ids.push_back(str(rawValue(rule.stat)));
        for (const auto& id : sortedDuplicates(ids)) issues.push_back("duplicate stat rule " + id);
    }

    // 6. Each band.
    for (const auto& band : rulebook.bands) {
        const std::string name = "band " + band.id;
        // Equal ends pass, so a band may be a single point.
        if (band.low > band.high) issues.push_back(name + " has low above high");
        if (band.sources.empty()) issues.push_back(name + " has no source");
        for (const auto& source : band.sources)
            if (!knownSources.contains(source)) issues.push_back(name + " cites unknown source " + source);
        // An inverted range would put every reference outside, so it is reported once, as
        // inverted, and not a second time here. Both ends belong to the range: with 20 to 30 a
        // reference of 30 passes, and 30.5 gives "reference 30.5 is outside its range".
        if (band.reference && !(band.low > band.high) &&
            (*band.reference < band.low || *band.reference > band.high))
            issues.push_back(name + " reference " + referenceText(*band.reference) + " is outside its range");
        // Together with the next check this makes the seat present exactly when requiresSeat asks
        // for it.
        if (requiresSeat(band.stat) && !band.position) issues.push_back(name + " must " + "name a seat");
        if (!requiresSeat(band.stat) && band.position) issues.push_back(name + " must " + "not " + "name a seat");
        if (band.format == GameFormat::cash && (band.stack || band.ante))
            issues.push_back("cash band " + band.id + " names a tournament stack or ante");
        if (band.format == GameFormat::tournament && band.stakes)
            issues.push_back("tournament band " + band.id + " names cash stakes");
    }

    // 7. Selector clashes.
    {
        std::vector<std::string> keys;
        // Bands with different ids can still share a selector key, which the duplicate id check
        // cannot see.
        for (const auto& band : rulebook.bands) keys.push_back(band.selectorKey());
        for (const auto& key : sortedDuplicates(keys)) issues.push_back("two bands select " + key);
    }

    // 8. Banded statistics need a sample rule; reported in declaration order.
    std::set<GradingStat> rated;
    for (const auto& rule : rulebook.stats) rated.insert(rule.stat);
    // Also read by the leak threshold check, where a baseline may only follow statistics that have
    // a band.
    std::set<GradingStat> banded;
    for (const auto& band : rulebook.bands) banded.insert(band.stat);
    for (GradingStat stat : banded)
        if (!rated.contains(stat)) issues.push_back("stat " + str(rawValue(stat)) + " has bands but no sample rule");

    // 9. Area rules.
    for (const auto& rule : rulebook.areas) {
        const std::string area = str(rawValue(rule.area));
        if (rule.components.empty()) {
            issues.push_back("area " + area + " (" + str(rawValue(rule.format)) + ") has no statistics");
            continue;
        }
        for (const auto& component : rule.components) {
            const std::string stat = str(rawValue(component.stat));
            // Zero is rejected as well as negative weights.
            if (component.weight <= 0) issues.push_back("area " + area + " gives " + stat + " no weight");
            // The gap is derived from VPIP and PFR, so sample rules for both stand in for its own;
            // one of them is not enough. The exemption applies to area components only: a band on
            // the gap still needs its own rule under check 8.
            const bool coveredDifference = component.stat == GradingStat::vpipPfrGap &&
                                           rated.contains(GradingStat::vpip) && rated.contains(GradingStat::pfr);
            if (!rated.contains(component.stat) && !coveredDifference)
                issues.push_back("area " + area + " uses " + stat + " without a sample rule");
        }
    }

    // 10. Duplicate area keys.
    {
        std::vector<std::string> keys;
        // The format is part of the key, so an area may appear once for each format.
        for (const auto& rule : rulebook.areas) keys.push_back(str(rawValue(rule.area)) + "|" + str(rawValue(rule.format)));
        for (const auto& key : sortedDuplicates(keys)) issues.push_back("duplicate area " + key);
    }

    // 11. Leak thresholds.
    for (const auto& threshold : rulebook.leakThresholds) {
        const std::string name = "leak " + threshold.leak;
        if (threshold.minExpected > threshold.maxExpected) issues.push_back(name + " has min above max");
        if (threshold.sources.empty()) issues.push_back(name + " has no source");
        for (const auto& source : threshold.sources)
            if (!knownSources.contains(source)) issues.push_back(name + " cites unknown source " + source);
        if (threshold.minSample <= 0) issues.push_back(name + " has no sample gate");
        if (threshold.baseline)
            for (GradingStat stat : threshold.baseline->stats)
                if (!banded.contains(stat))
                    issues.push_back(name + " follows " + str(rawValue(stat)) + ", which has no range");
    }

    // 12. Policy.
    const auto& policy = rulebook.policy;
    const auto& scale = policy.displayScale;
    // The comparisons are strict, so 0 and 100 themselves fail: 40 to 60 passes, 0 to 60 does not.
    // Negating the whole condition also catches NaN, for which every comparison is false.
    if (!(0 < scale.bandLow && scale.bandLow < scale.bandHigh && scale.bandHigh < 100))
        issues.push_back("display scale band must sit inside 0–100");
    const auto& standing = policy.standing;
    // Neighbouring gaps may be equal here, unlike the display scale: 1, 1, 2 passes.
    if (!(standing.closeGap <= standing.softSpotMinGap && standing.softSpotMinGap <= standing.farGap))
        issues.push_back("standing gaps must increase from close to soft spot to far");
    if (policy.sampling.seatEvidenceZ < 0) issues.push_back("seat evidence allowance cannot be negative");
    if (!(policy.populations.tournamentStealMaxOpenBB > 1))
        issues.push_back("tournament steal open size must exceed the big blind");
    // Equality is refused too, because a gap sitting on a shared limit would meet both conditions.
    if (standing.strengthMaxGap >= standing.softSpotMinGap)
        issues.push_back("an area cannot be both a strength and a soft spot");

    // Thrown last so that one run lists every problem; with no issues the function simply returns.
    if (!issues.empty()) throw GradingRulebookError(std::move(issues));
}

} // namespace GradingRulebookValidator
} // namespace oxa
