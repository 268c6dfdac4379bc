/*
 * Checks the fixed numbers behind the table layout: where seats sit, how much detail a seat shows
 * at a given scale, and how large cards and seat panels are. Seat positions are fractions of the
 * canvas, placed at equal angles on an ellipse. The table size picks a roomy or dense profile, and
 * that profile then selects the thresholds and metrics. Values are taken on both sides of a step,
 * so a moved threshold shows up.
 */
#include "application/table/TableLayoutTemplates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace oxa {
namespace {

// The rounded whole number divided by 10000 gives the same double as the four-decimal literal,
// which is why the results can be compared exactly.
double fourDecimals(double value) { return std::round(value * 10000) / 10000; }

TEST(TableLayoutTemplatesTests, SeatPositionsToFourDecimals) {
    struct Case {
        int64_t tableSize;
        int64_t seat;
        double x;
        double y;
    };
    // Seat 1 is at the bottom centre and numbers run up the left side first. At six seats, seat 2
    // is 60 degrees round: the radii are about 0.437 and 0.345, so x = 0.5 - 0.437 × 0.866 =
    // 0.1215 and y = 0.5 + 0.345 × 0.5 = 0.6725. A table of four uses the six-seat places, which
    // puts its seat 4 at the top.
    const std::vector<Case> cases{
        {2, 1, 0.5, 0.845},     {2, 2, 0.5, 0.155},     {6, 2, 0.1215, 0.6725}, {6, 3, 0.1215, 0.3275},
        {6, 5, 0.8785, 0.3275}, {6, 6, 0.8785, 0.6725}, {4, 4, 0.5, 0.155},
        // Nine seats every 40 degrees from the bottom centre, the same at seven and eight.
        {9, 2, 0.2191, 0.7643}, {9, 3, 0.0696, 0.5599}, {9, 5, 0.3505, 0.1758}, {9, 6, 0.6495, 0.1758},
        {9, 8, 0.9304, 0.5599}, {9, 9, 0.7809, 0.7643}, {8, 9, 0.7809, 0.7643}, {7, 4, 0.1215, 0.3275},
        // Ten every 36 degrees, seat 6 at the top centre.
        {10, 2, 0.2431, 0.7791}, {10, 6, 0.5, 0.155}, {10, 9, 0.9156, 0.6066}, {10, 10, 0.7569, 0.7791},
    };
    for (const Case& row : cases) {
        const auto position = LayoutTemplates::seatPosition(row.seat, row.tableSize);
        ASSERT_TRUE(position) << row.tableSize << "/" << row.seat;
        EXPECT_EQ(fourDecimals(position->x), row.x) << row.tableSize << "/" << row.seat;
        EXPECT_EQ(fourDecimals(position->y), row.y) << row.tableSize << "/" << row.seat;
    }
    // The first seat past each layout has no position: 7 of six, 3 of two, 10 of nine, 11 of ten.
    EXPECT_FALSE(LayoutTemplates::seatPosition(7, 6));
    EXPECT_FALSE(LayoutTemplates::seatPosition(3, 2));
    EXPECT_FALSE(LayoutTemplates::seatPosition(10, 9));
    EXPECT_FALSE(LayoutTemplates::seatPosition(11, 10));
    // A larger table size is capped at the ten-seat layout.
    EXPECT_EQ(LayoutTemplates::seatPositions(12).size(), 10u);
    EXPECT_EQ(LayoutTemplates::seatPositions(6).size(), 6u);
    EXPECT_EQ(LayoutTemplates::seatPositions(6).front().seat, 1);
    EXPECT_EQ(forTableSize(6), TableLayoutProfile::roomy);
    EXPECT_EQ(forTableSize(7), TableLayoutProfile::dense);
}

TEST(TableLayoutTemplatesTests, SeatDetailAndBoardSizeAtTheThresholds) {
    using D = TableSeatDetailLevel;
    using P = TableLayoutProfile;
    struct Case {
        D requested;
        bool primary;
        P profile;
        double scale;
        D detail;
    };
    // For a secondary seat, roomy needs 0.74 for full and 0.5 for compact, while dense needs 0.82
    // for full. A primary seat holds out longer: at 0.49 it is still compact where a secondary one
    // is minimal. Scale can lower the requested detail but not raise it, so minimal stays minimal
    // at 1.0.
    const std::vector<Case> cases{
        {D::full, false, P::roomy, 0.74, D::full},       {D::full, false, P::roomy, 0.73, D::compact},
        {D::full, false, P::roomy, 0.5, D::compact},     {D::full, false, P::roomy, 0.49, D::minimal},
        {D::full, true, P::roomy, 0.49, D::compact},     {D::full, true, P::roomy, 0.7, D::full},
        {D::full, true, P::roomy, 0.64, D::compact},     {D::minimal, true, P::dense, 1.0, D::minimal},
        {D::compact, false, P::dense, 0.9, D::compact},  {D::full, false, P::dense, 0.82, D::full},
        {D::full, false, P::dense, 0.81, D::compact},    {D::full, false, P::dense, 0.63, D::minimal},
    };
    for (const Case& row : cases)
        EXPECT_EQ(TableSceneDetailPolicy::seatDetail(row.requested, row.primary, row.profile, row.scale), row.detail)
            << rawValue(row.requested) << " " << row.primary << " " << rawValue(row.profile) << " " << row.scale;

    // The dense board steps down between 0.76 and 0.75. Compact density uses the smaller card even
    // at full scale.
    EXPECT_EQ(TableSceneDetailPolicy::boardCardSize(TableDensity::balanced, P::dense, 0.76), PlayingCardSize::tableDenseBoard);
    EXPECT_EQ(TableSceneDetailPolicy::boardCardSize(TableDensity::balanced, P::dense, 0.75), PlayingCardSize::tableDenseSeat);
    EXPECT_EQ(TableSceneDetailPolicy::boardCardSize(TableDensity::compact, P::roomy, 1.0), PlayingCardSize::tableSeat);
    // Minimal is the lowest level, so compacting it again changes nothing.
    EXPECT_EQ(compacted(D::minimal), D::minimal);
}

TEST(TableLayoutTemplatesTests, CardSizesKeepTheirRatio) {
    // Each height is a whole width times 1.43075: 28 gives 40.061, 42 gives 60.0915, 57 gives
    // 81.55275 and 62 gives 88.7065.
    const std::vector<std::pair<PlayingCardSize, double>> heights{
        {PlayingCardSize::small, 40.061},          {PlayingCardSize::tableSeat, 60.0915},
        {PlayingCardSize::tableBoard, 88.7065},    {PlayingCardSize::tableDenseBoard, 81.55275}};
    for (const auto& [size, expected] : heights) EXPECT_NEAR(height(size), expected, 1e-9) << rawValue(size);
    for (PlayingCardSize size : allPlayingCardSizes) {
        // Going over every size catches one whose raw name is missing from the lookup or shared
        // with another size.
        EXPECT_EQ(playingCardSizeFromRaw(rawValue(size)), size);
        EXPECT_NEAR(height(size) / width(size), 1.43075, 1e-12);
    }
    EXPECT_FALSE(playingCardSizeFromRaw("huge"));
}

TEST(TableLayoutTemplatesTests, SeatMetricsJsonEndsWithThePanelHeight) {
    const Json roomy = TableSeatMetrics::values(TableLayoutProfile::roomy);
    std::vector<std::string> keys;
    for (const auto& item : roomy.items()) keys.push_back(item.key());
    // Sorted so that the comparison checks which keys exist and not the order they are written in.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"activeGlowRadius", "backCardPanelOffset", "borderWidth",
                                              "cardSpacing", "compactPanelWidth", "cornerRadius",
                                              "frontCardPanelGap", "infoPanelHeight", "infoRowHeight",
                                              "minimalPanelWidth", "nameTracking", "panelWidth",
                                              "statusRowHeight"}));
    // infoPanelHeight is computed by a method, yet it has to appear in the JSON beside the stored
    // metrics.
    EXPECT_EQ(roomy["infoPanelHeight"], 67);
    EXPECT_EQ(TableSeatMetrics::values(TableLayoutProfile::dense).statusPanelHeight(), 72);
}

} // namespace
} // namespace oxa
