/*
 * Checks the functions that turn dashboard data into layout choices, icon names, colour tokens,
 * spoken labels and facts objects. Most tests walk a table of inputs and expected results and
 * stream the input into the failure message, so the failing case can be told from the log. Where a
 * facts function is compared with a whole Json object, an extra or missing key fails just as a
 * wrong value does. The tests share no state: row() builds a new Json on each call.
 */
#include "app/dashboard/cards/DashboardCards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oxa {
namespace {

using namespace DashboardCards;

// The threshold itself counts as inline: against 760, a width of 760 is inline and 759.5 is not.
// Zero, negative, NaN and infinite widths count as not yet measured, so infinity gives false
// although it compares greater than 760.
TEST(DashboardCards, ARowIsInlineFromItsThresholdOnceMeasured) {
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double width;
        bool isInline;
    } cases[] = {
        {0, false}, {759.5, false}, {760, true}, {900, true}, {infinity, false}, {std::nan(""), false}, {-800, false},
    };
    for (const auto& c : cases) EXPECT_EQ(leakRowIsInline(c.width, 760), c.isInline) << c.width;
}

// An id that is not known still yields an icon name, not an empty string, so a caller can draw the
// result without checking it.
TEST(DashboardCards, RowIconFallsBackToSearchCheckForAnUnknownLeak) {
    EXPECT_EQ(leakRowIcon("preflop.limping_preflop"), "footprints");
    EXPECT_EQ(leakRowIcon("not.a.leak"), "search-check");
}

// Words are unique per status but tokens are not: training and improving share accent, so a status
// cannot be told from its colour alone.
TEST(DashboardCards, StatusWordsAndColoursByDisplayStatus) {
    const struct {
        std::string status;
        std::string text;
        std::string token;
    } cases[] = {
        {"new", "New", "info"},
        {"recurring", "Recurring", "warning"},
        {"training", "Training", "accent"},
        {"awaiting_retest", "Await Retest", "textSecondary"},
        {"improving", "Improving", "accent"},
        {"resolved", "Resolved", "textMuted"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leakStatusText(c.status), c.text) << c.status;
        EXPECT_EQ(leakStatusToken(c.status), c.token) << c.status;
    }
}

// Builds one leak row as the dashboard state holds it. The nested displayStatus is what supplies
// the status word when there is no progress.
Json row(Json progress = nullptr) {
    Json json = {{"id", "6F1C0A52-4C0B-4E7A-9D8E-3B2A1C0D9E8F"},
                 {"leak", {{"leakId", "preflop.limping_preflop"}}},
                 {"rank", 2},
                 {"title", "Open limping"},
                 {"categoryLabel", "Preflop"},
                 {"sampleText", "42 hands"},
                 {"workflow", {{"displayStatus", "awaiting_retest"}, {"primaryAction", "await_retest"}, {"primaryActionEnabled", false}}}};
    // A null argument leaves the key out instead of storing a null, so row() without arguments
    // stands for a leak that has no progress at all.
    if (!progress.is_null()) json["progress"] = progress;
    return json;
}

// Without progress the status comes from displayStatus, awaiting_retest giving Await Retest, and
// the progress fact is present as an empty string. Rank, category and the other facts are copied
// from the row.
TEST(DashboardCards, RowFactsTakeTheProgressWordsWhenThereIsAProgress) {
    EXPECT_EQ(leakRowFacts(row()), (Json{{"leakID", "preflop.limping_preflop"},
                                         {"rank", 2},
                                         {"name", "Open limping"},
                                         {"category", "Preflop"},
                                         {"sample", "42 hands"},
                                         {"status", "Await Retest"},
                                         {"progress", ""}}));
    // With progress, badgeText takes the place of the status word and changeText becomes the
    // progress fact. newSampleText is not used here: the sample stays at the row's own 42 hands.
    const Json facts = leakRowFacts(row({{"badgeText", "Improving"}, {"changeText", "Gap closed 43%"}, {"newSampleText", "+12 new hands"}}));
    EXPECT_EQ(facts["status"], "Improving");
    EXPECT_EQ(facts["progress"], "Gap closed 43%");
    EXPECT_EQ(facts["sample"], "42 hands");
}

