/*
 * Checks how a player's profile report, statistics and focus plan are turned into the models the
 * profile screen shows. The tests enter at three levels: the whole screen, where report, loading
 * flag, error and data flag decide the page state; the makers for the home page and the statistics
 * rows; and the small presenters for recent changes and traits. Inputs come from the support
 * header and the helpers below, which a test adjusts before presenting. Expected texts are written
 * out in full, so a change of wording, rounding or plural form shows up here. The last test also
 * follows the model into its JSON form.
 */
#include "application/profilescreen/PlayerProfileScreenTestSupport.h"

#include "application/profile/PlayerProfileTraits.h"
#include "application/profilescreen/PlayerProfilePresenter.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

PlayerStatOpportunityCounts statisticCounts() {
    // vpip 312 of 1,204 hands; pfr 1 of 1 hand only where a test sets it.
    PlayerStatOpportunityCounts counts;
    counts.totalHands = 1204;
    counts.preflopDecisionHands = 1204;
    counts.vpipHands = 312;
    counts.pfrHands = 200;
    // 399 opportunities is one short of the 400 at which the three-bet trend is due, which gives
    // the singular "1 more opportunity".
    counts.threeBetHands = 1;
    counts.threeBetOpportunities = 399;
    // Nothing made in 50 chances is a real rate of 0%, unlike the zero opportunities below, which
    // give no rate. The 50 also leave 150 to go to this row's target of 200.
    counts.cbetHands = 0;
    counts.cbetOpportunities = 50;
    counts.foldToCbetHands = 0;
    // With a zero denominator the row shows a text such as "No opportunities" in place of a
    // sample.
    counts.foldToCbetOpportunities = 0;
    counts.showdownHands = 0;
    counts.flopsSeen = 0;
    return counts;
}

// Holds help texts and nothing else, so a test that needs a footer, a focus plan or an action
// resolver has to add it.
PlayerProfilePresenterContext emptyContext() {
    PlayerProfilePresenterContext context;
    context.helpHero = HelpTooltipContent{"Hero help.", HelpTopicID("player-profile-overview")};
    context.helpStatistics = HelpTooltipContent{"Stats help.", HelpTopicID("player-profile-statistics")};
    return context;
}

// The formats are handed over with tournament first, while StateChoice expects cash first, so the
// picker's order must come from the presenter. The fixed date keeps the result independent of the
// clock.
PlayerProfileScreenModel presentProfile(const std::optional<PlayerProfileReport>& report, bool isLoading,
                                        std::optional<bool> hasAnyData, std::optional<std::string> error,
                                        GameFormat format = GameFormat::cash) {
    return PlayerProfilePresenter::present(format, {GameFormat::tournament, GameFormat::cash}, hasAnyData, report,
                                           isLoading, error, emptyContext(), Date{1000});
}

TEST(PlayerProfileScreenModelTests, KindsAndDerivedViews) {
    EXPECT_EQ(playerProfilePresentationKindFromRaw("mixed"), PlayerProfilePresentationKind::mixed);
    // Raw values are matched with their case, and an unknown or empty one gives no kind instead of
    // a default.
    EXPECT_FALSE(playerProfilePresentationKindFromRaw("Mixed"));
    EXPECT_FALSE(playerProfilePresentationKindFromRaw(""));
    // A state holds either a home model or message content. The accessor for the other one returns
    // nothing, and callers tell the two apart by that.
    const auto loading = PlayerProfilePresentationState::loading({std::nullopt, "Loading", std::nullopt});
    EXPECT_FALSE(loading.homeModel());
    EXPECT_TRUE(loading.content());
    const auto mixed = PlayerProfilePresentationState::mixed(PlayerProfileHomeModel{});
    EXPECT_TRUE(mixed.homeModel());
    EXPECT_FALSE(mixed.content());
    EXPECT_EQ(PlayerProfileCopy::loadingTitle(GameFormat::tournament), "Building your tournament profile");
    PlayerProfileStatisticModel a{"vpip", "T", "VPIP", "1.0%", "s", 0.1, "Scale", PlayerProfileStatisticTrendModel{"l", "c", {0.1, 0.2}, "x"}, std::nullopt};
    PlayerProfileStatisticModel b = a;
    // Changes one point deep inside the optional trend of a copy, so equality has to compare the
    // nested values and not just whether a trend is present.
    b.trend->points[1] = 0.3;
    EXPECT_NE(a, b);
    PlayerProfileNextMoveModel m{PresentationIcon::target, "t", {}, std::nullopt,
                                 PlayerProfileNextMoveActionModel{"Review leak", "x", true, PlayerProfileNextMoveActionKind::review}};
    PlayerProfileNextMoveModel n = m;
    // The same check for the optional action: a button that differs only in being disabled must
    // make the models unequal, or a comparison would miss the change.
    n.action->isEnabled = false;
    EXPECT_NE(m, n);
}

