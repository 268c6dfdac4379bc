/*
 * Turns counts of a statistic into a grade: a value, the population range it is held against, and
 * where it falls on a display scale. grade() picks one of three paths, and each gathers events and
 * band ends, weighted by sample, into BandSums before it may divide by that weight. The sample
 * gate stands between the two steps, and failing it gives no grade. The pooled and difference
 * paths place their single value at the end, while the seat path places each seat first and mixes
 * the results. The rulebook supplies the bands, the gates and the display scale throughout.
 */
#include "application/profile/StatGrader.h"

#include "application/profile/DeviationMix.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace oxa {

namespace {

using DisplayScale = GradingPolicy::DisplayScale;

// The band ends weighted by sample, with the bands that contributed.
struct BandSums {
    double weight = 0;
    double low = 0;
    double high = 0;
    std::set<std::string> ids;
    // Starts at high and is only ever replaced by a smaller value, so one weaker band lowers the
    // whole grade. What counts as smaller is GradingConfidence's own order.
    GradingConfidence confidence = GradingConfidence::high;

    void add(double sample, const GradingBand& band) {
        weight += sample;
        // Band ends are summed multiplied by sample and divided only in range(). Bands 20 to 30
        // and 10 to 16 with 100 samples each give 15 to 23.
        low += sample * band.low;
        high += sample * band.high;
        ids.insert(band.id);
        confidence = std::min(confidence, band.confidence);
    }

    void merge(const BandSums& other) {
        weight += other.weight;
        low += other.low;
        high += other.high;
        ids.insert(other.ids.begin(), other.ids.end());
        confidence = std::min(confidence, other.confidence);
    }

    // Defined once something carries weight.
    GradingRange range() const { return GradingRange{low / weight, high / weight}; }
};

bool passesSampleGate(double sample, int64_t minSample) {
    // A minimum of 1 or less still asks for one whole sample, so a sample of 0 never passes. The
    // graders rely on this: the totals they divide by after the gate are above zero.
    return minSample <= 1 ? sample >= 1 : sample >= static_cast<double>(minSample);
}

double limited(double value, double bottom, double top) { return std::min(std::max(value, bottom), top); }

// Distances outside a band are measured in band widths, never narrower than the policy's minimum.
double outsideWidth(const DisplayScale& scale, double low, double high) {
    // Keeps the divisor from shrinking to nothing when a band is a single point or very thin;
    // otherwise a tiny miss would throw the position to the end of the scale.
    return std::max(scale.minimumBandWidth, high - low);
}

// Maps a value to display points, linearly inside the band and by band widths outside it. With a
// display band of 40 to 60 and 20 points per width, a value of 25 in a band of 20 to 30 lands at
// 50, and 35 lands at 60 + 5 * 20 / 10 = 70, provided the minimum width is at most 10. A value on
// a band of no width takes the midpoint, which avoids dividing by zero.
double displayPositionOn(const DisplayScale& scale, double value, double low, double high) {
    const double width = outsideWidth(scale, low, high);
    double position = 0;
    if (value < low)
        position = scale.bandLow - (low - value) * scale.pointsPerBandWidthOutside / width;
    else if (value > high)
        position = scale.bandHigh + (value - high) * scale.pointsPerBandWidthOutside / width;
    else if (low < high)
        position = scale.bandLow + (scale.bandHigh - scale.bandLow) * (value - low) / (high - low);
    else
        position = scale.midpoint();
    return limited(position, 0, 100);
}

// Expects a display position, not a raw value. With a display band of 40 to 60, position 70 gives
// 10, 30 gives -10 and 55 gives 0.
double deviationOn(const DisplayScale& scale, double displayPosition) {
    if (displayPosition < scale.bandLow) return displayPosition - scale.bandLow;
    if (displayPosition > scale.bandHigh) return displayPosition - scale.bandHigh;
    return 0;
}

// Measures the miss from the raw value instead of the display position, so the unlimited figure
// still grows after the display position has stopped at 0 or 100. With a display band of 40 to 60
// the limited figure stays within -40 and 40.
StatGrader::GaugeDeviation gaugeDeviationOn(const DisplayScale& scale, double value, double low, double high) {
    double bandWidths = 0;
    if (value < low)
        bandWidths = (value - low) / outsideWidth(scale, low, high);
    else if (value > high)
        bandWidths = (value - high) / outsideWidth(scale, low, high);
    const double unlimited = bandWidths * scale.pointsPerBandWidthOutside * scale.gaugeScale();
    return {limited(unlimited, -scale.bandLow, 100 - scale.bandHigh), unlimited};
}

// The grade's value, band, sample and band provenance; placing it is left to the caller.
GradedStat unplacedGrade(GradingStat stat, double value, const BandSums& sums) {
    GradedStat graded;
    graded.stat = stat;
    graded.value = value;
    graded.range = sums.range();
    // The cast drops any fraction, so a weight of 12.7 is reported as 12. The gate has already
    // been applied to the full weight.
    graded.sample = static_cast<int64_t>(sums.weight);
    graded.confidence = sums.confidence;
    // The ids come from a set, so each band is named once and in sorted order, however many
    // contexts used it.
    graded.bandIDs.assign(sums.ids.begin(), sums.ids.end());
    return graded;
}

// Needs value and range filled in already. The deviation is read from the display position set
// just before it, so these lines cannot be swapped.
GradedStat placed(GradedStat graded, const DisplayScale& scale) {
    graded.displayPosition = displayPositionOn(scale, graded.value, graded.range.low, graded.range.high);
    graded.deviation = deviationOn(scale, graded.displayPosition);
    graded.gaugeDeviation = gaugeDeviationOn(scale, graded.value, graded.range.low, graded.range.high).limited;
    return graded;
}

} // namespace

