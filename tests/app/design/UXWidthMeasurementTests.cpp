/*
 * Checks when a reported width replaces the kept one, first as a plain function of two numbers,
 * then through objects that watch real items. Comparison is always with the kept width, so small
 * rejected reports do not become the new baseline.
 */
#include "app/design/UXWidthMeasurement.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace oxa {
namespace {

TEST(MeasuredWidth, KeepsTheWidthUnlessAPositiveReportMovesItByMoreThanHalfAPoint) {
    const struct {
        const char* why;
        double current, reported, kept;
    } cases[] = {
        {"grows by exactly 0.5", 300, 300.5, 300},
        {"grows by 0.51", 300, 300.51, 300.51},
        {"shrinks by exactly 0.5", 300, 299.5, 300},
        {"shrinks by 0.51", 300, 299.49, 299.49},
        {"collapses to 0", 300, 0, 300},
        {"negative", 300, -20, 300},
        {"not a number", 300, std::numeric_limits<double>::quiet_NaN(), 300},
        {"first report, fractional, taken unchanged", 0, 612.25, 612.25},
        {"first report within half a point of 0", 0, 0.4, 0},
    };
    // 299.5 and 300.5 are exact in binary, so those rows test the strict "more than 0.5" without
    // rounding getting in the way.
    for (const auto& c : cases) EXPECT_EQ(measuredWidth(c.current, c.reported), c.kept) << c.why;
}

TEST(UXWidthMeasurement, EachMeasurementFollowsOnlyItsOwnTarget) {
    QQuickItem outer;
    // Declared after its parent, inner is destroyed first and detaches itself, so outer does not
    // try to delete a stack object.
    QQuickItem inner(&outer);
    UXWidthMeasurement outerWidth, innerWidth;
    // Attached before the target is set, so the step from 0 to 800 counts as the first change.
    QSignalSpy outerChanges(&outerWidth, &UXWidthMeasurement::widthChanged);
    EXPECT_EQ(outerWidth.width(), 0);

    outer.setWidth(800);
    inner.setWidth(300);
    outerWidth.setTarget(&outer);
    innerWidth.setTarget(&inner);
    EXPECT_EQ(outerWidth.width(), 800);
    EXPECT_EQ(innerWidth.width(), 300);

    inner.setWidth(320);
    EXPECT_EQ(outerWidth.width(), 800);
    EXPECT_EQ(innerWidth.width(), 320);

    // Jitter and a collapse leave the kept width, and tell nobody.
    outer.setWidth(800.5);
    outer.setWidth(0);
    EXPECT_EQ(outerWidth.width(), 800);
    EXPECT_EQ(outerChanges.count(), 1);
    // A rejected collapse does not end the tracking: the next real width is taken as usual.
    outer.setWidth(640);
    EXPECT_EQ(outerWidth.width(), 640);
    EXPECT_EQ(outerChanges.count(), 2);
}

} // namespace
} // namespace oxa
