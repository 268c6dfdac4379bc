/*
 * Runs the deletion of an account's local data against real scratch folders and a session that
 * records its calls. The order under test is to close the account context, remove the folder, then
 * sign out, with a second request ignored while one runs. runToEnd drives the coroutines on the Qt
 * event loop and passes their exceptions to the test.
 */
#include "application/settings/LocalDataDeletion.h"

#include "infrastructure/settings/SettingsTestSupport.h"

#include <QCoro/QCoroTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace oxa {
namespace {

using namespace oxa::testing;
using namespace std::chrono_literals;

// The folder must be set before a deletion starts, because signOut looks at it to record whether
// the removal came first. The short sleep makes signing out really suspend, which leaves the
// deletion running long enough for a second request to meet it.
class RecordingSession final : public LocalDataDeletionSession {
public:
    std::vector<std::string> steps;
    std::filesystem::path folder;
    void closeAccountContext() override { steps.push_back("close"); }
    QCoro::Task<void> signOut() override {
        // Signing out happens after the folder is gone.
        steps.push_back(std::filesystem::exists(folder) ? "sign out, folder still there" : "sign out");
        co_await QCoro::sleepFor(10ms);
    }
};

// An exception is caught inside the coroutine and rethrown after the wait, so EXPECT_THROW around
// this call can see it. The body is a named lambda because the coroutine still uses its captures
// after it suspends.
template <typename Start>
bool runToEnd(Start start) {
    bool done = false;
    std::exception_ptr error;
    auto body = [&]() -> QCoro::Task<void> {
        try {
            co_await start();
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto task = body();
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    if (error) std::rethrow_exception(error);
    return done;
}

TEST(AccountLocalDataDeletionTest, RemovesTheWholeFolderThenSignsOutOnce) {
    TemporaryAccountFolder scratch;
    const auto account = scratch.root() / "accounts" / "user-1";
    writeFileAtomically(account / "db.sqlite", "database");
    writeFileAtomically(account / "recordings" / "take.wav", "audio");
    writeFileAtomically(account / "preferences.json", "{}");
    writeFileAtomically(scratch.root() / "accounts" / "user-2" / "db.sqlite", "another account");

    auto session = std::make_shared<RecordingSession>();
    session->folder = account;
    AccountLocalDataDeletion deletion(account, session);
    bool secondDone = false;
    auto second = [&]() -> QCoro::Task<void> {
        co_await deletion.deleteLocalData(); // while the first runs: nothing
        secondDone = true;
    };
    runToEnd([&]() -> QCoro::Task<void> {
        // A QCoro task starts when it is called, so the deletion is already running before it is
        // awaited.
        auto first = deletion.deleteLocalData();
        EXPECT_TRUE(deletion.isRunning());
        co_await second();
        EXPECT_TRUE(secondDone);
        co_await std::move(first);
    });
    EXPECT_FALSE(deletion.isRunning());
    EXPECT_FALSE(std::filesystem::exists(account));
    EXPECT_TRUE(std::filesystem::exists(scratch.root() / "accounts" / "user-2" / "db.sqlite"));
    EXPECT_EQ(session->steps, (std::vector<std::string>{"close", "sign out"}));

    // A second deletion of a folder already gone is no error.
    runToEnd([&] { return deletion.deleteLocalData(); });
    // The repeated deletion closes and signs out again, adding two steps to the first two.
    EXPECT_EQ(session->steps.size(), 4u);
}

TEST(AccountLocalDataDeletionTest, RefusesPathsThatAreNoAccountFolder) {
    for (const char* path : {"", "relative/account", "/", "//"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(AccountLocalDataDeletion::removeAccountFolder(path), FileError);
    }
    TemporaryAccountFolder scratch;
    writeFileAtomically(scratch.root() / "a" / "file", "x");
    // Appending an empty part gives a path that ends in a separator, which must still name the
    // folder itself.
    AccountLocalDataDeletion::removeAccountFolder(scratch.root() / "a" / "");
    EXPECT_FALSE(std::filesystem::exists(scratch.root() / "a"));
}

TEST(AccountLocalDataDeletionTest, AFailedRemovalStillSignsOutAndReportsTheError) {
    auto session = std::make_shared<RecordingSession>();
    // The root is refused as an account folder, so the removal throws without touching anything,
    // and both session steps must still be recorded.
    session->folder = "/";
    AccountLocalDataDeletion deletion("/", session);
    EXPECT_THROW(runToEnd([&] { return deletion.deleteLocalData(); }), FileError);
    EXPECT_EQ(session->steps.size(), 2u);
    EXPECT_FALSE(deletion.isRunning());
}

} // namespace
} // namespace oxa
