// The main window's frame saved in the settings and restored at the next launch, offscreen (one
// 800 by 800 screen, narrower than the window's minimum).

#include "app/window/MainWindowFrameController.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace oxa {
namespace {

class MainWindowFrameControllerTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QSettings settings{folder.filePath("settings.ini"), QSettings::IniFormat};

    // Attaches and lets the queued restore run.
    void attach(MainWindowFrameController& controller, QWindow& window) {
        controller.attach(&window);
        QCoreApplication::processEvents();
    }
    QRectF stored() { return settings.value(MainWindowFrameController::frameKey).toRectF(); }
};

TEST_F(MainWindowFrameControllerTest, FirstLaunchTakesTheDefaultSizeCentredAndSavesIt) {
    MainWindowFrameController controller({}, &settings, true);
    QWindow window;
    attach(controller, window);
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
    EXPECT_EQ(window.minimumSize(), QSize(1000, 700));
    // 0.85 of 800 by 800 is below the minimum, so the minimum, centred on the small screen.
    EXPECT_EQ(window.geometry(), QRect(-100, 50, 1000, 700));
    EXPECT_EQ(stored(), QRectF(-100, 50, 1000, 700));
}

TEST_F(MainWindowFrameControllerTest, RestoresTheSavedFrameOntoTheScreen) {
    settings.setValue(MainWindowFrameController::frameKey, QRectF(300, 200, 1100, 750));
    MainWindowFrameController controller({}, &settings, true);
    QWindow window;
    attach(controller, window);
    // The area is the screen raised to the minimum width (1000 by 800): the width is capped to
    // it, and the frame moved left and up until it fits.
    EXPECT_EQ(window.geometry(), QRect(0, 50, 1000, 750));
}

TEST_F(MainWindowFrameControllerTest, ZeroWidthFrameFallsBackToTheLegacyEntry) {
    settings.setValue(MainWindowFrameController::frameKey, QRectF(10, 10, 0, 700));
    settings.setValue(MainWindowFrameController::legacyAutosaveKey, "0 0 1000 700 0 0 800 600");
    MainWindowFrameController controller({}, &settings, true);
    EXPECT_EQ(controller.loadSavedFrame(), QRectF(0, 0, 1000, 700));
}

TEST_F(MainWindowFrameControllerTest, WithoutWindowPositionsOnlyTheSizeIsRestored) {
    settings.setValue(MainWindowFrameController::frameKey, QRectF(5000, 5000, 1000, 700));
    MainWindowFrameController controller({}, &settings, false);
    QWindow window;
    window.setGeometry(0, 0, 640, 480);
    attach(controller, window);
    EXPECT_EQ(window.geometry(), QRect(0, 0, 1000, 700));
    EXPECT_EQ(stored().size(), QSizeF(1000, 700));
}

TEST_F(MainWindowFrameControllerTest, SavesOnceAfterABurstOfMovesAndAtOnceOnClose) {
    MainWindowFrameController controller({}, &settings, true);
    QWindow window;
    // Shown, so that closing it is a real close.
    window.show();
    attach(controller, window);
    for (int step = 1; step <= 5; ++step) window.setGeometry(step * 10, 0, 1000, 700);
    EXPECT_NE(stored(), QRectF(50, 0, 1000, 700)) << "nothing before the debounce ends";
    // A loaded machine may run the debounce timer late, so wait for the save rather than a fixed time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored().x() == 50; }, 5000));
    // (A shown offscreen window may sit a frame margin lower than asked.)
    EXPECT_EQ(stored(), QRectF(window.geometry()));

    window.setGeometry(70, 20, 1000, 700);
    window.close();
    EXPECT_EQ(stored(), QRectF(70, 20, 1000, 700)) << "closing saves without waiting";
}

// Quit right after a move (within the debounce): the application lets go of the window, and the
// move is saved then.
TEST_F(MainWindowFrameControllerTest, AMoveFollowedByQuitWithinTheDebounceIsSaved) {
    MainWindowFrameController controller({}, &settings, true);
    QWindow window;
    attach(controller, window);
    window.setGeometry(20, 20, 1000, 700);
    controller.saveFrame();
    window.setGeometry(60, 30, 1000, 700);
    controller.detach();
    EXPECT_EQ(stored(), QRectF(60, 30, 1000, 700));
}

TEST_F(MainWindowFrameControllerTest, NeverSavesAMinimisedFullScreenTooSmallOrOffScreenFrame) {
    MainWindowFrameController controller({}, &settings, true);
    QWindow window;
    attach(controller, window);
    window.setGeometry(20, 20, 1000, 700);
    controller.saveFrame();
    const QRectF normal = stored();

    window.setWindowStates(Qt::WindowMinimized);
    window.setGeometry(30, 30, 1000, 700);
    controller.saveFrame();
    EXPECT_EQ(stored(), normal) << "minimised";
    window.setWindowStates(Qt::WindowFullScreen);
    controller.saveFrame();
    EXPECT_EQ(stored(), normal) << "full screen";
    window.setWindowStates(Qt::WindowNoState);
    window.setGeometry(5000, 5000, 1000, 700);
    controller.saveFrame();
    EXPECT_EQ(stored(), normal) << "on no screen";
}

TEST_F(MainWindowFrameControllerTest, AttachingAnotherWindowDetachesTheFirst) {
    MainWindowFrameController controller({}, &settings, true);
    QWindow first, second;
    attach(controller, first);
    attach(controller, second);
    second.setGeometry(40, 40, 1000, 700);
    controller.saveFrame();
    first.setGeometry(90, 90, 1000, 700);
    QTest::qWait(MainWindowFrameController::saveDelayMs + 100);
    EXPECT_EQ(stored(), QRectF(40, 40, 1000, 700)) << "the first window's moves are no longer saved";
    controller.attach(nullptr);
    EXPECT_EQ(controller.window(), nullptr);
}

} // namespace
} // namespace oxa