std::optional<GradedStat> StatGrader::grade(GradingStat stat, const GradingTally& tally,
                                            const std::optional<std::set<Position>>& positions) const {
    const GradingMeasure statMeasure = measure(stat);
    // get_if returns a pointer into statMeasure, which therefore has to be a local that outlives
    // the call. Differences leave here, before the seat filter is applied.
    if (const auto* difference = std::get_if<GradingMeasure::Difference>(&statMeasure.value))
        return gradeDifference(stat, difference->first, difference->second, tally);

    GradingTally::ContextCounts counts = tally.contexts(stat);
    if (positions) counts = filterSeats(counts, *positions);
    // Ratios are tested before the seat requirement, so a ratio is pooled even if its statistic
    // also requires a seat.
    if (std::holds_alternative<GradingMeasure::Ratio>(statMeasure.value)) return gradePooled(stat, counts, true);
    if (requiresSeat(stat)) return gradeBySeat(stat, counts);
    return gradePooled(stat, counts, false);
}

std::optional<GradedStat> StatGrader::gradePooled(GradingStat stat, const GradingTally::ContextCounts& counts,
                                                  bool isRatio) const {
    BandSums sums;
    GradingCount total;
    for (const auto& [context, count] : counts) {
        const std::optional<GradingBand> band = rulebook.band(stat, context);
        if (!band) continue;
        const double weight = isRatio ? count.events + count.opportunities : count.opportunities;
        // Written as a negated test so that a weight that is not a number is skipped as well as
        // zero.
        if (!(weight > 0)) continue;
        // Counts are added only for contexts that have a band, so value and range describe the
        // same spots. With 30 of 100 and 20 of 100 the pooled value is 25, whatever happened in
        // contexts without a band.
        total = total.adding(count);
        sums.add(weight, *band);
    }
    if (!passesSampleGate(sums.weight, rulebook.minSample(stat))) return std::nullopt;

    double value = 0;
    if (!isRatio)
        value = 100 * total.events / total.opportunities;
    else
        // Aggression without a single call reads as the count of aggressive actions.
        value = total.opportunities > 0 ? total.events / total.opportunities : total.events;
    return placed(unplacedGrade(stat, value, sums), rulebook.policy.displayScale);
}

std::optional<GradedStat> StatGrader::gradeDifference(GradingStat stat, GradingStat first, GradingStat second,
                                                      const GradingTally& tally) const {
    const auto firstCounts = tally.counts.find(first);
    // Without counts for the first statistic there is nothing to weigh by, so no grade results.
    // Missing counts for the second are not a failure: its events stay at 0.
    if (firstCounts == tally.counts.end()) return std::nullopt;
    const auto secondCounts = tally.counts.find(second);

    BandSums sums;
    double firstEvents = 0;
    double secondEvents = 0;
    for (const auto& [context, count] : firstCounts->second) {
        // The band is looked up under the difference statistic itself, not under the first or
        // second.
        const std::optional<GradingBand> band = rulebook.band(stat, context);
        if (!band || !(count.opportunities > 0)) continue;
        firstEvents += count.events;
        // The second statistic counts only where the first had its chance.
        if (secondCounts != tally.counts.end()) {
            const auto secondCount = secondCounts->second.find(context);
            if (secondCount != secondCounts->second.end()) secondEvents += secondCount->second.events;
        }
        sums.add(count.opportunities, *band);
    }
    if (!passesSampleGate(sums.weight, rulebook.minSample(stat))) return std::nullopt;

    // Both event sums share the first statistic's opportunities as divisor; the second's own are
    // never read. With 200 opportunities, 50 first events and 36 second events the value is 7.
    const double value = 100 * (firstEvents - secondEvents) / sums.weight;
    return placed(unplacedGrade(stat, value, sums), rulebook.policy.displayScale);
}

