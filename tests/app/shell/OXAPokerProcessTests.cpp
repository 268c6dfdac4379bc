// The `oxapoker` executable as a process, offscreen with a home of its own: one instance, and
// quitting by signal through the two-step termination.

#include "TestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

namespace oxa {
namespace {

// Runs the built executable as a child process and judges it by its exit and by what it writes to
// standard error. Children started in one test share its temporary home and runtime folder, which
// is how a second one finds the first. A test waits for "did_finish_launching" in the log before
// it sends a signal or starts another child, so that the first is known to be up.
class OXAPokerProcessTest : public ::testing::Test {
protected:
    QTemporaryDir home;

    // The caller owns the child. QProcess kills a process still running when it is destroyed, so a
    // failed assertion leaves none behind.
    std::unique_ptr<QProcess> start(const QStringList& arguments = {}) {
        auto process = std::make_unique<QProcess>();
        // Starts from the test's own environment, so whatever the program needs to load is still
        // found, and then replaces the entries that would tie it to the user's desktop.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        // Its own socket folder, so it never meets another instance of the user's.
        QDir(home.path()).mkpath("runtime");
        // A runtime folder is expected to be open to its owner only, and the folder must exist
        // before its permissions can be set.
        QFile::setPermissions(home.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        // No keyring: the session stays signed out, quickly.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath("no-bus"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QUICK_BACKEND", "software");
        // Nothing reaches a real service.
        environment.insert("OXAPOKER_API_BASE_URL", "http://127.0.0.1:9");
        process->setProcessEnvironment(environment);
        process->start(QString::fromStdString(oxa::test::appPath().string()), arguments);
        // An expectation and not an assertion, because a fatal assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }

    // Waits until the process's log holds `text`; its whole log so far.
    static QString waitForLog(QProcess& process, const QString& text, QString& log) {
        QElapsedTimer timer;
        timer.start();
        // Gives up after about 15 seconds, looking again at least every 200 milliseconds.
        while (!log.contains(text) && timer.elapsed() < 15000) {
            process.waitForReadyRead(200);
            // Each read empties the pipe, so the pieces are gathered in the caller's log; a text
            // split over two reads is still found.
            log += QString::fromUtf8(process.readAllStandardError());
            // Comes after the read, so the last words of a child that ended early are in the log
            // the failure prints.
            if (process.state() == QProcess::NotRunning) break;
        }
        return log;
    }
};

TEST_F(OXAPokerProcessTest, SigtermRunsThePrepareStepOnceAndQuits) {
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        const auto app = start();
        QString log;
        ASSERT_TRUE(waitForLog(*app, "did_finish_launching", log).contains("did_finish_launching")) << log.toStdString();
        ::kill(static_cast<pid_t>(app->processId()), signalNumber);
        ASSERT_TRUE(app->waitForFinished(15000));
        // Collects what was written after the wait above, so the count below covers the child's
        // whole run.
        log += QString::fromUtf8(app->readAllStandardError());
        // A child ended by the signal itself would report a crash, so a normal exit shows that the
        // signal was handled.
        EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app->exitCode(), 0);
        EXPECT_EQ(log.count("prepare_for_termination"), 1) << log.toStdString();
        EXPECT_TRUE(log.contains("The event loop ended")) << log.toStdString();
    }
}

TEST_F(OXAPokerProcessTest, ASecondStartLeavesTheRunningInstanceAlone) {
    const auto first = start();
    QString log;
    // Without this wait the two starts would race, and either could become the running instance.
    ASSERT_TRUE(waitForLog(*first, "did_finish_launching", log).contains("did_finish_launching"));
    const auto second = start();
    ASSERT_TRUE(second->waitForFinished(15000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second->readAllStandardError()).contains("OXAPoker is already running."));
    EXPECT_EQ(first->state(), QProcess::Running);
    ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
    // Ends the first child through its own quit, before its QProcess would kill it.
    EXPECT_TRUE(first->waitForFinished(15000));
}

} // namespace
} // namespace oxa