TEST(PlayerProfilePresenterTests, StateChoice) {
    const PlayerProfileReport cash = profileReport(profileSnapshot(archetypeStyle(PlayerStyleArchetypeID::measuredGrinder)));
    // A report for the other format. The page is asked for cash, so this one must be passed over
    // as if there were no report.
    const PlayerProfileReport tournament =
        profileReport(profileSnapshot(mixedStyle(), 100, GameFormat::tournament));
    struct Case {
        const char* name;
        std::optional<PlayerProfileReport> report;
        bool isLoading;
        std::optional<bool> hasAnyData;
        std::optional<std::string> error;
        PlayerProfilePresentationKind kind;
        const char* title; // of the state content; "" for a home model
        std::optional<std::string> message;
    };
    // The rows follow the order of precedence. A report in the requested format wins over
    // everything; without one, loading shows the loading page; a known lack of hands (false) hides
    // an error; a non-empty error comes next; what remains is the empty page. An unknown data flag
    // (nullopt) does not hide the error, and on the empty page it gives the shorter message, as
    // true does.
    const Case cases[] = {
        {"report wins over loading and error", cash, true, true, "Boom.", PlayerProfilePresentationKind::complete, "", {}},
        {"mixed", profileReport(profileSnapshot(mixedStyle())), false, true, {}, PlayerProfilePresentationKind::mixed, "", {}},
        {"forming", profileReport(profileSnapshot(formingStyle())), false, true, {}, PlayerProfilePresentationKind::forming, "", {}},
        {"other format while loading", tournament, true, true, {}, PlayerProfilePresentationKind::loading,
         "Building your cash profile", std::nullopt},
        {"other format with an error", tournament, false, std::nullopt, "Boom.", PlayerProfilePresentationKind::error,
         "Couldn’t build this profile", "Boom."},
        {"no hands hides the error", std::nullopt, false, false, "Boom.", PlayerProfilePresentationKind::empty,
         "No cash profile yet",
         "No imported cash hands are available for this player. Import hand histories in this format to build the profile."},
        {"an empty error is none", std::nullopt, false, true, "", PlayerProfilePresentationKind::empty,
         "No cash profile yet", "Import hand histories in this format to build the profile."},
        {"no report at all", std::nullopt, false, std::nullopt, {}, PlayerProfilePresentationKind::empty,
         "No cash profile yet", "Import hand histories in this format to build the profile."},
    };
    for (const Case& c : cases) {
        const PlayerProfileScreenModel model = presentProfile(c.report, c.isLoading, c.hasAnyData, c.error);
        EXPECT_EQ(model.state.kind(), c.kind) << c.name;
        // Home states have no content, so for them the title and message of the case are not
        // compared.
        if (const UXPresentationStateContent* content = model.state.content()) {
            EXPECT_EQ(content->title, c.title) << c.name;
            EXPECT_EQ(content->message, c.message) << c.name;
        }
        // Statistics, help and the format picker belong to the page and not to its state, so they
        // are expected in every case, error and empty included.
        ASSERT_TRUE(model.statistics) << c.name;
        EXPECT_EQ(model.statistics->rows.size(), 6u);
        EXPECT_EQ(model.helpContent->overview, "Hero help.");
        EXPECT_EQ(model.scopePicker.availableGameFormats, (std::vector<GameFormat>{GameFormat::cash, GameFormat::tournament}));
    }
}