std::optional<GradedStat> StatGrader::gradeBySeat(GradingStat stat, const GradingTally::ContextCounts& counts) const {
    struct Seat {
        double events = 0;
        BandSums sums;
    };
    // Ordered by position so that ties between seats are settled the same way every time.
    std::map<Position, Seat> seats;
    for (const auto& [context, count] : counts) {
        // These checks come before the map entry is created, so every seat in the map has a weight
        // above zero and can be divided by it below.
        if (!context.position || !(count.opportunities > 0)) continue;
        const std::optional<GradingBand> band = rulebook.band(stat, context);
        if (!band) continue;
        Seat& seat = seats[*context.position];
        seat.events += count.events;
        seat.sums.add(count.opportunities, *band);
    }

    BandSums total;
    double events = 0;
    for (const auto& [seatPosition, seat] : seats) {
        total.merge(seat.sums);
        events += seat.events;
    }
    // The gate applies to all seats together. A thin seat is not dropped; its allowance below
    // softens it instead.
    if (!passesSampleGate(total.weight, rulebook.minSample(stat))) return std::nullopt;

    const DisplayScale& scale = rulebook.policy.displayScale;
    const double z = rulebook.policy.sampling.seatEvidenceZ;
    DeviationMix mix;
    for (const auto& [seatPosition, seat] : seats) {
        const double n = seat.sums.weight;
        const GradingRange band = seat.sums.range();
        const double rate = 100 * seat.events / n;
        // A small seat sample earns the benefit of the doubt: the rate moves towards its band by
        // its own uncertainty, but never past the band's edge.
        const double p = (seat.events + 0.5) / (n + 1);
        // The half event in p keeps the allowance above zero at 0 or all of n. With z = 1 and a
        // band of 20 to 30, 4 of 10 has an allowance of about 15.5 points and moves from 40 to the
        // edge at 30, while 400 of 1000 moves only to about 38.5. The max stops a negative
        // product, as when events exceed n, from reaching the square root.
        const double allowance = std::sqrt(std::max(0.0, p * (1 - p)) / n) * 100 * z;
        double placedRate = rate;
        if (rate > band.high)
            placedRate = std::max(rate - allowance, band.high);
        else if (rate < band.low)
            placedRate = std::min(rate + allowance, band.low);

        const double position = displayPositionOn(scale, placedRate, band.low, band.high);
        mix.add(n, deviationOn(scale, position), gaugeDeviationOn(scale, placedRate, band.low, band.high).limited,
                position);
    }

    const int side = mix.side();
    const double distance = mix.meanDistance();
    // Value and range come from the raw totals, but the placement comes from the mix, so placed()
    // is not used here. Two equal seats at 0% and 50% against 20 to 30 pool to 25, inside the
    // range, yet each seat is outside its own band.
    GradedStat graded = unplacedGrade(stat, 100 * events / total.weight, total);
    graded.deviation = side * distance;
    graded.gaugeDeviation = side * mix.meanGaugeDistance();
    // Rebuilds the position from the mean distance so that it agrees with the deviation: side -1
    // and distance 8 from a display band starting at 40 give 32.
    if (distance != 0)
        graded.displayPosition = limited(side < 0 ? scale.bandLow - distance : scale.bandHigh + distance, 0, 100);
    else
        graded.displayPosition = mix.meanPosition();
    return graded;
}

double StatGrader::displayPosition(double value, double bandLow, double bandHigh) const {
    return displayPositionOn(rulebook.policy.displayScale, value, bandLow, bandHigh);
}

StatGrader::GaugeDeviation StatGrader::gaugeDeviation(double value, double bandLow, double bandHigh) const {
    return gaugeDeviationOn(rulebook.policy.displayScale, value, bandLow, bandHigh);
}

double StatGrader::deviation(double displayPosition) const {
    return deviationOn(rulebook.policy.displayScale, displayPosition);
}

GradingTally::ContextCounts StatGrader::filterSeats(const GradingTally::ContextCounts& counts,
                                                    const std::set<Position>& positions) {
    GradingTally::ContextCounts kept;
    for (const auto& [context, count] : counts)
        if (context.position && positions.contains(*context.position)) kept.emplace(context, count);
    return kept;
}

std::optional<GradingRange> StatGrader::pooledBandRange(const std::vector<GradingStat>& stats,
                                                        const std::optional<std::set<Position>>& positions,
                                                        const GradingTally& tally) const {
    return tally.gradedRange(stats, positions, rulebook);
}

} // namespace oxa
