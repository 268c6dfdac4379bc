#pragma once

#include "application/leakmetric/LeakMetricResult.h"
#include "domain/leak/LeakEvidenceSpot.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// What an evaluator counts over the opportunities of a snapshot, before it becomes a result.
// Tallies of consecutive parts of one hand list, each part holding whole hands, appended in
// list order, equal the tally of the whole list: so a long list is measured part by part
// without holding all of its hands and opportunities, and a measurement of a range of it can
// be put together from the parts it covers.
//
// The counters mean what the evaluator that fills them says; the evidence lists hold spots in
// the order met. A tally may drop the spots of either side and keep only their counts: a spot's
// identity includes its hand, so the distinct spots of a list are the sums of the distinct
// spots of its hands, and the counts of parts still add up.
struct LeakMetricTally {
    int64_t denominator = 0; // the sample counted
    int64_t candidates = 0;  // opportunities looked at
    int64_t eligible = 0;    // those that passed the evaluator's rules
    int64_t decisions = 0;   // policy-backed decisions asked about
    int64_t supported = 0;   // those the policy answered
    int64_t secondarySample = 0; // the second side of a gap metric
    int64_t secondaryEvents = 0;
    int64_t primaryEvents = 0;   // the first side's events of a gap metric

    std::vector<LeakEvidenceSpot> events;    // the event spots, in order
    std::vector<LeakEvidenceSpot> nonEvents; // the non-event spots, in order
    // The spots met and the distinct ones among them, of a side whose list was dropped.
    int64_t eventTotal = 0;
    int64_t nonEventTotal = 0;
    int64_t distinctEvents = 0;
    int64_t distinctNonEvents = 0;
    bool eventsDropped = false;
    bool nonEventsDropped = false;

    // Exclusion counts, reasons in the order first met.
    std::vector<LeakMetricExclusionCount> exclusions;

    // The spot lists of a tally added up from parts kept elsewhere, made only when a side is
    // taken as evidence: both sides read as dropped (their counts), but taking one gets its whole
    // list from here; none for a side whose list was dropped. Appending or dropping forgets it.
    std::function<std::optional<std::vector<LeakEvidenceSpot>>(bool events)> keptSpots;

    void exclude(const std::string& reason, int64_t count = 1);
    // Replaces a side's spot list (or both) by its counts.
    void dropEvents();
    void dropNonEvents();
    void dropSpots() {
        dropEvents();
        dropNonEvents();
    }
    // Appends the tally of the hands that follow this one's.
    void append(LeakMetricTally later);
    // The same for a later tally whose lists were both dropped, read without a copy of it: the
    // per-hand counts the progress tracker adds up sixty times a span.
    void appendCounts(const LeakMetricTally& later);

    // The number of event spots (all, not only distinct ones), with or without the list.
    int64_t eventSpotCount() const { return eventsDropped ? eventTotal : static_cast<int64_t>(events.size()); }

    // LeakMetricResult::rateResult of the tally: events over `denominator`, the side of the
    // spots the target chooses, de-duplicated. Without that side's list the evidence is empty
    // and the event count is the distinct spots of that side.
    LeakMetricResult rateResult(const LeakSpec& spec, LeakSampleKind sampleKind = LeakSampleKind::opportunities) &&;
    // The given side as the evidence, de-duplicated or not, and its count (all or distinct).
    std::vector<LeakEvidenceSpot> takeEvidence(bool events, bool distinct, int64_t& count) &&;

private:
    // The later tally's counts added, its spot lists and exclusions apart.
    void addCounts(const LeakMetricTally& later);
};

} // namespace oxa
