/*
 * Checks the numbers behind the coach's waveform first and its pixels last. A view turns a voice
 * state, two levels and a time into a scene, while a smoother carries the displayed energy from
 * one call to the next. Most tests give each scene a new smoother, whose first step takes its
 * target unchanged, so the expected amplitudes can be worked out by hand. The bars and the lens
 * are checked as plain geometry in a given rectangle, and the stack is painted at a fixed time so
 * that two pictures can be compared exactly.
 */
#include "app/coach/OxaWaveformStack.h"
#include "app/coach/OxaWaveformView.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace oxa {
namespace {

using V = OxaVoiceVisualState;

TEST(OxaWaveformEnergySmootherTests, Steps) {
    struct Row {
        const char* why;
        double firstTarget;
        double firstTime;
        double target;
        double time;
        double displayed;
    };
    // The expected values follow target + (previous − target) · exp(−dt / constant), with a
    // constant of 0.015 s for rising and 0.13 s for falling. A fall from 1 to 0 over 0.065 s
    // leaves exp(−0.5), about 0.607. A gap of 2 s counts as 0.1 s and leaves about 0.463, so the
    // band does not jump after a pause.
    const Row rows[] = {
        {"the first step takes the target", 0.7, 10, 0.7, 10, 0.7},
        {"a rise over one attack time constant", 0, 10, 1, 10.015, 1 - std::exp(-1.0)},
        {"a fall over half a release time constant", 1, 10, 0, 10.065, std::exp(-0.5)},
        {"a stalled clock moves at most one 0.1 s step", 1, 10, 0, 12, std::exp(-0.1 / 0.13)},
        {"a clock going back changes nothing", 1, 10, 0, 9, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        OxaWaveformEnergySmoother smoother;
        smoother.advance(row.firstTarget, row.firstTime);
        EXPECT_NEAR(smoother.advance(row.target, row.time), row.displayed, 1e-12);
        // The time is stored as given even when the step was capped or went backwards: 12 and 9 in
        // the last two rows.
        EXPECT_EQ(smoother.lastTime, row.time);
    }
}

TEST(OxaWaveformViewTests, ScenesPerState) {
    // Time 0: every wobble is its offset.
    struct Row {
        const char* why;
        V state;
        double input;
        double output;
        double amplitude;
        double speed;
        double bandOpacity;
        QColor glow;
        QColor wave;
    };
    const QColor green(0x87, 0xE9, 0xA9), mint(0xA6, 0xF0, 0xC0), amber(0xE5, 0x9A, 0x3F), grey(0x8E, 0x95, 0x99);
    // QColor compares exactly, and 0.56 is not a whole number of 255ths, so the opacity is set as
    // a fraction and not as an 8-bit alpha.
    const auto at = [](QColor colour, double opacity) {
        colour.setAlphaF(static_cast<float>(opacity));
        return colour;
    };
    // Amplitudes are written as their parts, the level's share first where there is one. Listening
    // at full level gives 0.94 + 0.02 + 0.018 = 0.978, and an input of 7 gives the same because
    // levels are clamped to 0..1. Speaking with only the input loud stays at 0.02 + 0.024 = 0.044.
    // Muted at full levels reaches just 0.073.
    const Row rows[] = {
        {"idle at zero energy keeps its floor", V::idle, 0, 0, 0.015 + 0.018, 0.8, 1, mint, at(green, 0.56)},
        {"listening to a loud player", V::listening, 1, 0, 0.94 + 0.02 + 0.018, 6.4, 1, mint, green},
        {"levels above 1 count as 1", V::listening, 7, -3, 0.94 + 0.02 + 0.018, 6.4, 1, mint, green},
        {"negative levels count as 0", V::listening, -1, -1, 0.02 + 0.018, 6.4, 1, mint, green},
        {"thinking", V::thinking, 0, 0, 0.04 + 0.05, 1.9, 1, amber, at(amber, 0.74)},
        {"speaking reads the output only", V::speaking, 1, 0, 0.02 + 0.024, 7.2, 1, amber, amber},
        {"speaking loud is capped at 0.98", V::speaking, 0, 1, 0.98, 7.2, 1, amber, amber},
        {"muted is grey, half opaque and flat", V::muted, 1, 1, 0.04 + 0.015 + 0.018, 0.8, 0.5, grey, grey},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // A new smoother for each row; a shared one would blend the previous row's energy into
        // this amplitude.
        OxaWaveformEnergySmoother smoother;
        const OxaWaveformView view{row.state, row.input, row.output, false, 2};
        const OxaWaveformScene scene = view.makeScene(smoother, 0, 200, 44);
        EXPECT_NEAR(scene.amplitude, row.amplitude, 1e-12);
        EXPECT_EQ(scene.speed, row.speed);
        EXPECT_EQ(scene.bandOpacity, row.bandOpacity);
        EXPECT_EQ(scene.glowColor, row.glow);
        EXPECT_EQ(scene.waveColor, row.wave);
        EXPECT_EQ(scene.displayScale, 2);
        // The insets are in points: for this 200 by 44 frame they come to 0.004 of the width and
        // 0.06 of the height, and the display scale of 2 does not double them.
        EXPECT_NEAR(scene.horizontalInset, 0.8, 1e-12);
        EXPECT_NEAR(scene.verticalInset, 2.64, 1e-12);
    }
}

TEST(OxaWaveformViewTests, TheFloorHoldsWhenTheWobbleDips) {
    // sin(8.2 t) = −1: the listening wobble is −0.004 and would take the band under its floor.
    const double trough = (3 * M_PI / 2) / 8.2;
    OxaWaveformEnergySmoother smoother;
    const OxaWaveformView view{V::listening, 0, 0};
    // Unclamped, the sum would be 0.02 − 0.004 = 0.016; the floor lifts it back to 0.02.
    EXPECT_DOUBLE_EQ(view.makeScene(smoother, trough, 100, 10).amplitude, 0.02);
}

TEST(OxaWaveformViewTests, MutedNeverRisesAbove0Point08) {
    // sin(1.4 t) = 1 with full levels would reach 0.089.
    const double peak = (M_PI / 2) / 1.4;
    OxaWaveformEnergySmoother smoother;
    const OxaWaveformView view{V::muted, 1, 1};
    EXPECT_DOUBLE_EQ(view.makeScene(smoother, peak, 100, 10).amplitude, 0.08);
}

TEST(OxaWaveformViewTests, ReducedMotionSlowsTheBarsAndStillsIdle) {
    struct Row {
        V state;
        bool reduceMotion;
        std::optional<double> interval;
        double speed;
    };
    // Reduced motion multiplies the speed by 0.45, so 7.2 becomes 3.24, and lowers the frame rate
    // from 30 to 12 a second. Idle then has no interval at all, while muted still keeps one.
    const Row rows[] = {
        {V::idle, false, 1.0 / 30, 0.8},
        {V::idle, true, std::nullopt, 0.8 * 0.45},
        {V::speaking, true, 1.0 / 12, 7.2 * 0.45},
        {V::muted, true, 1.0 / 12, 0.8 * 0.45},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(rawValue(row.state)) + (row.reduceMotion ? " reduced" : ""));
        const OxaWaveformView view{row.state, 0, 0, row.reduceMotion};
        OxaWaveformEnergySmoother smoother;
        EXPECT_EQ(view.frameInterval(), row.interval);
        EXPECT_DOUBLE_EQ(view.makeScene(smoother, 0, 100, 10).speed, row.speed);
    }
}

TEST(OxaBarFieldShapeTests, RowLayout) {
    struct Row {
        const char* why;
        double width;
        double height;
        double scale;
        size_t bars;
        double firstLeft;
        double lastRight;
    };
    // Bars are 3 wide with gaps of 3.5. In a width of 100, 15 bars take 15 · 3 + 14 · 3.5 = 94 and
    // start at 3. In a width of 10 only two would fit, but the minimum of three takes 16 and
    // starts at −3. In a width of 99 the row starts at 2.5, which rounds to 3 at scale 1 and is
    // already on the half-point grid at scale 2.
    const Row rows[] = {
        {"100 wide holds 15 bars in a centred 94-point row", 100, 40, 1, 15, 3, 97},
        {"too narrow for three still draws three, overflowing both sides", 10, 40, 1, 3, -3, 13},
        {"a half-point row start snaps away from zero on whole points", 99, 40, 1, 15, 3, 97},
        {"and stays on the half point at scale 2", 99, 40, 2, 15, 2.5, 96.5},
        {"no width: nothing", 0, 40, 1, 0, 0, 0},
        {"negative height: nothing", 100, -4, 1, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const OxaBarFieldShape field{1.25, 6.4, 0.5, row.scale, 3, 3.5};
        const auto bars = field.bars(QRectF(0, 0, row.width, row.height));
        // Has to stop the test on a mismatch: front() and back() below are undefined on an empty
        // list.
        ASSERT_EQ(bars.size(), row.bars);
        if (bars.empty()) {
            // A frame with no area must also give an empty path, not just an empty list of bars.
            EXPECT_TRUE(field.path(QRectF(0, 0, row.width, row.height)).isEmpty());
            continue;
        }
        EXPECT_DOUBLE_EQ(bars.front().left(), row.firstLeft);
        EXPECT_DOUBLE_EQ(bars.back().right(), row.lastRight);
    }
}

TEST(OxaBarFieldShapeTests, EdgesSnapToTheDevicePixelGridAndEndBarsAreAsTallAsWide) {
    for (const double scale : {0.5, 1.0, 2.0}) {
        for (const double time : {0.0, 0.37, 12.9}) {
            SCOPED_TRACE(std::to_string(scale) + " at " + std::to_string(time));
            const OxaBarFieldShape field{time, 7.2, 0.9, scale, 3, 3.5};
            // A fractional size, so that edges left unsnapped would miss the pixel grid.
            const auto bars = field.bars(QRectF(0, 0, 101.3, 37.7));
            // A scale below 1 still snaps to whole points. Top and bottom may each move by half a
            // pixel, which is why the end bars' heights are allowed to be one pixel off.
            const double pixels = std::max(1.0, scale);
            for (const QRectF& bar : bars)
                for (const double edge : {bar.left(), bar.right(), bar.top(), bar.bottom()})
                    EXPECT_DOUBLE_EQ(edge * pixels, std::round(edge * pixels)) << edge;
            // The envelope is 0 at both ends: the bars are their width tall, give or take a snap.
            EXPECT_NEAR(bars.front().height(), 3, 1 / pixels);
            EXPECT_NEAR(bars.back().height(), 3, 1 / pixels);
            // The middle bar guards against a field that is flat everywhere, which the two end
            // checks alone would accept.
            EXPECT_GT(bars[bars.size() / 2].height(), 3);
        }
    }
}

TEST(OxaWaveBandShapeTests, LensHeightIsClamped) {
    const QRectF bounds(0, 0, 200, 44);
    // In a QPainterPath the opening move is element 0 and a cubic curve takes the next three, so
    // element 3 is where the first curve ends.
    const auto top = [&](double amplitude) {
        // The end point of the first curve is the lens's top middle.
        const QPainterPath path = OxaWaveBandShape{amplitude}.path(bounds);
        return QPointF(path.elementAt(3).x, path.elementAt(3).y);
    };
    EXPECT_EQ(top(1), QPointF(100, 1)); // half-height 21 of a centre line at 22
    // Amplitudes are held between 0.02 and 1: silence leaves a thin lens instead of nothing, and 4
    // draws no taller than 1.
    EXPECT_EQ(top(0), top(0.02));
    EXPECT_EQ(top(-2), top(0.02));
    EXPECT_EQ(top(4), top(1));
    EXPECT_NEAR(top(0).y(), 22 - 0.02 * 21, 1e-12);
    // boundingRect() measures the curve itself, not its control points, so it gives the real lower
    // edge: 22 + 10.5 = 32.5.
    EXPECT_EQ(OxaWaveBandShape{0.5}.path(bounds).boundingRect().bottom(), 22 + 0.5 * 21);
}

// What one stack draws of `scene` into a clear image of the frame's size.
QImage painted(OxaWaveformStack& stack, const OxaWaveformScene& scene, QSizeF frame) {
    // The image is sized in device pixels, rounded up so that a fractional frame is not cut off;
    // 144 by 44 at scale 2 makes 288 by 88.
    const double scale = std::max(1.0, scene.displayScale);
    QImage image(static_cast<int>(std::ceil(frame.width() * scale)), static_cast<int>(std::ceil(frame.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is made, so that the painter works in points and the frame fills the
    // whole image.
    image.setDevicePixelRatio(scale);
    // A new QImage holds undefined pixels; without the fill, the comparisons and the alpha checks
    // would read leftovers.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    stack.paint(painter, scene, QRectF(QPointF(0, 0), frame));
    painter.end();
    return image;
}

// A stack keeps what stays the same from frame to frame; a frame after the size, the scale, the
// insets or the colours changed must look as it would from a stack that never drew before.
TEST(OxaWaveformStackTests, AFrameAfterAChangeLooksLikeAFreshOne) {
    const OxaWaveformView listening{V::listening, 0.6, 0, false, 1};
    // The time is fixed and the smoother is new, so equal views and sizes give equal scenes and
    // any difference between images comes from the stack.
    const auto scene = [](const OxaWaveformView& view, double width, double height) {
        OxaWaveformEnergySmoother smoother;
        return view.makeScene(smoother, 1000.25, width, height);
    };
    struct Row {
        const char* change;
        OxaWaveformScene next;
        QSizeF frame;
    };
    // The first row changes nothing and checks plain reuse; each later row changes the state, the
    // width, the height or the display scale.
    const Row rows[] = {
        {"the same frame again", scene(listening, 144, 44), {144, 44}},
        {"thinking turns the band amber", scene({V::thinking, 0.6, 0, false, 1}, 144, 44), {144, 44}},
        {"muted turns it grey", scene({V::muted, 0.6, 0, false, 1}, 144, 44), {144, 44}},
        {"a wider frame", scene(listening, 200, 44), {200, 44}},
        {"a taller frame of the same width", scene(listening, 144, 60), {144, 60}},
        {"display scale 2", scene({V::listening, 0.6, 0, false, 2}, 144, 44), {144, 44}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        OxaWaveformStack used;
        // Drawn only to fill what the stack keeps between frames; the picture itself is dropped.
        painted(used, scene(listening, 144, 44), {144, 44});
        OxaWaveformStack fresh;
        const QImage expected = painted(fresh, row.next, row.frame);
        // Image equality covers the size and the pixels with no tolerance, so even a faint trace
        // of the earlier frame fails.
        EXPECT_EQ(painted(used, row.next, row.frame), expected);
    }
}

// The picture itself: the band lit in the middle, both ends faded to nothing, at half opacity
// when muted.
TEST(OxaWaveformStackTests, TheBandFadesOutAtBothEnds) {
    for (const V state : {V::listening, V::muted}) {
        SCOPED_TRACE(std::string(rawValue(state)));
        OxaWaveformEnergySmoother smoother;
        // Full input at scale 2: the image is 288 by 88 pixels, and the row read below is row 44.
        const OxaWaveformScene scene = OxaWaveformView{state, 1, 0, false, 2}.makeScene(smoother, 1000.25, 144, 44);
        OxaWaveformStack stack;
        const QImage image = painted(stack, scene, {144, 44});
        const int middleRow = image.height() / 2;
        EXPECT_EQ(qAlpha(image.pixel(0, middleRow)), 0);
        EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, middleRow)), 0);
        // Takes the highest alpha along the whole row, so the check does not depend on where the
        // wave's parts lie at this time.
        int brightest = 0;
        for (int x = 0; x < image.width(); ++x) brightest = std::max(brightest, qAlpha(image.pixel(x, middleRow)));
        // Half of 255 is 127.5, hence 128 for muted; the margin of 2 allows for rounding while
        // blending.
        EXPECT_NEAR(brightest, state == V::muted ? 128 : 255, 2);
    }
}

} // namespace
} // namespace oxa
