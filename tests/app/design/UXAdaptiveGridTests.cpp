/*
 * Checks where a grid puts its cells, given a column count, total width, spacing and one height
 * per cell. Cells fill left to right, then down. The last argument chooses whether a cell keeps
 * its own height or takes that of the tallest in its row.
 */
#include "app/design/UXAdaptiveGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace oxa {
namespace {

TEST(AdaptiveGridPlacement, FiveCardsInThreeColumnsMakeTwoRows) {
    const std::vector<double> heights{100, 140, 90, 60, 80};
    // Column width is (872 - 2 * 16) / 3 = 280. The second row starts below the tallest cell of
    // the first plus a gap, at 140 + 16 = 156.
    const UXAdaptiveGridPlacement placement = adaptiveGridPlacement(3, 872, 16, heights, false);
    const std::vector<QRectF> cells{{0, 0, 280, 100}, {296, 0, 280, 140}, {592, 0, 280, 90},
                                    {0, 156, 280, 60}, {296, 156, 280, 80}};
    EXPECT_EQ(placement.cells, cells);
    EXPECT_EQ(placement.height, 156 + 80);
}

TEST(AdaptiveGridPlacement, ARowOffersEveryCellTheRowHeight) {
    const std::vector<double> heights{100, 140, 90};
    const UXAdaptiveGridPlacement placement = adaptiveGridPlacement(2, 500, 20, heights, true);
    const std::vector<QRectF> cells{{0, 0, 240, 140}, {260, 0, 240, 140}, {0, 160, 240, 90}};
    EXPECT_EQ(placement.cells, cells);
    EXPECT_EQ(placement.height, 250);
}

TEST(AdaptiveGridPlacement, APairInRoomForOneStacksWithTheSpacing) {
    const std::vector<double> heights{50, 70};
    const UXAdaptiveGridPlacement stacked = adaptiveGridPlacement(1, 300, 12, heights, true);
    EXPECT_EQ(stacked.cells, (std::vector<QRectF>{{0, 0, 300, 50}, {0, 62, 300, 70}}));
    // Given three columns, the pair keeps the first two and leaves the third empty.
    const UXAdaptiveGridPlacement wide = adaptiveGridPlacement(3, 900, 12, heights, true);
    // The width is still divided by three, (900 - 2 * 12) / 3 = 292, so the pair does not stretch
    // over the empty column.
    EXPECT_EQ(wide.cells, (std::vector<QRectF>{{0, 0, 292, 70}, {304, 0, 292, 70}}));
}

TEST(AdaptiveGridPlacement, NoCellsNoHeight) {
    EXPECT_EQ(adaptiveGridPlacement(3, 900, 12, {}, false).height, 0);
}

} // namespace
} // namespace oxa