TEST(PlayerProfilePresenterTests, StatisticsRowsWithoutValueInEveryPageState) {
    using K = PlayerProfilePresentationKind;
    // Default counts stand for a player without hands: the counts are present, yet the rows read
    // the same as on the empty page, even though the kind is complete.
    PlayerStatOpportunityCounts none;
    PlayerStatOpportunityCounts noFlops = statisticCounts();
    // Hands exist (1,204 in total) but none had a preflop decision, so the vpip row reports
    // missing opportunities instead of missing hands. flopsSeen is already 0 and gives the
    // showdown row its own wording.
    noFlops.preflopDecisionHands = 0;
    struct Case {
        std::optional<PlayerStatOpportunityCounts> counts;
        K kind;
        const char* vpip;
        const char* wtsd;
    };
    const Case cases[] = {
        {std::nullopt, K::loading, "Loading…", "Loading…"},
        {std::nullopt, K::empty, "No imported hands", "No imported hands"},
        {std::nullopt, K::error, "Statistics unavailable", "Statistics unavailable"},
        {none, K::complete, "No imported hands", "No imported hands"},
        {noFlops, K::complete, "No opportunities", "No flops seen"},
    };
    for (const Case& c : cases) {
        // Without counts the page kind picks the text: loading, empty and error each have their
        // own. Once counts are there, the counts decide.
        const PlayerProfileStatisticsModel model = PlayerProfilePresenter::makeStatistics(c.counts, std::nullopt, c.kind, std::nullopt);
        EXPECT_EQ(model.rows[0].sampleText, c.vpip);
        EXPECT_EQ(model.rows[5].sampleText, c.wtsd);
        EXPECT_EQ(model.rows[5].valueText, "—");
        // A missing value leaves the gauge unset, which differs from a gauge at 0.0, and no trend
        // is promised either.
        EXPECT_FALSE(model.rows[5].gaugeFraction);
        EXPECT_FALSE(model.rows[5].trendPendingText);
    }
}

TEST(PlayerProfilePresenterTests, StatisticsRowsWithValues) {
    PlayerStatOpportunityCounts counts = statisticCounts();
    // One showdown from one flop gives 100%, the case for a rate beyond the end of its scale and
    // for the singular "flop".
    counts.flopsSeen = 1;
    counts.showdownHands = 1;
    const PlayerProfileStatisticsModel model =
        PlayerProfilePresenter::makeStatistics(counts, std::nullopt, PlayerProfilePresentationKind::complete, std::nullopt);
    std::vector<std::string> ids;
    for (const auto& row : model.rows) ids.push_back(row.id);
    // The order of the rows is fixed, and the other checks find their row by index: 0 is vpip, 2
    // three_bet, 5 wtsd.
    EXPECT_EQ(ids, (std::vector<std::string>{"vpip", "pfr", "three_bet", "cbet", "fold_to_cbet", "wtsd"}));
    const PlayerProfileStatisticModel& vpip = model.rows[0];
    // 312 / 1,204 is 25.91362%, shown with one decimal. The gauge below uses the unrounded rate:
    // 25.91362 / 66 is about 0.393.
    EXPECT_EQ(vpip.valueText, "25.9%");
    EXPECT_EQ(vpip.sampleText, "312 of 1,204 hands");
    EXPECT_EQ(vpip.scaleText, "Scale 0–66%");
    EXPECT_NEAR(*vpip.gaugeFraction, 25.91362 / 66, 1e-4);
    EXPECT_FALSE(vpip.trendPendingText); // 1,204 hands passed the 800 target
    EXPECT_EQ(model.rows[2].abbreviation, "3-bet");
    EXPECT_EQ(model.rows[2].trendPendingText, "Trend after 1 more opportunity");
    // A rate of zero from 50 opportunities still has a gauge, standing at the left end.
    EXPECT_EQ(model.rows[3].gaugeFraction, 0.0);
    EXPECT_EQ(model.rows[3].trendPendingText, "Trend after 150 more opportunities");
    EXPECT_EQ(model.rows[4].sampleText, "No opportunities");
    EXPECT_EQ(model.rows[5].sampleText, "1 of 1 flop seen");
    EXPECT_EQ(model.rows[5].valueText, "100.0%");
    // 100 / 60 would be about 1.67, so the fraction is capped at 1.
    EXPECT_EQ(model.rows[5].gaugeFraction, 1.0); // above the 60% scale
    PlayerStatOpportunityCounts one = statisticCounts();
    // Total hands and decision hands are both set to 1; if they differed, the text would also
    // mention walks.
    one.totalHands = 1;
    one.preflopDecisionHands = 1;
    one.vpipHands = 1;
    EXPECT_EQ(PlayerProfilePresenter::makeStatistics(one, std::nullopt, PlayerProfilePresentationKind::complete, std::nullopt)
                  .rows[0].sampleText,
              "1 of 1 hand");

    // Hand rates leave out the walks, and say so, so that they add up to the profile's hands.
    PlayerStatOpportunityCounts walked = statisticCounts();
    // 21,003 hands less 19,991 with a preflop decision leaves 1,012 walks. The rate is taken over
    // the 19,991.
    walked.totalHands = 21003;
    walked.preflopDecisionHands = 19991;
    walked.vpipHands = 4679;
    walked.pfrHands = 3512;
    const PlayerProfileStatisticsModel withWalks =
        PlayerProfilePresenter::makeStatistics(walked, std::nullopt, PlayerProfilePresentationKind::complete, std::nullopt);
    EXPECT_EQ(withWalks.rows[0].sampleText, "4,679 of 19,991 hands, 1,012 walks left out");
    EXPECT_EQ(withWalks.rows[1].sampleText, "3,512 of 19,991 hands, 1,012 walks left out");
    // This row counts opportunities and not hands, so the walks are not mentioned.
    EXPECT_EQ(withWalks.rows[2].sampleText, "1 of 399 opportunities");
    // 19,992 less 19,991 leaves a single walk, for the singular form.
    walked.totalHands = 19992;
    EXPECT_EQ(PlayerProfilePresenter::makeStatistics(walked, std::nullopt, PlayerProfilePresentationKind::complete,
                                                     std::nullopt)
                  .rows[0]
                  .sampleText,
              "4,679 of 19,991 hands, 1 walk left out");
}

