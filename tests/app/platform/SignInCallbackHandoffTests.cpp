/*
 * Checks how a newly started process passes a sign-in callback URL over a local socket to the
 * instance already running. Where two processes matter, startedByTheBrowser() runs a probe program
 * and returns its exit code: 0 for handed over, 3 for "this process is the application", 1 for a
 * URL that could not be handed over. The listener lives in the test process, so its event loop has
 * to turn while the probe runs. Other tests cover the search for the URL argument, the folder of
 * the socket and what becomes of an old socket file.
 */
#include "app/platform/SignInCallbackHandoff.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

namespace oxa {
namespace {

const QString probe = QString::fromStdString(oxa::test::sessionProbePath().string());

bool waitUntil(const std::function<bool()>& done, int milliseconds = 10000) {
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met during the last turn still counts as success.
    return done();
}

// Runs the probe's hand-off as the browser would start the application, while this process
// keeps its event loop turning (it may be the running instance).
int startedByTheBrowser(const QString& socket, const QStringList& commandLine) {
    QProcess process;
    process.start(probe, QStringList{"handoff", socket} + commandLine);
    // QProcess::waitForFinished() would block this thread and with it the listener the probe wants
    // to reach, so the wait goes through the event loop.
    EXPECT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }));
    return process.exitCode();
}

// Sets an environment variable for one scope.
class ScopedEnvironment {
public:
    // The old value is read in the initialisers, before qputenv() overwrites it. had_ is kept
    // apart because a variable that is unset and one that is empty both read as empty.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        if (had_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }

private:
    // The pointer is stored, not the text, so the name must outlive this object; the tests pass
    // literals.
    const char* name_;
    bool had_;
    QByteArray previous_;
};

struct HandoffTest : ::testing::Test {
    QTemporaryDir folder;
    // Built from folder, which therefore has to be declared first.
    QString socket = folder.filePath("signin");
};

// The scheme is matched whatever its case, and the URL comes back exactly as it was given. Options
// and URLs of other schemes are passed over.
TEST(SignInCallbackHandoffArguments, FindsTheCallbackURL) {
    using Arguments = QStringList;
    EXPECT_EQ(SignInCallbackHandoff::callbackURLArgument(Arguments{"oxapoker"}), std::nullopt);
    EXPECT_EQ(SignInCallbackHandoff::callbackURLArgument(Arguments{"oxapoker", "--verbose", "https://x.test/"}),
              std::nullopt);
    EXPECT_EQ(SignInCallbackHandoff::callbackURLArgument(Arguments{"oxapoker", "--x", "OXAPoker://auth/callback?code=a"}),
              "OXAPoker://auth/callback?code=a");
    EXPECT_EQ(SignInCallbackHandoff::callbackURLArgument(Arguments{"oxapoker://auth/callback?code=program-name"}),
              std::nullopt)
        << "the program's own name is not an argument";
}

// Walks one path through its states in order: a private runtime folder, one that others can enter,
// then a fallback folder that has been loosened, and last a link in its place. Each step relies on
// what the one before left on disk.
TEST(SignInCallbackHandoffSocket, LiesInAFolderOnlyThisUserCanEnter) {
    QTemporaryDir runtime;
    QTemporaryDir temp;
    // Sends the fallback into the test's own folder, so the real one in the system's temporary
    // folder is not touched.
    const ScopedEnvironment tmp("TMPDIR", QFile::encodeName(temp.path()));
    const QString fallbackFolder = temp.filePath("com.oxapoker.app-" + QString::number(::geteuid()));

    ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    {
        const ScopedEnvironment xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        EXPECT_EQ(SignInCallbackHandoff::defaultSocketPath(), runtime.filePath("com.oxapoker.app.signin"));
    }
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0755);
    {
        const ScopedEnvironment xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        EXPECT_EQ(SignInCallbackHandoff::defaultSocketPath(), fallbackFolder + "/signin")
            << "a runtime folder others can enter is not used";
        // lstat() does not follow links, so the mode is that of the entry itself.
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(fallbackFolder).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);

        ::chmod(QFile::encodeName(fallbackFolder).constData(), 0755);
        // The folder now exists with mode 0755. It is neither used nor tightened again, and the
        // caller gets no path at all.
        EXPECT_EQ(SignInCallbackHandoff::defaultSocketPath(), std::nullopt) << "a loosened folder is refused";
        ::rmdir(QFile::encodeName(fallbackFolder).constData());
        // The name is free again after the rmdir(), and the link leads to an existing folder, so a
        // check that followed links would find a directory there.
        ASSERT_TRUE(QFile::link(runtime.path(), fallbackFolder));
        EXPECT_EQ(SignInCallbackHandoff::defaultSocketPath(), std::nullopt) << "a link is refused";
    }
}

