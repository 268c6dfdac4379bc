/*
 * Checks the highlight overlay from its pure rules up to its view model. The rules turn a
 * highlight and a map of frames into rings, and the rings into the callout's centre, so an id that
 * got no ring cannot carry the callout. The view model is then tested over a live registry that it
 * shares with the highlight controller. That last test counts redraws step by step, each count
 * building on the one before, so its steps cannot be reordered.
 */
#include "app/coach/OxaHighlightOverlay.h"
#include "app/coach/OxaHighlightOverlayViewModel.h"
#include "application/coach/CoachTestSupport.h"
#include "application/coach/contract/OxaSleeping.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Ring = OxaHighlightOverlay::Ring;

// A ring is the frame grown by 6 on each side: (100, 200, 80, 40) becomes (94, 194, 92, 52). The
// callout is centred on the first ring, 26 above its top but never above 20: for "b" 4 - 26 = -22
// becomes 20.
TEST(OxaHighlightOverlayTests, RingsAndCallout) {
    const std::map<std::string, QRectF> frames{
        {"a", QRectF(100, 200, 80, 40)},
        {"b", QRectF(300, 10, 50, 20)},
        {"flat", QRectF(20, 20, 90, 0)},
        {"thin", QRectF(20, 20, 0, 30)},
    };
    struct Row {
        const char* why;
        std::optional<OxaHighlight> highlight;
        std::vector<Ring> rings;
        std::optional<QPointF> callout;
    };
    // The lead is the activating id if there is one, otherwise the first id, and it is settled
    // without regard to frames. No other ring takes over when the lead has none.
    const Row rows[] = {
        {"no highlight", std::nullopt, {}, std::nullopt},
        {"the first id leads; rings are 6 points out on every side",
         OxaHighlight{{"a", "b"}, 3, "Look here", std::nullopt},
         {{"a", QRectF(94, 194, 92, 52), true}, {"b", QRectF(294, 4, 62, 32), false}},
         QPointF(140, 194 - 26)},
        {"the activating element leads; the callout stays over the first ring",
         OxaHighlight{{"a", "b"}, 3, "Pressing", "b"},
         {{"a", QRectF(94, 194, 92, 52), false}, {"b", QRectF(294, 4, 62, 32), true}},
         QPointF(140, 168)},
        {"near the window's top the callout sits at 20",
         OxaHighlight{{"b"}, 3, "Up here", std::nullopt}, {{"b", QRectF(294, 4, 62, 32), true}}, QPointF(325, 20)},
        {"no narration, no callout", OxaHighlight{{"b"}, 3, std::nullopt, std::nullopt},
         {{"b", QRectF(294, 4, 62, 32), true}}, std::nullopt},
        {"empty and missing frames get no ring and no callout",
         OxaHighlight{{"flat", "thin", "gone"}, 3, "Nothing", std::nullopt}, {}, std::nullopt},
        {"an activating element without a frame leaves every ring non-lead",
         OxaHighlight{{"gone", "a"}, 3, std::nullopt, "gone"}, {{"a", QRectF(94, 194, 92, 52), false}}, std::nullopt},
        {"the first id without a frame is still the lead, so nothing leads",
         OxaHighlight{{"flat", "a"}, 3, "Text", std::nullopt}, {{"a", QRectF(94, 194, 92, 52), false}}, QPointF(140, 168)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const auto rings = OxaHighlightOverlay::rings(row.highlight, frames);
        EXPECT_EQ(rings, row.rings);
        EXPECT_EQ(OxaHighlightOverlay::calloutCenter(row.highlight, rings), row.callout);
    }
}

// Half of 3.4 seconds is half a turn. 3400.85 is 1000 turns and a quarter, compared with a
// tolerance because 3.4 has no exact binary form.
TEST(OxaHighlightOverlayTests, TheLeadRingTurnsOnceEvery3Point4Seconds) {
    EXPECT_DOUBLE_EQ(OxaHighlightOverlay::leadRotationDegrees(0), 0);
    EXPECT_DOUBLE_EQ(OxaHighlightOverlay::leadRotationDegrees(1.7), 180);
    EXPECT_NEAR(OxaHighlightOverlay::leadRotationDegrees(3.4 * 1000 + 0.85), 90, 1e-6);
}

// The overlay draws from the registry's frames: those of the highlighted elements only, and a
// move of many elements in one turn of the event loop redraws once.
TEST(OxaHighlightOverlayTests, FramesFollowTheRegistryWhileAHighlightShows) {
    // The controller and the overlay work on this registry, so it is declared first and destroyed
    // last.
    OxaElementRegistry registry;
    OxaHighlightController highlights(registry, std::make_shared<OxaTaskSleeper>());
    OxaHighlightOverlayViewModel overlay(&highlights, &registry);
    QSignalSpy redraws(&overlay, &OxaHighlightOverlayViewModel::framesChanged);
    for (const char* id : {"a", "b", "c"}) registry.registerElement(testing::card(id));
    const auto settle = [] { QCoreApplication::processEvents(); };

    registry.setFrame("a", QRectF(10, 20, 30, 40));
    settle();
    EXPECT_EQ(redraws.count(), 0) << "nothing is drawn without a highlight";
    EXPECT_TRUE(overlay.frames().isEmpty());

    ASSERT_FALSE(highlights.show({"a", "b"}, registry.version()));
    settle();
    EXPECT_EQ(redraws.count(), 1);
    const QVariantMap shown = overlay.frames();
    EXPECT_EQ(shown.keys(), QStringList{"a"}) << "b has no frame yet; c is not highlighted";
    // frameMap turns the map made for QML back into rectangles by id.
    EXPECT_EQ(OxaHighlightOverlayViewModel::frameMap(shown).at("a"), QRectF(10, 20, 30, 40));

    // Three moves before the event loop runs again: the count rises by one, from 1 to 2, and "c"
    // stays out because it is not highlighted.
    registry.setFrame("a", QRectF(10, 25, 30, 40));
    registry.setFrame("b", QRectF(0, 0, 5, 5));
    registry.setFrame("c", QRectF(1, 1, 1, 1));
    settle();
    EXPECT_EQ(redraws.count(), 2) << "one redraw for the moves of one turn";
    EXPECT_EQ(overlay.frames().keys(), (QStringList{"a", "b"}));

    registry.setFrame("b", QRectF(0, 0, 5, 5));
    settle();
    EXPECT_EQ(redraws.count(), 2) << "a frame that did not move redraws nothing";

    registry.unregister("b");
    settle();
    EXPECT_EQ(redraws.count(), 3) << "an element that goes takes its frame with it";
    EXPECT_EQ(overlay.frames().keys(), QStringList{"a"});
}

} // namespace
} // namespace oxa
