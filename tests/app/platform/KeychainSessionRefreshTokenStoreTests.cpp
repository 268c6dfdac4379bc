// The refresh-token store against a real Secret Service: gnome-keyring in a D-Bus session of
// its own, with one process writing the token and the next reading it, as two launches would.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace oxa {
namespace {

const QString probe = QStringLiteral(OXA_SESSION_PROBE_PATH);

struct ScriptRun {
    int exitCode = -1;
    QString output;
};

// Runs a shell script with a home folder of its own; the probe is "$P".
ScriptRun runScript(const QTemporaryDir& home, const QString& script, const QStringList& environment = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    env.insert("P", probe);
    for (const QString& entry : environment) env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    QDir(home.path()).mkpath("run");
    QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("sh", {"-c", script});
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// gnome-keyring's secrets, unlocked, in a session bus that ends with the script.
ScriptRun runWithSecretService(const QTemporaryDir& home, const QString& script) {
    for (const char* program : {"dbus-run-session", "gnome-keyring-daemon"})
        if (QStandardPaths::findExecutable(program).isEmpty())
            ADD_FAILURE() << program << " is missing; scripts/setup installs it";
    QFile file(home.filePath("steps.sh"));
    if (!file.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot write the script";
    file.write(("set -e\nprintf 'keyring-password' | gnome-keyring-daemon --unlock --components=secrets >/dev/null\n" +
                script)
                   .toUtf8());
    file.close();
    // dbus-daemon complains when it cannot raise its file limit; only the probe's lines count.
    return runScript(home, "dbus-run-session -- sh \"$HOME/steps.sh\" 2>/dev/null");
}

QStringList lines(const QString& output) { return output.split('\n', Qt::SkipEmptyParts); }

TEST(KeychainSessionRefreshTokenStore, KeepsTheTokenForTheNextProcess) {
    QTemporaryDir home;
    const ScriptRun run = runWithSecretService(home, R"(
"$P" keychain-read test.oxapoker
"$P" keychain-save test.oxapoker R-one
"$P" keychain-read test.oxapoker
"$P" keychain-save test.oxapoker R-two
"$P" keychain-read test.oxapoker
"$P" keychain-save test.oxapoker ""
"$P" keychain-read test.oxapoker
"$P" keychain-clear test.oxapoker
"$P" keychain-read test.oxapoker
)");
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(lines(run.output), (QStringList{"<none>", "saved", "R-one", "saved", "R-two", "not saved", "R-two",
                                              "<none>"}))
        << run.output.toStdString();
}

TEST(KeychainSessionRefreshTokenStore, ItemsOfEarlierVersionsGoAtTheFirstReadOrClear) {
    QTemporaryDir home;
    const ScriptRun run = runWithSecretService(home, R"(
for key in OXAPOKER_SESSION_CREDENTIALS OXAPOKER_ACCESS_TOKEN OXAPOKER_REFRESH_TOKEN; do
  "$P" keyring-write test.oxapoker $key old-$key
done
"$P" keyring-read test.oxapoker OXAPOKER_ACCESS_TOKEN
"$P" keychain-read test.oxapoker
for key in OXAPOKER_SESSION_CREDENTIALS OXAPOKER_ACCESS_TOKEN OXAPOKER_REFRESH_TOKEN; do
  "$P" keyring-read test.oxapoker $key
done
"$P" keyring-write test.oxapoker OXAPOKER_REFRESH_TOKEN old-again
"$P" keychain-clear test.oxapoker
"$P" keyring-read test.oxapoker OXAPOKER_REFRESH_TOKEN
)");
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(lines(run.output),
              (QStringList{"old-OXAPOKER_ACCESS_TOKEN", "<none>", "<none>", "<none>", "<none>", "<none>"}))
        << run.output.toStdString();
}

TEST(KeychainSessionRefreshTokenStore, WithoutASecretServiceNothingIsKeptAndNothingIsWrittenInTheClear) {
    QTemporaryDir home;
    const ScriptRun run = runScript(home, R"("$P" keychain-save test.oxapoker R-secret-token 2>/dev/null
"$P" keychain-read test.oxapoker 2>/dev/null)",
                              {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + home.filePath("no-bus")});
    EXPECT_EQ(lines(run.output), (QStringList{"not saved", "<none>"})) << run.output.toStdString();
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("R-secret-token")) << file.fileName().toStdString();
    }
}

} // namespace
} // namespace oxa