TEST_F(HandoffTest, ASecondProcessHandsTheCallbackToTheRunningOneAndExits) {
    SignInCallbackHandoff running(socket);
    ASSERT_TRUE(running.listen());
    QStringList received;
    QObject::connect(&running, &SignInCallbackHandoff::callbackURLReceived,
                     [&](const QString& url) { received << url; });

    // The %20 shows that the URL travels as it is: decoding it on the way would make the
    // comparison fail.
    const QString url = "oxapoker://auth/callback?code=c%20de&state=s";
    EXPECT_EQ(startedByTheBrowser(socket, {"--flag", url}), 0);
    // The probe may have exited before this process has read the message, so its exit code does
    // not prove arrival.
    EXPECT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{url});

    EXPECT_EQ(startedByTheBrowser(socket, {}), 3) << "without a URL the process is the application";
}

TEST_F(HandoffTest, WithoutARunningInstanceTheProcessIsTheApplication) {
    EXPECT_EQ(startedByTheBrowser(socket, {"oxapoker://auth/callback?code=abc"}), 3);
    // An empty result means that nothing was handed over, the same outcome as exit code 3 from the
    // probe.
    EXPECT_EQ(SignInCallbackHandoff::handOffIfRunning({"oxapoker", "oxapoker://auth/callback?code=abc"}, std::nullopt),
              std::nullopt)
        << "no safe socket: nothing to hand over to";
}

TEST_F(HandoffTest, AnOverlongURLIsNotHandedOver) {
    SignInCallbackHandoff running(socket);
    ASSERT_TRUE(running.listen());
    bool received = false;
    QObject::connect(&running, &SignInCallbackHandoff::callbackURLReceived, [&] { received = true; });
    // The 30 characters before the filler put the URL over the limit whatever the limit is.
    const QString url = "oxapoker://auth/callback?code=" + QString(SignInCallbackHandoff::maximumMessageLength, 'x');
    EXPECT_EQ(startedByTheBrowser(socket, {url}), 1);
    // Gives a message that did slip through the chance to arrive before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(received);
}

TEST_F(HandoffTest, APeerThatNeverEndsItsLineIsCutOff) {
    SignInCallbackHandoff running(socket);
    ASSERT_TRUE(running.listen());
    bool received = false;
    QObject::connect(&running, &SignInCallbackHandoff::callbackURLReceived, [&] { received = true; });
    QLocalSocket peer;
    peer.connectToServer(socket);
    ASSERT_TRUE(peer.waitForConnected(2000));
    // A valid URL, but without the line end that completes a message. The peer does not close
    // either, so the listener itself has to end the connection.
    peer.write("oxapoker://auth/callback?code=abc");
    peer.flush();
    EXPECT_TRUE(waitUntil([&] { return peer.state() == QLocalSocket::UnconnectedState; }, 6000));
    EXPECT_FALSE(received);
}

TEST_F(HandoffTest, OneListenerAtATimeAndALeftoverSocketIsReplaced) {
    {
        SignInCallbackHandoff first(socket);
        ASSERT_TRUE(first.listen());
        SignInCallbackHandoff second(socket);
        EXPECT_FALSE(second.listen()) << "a live instance already listens";
        // The refused attempt must not have taken the socket away from the first listener.
        EXPECT_TRUE(first.isListening());
    }
    // A socket file whose listener has gone, as a crashed instance leaves it.
    const int leftover = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socket);
    // The structure was zeroed, so the copied path ends in a null byte as long as it is shorter
    // than sun_path. QTemporaryDir keeps it short.
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    // bind() creates the file, and closing the descriptor does not remove it. What remains is a
    // path at which nobody accepts connections.
    ASSERT_EQ(::bind(leftover, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(leftover);
    ASSERT_TRUE(QFile::exists(socket));

    SignInCallbackHandoff next(socket);
    EXPECT_TRUE(next.listen());
    struct stat info {};
    ASSERT_EQ(::lstat(path.constData(), &info), 0);
    // The mask 0077 picks the bits of group and others; none of them may be set.
    EXPECT_EQ(info.st_mode & 0077, 0u) << "the socket is the user's only";
}

} // namespace
} // namespace oxa
