/*
 * Turns graded statistics into the profile's dimension records, with score, evidence, insight and
 * signals. makeDimension collects the shifts of the leaks linked to an area, has the grader grade
 * it and passes the result to describeDimension. That function adds the fixed wording and, through
 * ungradedEvidence, componentEvidence and contextSample, works out how much sample the tally holds
 * for the area. No state is kept between calls: the results come from the input, the tally, the
 * leak lookup and the grader's rulebook.
 */
#include "application/profile/PlayerProfileDimensions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace oxa {

namespace {

// The grading context's sample of a count: calls plus aggressive actions for the ratio,
// opportunities otherwise.
double countSample(GradingStat stat, const GradingCount& count) {
    // For a ratio, 30 events and 20 opportunities make a sample of 50. For other measures, 30
    // events in 100 opportunities make 100.
    if (std::holds_alternative<GradingMeasure::Ratio>(measure(stat).value)) return count.events + count.opportunities;
    return count.opportunities;
}

// The gap decides first: without one the area is inside, whatever its signed deviation. With a gap
// of 0.4, a deviation of -0.4 is below and one of 0.4 above.
PlayerProfileAreaSide areaSide(const GradedArea& area) {
    if (area.gap <= 0) return PlayerProfileAreaSide::inside;
    return area.signedDeviation < 0 ? PlayerProfileAreaSide::below : PlayerProfileAreaSide::above;
}

// Existing bands mean that more hands can still bring a comparison, so the text speaks of hands.
// Without bands it names the format instead, and every format but tournament gets the cash
// wording.
std::string_view notComparedInsight(PlayerProfileDimensionID dimension, GameFormat format,
                                    const GradingRulebook& rulebook) {
    if (rulebook.hasBands(dimension, format)) return "Not enough hands yet to compare with strong players.";
    return format == GameFormat::tournament ? "Not compared in tournaments." : "Not compared in cash games.";
}

struct SignalCopy {
    std::string_view label;
    const char* format;
};

// The switch has no default, so a compiler that checks enum switches can report a statistic added
// without a label. Values are printed as given: 23.6 becomes 24%, and nothing here multiplies a
// fraction by 100.
SignalCopy signalCopy(GradingStat stat) {
    switch (stat) {
    case GradingStat::vpip: return {"VPIP", "{:.0f}%"};
    case GradingStat::pfr: return {"PFR", "{:.0f}%"};
    case GradingStat::vpipPfrGap: return {"VPIP\u2212PFR gap", "{:.0f} pts"};
    case GradingStat::threeBet: return {"3-bet", "{:.0f}%"};
    case GradingStat::foldToThreeBet: return {"Fold to 3-bet", "{:.0f}%"};
    case GradingStat::aggressionFactor: return {"Aggression Factor", "{:.1f}"};
    case GradingStat::flopCBet: return {"C-Bet", "{:.0f}%"};
    case GradingStat::flopCBetInPosition: return {"C-Bet in position", "{:.0f}%"};
    case GradingStat::flopCBetOutOfPosition: return {"C-Bet out of position", "{:.0f}%"};
    case GradingStat::foldToFlopCBet: return {"Fold to C-Bet", "{:.0f}%"};
    case GradingStat::wentToShowdown: return {"WTSD", "{:.0f}%"};
    case GradingStat::wonAtShowdown: return {"Won at showdown", "{:.0f}%"};
    case GradingStat::firstInRaise: return {"First-in raise", "{:.0f}%"};
    case GradingStat::firstInEntry: return {"First-in entry", "{:.0f}%"};
    case GradingStat::firstInLimp: return {"First-in limp", "{:.0f}%"};
    case GradingStat::stealAttempt: return {"Steal attempt", "{:.0f}%"};
    case GradingStat::bigBlindFoldToSteal: return {"Big blind fold to steal", "{:.0f}%"};
    case GradingStat::smallBlindFoldToSteal: return {"Small blind fold to steal", "{:.0f}%"};
    }
    return {"", "{:.0f}"};
}

// The format is known only at run time, which fmt's compile-time check does not accept, hence
// fmt::runtime. A malformed string would throw fmt::format_error here.
std::string formatted(const char* format, double value) {
    return fmt::format(fmt::runtime(format), value);
}

} // namespace

std::optional<double> leakShift(PlayerProfileDimensionID dimension, const Leak& leak, const GradingPolicy& policy,
                                const LeakSpecLookup& specs) {
    // An empty lookup counts as a catalogue without leaks, since calling an empty std::function
    // would throw.
    const std::optional<LeakSpec> spec = specs ? specs(leak.leakId) : std::nullopt;
    if (!spec || !spec->profile || spec->profile->dimensionID != dimension) return std::nullopt;
    const double size = policy.shift(leak.severity);
    // With a policy shift of 0.5 for the severity, a leak above its target returns 0.5 and one
    // below it -0.5.
    return spec->profile->gapDirection == PlayerProfileGapDirection::aboveTarget ? size : -size;
}

