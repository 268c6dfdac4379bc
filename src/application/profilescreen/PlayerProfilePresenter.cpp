/*
 * Assembles the whole profile page from a report, the load status and the screen's context.
 * PlayerProfilePresenter::present() first settles which report counts, then picks one presentation
 * state, and only then builds the statistics, because their placeholder texts depend on that
 * state. makeHome() hands the report to one presenter per card and passes the same focus items to
 * the growth arc and the next move, so both name the same first item. The helpers at the top
 * format a single statistic and its trend from a fixed table.
 */
#include "application/profilescreen/PlayerProfilePresenter.h"

#include "application/profile/PlayerProfileTraits.h"
#include "application/profilescreen/PlayerProfileGrowthArcPresenter.h"
#include "application/profilescreen/PlayerProfileHeroPresenter.h"
#include "application/text/IntegerFormatter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace oxa {
namespace {

// One statistic of the section, in the fixed order of the kinds.
struct ProfileStatisticRow {
    PlayerStatKind kind;
    // Identifies the row in the screen model, apart from the texts shown to the player.
    const char* id;
    const char* title;
    const char* abbreviation;
    const char* singularUnit;
    const char* pluralUnit;
    // The percentage at which the gauge is full. It also sets the smallest height of the trend
    // chart, which is a fifth of it.
    int ringScale;
    // The number of hands or opportunities up to which the row counts down to its trend.
    int64_t trendTarget;
};

// The order here is the order on the page. Scales differ because the rates do: 20% fills 0.8 of
// the 3-bet gauge but only 0.2 of the C-bet gauge.
constexpr ProfileStatisticRow profileStatisticRows[] = {
    {PlayerStatKind::vpip, "vpip", "Hands you play", "VPIP", "hand", "hands", 66, 800},
    {PlayerStatKind::pfr, "pfr", "Hands you raise", "PFR", "hand", "hands", 50, 800},
    {PlayerStatKind::threeBet, "three_bet", "Preflop re-raise", "3-bet", "opportunity", "opportunities", 25, 400},
    {PlayerStatKind::cbet, "cbet", "Flop continuation bet", "C-bet", "opportunity", "opportunities", 100, 200},
    {PlayerStatKind::foldToCbet, "fold_to_cbet", "Fold to flop c-bet", "Fold to C-bet", "opportunity",
     "opportunities", 100, 200},
    {PlayerStatKind::wtsd, "wtsd", "Reached showdown", "WTSD", "flop seen", "flops seen", 60, 200},
};

// Zero takes the plural, so only a count of exactly 1 reads "hand" or "flop seen".
std::string profileUnitWord(const ProfileStatisticRow& row, int64_t count) {
    return count == 1 ? row.singularUnit : row.pluralUnit;
}

std::string profileRateText(double rate) { return fmt::format("{:.1f}%", rate); }

// Rounded to one decimal, halves away from zero.
double roundedToTenth(double value) { return std::round(value * 10) / 10; }

std::string lowerFormatName(GameFormat format) { return std::string(rawValue(format)); }

// Compares the latest block with the overall rate and scales the blocks to chart heights from 0 to
// 1. The rates must not be empty, since back() and the minimum and maximum are read unchecked;
// profileStatistic() calls this with four or more.
PlayerProfileStatisticTrendModel profileTrend(const ProfileStatisticRow& row, const PlayerStatTrend& trend,
                                              double overall) {
    const std::vector<double>& rates = trend.rates;
    const double latest = rates.back();
    // Rounded before the sign is tested, so a difference too small to show counts as no change:
    // -0.04 becomes zero and reads "0.0 pts", not a minus sign before 0.0.
    const double change = roundedToTenth(latest - overall);
    std::string changeText = "0.0 pts";
    if (change > 0) changeText = fmt::format("+{:.1f} pts", change);
    if (change < 0) changeText = fmt::format("\u2212{:.1f} pts", -change);

    const auto [lowest, highest] = std::minmax_element(rates.begin(), rates.end());
    // Small swings must not fill the chart, so its span is at least a fifth of the scale. This
    // also keeps the divisor above zero when all rates are equal.
    const double fifth = row.ringScale / 5.0;
    const double span = *highest - *lowest <= fifth ? fifth : *highest - *lowest;
    // Centres the rates in the span without going below 0%. Rates from 20 to 26 on a scale of 66
    // get a span of 13.2 and a base of 16.4, so they land at about 0.27 and 0.73. When the rates
    // are wider than the minimum span, the base is the lowest rate and they run from 0 to 1.
    const double base = std::max(0.0, (*lowest + *highest - span) * 0.5);
    std::vector<double> points;
    for (double rate : rates) points.push_back(std::clamp((rate - base) / span, 0.0, 1.0));

    // The spoken text says "above" or "below" in words and takes the size without its sign.
    std::string comparison = "the same as";
    if (change != 0) comparison = fmt::format("{:.1f} points {}", std::abs(change), change > 0 ? "above" : "below");
    const std::string accessibility = "Last " + IntegerFormatter::format(trend.opportunitiesPerBlock) + " " +
                                      profileUnitWord(row, trend.opportunitiesPerBlock) + ": " +
                                      profileRateText(latest) + ", " + comparison + " your overall " +
                                      profileRateText(overall);
    return {"Recent vs overall", changeText, std::move(points), accessibility};
}

// Fills one row in one of two ways: with a rate, sample and gauge when there is something to
// divide by, otherwise with a dash and the reason for it.
PlayerProfileStatisticModel profileStatistic(const ProfileStatisticRow& row,
                                             const std::optional<PlayerStatOpportunityCounts>& counts,
                                             const std::optional<std::map<PlayerStatKind, PlayerStatTrend>>& trends,
                                             PlayerProfilePresentationKind pageKind) {
    PlayerProfileStatisticModel model;
    model.id = row.id;
    model.title = row.title;
    model.abbreviation = row.abbreviation;
    model.scaleText = fmt::format("Scale 0\u2013{}%", row.ringScale);
    // Missing counts give 0 of 0, so the names below have values in both cases.
    const auto [numerator, denominator] = counts ? counts->counts(row.kind) : std::pair<int64_t, int64_t>{0, 0};
    if (counts && denominator > 0) {
        // Multiplied as a double, so the division keeps its fraction: 1 of 3 gives 33.3%.
        const double rate = static_cast<double>(numerator) * 100 / static_cast<double>(denominator);
        model.valueText = profileRateText(rate);
        // For 240 of 960 decision hands out of 1000 in total, the sample text also names the 40
        // walks. The other statistics count opportunities instead of hands, so walks are added for
        // VPIP and PFR alone.
        model.sampleText = IntegerFormatter::format(numerator) + " of " + IntegerFormatter::format(denominator) + " " +
                           profileUnitWord(row, denominator);
        // Hands rates count only hands with a preflop decision; the walks they leave out are
        // named, so the figure agrees with the profile's hand count.
        if (const int64_t walks = counts->totalHands - counts->preflopDecisionHands;
            denominator == counts->preflopDecisionHands && walks > 0 &&
            (row.kind == PlayerStatKind::vpip || row.kind == PlayerStatKind::pfr))
            model.sampleText += ", " + IntegerFormatter::countLabel(walks, "walk", "walks") + " left out";
        // Only the gauge is capped. A VPIP of 33% fills half of its scale of 66, and one of 80%
        // fills it completely while the text still says 80.0%.
        model.gaugeFraction = std::clamp(rate / row.ringScale, 0.0, 1.0);
        const PlayerStatTrend* trend = nullptr;
        if (trends)
            if (const auto found = trends->find(row.kind); found != trends->end()) trend = &found->second;
        // Fewer than four blocks are not drawn. The countdown takes their place while the target
        // is ahead: 500 hands toward 800 ask for 300 more. Once the target is reached without
        // enough blocks, neither is shown.
        if (trend && trend->rates.size() >= 4) {
            model.trend = profileTrend(row, *trend, rate);
        } else if (const int64_t remainder = row.trendTarget - denominator; remainder > 0) {
            model.trendPendingText = "Trend after " + IntegerFormatter::format(remainder) + " more " +
                                     profileUnitWord(row, remainder);
        }
        return model;
    }
    // The page state is tested before the counts. While loading or empty there is no report and so
    // no counts, and those rows would otherwise read "Statistics unavailable".
    model.valueText = "—";
    if (pageKind == PlayerProfilePresentationKind::loading)
        model.sampleText = "Loading…";
    else if (pageKind == PlayerProfilePresentationKind::empty)
        model.sampleText = "No imported hands";
    else if (!counts)
        model.sampleText = "Statistics unavailable";
    else if (counts->totalHands == 0)
        model.sampleText = "No imported hands";
    else if (row.kind == PlayerStatKind::wtsd)
        model.sampleText = "No flops seen";
    else
        model.sampleText = "No opportunities";
    return model;
}

// The title is the same for both cases. The flag tells a player known to have no hands from one
// for whom that is not established, and only the first text states that there are none.
UXPresentationStateContent profileEmptyContent(GameFormat format, bool noImportedHands) {
    const std::string name = lowerFormatName(format);
    return {PresentationIcon::userRoundSearch, "No " + name + " profile yet",
            noImportedHands ? "No imported " + name +
                                  " hands are available for this player. Import hand histories in this format to "
                                  "build the profile."
                            : "Import hand histories in this format to build the profile."};
}

} // namespace

