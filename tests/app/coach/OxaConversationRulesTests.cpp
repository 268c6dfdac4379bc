// The conversation surfaces' pure rules, with the worked examples of their design.

#include "app/coach/OxaChipFlow.h"
#include "app/coach/OxaCoachSymbol.h"
#include "app/coach/OxaComposerView.h"
#include "app/coach/OxaConversationPanelSize.h"
#include "app/coach/OxaGlowBorder.h"
#include "app/coach/OxaMessageBubbleShape.h"
#include "app/coach/OxaVoicePermissionCard.h"
#include "app/table/TableStageRailWidth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace oxa {
namespace {

// A chip joins the row while the row's width, one spacing and its own width stay within the
// container; reaching the limit still fits, as 100 + 8 + 192 = 300. A row's first chip is taken
// whatever its width. Before measuring, everything is 0: spacing 4 makes the second chip need 0 +
// 4 + 0 > 0, so it wraps, and spacing 0 keeps it in the row.
TEST(OxaChipFlowTests, RowsBreakLikeWords) {
    struct Case {
        const char* name;
        std::vector<double> widths;
        double container;
        double spacing;
        std::vector<std::vector<int>> rows;
    };
    const Case cases[] = {
        {"third chip passes the edge (188 + 8 + 120 = 316)", {100, 80, 120}, 300, 8, {{0, 1}, {2}}},
        {"exactly the container's width still fits", {100, 192}, 300, 8, {{0, 1}}},
        {"one pixel more wraps", {100, 193}, 300, 8, {{0}, {1}}},
        {"a chip wider than the container sits alone", {50, 400, 60}, 300, 8, {{0}, {1}, {2}}},
        {"unmeasured chips with spacing 4: one a row", {0, 0, 0}, 0, 4, {{0}, {1}, {2}}},
        {"unmeasured chips with spacing 0: one row", {0, 0, 0}, 0, 0, {{0, 1, 2}}},
        {"no chips, no rows", {}, 300, 4, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(OxaChipFlow::rows(c.widths, c.container, c.spacing), c.rows) << c.name;
}

// The new width is width + leftward, held between 320 and the smaller of 720 and the room: 480 -
// 200 = 280 becomes 320, 590 + 24 = 614 becomes 600. A room below the minimum wins over it, so
// with 300 both 480 + 50 and 480 - 100 give 300.
TEST(OxaConversationResizeHandleTests, PanelDragsAndStepsAreClamped) {
    struct Case {
        const char* name;
        double width;
        double leftward;
        double room;
        double stored;
    };
    const Case cases[] = {
        {"100 left", 480, 100, 900, 580},
        {"200 left", 480, 200, 900, 680},
        {"400 left stops at the absolute cap", 480, 400, 900, 720},
        {"200 right stops at the minimum", 480, -200, 900, 320},
        {"step up on a 600 room", 590, 24, 600, 600},
        {"step down on a 600 room", 590, -24, 600, 566},
        {"small screen: a drag left stores its width", 480, 50, 300, 300},
        {"small screen: a drag right too", 480, -100, 300, 300},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TableStageRailWidth::draggedWidth(c.width, c.leftward, c.room), c.stored) << c.name;
    // The description drops the fraction and does not round: 480.9 reads as 480.
    EXPECT_EQ(TableStageRailWidth::widthDescription(480.9), QStringLiteral("480 points"));
}

// A screen leaves 80 less than its visible width and 160 less than its visible height: 680 gives
// 600, and 700 high gives 540. The preferred width is held between 320 and 720, but the screen's
// limit wins over the minimum, so 300 gives 220. The height is 620 or what is left, whichever is
// smaller.
TEST(OxaConversationPanelSizeTests, WidthAndHeightFitTheScreen) {
    struct Case {
        const char* name;
        double preferred;
        std::optional<double> visibleWidth;
        std::optional<double> visibleHeight;
        bool compact;
        double width;
        std::optional<double> height;
    };
    const Case cases[] = {
        {"default on a wide screen", 480, 1440, 900, false, 480, 620},
        {"stored 200 is raised to 320", 200, 1440, 900, false, 320, 620},
        {"stored 1000 is shown 720", 1000, 2560, 1440, false, 720, 620},
        {"1280 x 700: 540 high", 480, 1280, 700, false, 480, 540},
        {"680 visible: 700 is shown 600", 700, 680, 900, false, 600, 620},
        {"no screen: 944 x 608", 1000, std::nullopt, std::nullopt, false, 720, 608},
        {"compact leaves the height to the content", 480, 1440, 900, true, 480, std::nullopt},
        {"a screen too narrow for the minimum", 480, 300, 900, false, 220, 620},
    };
    for (const Case& c : cases) {
        const auto size = OxaConversationPanelSize::fitted(c.preferred, c.visibleWidth, c.visibleHeight, c.compact);
        EXPECT_DOUBLE_EQ(size.width, c.width) << c.name;
        // Both heights are optional, so the compact case passes only when fitted gives no height
        // at all; a height of 0 would fail.
        EXPECT_EQ(size.height, c.height) << c.name;
    }
    // The handle is given the available width without the 720 cap, which it applies itself.
    EXPECT_DOUBLE_EQ(OxaConversationPanelSize::fitted(480, 1440, 900, false).handleMaximumWidth, 1360);
}

// The corners have a radius of 12, except the top right one with 4. Each straight line stops one
// radius short of its corner, as 100 - 4 = 96 along the top and 40 - 12 = 28 down the right side,
// and the quad that follows takes the corner itself as its control point.
TEST(OxaMessageBubbleShapeTests, PlayerBubblePointByPoint) {
    using K = OxaMessageBubbleShape::Element::Kind;
    using E = OxaMessageBubbleShape::Element;
    // An element lists its end point before its control point, while SVG's Q puts the control
    // point first: {100, 4}, {100, 0} is written "Q 100 0 100 4".
    const std::vector<E> expected = {
        {K::move, {12, 0}, {}},       {K::line, {96, 0}, {}},  {K::quad, {100, 4}, {100, 0}},
        {K::line, {100, 28}, {}},     {K::quad, {88, 40}, {100, 40}}, {K::line, {12, 40}, {}},
        {K::quad, {0, 28}, {0, 40}},  {K::line, {0, 12}, {}},  {K::quad, {12, 0}, {0, 0}},
        {K::close, {}, {}},
    };
    EXPECT_EQ(OxaMessageBubbleShape::path(true, 100, 40), expected);
    EXPECT_EQ(OxaMessageBubbleShape::svgPath(true, 100, 40),
              "M 12 0 L 96 0 Q 100 0 100 4 L 100 28 Q 100 40 88 40 L 12 40 Q 0 40 0 28 L 0 12 Q 0 0 12 0 Z");
}

// The end points are compared as sets, because a mirrored path runs the other way round and may
// start at another corner. The control points take no part.
TEST(OxaMessageBubbleShapeTests, CoachBubbleMirrorsThePlayers) {
    const auto player = OxaMessageBubbleShape::path(true, 100, 40);
    const auto coach = OxaMessageBubbleShape::path(false, 100, 40);
    // Mirrored about x = 50, every point of one has its twin in the other.
    auto mirrored = [](OxaMessageBubbleShape::Point p) { return OxaMessageBubbleShape::Point{100 - p.x, p.y}; };
    std::vector<std::pair<double, double>> playerPoints, coachPoints;
    for (const auto& element : player)
        if (element.kind != OxaMessageBubbleShape::Element::Kind::close)
            playerPoints.emplace_back(mirrored(element.to).x, mirrored(element.to).y);
    for (const auto& element : coach)
        if (element.kind != OxaMessageBubbleShape::Element::Kind::close)
            coachPoints.emplace_back(element.to.x, element.to.y);
    // The path ends where it starts: compare the distinct points.
    for (auto* points : {&playerPoints, &coachPoints}) {
        // std::unique drops only equal neighbours, so the sort has to come first. For the player
        // it removes the second (88, 0), the mirrored start that the last corner returns to, and
        // leaves 8 points.
        std::sort(points->begin(), points->end());
        points->erase(std::unique(points->begin(), points->end()), points->end());
    }
    EXPECT_EQ(playerPoints, coachPoints);
    EXPECT_EQ(coach.front().to, (OxaMessageBubbleShape::Point{4, 0}));
}

// The intensity is held to 0..1 and then scales the full opacities 0.95, 0.85, 0.70, 0.95 and
// 0.95: at 0.5 the second is 0.85 * 0.5 = 0.425, and 1.2 gives the same as 1.
TEST(OxaGlowBorderTests, StopsFollowTheClampedIntensity) {
    struct Case {
        double intensity;
        std::vector<double> opacities;
    };
    const Case cases[] = {
        {-1, {0, 0, 0, 0, 0}},
        {0, {0, 0, 0, 0, 0}},
        {0.5, {0.475, 0.425, 0.35, 0.475, 0.475}},
        {1.2, {0.95, 0.85, 0.70, 0.95, 0.95}},
    };
    const std::vector<double> locations = {0.0, 0.28, 0.55, 0.85, 1.0};
    for (const Case& c : cases) {
        const auto stops = OxaGlowBorder::gradientStops(c.intensity);
        // The loop indexes both expected lists by the number of stops, so a wrong count has to end
        // the test here.
        ASSERT_EQ(stops.size(), 5u);
        for (size_t index = 0; index < stops.size(); ++index) {
            EXPECT_DOUBLE_EQ(stops[index].location, locations[index]) << c.intensity;
            EXPECT_NEAR(stops[index].opacity, c.opacities[index], 1e-12) << c.intensity << " stop " << index;
        }
    }
}

// The halo is the outline's stroke (2 wider) blurred: its rings reach 2.5 deviations past the
// stroke on both sides, are brightest on the outline, fade evenly either way and together hold
// the stroke's whole width (less the faint tails left off).
TEST(OxaGlowBorderTests, HaloIsTheStrokeBlurred) {
    // reach is half the widened stroke plus 2.5 times haloBlur: for the panel (1.2 + 2) / 2 + 2.5
    // * 5 = 1.6 + 12.5. peak is the share of a normal curve within that half width of its middle:
    // 1.6 / 5 = 0.32 deviations each way hold 0.2510.
    struct Case {
        const char* why;
        double strokeWidth;
        double haloBlur;
        std::size_t rings;
        double reach;
        double peak; // the blurred stroke's cover on the outline itself
    };
    const Case cases[] = {
        {"the glass panel", 1.2, 5, 12, 1.6 + 12.5, 0.2510},
        {"the highlight's lead ring", 1.9, 8, 11, 1.95 + 20, 0.1926},
        {"the other highlight rings", 1.6, 6, 12, 1.8 + 15, 0.2358},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto bands = OxaGlowBorder::haloBands(c.strokeWidth, c.haloBlur);
        ASSERT_EQ(bands.size(), c.rings);
        EXPECT_NEAR(bands.front().inner, -c.reach, 1e-9);
        EXPECT_NEAR(bands.back().outer, c.reach, 1e-9);
        double held = 0;
        double brightest = 0;
        for (std::size_t index = 0; index < bands.size(); ++index) {
            const auto& band = bands[index];
            if (index > 0) {
                EXPECT_NEAR(band.inner, bands[index - 1].outer, 1e-9) << "rings meet";
            }
            EXPECT_NEAR(band.opacity, bands[bands.size() - 1 - index].opacity, 1e-9) << "even on both sides";
            // Opacity times width, summed over the rings, is the amount of stroke the halo holds;
            // for the panel it must land between 3.136 and 3.2.
            held += band.opacity * (band.outer - band.inner);
            brightest = std::max(brightest, band.opacity);
        }
        // peak is rounded to four decimals, hence the 1e-4. A ring has one opacity for its whole
        // width, and among 12 rings none is the middle one, so the brightest may stay up to a
        // tenth below the peak.
        EXPECT_LE(brightest, c.peak + 1e-4);
        EXPECT_GE(brightest, c.peak * 0.9);
        EXPECT_LT(bands.front().opacity, 0.02) << "faded at the edge";
        const double width = c.strokeWidth + 2;
        EXPECT_GT(held, width * 0.98);
        EXPECT_LE(held, width);
    }
    // Without blur nothing fades: one full ring covers the widened stroke, (1.2 + 2) / 2 = 1.6 to
    // either side.
    const auto unblurred = OxaGlowBorder::haloBands(1.2, 0);
    ASSERT_EQ(unblurred.size(), 1u);
    EXPECT_EQ(unblurred.front(), (OxaGlowBorder::HaloBand{-1.6, 1.6, 1}));
}

// The angle is the share of 9 seconds passed in the current turn, times 360: 9004.5 is 1000 whole
// turns and a half, so 180 again, and 9 gives 0 rather than 360. The halo runs 25 degrees ahead,
// as 180 + 25 = 205.
TEST(OxaGlowBorderTests, OneTurnEveryNineSeconds) {
    EXPECT_DOUBLE_EQ(OxaGlowBorder::rotationDegrees(4.5), 180);
    EXPECT_DOUBLE_EQ(OxaGlowBorder::rotationDegrees(9 * 1000 + 4.5), 180);
    EXPECT_DOUBLE_EQ(OxaGlowBorder::rotationDegrees(4.5) + OxaGlowBorder::haloAngleOffset, 205);
    EXPECT_DOUBLE_EQ(OxaGlowBorder::rotationDegrees(9), 0);
}

// White space is trimmed at both ends only, so a line break between words stays. A draft of
// nothing but white space gives no submission, not an empty one.
TEST(OxaComposerViewTests, SubmitRule) {
    struct Case {
        const char* draft;
        std::optional<std::string> submitted;
    };
    const Case cases[] = {
        {"  word \n", "word"},
        {"first line\nsecond line", "first line\nsecond line"},
        {" \n\t \n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OxaComposerView::submission(c.draft), c.submitted) << c.draft;
        // canSend must agree with submission, or it would allow a draft that submits nothing.
        EXPECT_EQ(OxaComposerView::canSend(c.draft), c.submitted.has_value()) << c.draft;
    }
}

// Reading wins over a failure: with both flags set the stop symbol shows. The symbol is then the
// key to the icon's name.
TEST(OxaReadAloudButtonTests, SymbolAndShippedIcon) {
    struct Case {
        bool isReading;
        bool failed;
        std::string_view symbol;
        std::string_view icon;
    };
    const Case cases[] = {
        {true, true, "stop.circle", "circle-stop"},
        {true, false, "stop.circle", "circle-stop"},
        {false, true, "arrow.clockwise", "rotate-cw"},
        {false, false, "speaker.wave.2", "volume-2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OxaReadAloudButton::symbol(c.isReading, c.failed), c.symbol);
        EXPECT_EQ(OxaCoachSymbol::icon(c.symbol), c.icon);
    }
    EXPECT_EQ(OxaCoachSymbol::icon("no.such.symbol"), "");
}

TEST(OxaVoicePermissionCardTests, SettingsOnlyForTheMicrophoneWhenAProgramExists) {
    // Plays the search for installed programs: a listed name gives a path, another an empty
    // QString. The list is captured by copy because the returned lambda outlives the call that
    // made it.
    auto finderOf = [](std::vector<QString> installed) {
        return [installed](const QString& name) {
            for (const QString& program : installed)
                if (program == name) return QStringLiteral("/usr/bin/") + name;
            return QString();
        };
    };
    using F = OxaVoiceCaptureFailure;
    using C = OxaVoicePermissionCard::SettingsCommand;
    // gnome-control-center is chosen although pavucontrol comes first in the list, so the
    // preference is the card's own. pavucontrol is the second choice.
    EXPECT_EQ(OxaVoicePermissionCard::settingsCommand(F::microphonePermissionRequired,
                                                      finderOf({"pavucontrol", "gnome-control-center"})),
              (C{"/usr/bin/gnome-control-center", {"sound"}}));
    EXPECT_EQ(OxaVoicePermissionCard::settingsCommand(F::microphonePermissionRequired, finderOf({"pavucontrol"})),
              (C{"/usr/bin/pavucontrol", {"--tab=4"}}));
    EXPECT_EQ(OxaVoicePermissionCard::settingsCommand(F::microphonePermissionRequired, finderOf({})), std::nullopt);
    // The finder offers a usable program here, so the absent command comes from the failure alone.
    for (F failure : {F::speechRecognitionNotInstalled, F::speechRecognitionUnavailable, F::audioEngineStartFailed})
        EXPECT_EQ(OxaVoicePermissionCard::settingsCommand(failure, finderOf({"gnome-control-center"})), std::nullopt);
}

} // namespace
} // namespace oxa