// Two mappings from tone to token are checked side by side. They agree on positive and negative
// but differ on neutral, which is textMuted in one and textSecondary in the other, so one cannot
// stand in for the other.
TEST(DashboardCards, ToneColours) {
    const struct {
        std::string tone;
        std::string progressToken;
    } cases[] = {{"positive", "accent"}, {"warning", "warning"}, {"negative", "danger"}, {"information", "info"}, {"neutral", "textMuted"}};
    for (const auto& c : cases) EXPECT_EQ(progressToneToken(c.tone), c.progressToken) << c.tone;
    EXPECT_EQ(leakProgressToneToken("positive"), "accent");
    EXPECT_EQ(leakProgressToneToken("negative"), "danger");
    EXPECT_EQ(leakProgressToneToken("neutral"), "textSecondary");
    EXPECT_EQ(leakProgressToneToken("early"), "info");
}

// The result is the centre of a marker 12 wide that stays wholly inside a track of 200: 6 +
// fraction * (200 - 12). For 0.375 that is 6 + 70.5 = 76.5, and the ends are 6 and 194. Fractions
// outside 0 to 1 are clamped, so 1.4 lands on 194 and -0.2 on 6.
TEST(DashboardCards, TrackPositionsClampToTheTrack) {
    EXPECT_DOUBLE_EQ(leakProgressTrackPosition(0.375, 12, 200), 76.5);
    EXPECT_DOUBLE_EQ(leakProgressTrackPosition(1.0, 12, 200), 194);
    EXPECT_DOUBLE_EQ(leakProgressTrackPosition(1.4, 12, 200), 194);
    EXPECT_DOUBLE_EQ(leakProgressTrackPosition(0, 12, 200), 6);
    EXPECT_DOUBLE_EQ(leakProgressTrackPosition(-0.2, 12, 200), 6);
}

// Opacity runs evenly from 0.55 at the first bar to 1.0 at the last: 0.55 + 0.45 * index / (count
// - 1). With three bars the middle one gets 0.55 + 0.225 = 0.775. A single bar has no such step,
// since count - 1 is 0, and takes 0.55.
TEST(DashboardCards, StreakBarsGrowMoreOpaqueTowardsTheEnd) {
    const struct {
        int64_t count;
        std::vector<double> opacities;
    } cases[] = {
        {1, {0.55}},
        {2, {0.55, 1.0}},
        {3, {0.55, 0.775, 1.0}},
        {7, {0.55, 0.625, 0.7, 0.775, 0.85, 0.925, 1.0}},
    };
    // The steps are not exact in binary floating point, hence a tolerance instead of equality.
    for (const auto& c : cases)
        for (std::size_t i = 0; i < c.opacities.size(); ++i)
            EXPECT_NEAR(streakBarOpacity(static_cast<int64_t>(i), c.count), c.opacities[i], 1e-12) << c.count << " at " << i;
}

// Indexes count from 0 but the spoken fallback counts from 1, so index 6 without a label is read
// as Day 7. Only five labels are given, which makes index 5 the first one past the end: the plain
// label is then empty and the spoken one falls back to the position.
TEST(DashboardCards, StreakDaysAreSpokenByLabelOrPosition) {
    const Json labels = {"M", "T", "W", "T", "F"};
    EXPECT_EQ(streakDayLabel(labels, 0), "M");
    EXPECT_EQ(streakDayLabel(labels, 5), "");
    EXPECT_EQ(streakDaySpokenLabel(labels, 0, true), "M, completed");
    EXPECT_EQ(streakDaySpokenLabel(labels, 6, false), "Day 7, not completed");
    EXPECT_EQ(streakDaySpokenLabel(labels, 5, true), "Day 6, completed");
    EXPECT_EQ(streakDaySpokenLabel(Json::array(), 1, true), "Day 2, completed");
}

