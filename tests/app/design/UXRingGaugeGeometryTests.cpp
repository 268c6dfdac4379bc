/*
 * Checks the circle and arc of a ring gauge, worked out from a frame size, a stroke width and an
 * optional fraction. Angles are in degrees, with -90 at twelve o'clock and positive sweeps running
 * clockwise.
 */
#include "app/design/UXRingGaugeGeometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace oxa {
namespace {

TEST(RingGaugeGeometry, TheArcStartsAtTwelveAndSweepsClockwiseOverTheFraction) {
    const struct {
        const char* why;
        std::optional<double> fraction;
        std::optional<double> sweep;
    } cases[] = {
        {"no value: track only", std::nullopt, std::nullopt},
        {"zero: track only", 0.0, std::nullopt},
        {"negative: track only", -0.2, std::nullopt},
        {"not a number: track only", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {"a quarter: 12 to 3 o'clock", 0.25, 90.0},
        {"a whole circle", 1.0, 360.0},
        {"past the whole circle stays whole", 1.5, 360.0},
    };
    for (const auto& c : cases) {
        const UXRingGaugeGeometry geometry = ringGaugeGeometry(QSizeF(80, 80), 7, c.fraction);
        // A missing sweep, not a sweep of zero, stands for no arc. Otherwise it is fraction * 360
        // with a cap at 360: 0.25 gives 90 and 1.5 gives 360.
        EXPECT_EQ(geometry.sweepAngle, c.sweep) << c.why;
    }
    EXPECT_EQ(UXRingGaugeGeometry::startAngle, -90);
}

TEST(RingGaugeGeometry, TheCircleFitsTheShorterSideWithTheStrokeInside) {
    const UXRingGaugeGeometry wide = ringGaugeGeometry(QSizeF(100, 60), 7, 0.5);
    EXPECT_EQ(wide.center, QPointF(50, 30));
    EXPECT_EQ(wide.radius * 2, 60 - 7);
    const UXRingGaugeGeometry tall = ringGaugeGeometry(QSizeF(40, 90), 4, 0.5);
    EXPECT_EQ(tall.center, QPointF(20, 45));
    EXPECT_EQ(tall.radius * 2, 36);
    // The diameter is the shorter side less the stroke; 5 - 7 is negative, so the radius must stop
    // at 0.
    EXPECT_EQ(ringGaugeGeometry(QSizeF(5, 5), 7, 0.5).radius, 0);
}

} // namespace
} // namespace oxa
