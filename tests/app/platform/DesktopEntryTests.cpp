// The desktop entry that makes the browser start the application for "oxapoker:" URLs.

#include "programs/SecretServiceScript.h"
#include "support/ApplicationID.h"
#include "TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QMap>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace oxa {
namespace {

const QString entry = QString::fromStdString(oxa::test::sourceDir().string() + "/packaging/") +
                      QString::fromUtf8(applicationID.data(), static_cast<qsizetype>(applicationID.size())) +
                      QStringLiteral(".desktop");

TEST(DesktopEntry, IsValidAndHandsOxapokerURLsToTheApplication) {
    ASSERT_TRUE(QFile::exists(entry)) << "the entry is named for the application's id";
    ASSERT_FALSE(QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
        << "desktop-file-validate is missing; scripts/setup installs it";
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start("desktop-file-validate", {entry});
    ASSERT_TRUE(validate.waitForFinished(20000));
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(validate.readAll().toStdString(), "") << "no errors, warnings or hints";

    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QMap<QString, QString> keys;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (line.contains('=')) keys.insert(line.section('=', 0, 0), line.section('=', 1));
    EXPECT_EQ(keys.value("Exec"), "oxapoker %u") << "the URL is passed as the argument";
    EXPECT_TRUE(keys.value("MimeType").split(';').contains("x-scheme-handler/oxapoker"));
}

// The entry scripts/run registers is run by xdg-open's own reading of desktop entries, which a
// session without GNOME or KDE uses and which takes the first word of Exec as it is written: a
// build in a folder whose name holds a space is reached through a link at a path without one.
// The page's "oxapoker:" link, opened by the browser with xdg-open, starts the program the entry
// names with that link (here a stand-in that writes down what it was started with).
TEST(DesktopEntry, XdgOpenOutsideADesktopStartsTheEntryOfScriptsRunAlsoFromAPathWithASpace) {
    QTemporaryDir home;
    const QString script =
        "unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION "
        "KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID WAYLAND_DISPLAY BROWSER OXAPOKER_DEVSERVICE_CONTROL_TOKEN\n"
        "export DISPLAY=:99\n"
        "mkdir -p \"$HOME/my build/src/app\" \"$HOME/my build/tools/devservice\" \"$HOME/bin\" "
        "\"$HOME/.local/share/applications\"\n"
        "ln -s '" + QString::fromStdString(oxa::test::devServicePath().string()) +
        "' \"$HOME/my build/tools/devservice/oxapoker-devservice\"\n"
        "printf '#!/bin/sh\\necho \"$*\" > \"$HOME/started-with\"\\n' > \"$HOME/my build/src/app/oxapoker\"\n"
        "chmod +x \"$HOME/my build/src/app/oxapoker\"\n"
        // The browser, as the first-run test has it.
        "ln -s \"$P\" \"$HOME/bin/oxa-test-browser\"\n"
        "printf '[Desktop Entry]\\nType=Application\\nName=Test browser\\nExec=%s browser %%u\\n' "
        "\"$HOME/bin/oxa-test-browser\" > \"$HOME/.local/share/applications/oxa-test-browser.desktop\"\n"
        "xdg-mime default oxa-test-browser.desktop x-scheme-handler/http\n"
        // The application's place: it only opens the start page, as its sign-in would.
        "printf '#!/bin/sh\\nxdg-open \"$OXAPOKER_API_BASE_URL/v1/auth/start?state=S1&code_challenge="
        "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM&code_challenge_method=S256\"\\n' > \"$HOME/app\"\n"
        "chmod +x \"$HOME/app\"\n"
        "OXA_BUILD_DIR=\"$HOME/my build\" OXA_RUN_APPLICATION=\"$HOME/app\" '" +
        QString::fromStdString(oxa::test::sourceDir().string()) + "/scripts/run' >/dev/null 2>\"$HOME/run.log\"\n"
        "cat \"$HOME/started-with\"\n"
        "grep '^Exec=' \"$HOME/.local/share/applications/" +
        QString::fromUtf8(applicationID.data(), static_cast<qsizetype>(applicationID.size())) + ".desktop\"\n";
    const testing::ScriptRun run = testing::runScript(home, script);
    QFile log(home.filePath("run.log"));
    const QString shown = run.output + (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString());
    EXPECT_EQ(run.exitCode, 0) << shown.toStdString();
    const QStringList lines = testing::lines(run.output);
    ASSERT_EQ(lines.size(), 2) << shown.toStdString();
    EXPECT_TRUE(lines[0].startsWith("oxapoker://auth/callback?code=")) << shown.toStdString();
    EXPECT_TRUE(lines[0].endsWith("&state=S1")) << shown.toStdString();
    EXPECT_EQ(lines[1], "Exec=" + home.filePath(".local/share/OXAPoker/bin/oxapoker") + " %u") << shown.toStdString();
}

} // namespace
} // namespace oxa