TEST(PlayerProfilePresenterTests, TrendsChangeTextSparklineAndSentence) {
    PlayerStatOpportunityCounts counts = statisticCounts(); // vpip 25.9%
    struct Case {
        std::vector<double> rates;
        const char* change;
        std::vector<double> points;
        const char* sentence;
    };
    // Points are placed in a window at least a fifth of the scale wide (66 / 5 = 13.2), centred
    // between the lowest and highest rate. For 20 to 29 the centre is 24.5 and the base 24.5 - 6.6
    // = 17.9, so 20 lands at 2.1 / 13.2 and 29 at 11.1 / 13.2. The change is the last rate less
    // the overall one: 29 - 25.91 gives +3.1. In the last case the difference of about -0.01
    // rounds to zero and is shown without a sign.
    const Case cases[] = {
        {{20, 22, 24, 29}, "+3.1 pts", {2.1 / 13.2, 4.1 / 13.2, 6.1 / 13.2, 11.1 / 13.2},
         "Last 200 hands: 29.0%, 3.1 points above your overall 25.9%"},
        {{30, 30, 30, 22.8}, "−3.1 pts", {10.2 / 13.2, 10.2 / 13.2, 10.2 / 13.2, 3.0 / 13.2}, "Last 200 hands: 22.8%, 3.1 points below your overall 25.9%"},
        // Equal rates: a span of a fifth of the scale keeps every point in the middle.
        {{25.9, 25.9, 25.9, 25.9}, "0.0 pts", {0.5, 0.5, 0.5, 0.5},
         "Last 200 hands: 25.9%, the same as your overall 25.9%"},
    };
    for (const Case& c : cases) {
        std::map<PlayerStatKind, PlayerStatTrend> trends{{PlayerStatKind::vpip, PlayerStatTrend{c.rates, 200}}};
        // The row is copied out, since the statistics model it comes from is a temporary that ends
        // with this statement.
        const PlayerProfileStatisticModel row =
            PlayerProfilePresenter::makeStatistics(counts, trends, PlayerProfilePresentationKind::complete, std::nullopt).rows[0];
        // A missing trend has to end the test here, because the lines below read through it.
        ASSERT_TRUE(row.trend);
        EXPECT_FALSE(row.trendPendingText);
        EXPECT_EQ(row.trend->label, "Recent vs overall");
        EXPECT_EQ(row.trend->changeText, c.change);
        ASSERT_EQ(row.trend->points.size(), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) EXPECT_NEAR(row.trend->points[i], c.points[i], 1e-9) << c.change;
        EXPECT_EQ(row.trend->accessibilityText, c.sentence);
    }
    // Three rates are not yet a trend; the pending text follows the target.
    std::map<PlayerStatKind, PlayerStatTrend> short_{{PlayerStatKind::threeBet, PlayerStatTrend{{1, 2, 3}, 100}}};
    const auto rows = PlayerProfilePresenter::makeStatistics(counts, short_, PlayerProfilePresentationKind::complete, std::nullopt).rows;
    EXPECT_FALSE(rows[2].trend);
    EXPECT_EQ(rows[2].trendPendingText, "Trend after 1 more opportunity");
    // Equal rates near 0 clamp the window's base to 0.
    std::map<PlayerStatKind, PlayerStatTrend> low{{PlayerStatKind::vpip, PlayerStatTrend{{1, 1, 1, 1}, 50}}};
    const auto clamped = PlayerProfilePresenter::makeStatistics(counts, low, PlayerProfilePresentationKind::complete, std::nullopt).rows[0];
    // Centred on 1, the window would start at 1 - 6.6 = -5.6. Starting at 0 instead puts the
    // points at 1 / 13.2, low in the sparkline, where the unclamped window would put them at 0.5.
    EXPECT_NEAR(clamped.trend->points[0], 1 / 13.2, 1e-9);
    // rfind from position 0 tests for a prefix, so the rest of the sentence is left open here.
    EXPECT_EQ(clamped.trend->accessibilityText.rfind("Last 50 hands: 1.0%", 0), 0u);
}

