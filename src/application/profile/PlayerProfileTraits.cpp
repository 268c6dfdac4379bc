/*
 * Picks which graded areas of a profile to show and turns them into cards and short lines of text.
 * Selection filters areas by grade and evidence, ranks them by their gap and, except for
 * movements, keeps at most three; wording then comes from constant tables indexed by the area's
 * enumerator. Breakdown cards and still-needs-work lines share one selection, so both name the
 * same areas for the same dimensions. Recent and improved lists both start from one comparison of
 * two snapshots. The functions work from their arguments and these tables alone and keep no state
 * between calls.
 */
#include "application/profile/PlayerProfileTraits.h"

#include "application/profile/PlayerProfileDimensions.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace oxa {

namespace {

// Caps the strength cards, the breakdown candidates and the improved lines alike. The list of
// movements is not cut to it.
constexpr size_t maximumCards = 3;
constexpr double secondsPerDay = 86400;

// Only an area graded on enough hands is named as a strength, a breakdown or a movement.
bool qualifies(const PlayerProfileDimension& dimension) {
    // The grade is tested first, so callers that go on after a true result may read
    // dimension.grade without checking it again.
    return dimension.grade.has_value() && dimension.evidence.isSufficient();
}

// A whole number of points, halves away from zero.
std::string roundedPoints(double points) {
    // The format alone would round an exact half to the even neighbour, so 2.5 would print as 2.
    // Rounding first gives 3, and the format then only drops the decimals.
    return fmt::format("{:.0f}", std::round(points));
}

// The id here is fixed text, while the other strength cards take theirs from the raw value of a
// dimension. It stands for the profile as a whole and belongs to no area.
PlayerProfileStrength stableProfileStrength() {
    return PlayerProfileStrength{"stable-profile-strength",
                                 "No major style break is standing out",
                                 "Your current hands are not showing one overwhelming weakness.",
                                 {"No urgent leak is taking over right now.",
                                  "The next step is refining edges rather than patching one obvious collapse."}};
}

} // namespace

// Works in two stages: cards for the strongest areas, and the single fallback card only when the
// first stage found none.
std::vector<PlayerProfileStrength> strengths(const std::vector<PlayerProfileDimension>& dimensions,
                                             const PlayerStats& stats,
                                             const std::vector<PrioritizedLeak>& prioritizedLeaks,
                                             const GradingPolicy& policy) {
    // Holds pointers into the caller's vector to avoid copying whole dimensions. They stay valid
    // because that vector is not changed before the cards are built.
    std::vector<const PlayerProfileDimension*> candidates;
    for (const PlayerProfileDimension& dimension : dimensions)
        if (qualifies(dimension) && dimension.grade->isStrength) candidates.push_back(&dimension);
    // The smallest gap comes first, and a stable sort leaves areas with equal gaps in the order of
    // the input. With gaps of 3, 0 and 3 the second area leads, followed by the first and then the
    // third.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto* left, const auto* right) { return left->grade->gap < right->grade->gap; });

    std::vector<PlayerProfileStrength> cards;
    for (size_t index = 0; index < candidates.size() && index < maximumCards; ++index)
        cards.push_back(strengthForDimension(candidates[index]->id));
    if (!cards.empty()) return cards;

    // Graded areas count here however thin their evidence.
    const auto graded =
        std::count_if(dimensions.begin(), dimensions.end(),
                      [](const PlayerProfileDimension& dimension) { return dimension.grade.has_value(); });
    // All three conditions must hold: a win rate strictly above zero, no prioritized leak at all,
    // and enough graded areas. A player who breaks exactly even gets an empty list.
    if (stats.bb100 > 0 && prioritizedLeaks.empty() && graded >= policy.style.balancedMinimumAreas)
        cards.push_back(stableProfileStrength());
    return cards;
}

// Same filter and cut as for strengths, but on soft spots and with the largest gap first. The
// result holds copies of the dimensions, so it does not depend on the argument staying alive.
std::vector<PlayerProfileDimension> breakdownCandidates(const std::vector<PlayerProfileDimension>& dimensions) {
    std::vector<const PlayerProfileDimension*> ranked;
    for (const PlayerProfileDimension& dimension : dimensions)
        if (qualifies(dimension) && dimension.grade->isSoftSpot) ranked.push_back(&dimension);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto* left, const auto* right) { return left->grade->gap > right->grade->gap; });
    std::vector<PlayerProfileDimension> candidates;
    for (size_t index = 0; index < ranked.size() && index < maximumCards; ++index)
        candidates.push_back(*ranked[index]);
    return candidates;
}

