#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace oxa::test {

// The settings and data folders of this test process alone, removed when it ends. Test
// processes run side by side (the shards, one process a QML file), and a setting one test writes
// (the text size, a rail's width, the signed-in account) must never reach a test in another;
// Qt's test mode gives every process of the user the same folder. Call first in main, before
// anything reads a setting; programs the tests start inherit the folders.
inline void useFoldersOfThisProcess() {
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
}

} // namespace oxa::test
