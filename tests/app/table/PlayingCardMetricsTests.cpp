/*
 * Checks the card sizes by name, including names that are not in the table.
 */
#include "app/table/PlayingCardMetrics.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(PlayingCardMetrics, ReadsTheTableFiguresAndDrawsAnUnknownSizeMedium) {
    struct Case {
        const char* name;
        double width, rank, suit;
    };
    // The last two rows expect medium's figures: the empty name, and TableBoard, which differs
    // from tableBoard only in its capital, so names are case-sensitive.
    const Case cases[] = {
        {"small", 28, 12, 10},
        {"tableBoard", 62, 27, 25},
        {"tableDenseHero", 48, 21, 19},
        {"medium", 36, 16, 14},
        {"", 36, 16, 14},
        {"TableBoard", 36, 16, 14},
    };
    for (const Case& c : cases) {
        const QVariantMap size = PlayingCardMetrics::size(QString::fromUtf8(c.name));
        EXPECT_EQ(size.value("width").toDouble(), c.width) << c.name;
        // For medium this is 36 * 1.43075 = 51.507.
        EXPECT_EQ(size.value("height").toDouble(), c.width * 1.43075) << c.name;
        EXPECT_EQ(size.value("rank").toDouble(), c.rank) << c.name;
        EXPECT_EQ(size.value("suit").toDouble(), c.suit) << c.name;
    }
}

} // namespace
} // namespace oxa
