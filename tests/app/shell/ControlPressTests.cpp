// The end-to-end probes' press, against a window of its own: a control drawn in view takes the
// press; one below its card's edge (as a column not yet laid out leaves it for a frame), or one on
// a page the window is still making, is refused with what a person would wait for, and nothing is
// pressed.

#include "programs/ControlPress.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>

#include <gtest/gtest.h>

#include <memory>

namespace oxa {
namespace {

constexpr const char* page = R"(
import QtQuick
import QtQuick.Window
Window {
    width: 320; height: 240; visible: true
    property alias making: slow.active
    Rectangle {
        objectName: "card"; width: 200; height: 100; clip: true
        MouseArea { objectName: "inView"; y: 10; width: 100; height: 40 }
        MouseArea { objectName: "belowTheEdge"; y: 120; width: 100; height: 40 }
    }
    Loader {
        y: 180; asynchronous: true; active: false; id: slow
        sourceComponent: Rectangle { width: 10; height: 10 }
    }
}
)";

TEST(ControlPress, PressesOnlyWhatAPersonCouldPressNow) {
    QQmlEngine engine;
    // The page's asynchronous making waits for the test, not for the window's frames.
    QQmlIncubationController making;
    engine.setIncubationController(&making);
    QQmlComponent component(&engine);
    component.setData(page, QUrl());
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_TRUE(window) << component.errorString().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const auto clicks = [&](const char* name) {
        return std::make_unique<QSignalSpy>(window->findChild<QQuickItem*>(name), SIGNAL(clicked(QQuickMouseEvent*)));
    };
    const auto inView = clicks("inView");
    const auto belowTheEdge = clicks("belowTheEdge");

    EXPECT_EQ(pressControl(*window, "belowTheEdge"), QStringLiteral("belowTheEdge is clipped out of view"));
    EXPECT_EQ(belowTheEdge->count(), 0);
    EXPECT_EQ(pressControl(*window, "inView"), std::nullopt);
    EXPECT_EQ(inView->count(), 1);

    window->setProperty("making", true);
    ASSERT_GT(making.incubatingObjectCount(), 0);
    EXPECT_EQ(pressControl(*window, "inView"), QStringLiteral("inView is on a page still being made"));
    EXPECT_EQ(inView->count(), 1);
    while (making.incubatingObjectCount() > 0) making.incubateFor(10);
    EXPECT_EQ(pressControl(*window, "inView"), std::nullopt) << "the page made, the control takes the press";
    EXPECT_EQ(inView->count(), 2);
    engine.setIncubationController(nullptr);
}

} // namespace
} // namespace oxa
