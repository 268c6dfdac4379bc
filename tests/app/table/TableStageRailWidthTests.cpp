/*
 * Checks how the rail's width is limited by the stage, how a drag changes it, and how the chosen
 * width is kept in QSettings for later instances.
 */
#include "app/table/TableStageRailWidth.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <vector>

namespace oxa {
namespace {

TEST(TableStageRailWidthTests, RailAndMainColumnByStageWidth) {
    struct Case {
        double stored;
        double stage;
        double rail;
        double mainColumn;
    };
    // The grip takes 24 and the main column keeps 480 before the rail gets anything. A stage of
    // 1000 leaves 1000 - 24 - 480 = 496, so a stored 600 shows as 496; a stage of 400 leaves
    // nothing, so the rail is 0 and the main column 376.
    const std::vector<Case> cases{
        {320, 1200, 320, 856},  // nothing stored: the default
        {600, 1000, 496, 480},  // the room left
        {1000, 2000, 720, 1256}, // the largest rail
        {100, 1200, 320, 856},  // below the smallest shows the smallest
        {320, 400, 0, 376},     // no room at all
        {320, 700, 196, 480},   // between 504 and 824 the rail takes what is left
    };
    for (const Case& row : cases) {
        const double rail = TableStageRailWidth::railWidth(row.stage, row.stored);
        EXPECT_EQ(rail, row.rail) << row.stored << " at " << row.stage;
        EXPECT_EQ(row.stage - TableStageRailWidth::gripWidth - rail, row.mainColumn) << row.stored << " at " << row.stage;
    }
}

TEST(TableStageRailWidthTests, DragsStayWithinTheRoom) {
    EXPECT_EQ(TableStageRailWidth::draggedWidth(320, 100, 1000), 420);
    EXPECT_EQ(TableStageRailWidth::draggedWidth(320, -100, 1000), 320);
    EXPECT_EQ(TableStageRailWidth::draggedWidth(700, 100, 1000), 720);
    // 400 + 300 = 700 is cut to the room of 500, below the general limit of 720.
    EXPECT_EQ(TableStageRailWidth::draggedWidth(400, 300, 500), 500);
    EXPECT_EQ(TableStageRailWidth::draggedWidth(320, 50, 200), 200) << "a room below 320 is stored itself";
}

TEST(TableStageRailWidthTests, OnePreferenceForEveryScreen) {
    // QSettings outlives the test, so the key is removed first, to see the default, and again at
    // the end.
    QSettings().remove(TableStageRailWidth::settingsKey);
    TableStageRailWidth first;
    EXPECT_EQ(first.preferredWidth(), 320);
    first.setPreferredWidth(444);
    EXPECT_EQ(QSettings().value(TableStageRailWidth::settingsKey).toDouble(), 444);
    TableStageRailWidth later;
    EXPECT_EQ(later.preferredWidth(), 444) << "a width chosen on one screen holds on the next";
    QSettings().remove(TableStageRailWidth::settingsKey);
}

} // namespace
} // namespace oxa