PlayerProfileRecentChangesModel PlayerProfileRecentChangesPresenter::present(const PlayerProfileReport& report) const {
    // The message for an empty list is filled in whether or not rows follow.
    PlayerProfileRecentChangesModel model{PresentationIcon::history, "Recently changed", {},
                                          "No clear change yet. Import more hands and this will update."};
    for (const PlayerProfileMovement& movement : report.recentMovements) {
        // The limit is checked before a row is added, so a limit of 0 gives no rows. Movements are
        // taken in the report's order, without sorting.
        if (static_cast<int>(model.rows.size()) >= visibleRowLimit) break;
        const bool improving = movement.points > 0;
        // The sign is written from the direction and the number from the absolute value, rounded
        // to whole points: 4.6 reads "+5pts" and -4.6 reads "-5pts".
        model.rows.push_back({std::string(rawValue(movement.id)), movement.title, improving ? "Improving" : "Slipping",
                              improving ? PlayerProfileTone::positive : PlayerProfileTone::warning,
                              fmt::format("{}{}pts", improving ? "+" : "-",
                                          static_cast<int64_t>(std::round(std::abs(movement.points))))});
    }
    return model;
}

PlayerProfileTraitsBoardModel PlayerProfileTraitsPresenter::present(const PlayerProfileSnapshot& snapshot) const {
    PlayerProfileTraitsBoardModel board{PresentationIcon::activity, std::string(title), helpContent, {}, {}};
    // Pointers into the snapshot avoid copying the dimensions and stay valid because the snapshot
    // outlives this call. Only graded ones are collected, so the grade can be dereferenced from
    // here on.
    std::vector<const PlayerProfileDimension*> graded;
    for (const PlayerProfileDimension& dimension : snapshot.dimensions) {
        if (dimension.grade)
            graded.push_back(&dimension);
        else
            board.unratedTraits.push_back({std::string(rawValue(dimension.id)), dimension.title, dimension.insight});
    }
    // A stable sort keeps areas with equal gaps in the snapshot's order, so the board does not
    // reshuffle between renders.
    std::stable_sort(graded.begin(), graded.end(), [](const auto* a, const auto* b) { return a->grade->gap > b->grade->gap; });
    for (const PlayerProfileDimension* dimension : graded) {
        const PlayerProfileAreaGrade& grade = *dimension->grade;
        const PlayerProfileGaugeModel shown = gauge(*dimension, grade);
        // "okay" is what remains for an area outside the band that is not a soft spot.
        std::string verdict = "okay";
        PlayerProfileTone tone = PlayerProfileTone::neutral;
        if (grade.closeness == PlayerProfileCloseness::inside) {
            verdict = "strong";
            tone = PlayerProfileTone::positive;
        } else if (grade.isSoftSpot) {
            verdict = "weak";
            tone = PlayerProfileTone::warning;
        }
        // The line says what the verdict and the marker say: a strength inside the band, a soft
        // spot's breakdown, and for an area just outside the band that is no soft spot a line
        // that says it is a little off (its insight would call it too wide or too tight).
        std::string line = dimension->insight;
        if (grade.isSoftSpot)
            line = breakdownForDimension(dimension->id, grade.standing).detail;
        else if (grade.isStrength)
            line = strengthForDimension(dimension->id).detail;
        else if (grade.closeness != PlayerProfileCloseness::inside)
            line = nearBandLine(dimension->id, grade.standing);
        board.traits.push_back({std::string(rawValue(dimension->id)), dimension->title, verdict, tone, shown.position,
                                shown.rangeLow, shown.rangeHigh, shown.rangeLabel, shown.description, line});
    }
    return board;
}

