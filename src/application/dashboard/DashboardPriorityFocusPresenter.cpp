/*
 * Turns a stored leak into display text and bar positions for the dashboard. The hero card and the
 * list rows both start from the same gathered facts: catalogue entry, names, metric and progress,
 * so one leak reads alike in both places. The builders then move the strings out of those facts
 * and add what the caller supplies, such as the workflow and the badge. Percentages pass through
 * one clamp before they become bar positions. Nothing is kept between calls; the catalogue, the
 * help lookup and the reading date are the presenter's fields.
 */
#include "application/dashboard/DashboardPriorityFocusPresenter.h"

#include "application/leakanalysis/LeakSampleStrength.h"
#include "application/leakdeepdive/LeakProgressSummaryPresenter.h"
#include "domain/hand/HoleCards.h"
#include "domain/leak/LeakEvidencePresentation.h"
#include "support/Regex.h"
#include "support/Text.h"

#include <cmath>

namespace oxa {

namespace {

// What the hero and the rows share for one leak.
struct LeakFacts {
    // Empty when the catalogue does not know the leak; the fields below then take their fallbacks.
    std::optional<LeakSpec> spec;
    std::string displayName;
    std::string categoryLabel;
    LeakMetricPresentation metric;
    std::optional<LeakProgressSummary> progress;
};

// The catalogue entry is looked up first because the other facts depend on it. The result is a
// value, which lets the callers move strings out of it.
LeakFacts factsOf(const LeakCatalogService& catalog, const Leak& leak, Date now) {
    LeakFacts facts;
    facts.spec = catalog.spec(leak.leakId);
    facts.displayName = facts.spec ? facts.spec->displayName : leak.leakId;
    facts.categoryLabel = facts.spec ? capitalizedWords(facts.spec->category) : "Strategy";
    facts.metric = LeakMetricPresenter::presentation(leak, facts.spec);
    // A leak the catalogue no longer knows cannot be trained or retested, so its cards show no
    // progress even when old checks are stored.
    if (facts.spec) facts.progress = LeakProgressSummaryPresenter::summary(leak, facts.spec->retestMinAdditionalSample, now);
    return facts;
}

} // namespace

// Walks the text word by word and copies the separators unchanged, so "preflop  AGGRESSION" keeps
// its two spaces and becomes "Preflop  Aggression".
std::string capitalizedWords(std::string_view text) {
    std::string result;
    size_t index = 0;
    while (index < text.size()) {
        // For the last word the search finds no separator and returns npos; the minimum turns that
        // into the end of the text.
        const size_t wordEnd = std::min(text.find_first_of(" \t\n", index), text.size());
        // Two separators in a row, or one at the start, give a word of length zero, which is
        // skipped.
        if (wordEnd > index) result += text::capitalizedFirst(text::lowercased(text.substr(index, wordEnd - index)));
        if (wordEnd < text.size()) result += text[wordEnd];
        // After the last word this is one past the size, which ends the loop.
        index = wordEnd + 1;
    }
    return result;
}

// Examples: 37.5 gives 0.375, 250 gives 1, and -5 gives 0.
double clampedPercentFraction(double value) {
    // An infinite value gives an empty bar rather than a full one, and NaN does not reach the
    // comparisons below.
    if (!std::isfinite(value)) return 0;
    const double fraction = value / 100;
    if (!(fraction > 0)) return 0;
    return fraction > 1 ? 1 : fraction;
}

// The example pointer may be null, and both evidence fields then stay empty. The metric is a
// reference into the facts, so the fields moved out further down must not include the metric or
// the catalogue entry, which other initialisers still read.
DashboardLeakHeroModel DashboardPriorityFocusPresenter::heroModel(const Leak& leak, const LeakWorkflowState& workflow,
                                                                  std::string priorityBadgeText,
                                                                  std::optional<std::string> bridgeLine,
                                                                  const LeakEvidenceSpot* example) const {
    LeakFacts facts = factsOf(leakCatalog, leak, now);
    const LeakMetricPresentation& metric = facts.metric;
    // The bar marks a single target point: the upper limit by default, the lower limit for a
    // floor, and the midpoint for a range, so a range of 20 to 30 is marked at 25, or 0.25 of the
    // bar.
    double target = metric.targetMaxValue;
    if (metric.targetKind == LeakTargetKind::floor) target = metric.targetMinValue;
    if (metric.targetKind == LeakTargetKind::range) target = (metric.targetMinValue + metric.targetMaxValue) / 2;

    return DashboardLeakHeroModel{
        .id = leak.id,
        .leak = leak,
        .priorityBadgeText = std::move(priorityBadgeText),
        .displayName = std::move(facts.displayName),
        .categoryLabel = std::move(facts.categoryLabel),
        .sampleText = LeakSamplePresenter::sampleDetail(leak, facts.spec),
        .summaryText = summaryText(leak, metric),
        .frequencyPercentText = metric.currentValueText,
        .frequencyBasisText = LeakSamplePresenter::eventShareText(leak, facts.spec),
        .targetPercentText = metric.targetValueText,
        .frequencyProgress = clampedPercentFraction(metric.currentValue),
        .targetProgress = clampedPercentFraction(target),
        .currentLabel = "You",
        .targetLabel = metric.targetLabel,
        .evidenceTitle = example ? std::optional(evidenceTitle(*example)) : std::nullopt,
        .evidenceContext =
            example ? std::optional(LeakEvidencePresentation::situationSummary(*example)) : std::nullopt,
        .workflow = workflow,
        .bridgeLine = std::move(bridgeLine),
        .progress = std::move(facts.progress),
    };
}

// Walks the plan in its order and leaves out the priority leak and those last found fixed. The
// workflow function is called for each row and must therefore be set, while a missing help lookup
// just leaves the help empty.
DashboardLeakListModel DashboardPriorityFocusPresenter::otherActiveLeaks(
    const DashboardSnapshot& snapshot, const std::optional<std::string>& priorityLeakID,
    const std::function<LeakWorkflowState(const Leak&)>& workflowForLeak) const {
    DashboardLeakListModel list;
    int64_t position = 0;
    for (const PrioritizedLeak& entry : snapshot.focusPlan.prioritizedLeaks) {
        // Counted before the entries are skipped: if the first of three is the priority leak, the
        // rows carry ranks 2 and 3.
        ++position;
        const Leak& leak = entry.leak;
        if (priorityLeakID && leak.leakId == *priorityLeakID) continue;
        // A leak its latest check found fixed is no longer an active one to work on next.
        if (leak.progress && leak.progress->latestVerdict() == LeakProgressVerdict::fixed) continue;
        LeakFacts facts = factsOf(leakCatalog, leak, now);
        list.rows.push_back(DashboardLeakRowModel{
            .id = leak.id,
            .leak = leak,
            .rank = position,
            .title = std::move(facts.displayName),
            .categoryLabel = std::move(facts.categoryLabel),
            .sampleText = LeakSamplePresenter::sampleDetail(leak, facts.spec),
            .helpContent = helpTooltipForLeakID ? helpTooltipForLeakID(leak.leakId) : std::nullopt,
            .metricValueText = facts.metric.currentValueText,
            .metricProgress = clampedPercentFraction(facts.metric.currentValue),
            .workflow = workflowForLeak(leak),
            .progress = std::move(facts.progress),
        });
    }
    // Counts the rows shown, not the plan: four entries less the priority leak and a fixed one
    // give 2.
    list.totalCount = static_cast<int64_t>(list.rows.size());
    return list;
}

std::string DashboardPriorityFocusPresenter::summaryText(const Leak& leak, const LeakMetricPresentation& metric) const {
    // Built once and reused by later calls. It matches a brace pair with at least one character
    // between.
    static const Regex placeholder(R"(\{[^}]+\})");
    const std::vector<std::string> bullets =
        leakCatalog.copyRegistry().deepDiveLines(leak.leakId, LeakCopyRegistry::explanationBulletsKey);
    std::string lead =
        bullets.empty() ? std::string() : text::trimSpacesTabs(placeholder.replaceAll(bullets.front(), ""));
    // Catches a leak without explanation copy as well as a bullet that held nothing but
    // placeholders and is empty after trimming.
    if (lead.empty()) lead = metric.currentLabel + " is outside the current target.";
    return lead + " " + metric.comparisonText + ".";
}

// The result points into data reached through the snapshot or the leak and owns nothing, so both
// must outlive its use.
const LeakEvidenceSpot* DashboardPriorityFocusPresenter::exampleSpot(const DashboardSnapshot& snapshot,
                                                                     const Leak& leak) {
    const auto judged = snapshot.exampleSpotByLeakID.find(leak.leakId);
    // An entry without a spot is a judgement that no spot shows the leak, so it gives null and
    // does not fall back to the newest spot.
    if (judged != snapshot.exampleSpotByLeakID.end()) return judged->second ? &*judged->second : nullptr;
    return &leak.evidenceSpots.lastSpot();
}

std::string DashboardPriorityFocusPresenter::evidenceTitle(const LeakEvidenceSpot& spot) {
    // Without known cards the middle part is the word "Hand", as in "BTN · Hand · Flop".
    const std::string cards = spot.heroCards.empty() ? std::string("Hand") : holeCardsText(spot.heroCards);
    return text::uppercased(rawValue(spot.heroPosition)) + " · " + cards + " · " +
           std::string(displayName(spot.street));
}

} // namespace oxa