PlayerProfileDimension makeDimension(PlayerProfileDimensionID dimension, const PlayerProfileInput& input,
                                     const ProfileAreaGrader& grader, const LeakSpecLookup& specs) {
    const GradingPolicy& policy = grader.rulebook().policy;
    // Leaks of other areas return no value and are skipped, so an empty list means that no second
    // grading is needed.
    std::vector<double> shifts;
    for (const PrioritizedLeak& prioritized : input.prioritizedLeaks)
        if (const std::optional<double> shift = leakShift(dimension, prioritized.leak, policy, specs))
            shifts.push_back(*shift);

    GradedArea area = grader.grade(dimension, input.gameFormat, input.tally);
    // Leaks only move an area that could be measured at all.
    if (area.isGraded() && !shifts.empty()) area = grader.grade(dimension, input.gameFormat, input.tally, shifts);
    return describeDimension(area, input.gameFormat, input.tally, grader);
}

PlayerProfileDimension describeDimension(const GradedArea& area, GameFormat format, const GradingTally& tally,
                                         const ProfileAreaGrader& grader) {
    const GradingRulebook& rulebook = grader.rulebook();
    const GradingPolicy& policy = rulebook.policy;
    // Needed in both cases: an ungraded area shows this evidence as it is, a graded one takes only
    // the minimum from it.
    const PlayerProfileDimensionEvidence components = ungradedEvidence(area.area, format, tally, rulebook);

    PlayerProfileDimensionEvidence evidence = components;
    std::optional<PlayerProfileAreaGrade> grade;
    std::string insight;
    std::vector<PlayerProfileSignal> signals;
    // The minimum is capped at the sample, so a graded area does not show less sample than it asks
    // for. With a component minimum of 100, a sample of 40 is shown as 40 of 40 and one of 250 as
    // 250 of 100.
    if (area.isGraded()) {
        // A graded area has by definition enough sample for what it shows.
        evidence = {area.sample, std::min(area.sample, components.minimumSample)};
        grade = grader.areaGrade(area);
        insight = dimensionInsight(area.area, areaSide(area));
        signals.reserve(area.stats.size());
        for (const GradedStat& stat : area.stats)
            signals.push_back(statSignal(stat, policy));
    } else {
        insight = notComparedInsight(area.area, format, rulebook);
    }
    // An ungraded area comes out with no grade and no signals, and its score is whatever the
    // grader left in displayScore. The target is the midpoint of the display scale for every area.
    return PlayerProfileDimension(area.area, std::string(dimensionTitle(area.area)),
                                  std::string(dimensionSummary(area.area)), area.displayScore,
                                  policy.displayScale.midpoint(), evidence.sampleSize, evidence.minimumSample,
                                  std::move(insight), std::move(signals), std::move(grade));
}

PlayerProfileDimensionEvidence ungradedEvidence(PlayerProfileDimensionID dimension, GameFormat format,
                                                const GradingTally& tally, const GradingRulebook& rulebook) {
    PlayerProfileDimensionEvidence best{0, 1};
    const std::optional<GradingAreaRule> rule = rulebook.areaRule(dimension, format);
    if (!rule) return best;
    bool found = false;
    double bestRatio = 0;
    for (const GradingAreaRule::Component& component : rule->components) {
        const PlayerProfileDimensionEvidence evidence = componentEvidence(component, tally, rulebook);
        // componentEvidence keeps the minimum at 1 or more, so this cannot divide by zero. The
        // ratio puts components with different minimums on one scale: 30 of 100 gives 0.3 and
        // loses to 20 of 40 with 0.5.
        const double ratio = static_cast<double>(evidence.sampleSize) / static_cast<double>(evidence.minimumSample);
        // found lets the first component replace the starting value even at a ratio of 0, so an
        // area without hands shows a real minimum, such as 0 of 50. The strict comparison leaves
        // ties with the earlier component.
        if (!found || ratio > bestRatio) {
            best = evidence;
            bestRatio = ratio;
            found = true;
        }
    }
    return best;
}

PlayerProfileDimensionEvidence componentEvidence(const GradingAreaRule::Component& component, const GradingTally& tally,
                                                 const GradingRulebook& rulebook) {
    const int64_t minimum = std::max<int64_t>(rulebook.minSample(component.stat), 1);
    // The gap between VPIP and PFR is sampled over the spots counted for VPIP.
    const GradingStat counted = component.stat == GradingStat::vpipPfrGap ? GradingStat::vpip : component.stat;
    double sample = 0;
    const auto stat = tally.counts.find(counted);
    if (stat != tally.counts.end())
        for (const auto& [context, count] : stat->second)
            sample += contextSample(component, context, count, rulebook);
    // Dropping the fraction; a sum too large for the count is held at the largest count.
    const double whole = std::trunc(sample);
    // Casting a double outside the range of int64_t is undefined, so the bound is tested first. As
    // a double the literal rounds up to 2 to the power of 63, one past the largest int64_t, which
    // is why the test is >= and not >.
    const int64_t sampleSize =
        whole >= 9223372036854775807.0 ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(whole);
    return {sampleSize, minimum};
}