PlayerProfileGaugeModel PlayerProfileTraitsPresenter::gauge(const PlayerProfileDimension& dimension,
                                                            const PlayerProfileAreaGrade& grade) {
    // The grade's own gauge score wins over the dimension's score when it has one.
    const double score = grade.gaugeScore ? *grade.gaugeScore : dimension.currentScore;
    // Scores from 0 to 100 become fractions, so 62 with a range of 55 to 70 gives a marker at 0.62
    // between 0.55 and 0.70. Clamping holds values beyond the scale at its ends.
    return {std::clamp(score / 100, 0.0, 1.0), std::clamp(grade.rangeLow / 100, 0.0, 1.0),
            std::clamp(grade.rangeHigh / 100, 0.0, 1.0), "Strong players",
            gaugeDescription(grade.standing, grade.closeness)};
}

std::string PlayerProfileTraitsPresenter::gaugeDescription(GradingStanding standing, PlayerProfileCloseness closeness) {
    // Matters for the two outer distances only; a standing that is not above is worded as below.
    const bool above = standing == GradingStanding::above;
    switch (closeness) {
    case PlayerProfileCloseness::inside:
    case PlayerProfileCloseness::close: return "Close to strong players";
    case PlayerProfileCloseness::away: return above ? "Above strong players" : "Below strong players";
    case PlayerProfileCloseness::far: return above ? "Well above strong players" : "Well below strong players";
    }
    return "Close to strong players";
}