// Keeps the order of the candidates, so the first card is the area with the largest gap. Without a
// qualifying soft spot the list is empty; there is no fallback card as there is for strengths.
std::vector<PlayerProfileBreakdown> breakdowns(const std::vector<PlayerProfileDimension>& dimensions) {
    std::vector<PlayerProfileBreakdown> cards;
    for (const PlayerProfileDimension& dimension : breakdownCandidates(dimensions))
        cards.push_back(breakdownForDimension(dimension.id, dimension.standing()));
    return cards;
}

std::vector<PlayerProfileMovement> movements(const PlayerProfileSnapshot& current,
                                             const std::optional<PlayerProfileSnapshot>& previous,
                                             const GradingPolicy& policy) {
    // Without an earlier snapshot nothing can be compared, so the lists built on this one are
    // empty too.
    if (!previous) return {};
    // A damaged row may repeat an id; the first of them is compared against.
    std::map<PlayerProfileDimensionID, const PlayerProfileDimension*> before;
    // The map stores pointers into the previous snapshot, which outlives this call. emplace leaves
    // an existing key alone, and that is what makes the first of several equal ids win; assigning
    // through the index operator would keep the last.
    for (const PlayerProfileDimension& dimension : previous->dimensions)
        before.emplace(dimension.id, &dimension);

    std::vector<PlayerProfileMovement> moved;
    for (const PlayerProfileDimension& dimension : current.dimensions) {
        // The evidence check applies to the current side only. The earlier area needs just a
        // grade, so a movement can start from an area that was graded on few hands.
        if (!qualifies(dimension)) continue;
        const auto earlier = before.find(dimension.id);
        if (earlier == before.end() || !earlier->second->grade) continue;
        // Earlier minus current, so a shrinking gap is positive: from 12 to 7 gives 5 points, from
        // 7 to 12 gives -5. The gap carries no side, so an area that went from 6 below its band to
        // 6 above it counts as 0 points.
        const double points = earlier->second->grade->gap - dimension.grade->gap;
        // The size of the change is compared, so improvements and setbacks pass the same
        // threshold, and a change of exactly the minimum is kept.
        if (std::abs(points) >= policy.recentChange.minimumMovement)
            moved.push_back(PlayerProfileMovement{dimension.id, dimension.title, points});
    }
    // Ranked by size whatever the sign, so a setback of 9 points stands ahead of an improvement of
    // 6. Equal sizes stay in the order of the current snapshot.
    std::stable_sort(moved.begin(), moved.end(), [](const auto& left, const auto& right) {
        return std::abs(left.points) > std::abs(right.points);
    });
    return moved;
}

std::vector<PlayerProfileMovement> recentMovements(const PlayerProfileSnapshot& current,
                                                   const std::optional<PlayerProfileSnapshot>& previous,
                                                   const GradingPolicy& policy, Date now) {
    if (!previous) return {};
    // The policy gives whole days while the dates are compared in seconds. A lookback of 2 days
    // becomes 172800 seconds, and a snapshot exactly that old still counts.
    const double lookback = static_cast<double>(policy.recentChange.lookbackDays) * secondsPerDay;
    if (now.secondsSince(previous->generatedAt) > lookback) return {};
    return movements(current, previous, policy);
}

std::vector<PlayerProfileChange> improvedChanges(const PlayerProfileSnapshot& current,
                                                 const std::optional<PlayerProfileSnapshot>& previous,
                                                 const GradingPolicy& policy) {
    std::vector<PlayerProfileChange> lines;
    for (const PlayerProfileMovement& movement : movements(current, previous, policy)) {
        // The limit counts accepted lines, not movements looked at. From 9, -8, 6, 5 and 4 points
        // the lines are for 9, 6 and 5: the setback takes no place, and the descending order makes
        // these the largest improvements.
        if (lines.size() == maximumCards) break;
        if (movement.points > 0) lines.push_back(improvedChange(movement));
    }
    return lines;
}