TEST(PlayerProfilePresenterTests, RecentChanges) {
    PlayerProfileReport report = profileReport(profileSnapshot(mixedStyle()));
    using D = PlayerProfileDimensionID;
    // Four movements against a limit of three: the last is cut although it is the largest, so rows
    // are taken in the report's order and not by size.
    report.recentMovements = {{D::rangeWidth, "Range", 2.5}, {D::aggression, "Aggression", -2.5},
                              {D::initiative, "Initiative", 0}, {D::showdownStickiness, "Showdown", 12}};
    const PlayerProfileRecentChangesModel model = PlayerProfileRecentChangesPresenter{3}.present(report);
    ASSERT_EQ(model.rows.size(), 3u);
    EXPECT_EQ(model.rows[0], (PlayerProfileRecentChangeRowModel{"range_width", "Range", "Improving",
                                                                 PlayerProfileTone::positive, "+3pts"}));
    // Halves are rounded away from zero, so 2.5 becomes 3 and -2.5 becomes -3; rounding to even
    // would give 2 in both.
    EXPECT_EQ(model.rows[1].deltaText, "-3pts");
    EXPECT_EQ(model.rows[1].summary, "Slipping");
    EXPECT_EQ(model.rows[2].summary, "Slipping"); // only a rise improves
    EXPECT_EQ(model.rows[2].deltaText, "-0pts");
    EXPECT_EQ(model.title, "Recently changed");
    // This report has no movements set, so the message for an empty list is the one to show.
    EXPECT_EQ(PlayerProfileRecentChangesPresenter{3}.present(profileReport(profileSnapshot(mixedStyle()))).emptyMessage,
              "No clear change yet. Import more hands and this will update.");
}

