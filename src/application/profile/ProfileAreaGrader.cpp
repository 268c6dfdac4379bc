/*
 * Grades one profile area in two steps. The first grades each statistic the area's rule names,
 * mixes the results by weight, adds the leak shifts and places the outcome on the 0 to 100 display
 * and gauge scales. The second turns that area, or a bare standing and gap, into the stored grade
 * by comparing the gap with the policy's thresholds. Both read the rulebook held by the statistic
 * grader, and neither changes the object.
 */
#include "application/profile/ProfileAreaGrader.h"

#include "application/profile/DeviationMix.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace oxa {

namespace {

// A policy value used as a divisor counts as 1 when it is 1 or less.
double divisor(double value) { return value > 1 ? value : 1; }

// Large gaps would otherwise leave the scale: a band ending at 60 with a gap of 50 gives 110,
// which is held at 100.
double limitedToScale(double value) { return std::min(std::max(value, 0.0), 100.0); }

GradedArea ungradedArea(PlayerProfileDimensionID area, const GradingPolicy::DisplayScale& scale) {
    GradedArea ungraded;
    ungraded.area = area;
    ungraded.displayScore = scale.midpoint();
    ungraded.gaugeScore = 50;
    return ungraded;
}

} // namespace

ProfileAreaGrader::ProfileAreaGrader(GradingRulebook rulebook) : grader_{std::move(rulebook)} {}

GradedArea ProfileAreaGrader::grade(PlayerProfileDimensionID area, GameFormat format, const GradingTally& tally,
                                    const std::vector<double>& leakShifts) const {
    const GradingPolicy::DisplayScale& scale = rulebook().policy.displayScale;
    const std::optional<GradingAreaRule> rule = rulebook().areaRule(area, format);
    if (!rule) return ungradedArea(area, scale);

    GradedArea graded = ungradedArea(area, scale);
    // Starts at the top so that the minimum taken in the loop can only lower it. The area ends up
    // as trustworthy as its weakest statistic.
    graded.confidence = GradingConfidence::high;
    DeviationMix mix;
    for (const GradingAreaRule::Component& component : rule->components) {
        // Stays empty when the component names no positions, which keeps that case apart from a
        // list that is present but has no entries.
        std::optional<std::set<Position>> positions;
        if (component.positions) positions.emplace(component.positions->begin(), component.positions->end());
        std::optional<GradedStat> stat = grader_.grade(component.stat, tally, positions);
        if (!stat) continue;
        // Inverting comes before the mix and before the statistic is stored, so the area's
        // deviation and its listed statistics agree on the direction.
        if (component.inverted.value_or(false)) stat = stat->inverted();

        mix.add(component.weight, stat->deviation, stat->gaugeDeviation, stat->displayPosition);
        graded.sample += stat->sample;
        graded.confidence = std::min(graded.confidence, stat->confidence);
        graded.stats.push_back(std::move(*stat));
    }
    // Starts again from a fresh ungraded area, because this one already carries the high
    // confidence set above.
    if (graded.stats.empty()) return ungradedArea(area, scale);

    // The statistics' mean distance goes to one side only, while shifts may fall on both. With a
    // mean of 4 below and shifts of 6 and -1, below is 5 and above is 6.
    const int side = mix.side();
    double below = side < 0 ? mix.meanDistance() : 0;
    double above = side > 0 ? mix.meanDistance() : 0;
    double shiftSum = 0;
    for (const double shift : leakShifts) {
        if (shift > 0)
            above += shift;
        else
            below += -shift;
        shiftSum += std::abs(shift);
    }

    // Opposite sides add up instead of cancelling, so 5 below and 6 above make a gap of 11. The
    // larger side gives the sign, here +11, and a tie counts as above.
    graded.gap = below + above;
    graded.signedDeviation = above >= below ? graded.gap : -graded.gap;
    if (graded.gap != 0) {
        const bool isBelow = graded.signedDeviation < 0;
        graded.displayScore = limitedToScale(isBelow ? scale.bandLow - graded.gap : scale.bandHigh + graded.gap);
        // The shifts are in display points, so they are scaled before joining the gauge distance.
        const double gaugeDistance = mix.meanGaugeDistance() + scale.gaugeScale() * shiftSum;
        graded.gaugeScore = limitedToScale(isBelow ? scale.bandLow - gaugeDistance : scale.bandHigh + gaugeDistance);
    } else {
        // With no gap there is no distance from a band edge to draw, so both scores show the
        // weighted mean position.
        graded.displayScore = mix.meanPosition();
        graded.gaugeScore = graded.displayScore;
    }
    return graded;
}

PlayerProfileAreaGrade ProfileAreaGrader::areaGrade(const GradedArea& area) const {
    std::vector<PlayerProfileStatGrade> stats;
    stats.reserve(area.stats.size());
    for (const GradedStat& stat : area.stats)
        stats.push_back(PlayerProfileStatGrade{stat.stat, stat.value, stat.range.low, stat.range.high, stat.sample,
                                               stat.standing(), stat.confidence});
    return areaGrade(area.standing(), area.gap, area.confidence, std::move(stats), area.gaugeScore);
}

PlayerProfileAreaGrade ProfileAreaGrader::areaGrade(GradingStanding standing, double gap, GradingConfidence confidence,
                                                    std::vector<PlayerProfileStatGrade> stats,
                                                    std::optional<double> gaugeScore) const {
    const GradingPolicy& policy = rulebook().policy;
    PlayerProfileAreaGrade grade;
    // The gap overrules the standing passed in, so a grade never reads as above or below with a
    // gap of 0.
    grade.standing = gap <= 0 ? GradingStanding::inside : standing;
    grade.gap = gap;
    // The bounds are strict, so a gap equal to closeGap is already away and one equal to farGap is
    // far.
    if (gap <= 0)
        grade.closeness = PlayerProfileCloseness::inside;
    else if (gap < policy.standing.closeGap)
        grade.closeness = PlayerProfileCloseness::close;
    else if (gap < policy.standing.farGap)
        grade.closeness = PlayerProfileCloseness::away;
    else
        grade.closeness = PlayerProfileCloseness::far;
    grade.isStrength = gap <= policy.standing.strengthMaxGap;
    grade.isSoftSpot = gap >= policy.standing.softSpotMinGap;
    grade.breakdownProgress = std::min(1.0, gap / divisor(policy.dashboard.fullBreakdownGap));
    if (gap < policy.standing.softSpotMinGap) {
        grade.leakPriorityMultiplier = 1;
    } else {
        // Grows in a straight line from the soft-spot threshold and stops at 1. With a threshold
        // of 10 and an extra gap of 20, a gap of 15 gives 0.25, so a quarter of the maximum boost
        // is added to the base multiplier.
        const double boost =
            std::min(1.0, (gap - policy.standing.softSpotMinGap) / divisor(policy.prioritizer.fullBoostExtraGap));
        grade.leakPriorityMultiplier = policy.prioritizer.baseMultiplier + policy.prioritizer.maximumBoost * boost;
    }
    grade.rangeLow = policy.displayScale.bandLow;
    grade.rangeHigh = policy.displayScale.bandHigh;
    grade.confidence = confidence;
    grade.stats = std::move(stats);
    grade.gaugeScore = gaugeScore;
    return grade;
}

} // namespace oxa