// Reads the current snapshot only, so an area is listed whether or not it has moved since an
// earlier one.
std::vector<PlayerProfileChange> stillNeedsWorkChanges(const PlayerProfileSnapshot& current) {
    std::vector<PlayerProfileChange> lines;
    for (const PlayerProfileDimension& dimension : breakdownCandidates(current.dimensions))
        lines.push_back(stillNeedsWorkChange(dimension));
    return lines;
}

// The plus sign is written without looking at the points, so the movement passed in must have
// positive points. improvedChanges filters for that before calling.
PlayerProfileChange improvedChange(const PlayerProfileMovement& movement) {
    return PlayerProfileChange{std::string(rawValue(movement.id)), movement.title,
                               movement.title + " moved closer to a healthy range in the latest update.",
                               "+" + roundedPoints(movement.points), PlayerProfileTone::positive};
}

PlayerProfileChange stillNeedsWorkChange(const PlayerProfileDimension& dimension) {
    // There are only two wordings, and any standing other than above reads as below. The sentence
    // therefore suits an area that lies outside its band, as soft spots do.
    const std::string side = dimension.standing() == GradingStanding::above ? "above" : "below";
    // The candidates that stillNeedsWorkChanges passes all have a grade. The fallback to 0 serves
    // direct callers whose dimension has none.
    const double gap = dimension.grade ? dimension.grade->gap : 0;
    return PlayerProfileChange{std::string(rawValue(dimension.id)), dimension.title,
                               dimension.title + " is still " + side + " a healthy range.", roundedPoints(gap),
                               PlayerProfileTone::warning};
}