// A trait's word, its marker and its line say the same: inside the strong players' band it is
// strong; just outside, short of a soft spot, it is okay and its line says it is a little off
// (never "too wide"); a soft spot is weak and its line is the breakdown.
TEST(PlayerProfilePresenterTests, ATraitsWordItsMarkerAndItsLine) {
    using D = PlayerProfileDimensionID;
    using C = PlayerProfileCloseness;
    using S = GradingStanding;
    struct Case {
        PlayerProfileAreaGrade grade;
        // Replaces the gauge score of the grade built by the support helper, so that the marker's
        // place is set by the case.
        double gaugeScore;
        const char* verdict;
        PlayerProfileTone tone;
        const char* description;
        const char* line;
    };
    // The helper's arguments do not include the strength flag, so it is set by hand. The word
    // "strong" goes with this flag, while a soft spot gives "weak" and neither gives "okay".
    PlayerProfileAreaGrade inside = profileGrade(0, false, C::inside, S::inside);
    inside.isStrength = true;
    // The word and the gauge description are chosen separately. The third case is away from strong
    // players without being a soft spot, so it is "okay" and yet described as below them; the
    // second is close and keeps the "Close to" wording. Score 55 has to fall inside the band, and
    // 63, 34 and 75 outside it.
    const std::vector<Case> cases{
        {inside, 55, "strong", PlayerProfileTone::positive, "Close to strong players",
         "You are not drifting too far into either overly tight or overly wide entry patterns."},
        {profileGrade(3, false, C::close, S::above), 63, "okay", PlayerProfileTone::neutral, "Close to strong players",
         "Your entering range is a little wider than strong players'; the weakest seats are the place to tighten."},
        {profileGrade(7, false, C::away, S::below), 34, "okay", PlayerProfileTone::neutral, "Below strong players",
         "Your entering range is a little tighter than strong players'; the best seats are the place to widen."},
        {profileGrade(14, true, C::away, S::above), 75, "weak", PlayerProfileTone::warning, "Above strong players",
         "Too many marginal hands are entering the pot and making the rest of your game harder to stabilize."},
    };
    for (const Case& row : cases) {
        PlayerProfileAreaGrade grade = row.grade;
        grade.gaugeScore = row.gaugeScore;
        PlayerProfileSnapshot snapshot = profileSnapshot(mixedStyle());
        snapshot.dimensions = {profileDimension(D::rangeWidth, "Range Width", grade)};
        // at(0) throws if the dimension was not rated, and the row is copied because the board is
        // a temporary.
        const PlayerProfileTraitRowModel trait = PlayerProfileTraitsPresenter{}.present(snapshot).traits.at(0);
        EXPECT_EQ(trait.title, "Range Width");
        EXPECT_EQ(trait.verdict, row.verdict) << row.line;
        EXPECT_EQ(trait.tone, row.tone) << row.line;
        EXPECT_EQ(trait.gaugeDescription, row.description) << row.line;
        EXPECT_EQ(trait.line, row.line);
        // Both ends of the band count as inside.
        const bool markerInside = trait.position >= trait.rangeLow && trait.position <= trait.rangeHigh;
        EXPECT_EQ(markerInside, std::string(row.verdict) == "strong") << row.line;
    }
}

