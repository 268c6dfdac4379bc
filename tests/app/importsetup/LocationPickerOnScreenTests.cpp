// The folder picker as a person meets it: on an X server of the test's own (Xvfb, no desktop
// and so no desktop dialog), the picker's probe shows the window and xdotool moves the mouse
// and presses its button: a double click into a folder, another into a folder without folders
// of its own, a click on the accept button; the folder chosen is the one opened.

#include "TestPaths.h"
#include "application/admin/AdminPresentation.h"
#include "programs/SecretServiceScript.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

// The probe on an X server of its own, from `home`, opening `arguments`' folders; its output
// and log, and how it ended.
struct ProbeRun {
    int exitCode = -1;
    QStringList output;
    std::string shown;
};

ProbeRun runProbeOnScreen(QTemporaryDir& home, const QStringList& arguments) {
    const QString probe = QString::fromStdString(oxa::test::locationPickerProbePath().string());
    QString quoted;
    for (const QString& argument : arguments) quoted += " \"" + argument + "\"";
    // The server picks a free display and writes its number once it takes clients.
    const QString script =
        "Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>\"$HOME/display\" 2>/dev/null &\n"
        "server=$!\n"
        "for i in $(seq 1 200); do [ -s \"$HOME/display\" ] && break; sleep 0.05; done\n"
        "unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP\n"
        "export DISPLAY=\":$(cat \"$HOME/display\")\" QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software\n"
        "\"" + probe + "\"" + quoted + " 2>\"$HOME/probe.log\"\n"
        "status=$?\n"
        "kill $server\n"
        "exit $status\n";
    const ScriptRun run = runScript(home, script, {}, 90000);
    QFile log(home.filePath("probe.log"));
    const QString shown = run.output + (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString());
    return ProbeRun{run.exitCode, lines(run.output), shown.toStdString()};
}

void expectTheProgramsOnThePath() {
    for (const char* program : {"Xvfb", "xdotool"})
        ASSERT_FALSE(QStandardPaths::findExecutable(program).isEmpty()) << program << " is missing; scripts/setup installs it";
}

TEST(LocationPickerOnScreen, APersonChoosesTheFolderTheyOpened) {
    expectTheProgramsOnThePath();
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(home.filePath("hands/pokerstars")));
    ASSERT_TRUE(QDir().mkpath(home.filePath("hands/ggpoker/2026")));
    ASSERT_TRUE(QDir().mkpath(home.filePath("Documents")));
    QFile hand(home.filePath("hands/pokerstars/HH20260101 Altair.txt"));
    ASSERT_TRUE(hand.open(QIODevice::WriteOnly));
    hand.write("PokerStars Hand #1\n");
    hand.close();

    const ProbeRun run = runProbeOnScreen(home, {"hands", "pokerstars"});
    EXPECT_EQ(run.exitCode, 0) << run.shown;
    EXPECT_TRUE(run.output.contains("accept Select Folder enabled")) << run.shown;
    EXPECT_TRUE(run.output.contains("chosen " + QDir(home.filePath("hands/pokerstars")).absolutePath())) << run.shown;
}

// The admin console's export asks for a folder to save into, which is often a new, empty one:
// its long title reads whole and "Save Here" saves into the empty folder the person opened.
TEST(LocationPickerOnScreen, AnAdministratorSavesTheExportIntoTheEmptyFolderTheyOpened) {
    expectTheProgramsOnThePath();
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(home.filePath("curriculum/2026.1")));
    ASSERT_TRUE(QDir().mkpath(home.filePath("curriculum/2026.2")));

    const ProbeRun run = runProbeOnScreen(home, {"--curriculum-export", "curriculum", "2026.2"});
    EXPECT_EQ(run.exitCode, 0) << run.shown;
    EXPECT_TRUE(run.output.contains(
        "title whole " + QString::fromUtf8(AdminPresentation::exportPanelMessage.data(),
                                           static_cast<qsizetype>(AdminPresentation::exportPanelMessage.size()))))
        << run.shown;
    EXPECT_TRUE(run.output.contains("accept Save Here enabled")) << run.shown;
    EXPECT_TRUE(run.output.contains("chosen " + QDir(home.filePath("curriculum/2026.2")).absolutePath())) << run.shown;
}

} // namespace
} // namespace oxa::testing
