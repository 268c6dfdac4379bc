#pragma once

// Runs a shell script in a home folder of its own, with the session probe as "$P"; or inside a
// D-Bus session of its own with gnome-keyring's Secret Service unlocked, which ends with the
// script, so one step may write the keyring and the next read it, as two launches would.

#include <QDir>
#include "TestPaths.h"
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace oxa::testing {

struct ScriptRun {
    int exitCode = -1;
    QString output;
};

inline ScriptRun runScript(const QTemporaryDir& home, const QString& script, const QStringList& environment = {},
                           int timeoutMs = 60000) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    env.insert("P", QString::fromStdString(oxa::test::sessionProbePath().string()));
    for (const QString& entry : environment) env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    QDir(home.path()).mkpath("run");
    QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("sh", {"-c", script});
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

inline ScriptRun runWithSecretService(const QTemporaryDir& home, const QString& script, int timeoutMs = 60000) {
    for (const char* program : {"dbus-run-session", "gnome-keyring-daemon"})
        if (QStandardPaths::findExecutable(program).isEmpty())
            ADD_FAILURE() << program << " is missing; scripts/setup installs it";
    QFile file(home.filePath("steps.sh"));
    if (!file.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot write the script";
    file.write(("set -e\nprintf 'keyring-password' | gnome-keyring-daemon --unlock --components=secrets >/dev/null\n" +
                script)
                   .toUtf8());
    file.close();
    // dbus-daemon complains when it cannot raise its file limit; only the steps' lines count.
    return runScript(home, "dbus-run-session -- sh \"$HOME/steps.sh\" 2>/dev/null", {}, timeoutMs);
}

inline QStringList lines(const QString& output) { return output.split('\n', Qt::SkipEmptyParts); }

} // namespace oxa::testing