namespace {

// The views point at string literals, which live as long as the program. The card builders copy
// them into strings of their own.
struct CardText {
    std::string_view detail;
    std::string_view firstBullet;
    std::string_view secondBullet;
};

struct StrengthCopy {
    std::string_view title;
    CardText text;
};

// Holds two texts because an area can miss its band on either side. The second one also serves
// every standing that is not above.
struct BreakdownCopy {
    CardText above;
    CardText other;
};

// In dimension declaration order.
constexpr StrengthCopy strengthCopy[] = {
    {"Pressure is a natural edge",
     {"Your aggression is close to a healthy range without turning passive.", "Aggression is staying in a good band.",
      "C-bets and follow-up bets show you are comfortable pressing clear edges."}},
    {"Preflop initiative is stable",
     {"You are raising or folding more often than drifting into calls.", "PFR is staying connected to VPIP.",
      "Passive preflop calls are not taking over your game."}},
    {"Range width stays workable",
     {"You are not drifting too far into either overly tight or overly wide entry patterns.",
      "Overall VPIP is staying in a manageable band.", "Your preflop style is not being pulled to one extreme."}},
    {"Positional awareness is showing up",
     {"Your better seats are doing real work for you instead of blending into your weaker seats.",
      "Late-position ranges are separating from early and blind seats.", "You are using better seats more clearly."}},
    {"Defense discipline is controlled",
     {"Fold and continue decisions are not drifting to obvious extremes when pressure comes back at you.",
      "Fold and continue decisions are staying in a healthy band.",
      "Your game is not dominated by panic folds or sticky continues."}},
    {"Showdown decisions are not drifting to extremes",
     {"You are not obviously over-folding or dragging too many marginal hands all the way through.",
      "WTSD is staying in a healthy range.", "Showdowns are not the main source of instability right now."}},
};

// In dimension declaration order; the title is the dimension's own.
constexpr BreakdownCopy breakdownCopy[] = {
    {{"You are forcing pressure in some repeated spots.", "Aggression is above a healthy range.",
      "Pressure can become automatic instead of selective."},
     {"You are leaving pressure and initiative on the table in spots where your game should push more.",
      "Aggression is lagging behind a healthy range.",
      "You are passing up some spots where initiative should continue."}},
    {{"You are taking the lead often, but some of that assertiveness may be leaking into lower-quality opens or "
      "continues.",
      "Initiative is healthy, but some spots may still be overstretched.",
      "The job is discipline, not more aggression."},
     {"Passive entry decisions are flattening your strongest edge before the flop.",
      "Preflop decisions are slipping toward passive calls.",
      "You lose edge when initiative is surrendered too early."}},
    {{"Too many marginal hands are entering the pot and making the rest of your game harder to stabilize.",
      "Overall range width is too wide.", "The weakest seats are the first place to tighten."},
     {"You are likely passing on enough profitable entries to flatten your natural edge.",
      "Overall range width is too tight.", "The best seats are the first place to widen."}},
    {{"Some seats are opening more hands than strong players open from them.",
      "Some seats open wider than a healthy range.", "The widest seats are the first place to tighten."},
     {"You are not using position clearly enough yet.", "Late seats and weak seats are not separating enough.",
      "This flattens one of the cleanest structural edges in the game."}},
    {{"You fold too often when someone bets or raises into you.", "Folds under pressure are above a healthy range.",
      "Opponents can win too many pots just by betting."},
     {"You fold too rarely when someone bets or raises into you.", "Calls under pressure are above a healthy range.",
      "Marginal hands are paying off too many strong ones."}},
    {{"Too many hands are getting dragged all the way through to showdown.", "Showdown stickiness is too high.",
      "A few marginal continues are lasting too long."},
     {"Too few hands are reaching showdown right now.", "Showdown stickiness is too low.",
      "Treat this as a broad style warning, then review the actual hands before changing strategy."}},
};

// In dimension declaration order: above the band, then below it.
constexpr std::string_view nearBandCopy[][2] = {
    {"Your aggression is a little above strong players'; keep every extra bet tied to a reason.",
     "Your aggression is a little below strong players'; a few spots could take more pressure."},
    {"You take the lead a little more often than strong players; check that every raise has a reason.",
     "A few of your entries are calls where strong players would raise or fold."},
    {"Your entering range is a little wider than strong players'; the weakest seats are the place to tighten.",
     "Your entering range is a little tighter than strong players'; the best seats are the place to widen."},
    {"A few seats open a little wider than strong players open them.",
     "Your good seats and weak seats separate a little less than strong players' do."},
    {"You fold a little more often than strong players when someone bets or raises into you.",
     "You fold a little less often than strong players when someone bets or raises into you."},
    {"A few more hands reach showdown than strong players take there.",
     "A few fewer hands reach showdown than strong players take there."},
};

// These checks catch a missing or surplus row when an area is added or removed, but not rows in
// the wrong order. Moving an enumerator means moving its row in all three tables.
static_assert(std::size(strengthCopy) == playerProfileDimensionIDAllCases.size());
static_assert(std::size(nearBandCopy) == playerProfileDimensionIDAllCases.size());
static_assert(std::size(breakdownCopy) == playerProfileDimensionIDAllCases.size());

// Keeps the two bullets in table order, so the first one is shown as the first entry of the card's
// list.
std::vector<std::string> bullets(const CardText& copy) {
    return {std::string(copy.firstBullet), std::string(copy.secondBullet)};
}

} // namespace

PlayerProfileStrength strengthForDimension(PlayerProfileDimensionID dimension) {
    // The enumerator's numeric value is the row number, so the enumerators must count up from 0
    // without gaps. A value beyond the last of them would index past the end of the table.
    const StrengthCopy& copy = strengthCopy[static_cast<size_t>(dimension)];
    return PlayerProfileStrength{std::string(rawValue(dimension)), std::string(copy.title),
                                 std::string(copy.text.detail), bullets(copy.text)};
}

// Returns a view of a literal, so callers may keep it without copying. Column 0 is the text for
// above and column 1 serves every other standing, which means inside also gets the below line.
std::string_view nearBandLine(PlayerProfileDimensionID dimension, GradingStanding standing) {
    return nearBandCopy[static_cast<size_t>(dimension)][standing == GradingStanding::above ? 0 : 1];
}

PlayerProfileBreakdown breakdownForDimension(PlayerProfileDimensionID dimension, GradingStanding standing) {
    const BreakdownCopy& variants = breakdownCopy[static_cast<size_t>(dimension)];
    const CardText& copy = standing == GradingStanding::above ? variants.above : variants.other;
    // The title is looked up by dimension, as the table holds none. It is therefore the same for
    // both variants, and only the detail and the bullets depend on the standing.
    return PlayerProfileBreakdown{std::string(rawValue(dimension)), std::string(dimensionTitle(dimension)),
                                  std::string(copy.detail), bullets(copy)};
}

} // namespace oxa
