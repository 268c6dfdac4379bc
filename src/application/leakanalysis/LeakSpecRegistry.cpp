/*
 * Joins the leak catalogue with the grading rulebook and the account's overrides, then answers
 * queries from the result. load reads the three inputs and hands them to build, which checks ids,
 * takes thresholds from the rulebook, applies overrides and freezes everything in one shared
 * state. The graded range queries go back to the rulebook in that state: gradedRangeFilter decides
 * for a single hand, gradedRangeSelection runs it over a list, and gradedRangeHands copies the
 * hands picked. Leaks whose bounds the account moved are left out of all grading.
 */
#include "application/leakanalysis/LeakSpecRegistry.h"

#include "application/analysis/HandRuns.h"
#include "application/leakanalysis/LeakCatalogError.h"
#include "application/profile/GradingObservationExtractor.h"
#include "domain/grading/GradingRulebookValidator.h"
#include "support/JsonFields.h"
#include "support/Log.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace oxa {

OXA_JSON_CODERS(LeakSpecFile, version, leaks)

struct LeakSpecRegistry::State {
    std::vector<LeakSpec> leaks;
    std::unordered_map<std::string, LeakSpec> byId;
    std::set<std::string, std::less<>> overriddenIDs;
    // Holds the rulebook of the join; classifies hands for the graded ranges.
    GradingObservationExtractor grading;
};

LeakSpecRegistry::LeakSpecRegistry(std::shared_ptr<const State> state) : state_(std::move(state)) {}

GradingRulebook LeakSpecRegistry::loadGradingRulebook(const LeakResourceLoading& loader) {
    const std::string text = loader.loadLeakResource(GradingRulebook::resourceName);
    GradingRulebook rulebook = GradingRulebook::read(text);
    GradingRulebookValidator::validate(rulebook);
    return rulebook;
}

LeakSpecRegistry LeakSpecRegistry::load(const LeakResourceLoading& loader, std::optional<GradingRulebook> rulebook,
                                        std::string_view thresholdOverridesJSON) {
    // The rulebook comes before the catalogue, so when both are broken the caller sees the
    // rulebook's error.
    GradingRulebook joined = rulebook ? std::move(*rulebook) : loadGradingRulebook(loader);
    LeakSpecFile file = json::decode<LeakSpecFile>(json::parse(loader.loadLeakResource(resourceName)));

    // A hand-edited or corrupted preference must not lock the player out of the account: the
    // catalogue's own targets apply and the stored text is left for the player to mend.
    LeakThresholdOverrideMap overrides;
    // Only a LeakCatalogError is absorbed here; any other exception still ends the load.
    try {
        overrides = LeakThresholdOverrides::decode(thresholdOverridesJSON);
    } catch (const LeakCatalogError& error) {
        log::category("LeakCatalog")->warn("Ignoring the leak threshold overrides: {}", error.description());
        overrides.clear();
    }
    // The file's duplicate and threshold errors come first either way: `build` checks them
    // before it looks at the overrides.
    return build(std::move(file.leaks), std::move(joined), overrides);
}

LeakSpecRegistry LeakSpecRegistry::build(std::vector<LeakSpec> leaks, GradingRulebook rulebook,
                                         const LeakThresholdOverrideMap& overrides) {
    // Ids must be unique before the join, because byId keeps one definition per id and would
    // silently drop a second.
    std::unordered_set<std::string> seen;
    for (const LeakSpec& spec : leaks)
        if (!seen.insert(spec.id).second) throw LeakCatalogError::duplicateLeakSpecID(spec.id);

    for (LeakSpec& spec : leaks) {
        // The lookup yields an optional of its own, so the moves below do not empty the rulebook,
        // which is asked for the same baseline again later.
        if (std::optional<GradingLeakThreshold> entry = rulebook.leakThreshold(spec.id)) {
            spec.threshold = LeakThreshold{entry->minExpected, entry->maxExpected, entry->minSample};
            spec.severityBands = std::move(entry->severityBands);
            spec.followsGradedRange = std::move(entry->baseline);
        } else if (std::isnan(spec.threshold.minExpected)) {
            // NaN in minExpected marks a leak that brought no threshold of its own. With no
            // rulebook entry either, there is no target to measure against, so the whole build
            // fails.
            throw LeakCatalogError::missingThreshold(spec.id);
        } else {
            // Only the rulebook may grant a graded range, so one that came with the definition is
            // dropped.
            spec.followsGradedRange.reset();
        }
    }

    auto state = std::make_shared<State>();
    // Overrides go on after the join, which would otherwise overwrite them. Fields are replaced
    // singly: a target of 10 to 20 with an override of only maxExpected 25 becomes 10 to 25.
    for (LeakSpec& spec : leaks) {
        const auto entry = overrides.find(spec.id);
        if (entry == overrides.end()) continue;
        const LeakThresholdOverride& change = entry->second;
        if (change.minExpected) spec.threshold.minExpected = *change.minExpected;
        if (change.maxExpected) spec.threshold.maxExpected = *change.maxExpected;
        if (change.minSample) spec.threshold.minSample = *change.minSample;
    }
    // An override of minSample alone stays out of the set, so such a leak keeps its graded target.
    for (const auto& [leakId, change] : overrides)
        if (change.movesBounds()) state->overriddenIDs.insert(leakId);

    state->byId.reserve(leaks.size());
    // The map takes copies, so it has to be filled before the list is moved into the state.
    for (const LeakSpec& spec : leaks) state->byId.emplace(spec.id, spec);
    state->leaks = std::move(leaks);
    // The rulebook is given away last, once the threshold lookups above are done.
    state->grading = GradingObservationExtractor{std::move(rulebook)};
    return LeakSpecRegistry(std::move(state));
}