TEST(PlayerProfilePresenterTests, TraitsBoardAndGaugeDescriptions) {
    using D = PlayerProfileDimensionID;
    PlayerProfileSnapshot snapshot = profileSnapshot(mixedStyle());
    PlayerProfileAreaGrade strong = profileGrade(3, false, PlayerProfileCloseness::inside, GradingStanding::inside);
    strong.isStrength = true;
    // Graded but without a gauge score, so the marker has to be placed by the dimension's current
    // score instead.
    PlayerProfileAreaGrade noGauge = profileGrade(10, false);
    noGauge.gaugeScore.reset();
    // Given as strong, ungraded, weak, okay. The board is expected to list weak, okay, strong and
    // to put the ungraded one in a list of its own, so its order cannot come from the input.
    snapshot.dimensions = {profileDimension(D::aggression, "Aggression", strong),
                           profileDimension(D::initiative, "Initiative"),
                           profileDimension(D::rangeWidth, "Range", profileGrade(20, true, PlayerProfileCloseness::far,
                                                                                 GradingStanding::above)),
                           profileDimension(D::defenseDiscipline, "Defense", noGauge)};
    const PlayerProfileTraitsBoardModel board = PlayerProfileTraitsPresenter{}.present(snapshot);
    EXPECT_EQ(board.title, "How you compare with strong players");
    ASSERT_EQ(board.traits.size(), 3u);
    EXPECT_EQ(board.traits[0].id, "range_width");
    EXPECT_EQ(board.traits[0].verdict, "weak");
    EXPECT_EQ(board.traits[0].tone, PlayerProfileTone::warning);
    EXPECT_EQ(board.traits[0].gaugeDescription, "Well above strong players");
    // The expected text is looked up by dimension and standing, so the board must show the same
    // words as the breakdown for that soft spot.
    EXPECT_EQ(board.traits[0].line, breakdownForDimension(D::rangeWidth, GradingStanding::above).detail);
    EXPECT_DOUBLE_EQ(board.traits[0].position, 0.3);
    EXPECT_DOUBLE_EQ(board.traits[0].rangeLow, 0.4);
    EXPECT_EQ(board.traits[1].verdict, "okay");
    EXPECT_DOUBLE_EQ(board.traits[1].position, 0.5); // the current score without a gauge score
    EXPECT_EQ(board.traits[1].line,
              "You fold a little less often than strong players when someone bets or raises into you.");
    EXPECT_EQ(board.traits[2].verdict, "strong");
    EXPECT_EQ(board.traits[2].line, strengthForDimension(D::aggression).detail);
    EXPECT_EQ(board.traits[2].rangeLabel, "Strong players");
    ASSERT_EQ(board.unratedTraits.size(), 1u);
    // An unrated trait has no verdict or marker, and shows the dimension's insight as its text.
    EXPECT_EQ(board.unratedTraits[0], (PlayerProfileUnratedTraitRowModel{"initiative", "Initiative", "Insight of initiative."}));

    using C = PlayerProfileCloseness;
    using S = GradingStanding;
    // Inside and close give the same text whichever side the player stands on; the side matters
    // from away onwards, and far adds "Well".
    EXPECT_EQ(PlayerProfileTraitsPresenter::gaugeDescription(S::below, C::inside), "Close to strong players");
    EXPECT_EQ(PlayerProfileTraitsPresenter::gaugeDescription(S::above, C::close), "Close to strong players");
    EXPECT_EQ(PlayerProfileTraitsPresenter::gaugeDescription(S::below, C::away), "Below strong players");
    // A standing of inside does not belong with far, but the call still returns a text: what is
    // not above is worded as below.
    EXPECT_EQ(PlayerProfileTraitsPresenter::gaugeDescription(S::inside, C::far), "Well below strong players");
    EXPECT_EQ(PlayerProfileTraitsPresenter::gaugeDescription(S::above, C::away), "Above strong players");

    PlayerProfileSnapshot ungraded = profileSnapshot(mixedStyle());
    // With no graded dimension the rated list is empty, and both dimensions are still shown as
    // unrated.
    ungraded.dimensions = {profileDimension(D::aggression, "A"), profileDimension(D::initiative, "I")};
    const PlayerProfileTraitsBoardModel none = PlayerProfileTraitsPresenter{}.present(ungraded);
    EXPECT_TRUE(none.traits.empty());
    EXPECT_EQ(none.unratedTraits.size(), 2u);
}

TEST(PlayerProfilePresenterTests, HomeModelWiresTheContext) {
    PlayerProfileReport report = profileReport(profileSnapshot(archetypeStyle(PlayerStyleArchetypeID::loosePassiveCaller)));
    PlayerProfilePresenterContext context = emptyContext();
    context.footer.lastImportText = "Last scan: just now";
    // The resolver is called with an item of the focus plan, so the plan needs one for the next
    // move to get its action.
    context.focusPlanPresentation.items = {presentedItem("cbet", "Missed C-Bets")};
    // The resolver's answer has to reach the home model unchanged. Its kind is train, which the
    // checks below look for in the model and, as an icon, in the JSON.
    context.nextMoveActionResolver = [](const PlayerFocusPresentationItem& item) {
        return std::optional(PlayerProfileNextMoveActionModel{"Go to the first drill", item.leakId, true,
                                                              PlayerProfileNextMoveActionKind::train});
    };
    const PlayerProfileHomeModel home = PlayerProfilePresenter::makeHome(report, context, Date{1000});
    EXPECT_EQ(home.footer.lastImportText, "Last scan: just now");
    ASSERT_TRUE(home.growthArc);
    EXPECT_EQ(home.nextMove.action->kind, PlayerProfileNextMoveActionKind::train);
    EXPECT_EQ(home.hero.helpContent->overview, "Hero help.");
    // Assigning the screen model to Json runs the conversion, so the keys below are the names that
    // readers of the JSON depend on. The home model sits under the state, and the help text at the
    // top level.
    const Json json = PlayerProfilePresenter::present(GameFormat::cash, {}, true, report, false, std::nullopt, context, Date{1000});
    EXPECT_EQ(json["state"]["kind"], "complete");
    // The resolver sets no icon; "play" follows from the action's kind, train.
    EXPECT_EQ(json["state"]["home"]["nextMove"]["action"]["icon"], "play");
    EXPECT_EQ(json["helpContent"]["topicID"], "player-profile-overview");
}

} // namespace
} // namespace oxa
