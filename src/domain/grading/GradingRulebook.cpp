/*
 * Answers lookups over a decoded rulebook and generates the JSON coders of its records. A document
 * enters through read, which parses the text and then decodes the whole value. The central query
 * is band, which filters by statistic, asks matches whether the context fits and ranks the fitting
 * bands by specificity. The other record lookups scan their list from the front, so document order
 * decides between duplicates. The queries leave the rulebook unchanged and hand out copies.
 */
#include "domain/grading/GradingRulebook.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

#include <algorithm>

namespace oxa {

namespace {

constexpr raw::Table<GradingLeakThreshold::Baseline::Bound, 2> boundTable{{
    {GradingLeakThreshold::Baseline::Bound::upper, "upper"},
    {GradingLeakThreshold::Baseline::Bound::lower, "lower"},
}};

using StringList = std::vector<std::string>;

} // namespace

std::string_view rawValue(GradingLeakThreshold::Baseline::Bound bound) { return raw::valueOf(boundTable, bound); }
std::optional<GradingLeakThreshold::Baseline::Bound> gradingBaselineBoundFromRaw(std::string_view text) {
    return raw::caseOf(boundTable, text);
}

// MARK: Band selection

bool GradingBand::matches(const GradingContext& context) const {
    // Format is the one selector every band carries, so it is compared outright; those below
    // restrict only when set.
    if (format != context.format) return false;
    if (players && *players != context.players) return false;
    // A set selector also rejects a context that lacks the value, because an empty optional never
    // equals a full one: a high-stakes band does not admit a context without stakes. The same
    // holds for stack, ante and position.
    if (stakes && context.stakes != stakes) return false;
    if (stack && context.stack != stack) return false;
    if (ante && context.ante != ante) return false;
    if (position && context.position != position) return false;
    if (opener) {
        if (!context.opener) return false;
        // One matching seat is enough; the order of the list and repeated seats make no
        // difference.
        if (std::find(opener->begin(), opener->end(), *context.opener) == opener->end()) return false;
    }
    return true;
}

int GradingBand::specificity() const {
    // Every selector weighs the same: a band with players and ante set and one with position and
    // opener set both score 2.
    return int(players.has_value()) + int(stakes.has_value()) + int(stack.has_value()) + int(ante.has_value()) +
           int(position.has_value()) + int(opener.has_value());
}

std::optional<GradingBandRange> GradingBand::range() const {
    // The negated test also catches NaN: if either end is NaN, low <= high is false, whereas
    // testing low > high would let it through.
    if (!(low <= high)) return std::nullopt;
    return GradingBandRange{low, high};
}

std::string GradingBand::selectorKey() const {
    const auto part = [](const auto& value) -> std::string {
        return value ? std::string(rawValue(*value)) : std::string("*");
    };
    std::string openerPart = "*";
    if (opener) {
        // Sorting makes the key the same for the same seats in a different order. Repeated seats
        // are kept, so they do change the key.
        StringList raws;
        for (Position seat : *opener) raws.emplace_back(rawValue(seat));
        std::sort(raws.begin(), raws.end()); // byte order, which is code-point order for UTF-8
        // An empty opener list leaves this part empty, which keeps it apart from the "*" of a
        // selector not set.
        openerPart.clear();
        for (size_t i = 0; i < raws.size(); ++i) openerPart += (i ? "+" : "") + raws[i];
    }
    // A band with only short-handed players and ante false set ends in
    // "|short_handed|*|*|false|*|*". Ante needs three texts, since false is a selector and not the
    // lack of one.
    return std::string(rawValue(stat)) + "|" + std::string(rawValue(format)) + "|" + part(players) + "|" +
           part(stakes) + "|" + part(stack) + "|" + (ante ? (*ante ? "true" : "false") : "*") + "|" +
           part(position) + "|" + openerPart;
}

GradingStakes GradingRulebook::stakes(double bigBlind) const {
    return bigBlind >= policy.stakes.highFromBigBlind ? GradingStakes::high : GradingStakes::low;
}

std::optional<GradingBand> GradingRulebook::band(GradingStat stat, const GradingContext& context) const {
    const GradingBand* choice = nullptr;
    for (const GradingBand& candidate : bands) {
        if (candidate.stat != stat || !candidate.matches(context)) continue;
        // Strictly greater, so a tie keeps the earlier band: scores of 1, 2 and 2 in document
        // order choose the second. With >= the last would win.
        if (!choice || candidate.specificity() > choice->specificity()) choice = &candidate;
    }
    if (!choice) return std::nullopt;
    return *choice;
}

int64_t GradingRulebook::minSample(GradingStat stat) const {
    for (const GradingStatRule& rule : stats)
        if (rule.stat == stat) return rule.minSample;
    return 0;
}

// A later rule for the same area and format is never reached.
std::optional<GradingAreaRule> GradingRulebook::areaRule(PlayerProfileDimensionID area, GameFormat format) const {
    for (const GradingAreaRule& rule : areas)
        if (rule.area == area && rule.format == format) return rule;
    return std::nullopt;
}

// Looks only at statistic and format, not at the other band selectors or a component's positions.
// A true answer therefore does not promise that band finds something for a particular context.
bool GradingRulebook::hasBands(PlayerProfileDimensionID area, GameFormat format) const {
    const auto rule = areaRule(area, format);
    if (!rule) return false;
    for (const auto& component : rule->components)
        for (const GradingBand& candidate : bands)
            if (candidate.stat == component.stat && candidate.format == format) return true;
    return false;
}

std::vector<GradingArchetypeRule> GradingRulebook::archetypeRules(GameFormat format) const {
    // Keeps document order and stays empty when the format has no rules.
    std::vector<GradingArchetypeRule> rules;
    for (const GradingArchetypeRule& rule : archetypes)
        if (rule.format == format) rules.push_back(rule);
    return rules;
}

std::optional<GradingLeakThreshold> GradingRulebook::leakThreshold(std::string_view leakId) const {
    for (const GradingLeakThreshold& threshold : leakThresholds)
        if (threshold.leak == leakId) return threshold;
    return std::nullopt;
}

std::optional<GradingSource> GradingRulebook::source(std::string_view sourceId) const {
    for (const GradingSource& candidate : sources)
        if (candidate.id == sourceId) return candidate;
    return std::nullopt;
}

GradingRulebook GradingRulebook::read(std::string_view jsonText) {
    return json::decode<GradingRulebook>(json::parse(jsonText));
}

// MARK: JSON

OXA_JSON_CODERS(GradingSource, id, title, publisher, url, published, population, confidence)
OXA_JSON_CODERS(GradingBand, id, stat, format, players, stakes, stack, ante, position, opener, low, high, reference,
                sources, confidence, derived, notes)
OXA_JSON_CODERS(GradingStatRule, stat, minSample)
OXA_JSON_CODERS(GradingAreaRule::Component, stat, weight, positions, inverted)
OXA_JSON_CODERS(GradingAreaRule, area, format, components)
OXA_JSON_CODERS(GradingArchetypeRule::Condition, area, standing)
OXA_JSON_CODERS(GradingArchetypeRule, archetype, format, requiresNoActiveLeaks, conditions)

OXA_RAW_VALUE_CODERS(GradingLeakThreshold::Baseline::Bound, boundTable, "Bound")

OXA_JSON_CODERS(GradingLeakThreshold::Baseline, stats, positions, bound)
OXA_JSON_CODERS(GradingLeakThreshold, leak, baseline, minExpected, maxExpected, minSample, severityBands, sources,
                confidence, notes)
OXA_JSON_CODERS(GradingRulebook, version, sources, policy, stats, bands, areas, archetypes, leakThresholds)

} // namespace oxa
