// The main window's size on first launch and where a saved frame goes on the screens of today.

#include "app/window/MainWindowFramePolicy.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Const and shared by the tests, so none of them can leave a changed policy to the next.
const MainWindowFramePolicy policy;
// Must agree with the policy's own minimum: defaultContentSize and placementArea are called
// without it, yet their rows expect 1000 by 700.
const QSizeF minimumFrame{1000, 700};

TEST(MainWindowFramePolicy, DefaultContentSizeIsAShareOfTheScreenBetweenTheMinimumAndTheLargestDefault) {
    struct Case {
        QRectF visible;
        QSizeF expected;
    };
    // The share is 0.85 of each side: 1440 by 875 gives 1224 by 743.75, 2560 by 1415 gives 2176 by
    // 1202.75 and is cut to 1680 by 1100, and 1024 by 640 falls below the minimum, which wins even
    // though it is taller than the screen.
    const Case cases[] = {
        {{0, 25, 1440, 875}, {1224, 743.75}},
        {{0, 25, 2560, 1415}, {1680, 1100}},
        {{0, 25, 1024, 640}, {1000, 700}},
    };
    for (const Case& c : cases) EXPECT_EQ(policy.defaultContentSize(c.visible), c.expected) << c.visible.width();
}

TEST(MainWindowFramePolicy, UsableFrameHasTheMinimumSizeWithinToleranceAndLiesOnAScreen) {
    const std::vector<QRectF> screens{{0, 0, 1440, 875}};
    struct Case {
        const char* why;
        QRectF frame;
        bool usable;
    };
    // The tolerance lies between half a point and a point and a half. The sliver row overlaps by
    // one point (1439 to 1440); at x = 1440 the shared width is zero, which doesn't count as lying
    // on a screen.
    const Case cases[] = {
        {"the minimum itself", {100, 100, 1000, 700}, true},
        {"half a point narrower: within the tolerance", {100, 100, 999.5, 700}, true},
        {"a point and a half narrower", {100, 100, 998.5, 700}, false},
        {"a point and a half lower", {100, 100, 1000, 698.5}, false},
        {"overlapping the screen by a sliver", {1439, 100, 1000, 700}, true},
        {"touching the screen's edge only", {1440, 100, 1000, 700}, false},
        {"on a display that is gone", {2000, 0, 1200, 800}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(policy.isUsableFrame(c.frame, minimumFrame, screens), c.usable) << c.why;
    EXPECT_FALSE(policy.isUsableFrame({0, 0, 1200, 800}, minimumFrame, {})) << "no screens";
}

TEST(MainWindowFramePolicy, SavedFrameIsPutBackOntoTheScreensOfToday) {
    const QRectF left{0, 0, 1440, 875};
    const QRectF right{1440, 0, 1440, 875};
    struct Case {
        const char* why;
        QRectF saved;
        std::vector<QRectF> screens;
        QRectF expected;
    };
    // Size is settled first, then position. At x = 900 a width of 1200 ends at 2100, so x becomes
    // 1440 - 1200 = 240. From x = 1000 the left screen holds 440 points of the width and the right
    // one 760, so the right one wins; from x = 840 both hold 600 and list order decides.
    const Case cases[] = {
        {"inside its screen: unchanged", {100, 50, 1200, 800}, {left}, {100, 50, 1200, 800}},
        {"half off the right edge: keeps its size, moves left", {900, 50, 1200, 800}, {left}, {240, 50, 1200, 800}},
        {"larger than the screen: capped, at the area's origin", {-50, -20, 2000, 1200}, {left}, {0, 0, 1440, 875}},
        {"smaller than the minimum: raised to it", {10, 10, 600, 400}, {left}, {10, 10, 1000, 700}},
        {"on a display now unplugged: centred on the preferred screen", {1500, 100, 1200, 800}, {left},
         {120, 37.5, 1200, 800}},
        {"on a display now unplugged, larger than this one: capped and centred", {1500, 100, 1600, 900}, {left},
         {0, 0, 1440, 875}},
        {"over two screens: on the one it overlaps more, moved up to fit", {1000, 100, 1200, 800}, {left, right},
         {1440, 75, 1200, 800}},
        {"equal overlap on two screens: the earlier one", {840, 100, 1200, 800}, {left, right},
         {240, 75, 1200, 800}},
    };
    for (const Case& c : cases) EXPECT_EQ(policy.restoredFrame(c.saved, minimumFrame, c.screens, left), c.expected) << c.why;
}

TEST(MainWindowFramePolicy, PlacementAreaIsRaisedToTheMinimumAndFallsBackToThePreferredScreen) {
    const QRectF small{0, 0, 800, 600};
    // The area keeps the screen's origin while its size grows past the screen's real edges.
    EXPECT_EQ(policy.placementArea({small}, {10, 10, 1000, 700}, small), QRectF(0, 0, 1000, 700));
    EXPECT_EQ(policy.placementArea({}, {10, 10, 1000, 700}, {5, 5, 1440, 875}), QRectF(5, 5, 1440, 875));
    // A screen exists here but the frame misses it, so the preferred area is taken whole, not the
    // listed screen.
    EXPECT_EQ(policy.placementArea({{0, 0, 1440, 875}}, {5000, 0, 1000, 700}, {0, 0, 1920, 1055}),
              QRectF(0, 0, 1920, 1055));
}

TEST(MainWindowFramePolicy, CenteredFrameSitsOnTheAreasCentre) {
    // The area's own offset counts: y is 25 + (875 - 743.75) / 2 = 90.625.
    EXPECT_EQ(centeredFrame({1224, 743.75}, {0, 25, 1440, 875}, minimumFrame), QRectF(108, 90.625, 1224, 743.75));
    // The size is raised to the minimum before centring: (1440 - 1000) / 2 = 220, where the 500
    // asked for would give 470.
    EXPECT_EQ(centeredFrame({500, 500}, {0, 0, 1440, 875}, minimumFrame), QRectF(220, 87.5, 1000, 700));
}

TEST(MainWindowFramePolicy, ReadsTheLegacyAutosaveEntry) {
    struct Case {
        const char* text;
        std::optional<QRectF> expected;
    };
    // The first four numbers are the frame; later ones are ignored and a word such as "x" is
    // skipped. In the nan row the finite numbers, 80, 820 and 5, are one short of a frame.
    const Case cases[] = {
        {"120 80 1300 820 0 0 1440 875 ", QRectF(120, 80, 1300, 820)},
        {"  120\t80  x 1300 820", QRectF(120, 80, 1300, 820)},
        {"120 80 0 820", std::nullopt},
        {"120 80 1300 -1", std::nullopt},
        {"120 80 1300", std::nullopt},
        {"nan 80 inf 820 5", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseLegacyAutosaveFrame(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(MainWindowFramePolicy, UnsavedWindowKeepsASizeOfItsOwn) {
    const std::vector<QRectF> screens{{0, 0, 1440, 875}};
    EXPECT_TRUE(policy.keepsUnsavedFrame({10, 10, 1100, 800}, {1100, 800}, minimumFrame, screens));
    // The height is 100 above the minimum, but a width only 0.5 above it is enough to refuse the
    // frame.
    EXPECT_FALSE(policy.keepsUnsavedFrame({10, 10, 1000.5, 800}, {1000.5, 800}, minimumFrame, screens))
        << "within the tolerance of the minimum: the window takes the default size";
    EXPECT_FALSE(policy.keepsUnsavedFrame({10, 10, 1000, 700}, {0, 0}, minimumFrame, screens));
}

} // namespace
} // namespace oxa
