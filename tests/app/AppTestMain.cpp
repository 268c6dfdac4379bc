// The view-side tests need a GUI application (fonts, colours, key events, timers), offscreen.

#include "ProcessOwnFolders.h"
#include "app/platform/PrivateSoundServer.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    oxa::test::useFoldersOfThisProcess();
    // Before anything can open audio: the tests' sound goes to a server of their own.
    oxa::testing::PrivateSoundServer::start();
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