TEST(DashboardCards, PersonaIcons) {
    EXPECT_EQ(playPersonaIcon("callingStation"), "phone-call");
    EXPECT_EQ(playPersonaIcon("rock"), "shield");
    EXPECT_EQ(playPersonaIcon("maniac"), "zap");
}

// activeCount is taken from totalCount and not from the number of rows, which is why empty rows
// can go with a count of 5. In the other kinds the count is 0 and the summary is the title,
// followed by a full stop and the message if there is one.
TEST(DashboardCards, OtherLeaksFactsCountOnlyAPopulatedList) {
    const struct {
        Json state;
        Json facts;
    } cases[] = {
        {{{"kind", "populated"}, {"value", {{"rows", Json::array()}, {"totalCount", 5}}}},
         {{"activeCount", 5}, {"summary", "5 active leaks after the main focus."}}},
        {{{"kind", "populated"}, {"value", {{"rows", Json::array()}, {"totalCount", 1}}}},
         {{"activeCount", 1}, {"summary", "1 active leaks after the main focus."}}},
        {{{"kind", "empty"}, {"content", {{"icon", "list"}, {"title", "No active leaks yet"}, {"message", "Import hands in this track to populate this list."}}}},
         {{"activeCount", 0}, {"summary", "No active leaks yet. Import hands in this track to populate this list."}}},
        {{{"kind", "loading"}, {"content", {{"title", "Loading active leaks"}}}},
         {{"activeCount", 0}, {"summary", "Loading active leaks"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(otherLeaksFacts(c.state), c.facts) << c.state.dump();
}

// A card that is not populated yields its kind and nothing else, even though its content has a
// title.
TEST(DashboardCards, AcademyAndPlayFactsOnlyDescribeAPopulatedCard) {
    const Json loading = {{"kind", "loading"}, {"content", {{"title", "Loading your next lesson"}}}};
    EXPECT_EQ(academyCardFacts(loading), (Json{{"state", "loading"}}));
    EXPECT_EQ(playCardFacts(loading), (Json{{"state", "loading"}}));
    EXPECT_EQ(stateFacts(Json{{"kind", "forming"}, {"content", {{"title", "x"}}}}), (Json{{"state", "forming"}}));

    const Json lesson = {{"kind", "populated"},
                         {"value", {{"lessonID", "l4"}, {"title", "Position"}, {"lessonDetail", "Lesson 4 · about 6 min"},
                                    {"chapterDetail", "Chapter: Basics"}, {"actionTitle", "Resume Lesson"}}}};
    // actionTitle is passed on under the shorter key action, and chapterDetail is left out of the
    // facts.
    EXPECT_EQ(academyCardFacts(lesson), (Json{{"state", "populated"}, {"title", "Position"},
                                              {"lessonDetail", "Lesson 4 · about 6 min"}, {"action", "Resume Lesson"}}));

    Json play = {{"kind", "populated"},
                 {"value", {{"title", "Practice a hand"}, {"body", "Choose."},
                            {"personas", {{{"id", "rock"}, {"persona", "rock"}, {"title", "The Rock"}, {"subtitle", "s"}}}}}}};
    // Each persona object is reduced to its title. As the value has no focus yet, neither focus
    // key may appear.
    EXPECT_EQ(playCardFacts(play), (Json{{"state", "populated"}, {"title", "Practice a hand"}, {"personas", {"The Rock"}}}));
    play["value"]["focus"] = {{"leakID", "x"}, {"displayName", "Open limping"}, {"priorityDisplayName", "Overfolding"},
                              {"persona", "rock"}, {"isTopPriority", false}};
    // With isTopPriority false, focusLeak is displayName, Open limping, and not
    // priorityDisplayName, Overfolding.
    const Json facts = playCardFacts(play);
    EXPECT_EQ(facts["focusLeak"], "Open limping");
    EXPECT_EQ(facts["focusIsTopPriority"], false);
}

} // namespace
} // namespace oxa