PlayerProfileScreenModel PlayerProfilePresenter::present(GameFormat selectedGameFormat,
                                                         const std::vector<GameFormat>& availableGameFormats,
                                                         std::optional<bool> hasAnyData,
                                                         const std::optional<PlayerProfileReport>& report,
                                                         bool isLoading, const std::optional<std::string>& errorMessage,
                                                         const PlayerProfilePresenterContext& context, Date now) {
    // Walking a fixed pair of formats, not the caller's list, puts cash before tournament and
    // lists a repeated format once.
    GameFormatScopePickerModel picker{{}, selectedGameFormat};
    for (GameFormat format : {GameFormat::cash, GameFormat::tournament})
        if (std::find(availableGameFormats.begin(), availableGameFormats.end(), format) != availableGameFormats.end())
            picker.availableGameFormats.push_back(format);

    // A report of the other format counts as none.
    const PlayerProfileReport* shown =
        report && report->current.gameFormat == selectedGameFormat ? &*report : nullptr;
    std::optional<PlayerProfilePresentationState> state;
    // The order of these branches sets what wins. A matching report is shown even while loading or
    // after an error, and loading hides both the empty and the error state.
    if (shown) {
        PlayerProfileHomeModel home = makeHome(*shown, context, now);
        // The home content is the same for all three kinds; only the state wrapped around it
        // differs.
        const PlayerStyleReadKind& kind = shown->current.style.kind;
        if (kind.isArchetype())
            state = PlayerProfilePresentationState::complete(std::move(home));
        else if (kind.fallbackID())
            state = PlayerProfilePresentationState::mixed(std::move(home));
        else
            state = PlayerProfilePresentationState::forming(std::move(home));
    } else if (isLoading) {
        state = PlayerProfilePresentationState::loading(
            {std::nullopt, PlayerProfileCopy::loadingTitle(selectedGameFormat), std::nullopt});
    } else if (hasAnyData == false) {
        state = PlayerProfilePresentationState::empty(profileEmptyContent(selectedGameFormat, true));
    } else if (errorMessage && !errorMessage->empty()) {
        state = PlayerProfilePresentationState::error(
            {PresentationIcon::triangleAlert, std::string(PlayerProfileCopy::errorTitle), *errorMessage});
    } else {
        state = PlayerProfilePresentationState::empty(profileEmptyContent(selectedGameFormat, false));
    }
    // Read before the state is moved into the result below. Each branch above has set the state,
    // so it can be dereferenced.
    const PlayerProfilePresentationKind kind = state->kind();
    // Without a matching report both inputs are empty, so figures of the other format cannot
    // appear here.
    PlayerProfileStatisticsModel statistics =
        makeStatistics(shown ? shown->pokerStatistics : std::nullopt,
                       shown ? shown->pokerStatisticTrends : std::nullopt, kind, context.helpStatistics);
    return PlayerProfileScreenModel{std::move(picker), context.helpHero, std::move(*state), std::move(statistics)};
}

PlayerProfileHomeModel PlayerProfilePresenter::makeHome(const PlayerProfileReport& report,
                                                        const PlayerProfilePresenterContext& context, Date now) {
    const std::vector<PlayerFocusPresentationItem>& items = context.focusPlanPresentation.items;
    // The values are matched to the model's fields by position, so their order has to follow the
    // model's declaration.
    return PlayerProfileHomeModel{
        PlayerProfileHeroPresenter{context.helpHero}.present(report, now),
        PlayerProfileTraitsPresenter{context.helpTraits}.present(report.current),
        PlayerProfileGrowthArcPresenter::present(report, items),
        PlayerProfileRecentChangesPresenter{3}.present(report),
        PlayerProfileNextMovePresenter{context.nextMoveActionResolver}.present(items, report.current.dimensions),
        context.footer};
}

PlayerProfileStatisticsModel
PlayerProfilePresenter::makeStatistics(const std::optional<PlayerStatOpportunityCounts>& counts,
                                       const std::optional<std::map<PlayerStatKind, PlayerStatTrend>>& trends,
                                       PlayerProfilePresentationKind pageKind,
                                       const std::optional<HelpTooltipContent>& help) {
    // Each row of the table yields a row, with or without counts, so the section keeps its length
    // in every page state.
    PlayerProfileStatisticsModel model{{}, help};
    for (const ProfileStatisticRow& row : profileStatisticRows)
        model.rows.push_back(profileStatistic(row, counts, trends, pageKind));
    return model;
}

} // namespace oxa