double contextSample(const GradingAreaRule::Component& component, const GradingContext& context,
                     const GradingCount& count, const GradingRulebook& rulebook) {
    // The band is looked up for the component's own statistic, even where the counts come from
    // another, as with the gap between VPIP and PFR.
    if (!rulebook.band(component.stat, context)) return 0;
    // Without a position list, position does not matter. With one, a context that has no position
    // cannot match and adds nothing.
    if (component.positions) {
        if (!context.position) return 0;
        bool listed = false;
        for (const Position position : *component.positions)
            listed = listed || position == *context.position;
        if (!listed) return 0;
    }
    return countSample(component.stat, count);
}

std::string_view dimensionTitle(PlayerProfileDimensionID dimension) {
    switch (dimension) {
    case PlayerProfileDimensionID::aggression: return "Aggression";
    case PlayerProfileDimensionID::initiative: return "Initiative";
    case PlayerProfileDimensionID::rangeWidth: return "Range Width";
    case PlayerProfileDimensionID::positionalLeverage: return "Position";
    case PlayerProfileDimensionID::defenseDiscipline: return "Discipline";
    case PlayerProfileDimensionID::showdownStickiness: return "Showdown";
    }
    return "";
}

std::string_view dimensionSummary(PlayerProfileDimensionID dimension) {
    switch (dimension) {
    case PlayerProfileDimensionID::aggression:
        return "How naturally you drive the action once a pot starts developing.";
    case PlayerProfileDimensionID::initiative:
        return "How often you prefer to take the betting lead instead of entering passively.";
    case PlayerProfileDimensionID::rangeWidth:
        return "How wide your natural entering range tends to be before the flop.";
    case PlayerProfileDimensionID::positionalLeverage:
        return "How clearly your ranges separate good seats from bad seats.";
    case PlayerProfileDimensionID::defenseDiscipline:
        return "How stable your fold and continue decisions are when pressure comes back at you.";
    case PlayerProfileDimensionID::showdownStickiness:
        return "How readily you keep hands moving toward showdown once a pot gets contested.";
    }
    return "";
}

// The inner switches return for each of the three sides, so a break is reached only by a value
// outside the enum, and the text is then empty. describeDimension asks for this text only when the
// area is graded.
std::string_view dimensionInsight(PlayerProfileDimensionID dimension, PlayerProfileAreaSide side) {
    using Side = PlayerProfileAreaSide;
    switch (dimension) {
    case PlayerProfileDimensionID::aggression:
        switch (side) {
        case Side::below:
            return "Your aggression is below a healthy range, so you are not applying enough pressure yet.";
        case Side::inside: return "Your aggression is near a healthy range and is not the main issue right now.";
        case Side::above:
            return "Your aggression is above a healthy range. In thin-pressure spots, instinct can outrun structure.";
        }
        break;
    case PlayerProfileDimensionID::initiative:
        switch (side) {
        case Side::below: return "Passive entry decisions are still flattening some of your natural edge.";
        case Side::inside: return "Your preflop raise-or-fold decisions are doing most of the work they should.";
        case Side::above:
            return "You take the lead even more than strong players; check that every raise has a reason.";
        }
        break;
    case PlayerProfileDimensionID::rangeWidth:
        switch (side) {
        case Side::below:
            return "Your entering range is too tight, so some profitable spots are likely being passed up.";
        case Side::inside: return "Your entering range is staying inside a workable band.";
        case Side::above: return "Your entering range is too wide and is likely asking weaker seats to do too much.";
        }
        break;
    case PlayerProfileDimensionID::positionalLeverage:
        switch (side) {
        case Side::below: return "You are not using position clearly enough yet.";
        case Side::inside: return "Your better seats are creating a visible edge over your weaker seats.";
        case Side::above: return "Some seats are opening wider than strong players open them.";
        }
        break;
    case PlayerProfileDimensionID::defenseDiscipline:
        switch (side) {
        case Side::below: return "You fold too rarely when someone bets or raises into you.";
        case Side::inside: return "Defense decisions are staying close to a healthy band.";
        case Side::above: return "You fold too often when someone bets or raises into you.";
        }
        break;
    case PlayerProfileDimensionID::showdownStickiness:
        switch (side) {
        case Side::below:
            return "Fewer hands are reaching showdown than expected; treat this as an early style warning.";
        case Side::inside: return "Showdown decisions are not drifting too far in either direction.";
        case Side::above: return "More hands are reaching showdown than they should.";
        }
        break;
    }
    return "";
}

PlayerProfileSignal statSignal(const GradedStat& stat, const GradingPolicy& policy) {
    const SignalCopy copy = signalCopy(stat.stat);
    PlayerProfileTone tone = PlayerProfileTone::warning;
    if (stat.deviation == 0)
        tone = PlayerProfileTone::positive;
    else if (std::abs(stat.deviation) < policy.standing.closeGap)
        tone = PlayerProfileTone::neutral;
    return PlayerProfileSignal{std::string(rawValue(stat.stat)), std::string(copy.label),
                               formatted(copy.format, stat.value), tone};
}

} // namespace oxa