// The references returned here stay valid as long as some copy of the registry, or a filter made
// from it, holds the state.
const std::vector<LeakSpec>& LeakSpecRegistry::leaks() const { return state_->leaks; }
const GradingRulebook& LeakSpecRegistry::rulebook() const { return state_->grading.rulebook; }
const std::unordered_map<std::string, LeakSpec>& LeakSpecRegistry::byId() const { return state_->byId; }
const std::set<std::string, std::less<>>& LeakSpecRegistry::overriddenIDs() const { return state_->overriddenIDs; }

std::optional<LeakSpec> LeakSpecRegistry::spec(std::string_view id) const {
    // The map is keyed by std::string without a transparent hash, so the view must be turned into
    // a string for the lookup.
    const auto found = state_->byId.find(std::string(id));
    if (found == state_->byId.end()) return std::nullopt;
    return found->second;
}

std::vector<LeakSpec> LeakSpecRegistry::implementedSpecs() const {
    std::vector<LeakSpec> specs;
    for (const LeakSpec& spec : state_->leaks)
        if (spec.isImplemented()) specs.push_back(spec);
    return specs;
}

std::vector<LeakSpec> LeakSpecRegistry::implementedSpecs(GameFormat format) const {
    std::vector<LeakSpec> specs;
    for (const LeakSpec& spec : state_->leaks)
        if (spec.isImplemented() && spec.gameFormat == format) specs.push_back(spec);
    return specs;
}

std::vector<ParsedHand> LeakSpecRegistry::gradedRangeHands(const LeakSpec& spec,
                                                           const std::vector<ParsedHand>& hands) const {
    // No selection means every hand is taken, while an empty selection means none qualified; the
    // two must not be confused.
    const std::optional<std::vector<size_t>> selection = gradedRangeSelection(spec, hands);
    if (!selection) return hands;
    std::vector<ParsedHand> graded;
    graded.reserve(selection->size());
    for (const size_t index : *selection) graded.push_back(hands[index]);
    return graded;
}

std::optional<std::function<bool(const GradingContext&, Position)>>
LeakSpecRegistry::gradedRangeFilter(const LeakSpec& spec) const {
    if (state_->overriddenIDs.contains(spec.id)) return std::nullopt;
    const GradingRulebook& book = rulebook();
    const std::optional<GradingLeakThreshold> entry = book.leakThreshold(spec.id);
    if (!entry || !entry->baseline) return std::nullopt;
    // The filter holds the shared state and its own list of statistics, so it may outlive the
    // registry that made it.
    return [state = state_, stats = entry->baseline->stats](const GradingContext& context, Position heroPosition) {
        const GradingRulebook& rulebook = state->grading.rulebook;
        // One statistic with a band for this context is enough; the hand need not be graded for
        // all of them.
        return std::any_of(stats.begin(), stats.end(), [&](GradingStat stat) {
            // The seat statistics are banded per seat: grade them at the hero's own.
            const bool bySeat = stat == GradingStat::firstInRaise || stat == GradingStat::firstInEntry;
            return rulebook.band(stat, bySeat ? context.withPosition(heroPosition) : context).has_value();
        });
    };
}

std::optional<std::vector<size_t>> LeakSpecRegistry::gradedRangeSelection(const LeakSpec& spec,
                                                                           const std::vector<ParsedHand>& hands) const {
    const auto inRange = gradedRangeFilter(spec);
    if (!inRange) return std::nullopt;
    // Each hand is judged alone, so runs of hands are judged side by side and their picks
    // joined in list order.
    std::vector<std::vector<size_t>> picks(HandRuns::countFor(hands.size()));
    // Each run appends only to its own slot in picks and otherwise reads shared immutable state,
    // so no lock is needed.
    HandRuns::run(hands.size(), picks.size(), [&](size_t run, size_t begin, size_t end) {
        for (size_t index = begin; index < end; ++index)
            if ((*inRange)(state_->grading.gradingContext(hands[index]), hands[index].heroPosition))
                picks[run].push_back(index);
    });
    // A single run already holds the full answer, so it is moved out instead of copied.
    if (picks.size() == 1) return std::move(picks.front());
    std::vector<size_t> graded;
    for (const auto& run : picks) graded.insert(graded.end(), run.begin(), run.end());
    return graded;
}

LeakSpec LeakSpecRegistry::specWithGradedTarget(const LeakSpec& spec, const GradingTally& tally) const {
    if (state_->overriddenIDs.contains(spec.id)) return spec;
    const std::optional<GradingLeakThreshold> entry = rulebook().leakThreshold(spec.id);
    if (!entry || !entry->baseline) return spec;
    const GradingLeakThreshold::Baseline& baseline = *entry->baseline;

    std::optional<std::set<Position>> positions;
    if (baseline.positions) positions = std::set<Position>(baseline.positions->begin(), baseline.positions->end());
    const std::optional<GradingRange> range = tally.gradedRange(baseline.stats, positions, rulebook());
    // Without a range from the tally there is nothing to move the target to, so the definition's
    // own bounds stand.
    if (!range) return spec;

    // The change is made on a copy. Only the side named by the baseline moves: with a target of 10
    // to 20 and a range of 14 to 24, an upper bound gives 10 to 24, otherwise the result is 14 to
    // 20.
    LeakSpec graded = spec;
    if (baseline.bound == GradingLeakThreshold::Baseline::Bound::upper)
        graded.threshold.maxExpected = range->high;
    else
        graded.threshold.minExpected = range->low;
    return graded;
}

} // namespace oxa
