/*
 * Accumulates counters, spot lists and exclusion reasons for parts of a hand list and turns the
 * total into a result. Each side, events and non-events, is held either as a list of spots or,
 * once dropped, as a total and a distinct count; appending handles a mixture by reducing both
 * parts to counts. The methods that consume the tally are called on an rvalue because they move
 * the lists out.
 */
#include "application/leakmetric/LeakMetricTally.h"

#include "application/leakmetric/LeakMetricEvidence.h"

#include <algorithm>
#include <iterator>

namespace oxa {

void LeakMetricTally::exclude(const std::string& reason, int64_t count) {
    // Few distinct reasons ever occur, so a linear look-up keeps the first-met order cheaply.
    const auto found = std::find_if(exclusions.begin(), exclusions.end(),
                                    [&reason](const LeakMetricExclusionCount& entry) { return entry.reason == reason; });
    if (found == exclusions.end()) exclusions.push_back({reason, count});
    else found->count += count;
}

void LeakMetricTally::dropEvents() {
    keptSpots = nullptr;
    // A second call must not count again: the list is already empty, and the stored totals would
    // be overwritten with 0.
    if (eventsDropped) return;
    eventTotal = static_cast<int64_t>(events.size());
    distinctEvents = LeakMetricEvidence::distinctCount(events);
    events = {};
    eventsDropped = true;
}

void LeakMetricTally::dropNonEvents() {
    keptSpots = nullptr;
    if (nonEventsDropped) return;
    nonEventTotal = static_cast<int64_t>(nonEvents.size());
    distinctNonEvents = LeakMetricEvidence::distinctCount(nonEvents);
    nonEvents = {};
    nonEventsDropped = true;
}

namespace {

// Appends the spots of one side of a later tally, or, where either side's list was dropped,
// their counts.
void appendSide(std::vector<LeakEvidenceSpot>& spots, bool& dropped, int64_t& total, int64_t& distinct,
                std::vector<LeakEvidenceSpot>& laterSpots, bool laterDropped, int64_t laterTotal,
                int64_t laterDistinct) {
    // One dropped part is enough to make the sum counts only, since a list holding just some of
    // the spots would be incomplete. For example, 3 spots with 2 distinct, joined to a dropped
    // part of 4 and 4, become 7 and 6. Adding distinct counts is exact only while no hand occurs
    // in both parts.
    if (dropped || laterDropped) {
        if (!dropped) {
            total = static_cast<int64_t>(spots.size());
            distinct = LeakMetricEvidence::distinctCount(spots);
            spots = {};
            dropped = true;
        }
        if (!laterDropped) {
            laterTotal = static_cast<int64_t>(laterSpots.size());
            laterDistinct = LeakMetricEvidence::distinctCount(laterSpots);
        }
        total += laterTotal;
        distinct += laterDistinct;
        return;
    }
    // An empty side takes over the later list whole; otherwise the later spots go behind the
    // existing ones, which keeps list order.
    if (spots.empty()) spots = std::move(laterSpots);
    else std::move(laterSpots.begin(), laterSpots.end(), std::back_inserter(spots));
}

} // namespace

void LeakMetricTally::append(LeakMetricTally later) {
    addCounts(later);
    appendSide(events, eventsDropped, eventTotal, distinctEvents, later.events, later.eventsDropped,
               later.eventTotal, later.distinctEvents);
    appendSide(nonEvents, nonEventsDropped, nonEventTotal, distinctNonEvents, later.nonEvents,
               later.nonEventsDropped, later.nonEventTotal, later.distinctNonEvents);
    // Going through exclude merges equal reasons and puts new ones at the end, so the first-met
    // order survives the append.
    for (const auto& exclusion : later.exclusions) exclude(exclusion.reason, exclusion.count);
}

void LeakMetricTally::appendCounts(const LeakMetricTally& later) {
    // If either list is still present its spots have to be carried over, so this falls back to the
    // copying append.
    if (!later.eventsDropped || !later.nonEventsDropped) {
        append(later);
        return;
    }
    addCounts(later);
    std::vector<LeakEvidenceSpot> none; // a dropped side's list is never read
    appendSide(events, eventsDropped, eventTotal, distinctEvents, none, true, later.eventTotal, later.distinctEvents);
    appendSide(nonEvents, nonEventsDropped, nonEventTotal, distinctNonEvents, none, true, later.nonEventTotal,
               later.distinctNonEvents);
    for (const auto& exclusion : later.exclusions) exclude(exclusion.reason, exclusion.count);
}

void LeakMetricTally::addCounts(const LeakMetricTally& later) {
    // The kept lists describe only the parts added so far, so they no longer match once another
    // tally joins.
    keptSpots = nullptr;
    denominator += later.denominator;
    candidates += later.candidates;
    eligible += later.eligible;
    decisions += later.decisions;
    supported += later.supported;
    secondarySample += later.secondarySample;
    secondaryEvents += later.secondaryEvents;
    primaryEvents += later.primaryEvents;
}

// Consumes the chosen side, and sets count to the number of spots returned, or to the stored count
// when the side was dropped and no kept list can be had.
std::vector<LeakEvidenceSpot> LeakMetricTally::takeEvidence(bool eventSide, bool distinct, int64_t& count) && {
    if (eventSide ? eventsDropped : nonEventsDropped) {
        if (keptSpots) {
            if (auto kept = keptSpots(eventSide)) {
                // The side's distinct count, added up from its parts, tells whether any spot
                // repeats; where none does the list is already its own de-duplication.
                const int64_t distinctSpots = eventSide ? distinctEvents : distinctNonEvents;
                // With 5 kept spots and a distinct count of 5 the list passes through untouched;
                // with a distinct count of 4 it is de-duplicated.
                const bool repeats = distinctSpots != static_cast<int64_t>(kept->size());
                std::vector<LeakEvidenceSpot> evidence =
                    distinct && repeats ? LeakMetricEvidence::unique(std::move(*kept)) : std::move(*kept);
                count = static_cast<int64_t>(evidence.size());
                return evidence;
            }
        }
        // The evidence is empty on this path, yet the count still reports the real number of
        // spots, so the two may differ.
        count = eventSide ? (distinct ? distinctEvents : eventTotal) : (distinct ? distinctNonEvents : nonEventTotal);
        return {};
    }
    std::vector<LeakEvidenceSpot>& side = eventSide ? events : nonEvents;
    std::vector<LeakEvidenceSpot> evidence = distinct ? LeakMetricEvidence::unique(std::move(side)) : std::move(side);
    count = static_cast<int64_t>(evidence.size());
    return evidence;
}

LeakMetricResult LeakMetricTally::rateResult(const LeakSpec& spec, LeakSampleKind sampleKind) && {
    // Read before the evidence is taken, because taking the event side moves its list away and its
    // size could no longer be relied on.
    const int64_t hits = eventSpotCount();
    int64_t count = 0;
    auto evidence = std::move(*this).takeEvidence(!LeakMetricEvidence::targetIsFloorOnly(spec.threshold), true, count);
    // The count is passed explicitly, as the default would be the size of the evidence list, which
    // is 0 for a dropped side.
    return LeakMetricResult(LeakMetricResult::rate(hits, denominator), denominator, sampleKind, count,
                            std::move(evidence));
}

} // namespace oxa
