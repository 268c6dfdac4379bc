/*
 * Tests the file picker as a request that is answered from outside: a call publishes its kind,
 * message and prompt, then stays suspended until the host chooses or cancels, or the picker is
 * destroyed. RunningRequest starts such a call and holds its answer, and the tests run the event
 * loop until it arrives. One request can be open at a time, so a test must finish the first before
 * it opens the next. The later tests cover where dialogs start and when a new folder may be made.
 */
#include "app/importsetup/QuickDialogFileSystemLocationPicker.h"

#include "application/errorreporting/CrashReportingAppHangTracking.h"
#include "application/telemetry/TelemetryTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace oxa {
namespace {

using Location = std::optional<std::filesystem::path>;
using Request = std::function<QCoro::Task<Location>(QuickDialogFileSystemLocationPicker&, std::string, std::string)>;

// Runs one request until it waits on the host, and keeps its answer when it comes.
struct RunningRequest {
    // Set after the answer is stored, so a test that sees it true can read the answer.
    bool done = false;
    Location answer;
    QCoro::Task<void> task;

    RunningRequest(QuickDialogFileSystemLocationPicker& picker, const Request& request, std::string message,
                   std::string prompt) {
        // The coroutine gets the object as a parameter and not through a capture: the lambda is a
        // temporary, and its captures would be gone when the coroutine resumes. It keeps a
        // reference to this object, so a RunningRequest must stay where it was built until the
        // request is done.
        task = [](RunningRequest& self, QCoro::Task<Location> inner) -> QCoro::Task<void> {
            self.answer = co_await std::move(inner);
            self.done = true;
        }(*this, request(picker, std::move(message), std::move(prompt)));
    }
};

// Returns the messages in the order they were logged and checks on the way that each entry has the
// picker's category and no metadata. Calling it is thus also the privacy check for the log.
std::vector<std::string> breadcrumbs(const AppEventLog& log) {
    std::vector<std::string> messages;
    for (const AppLogEntry& entry : log.entries()) {
        EXPECT_EQ(entry.category, "app.file_picker");
        EXPECT_TRUE(entry.metadata.empty()) << "the chosen path is never recorded";
        messages.push_back(entry.message);
    }
    return messages;
}

TEST(QuickDialogFileSystemLocationPicker, EachRequestWaitsForTheHostAndLeavesItsBreadcrumbs) {
    const Request directory = [](auto& picker, std::string m, std::string p) { return picker.chooseDirectory(m, p); };
    const Request file = [](auto& picker, std::string m, std::string p) { return picker.chooseFile(m, p); };
    const Request either = [](auto& picker, std::string m, std::string p) { return picker.chooseFolderOrFile(m, p); };
    // The kind is what the picker publishes to the host, the word is the prefix of its
    // breadcrumbs. They differ for the combined request: \"folderOrFile\" against
    // \"folder_or_file\".
    struct Case {
        const char* name;
        Request request;
        const char* kind;
        const char* word;
        std::string message;
        std::string prompt;
        // The host's answer: a URL for an accepted dialog, none for a closed one.
        std::optional<QUrl> accepted;
        // Kept apart from the host's answer because the two can disagree: an accepted dialog with
        // an empty QUrl is expected to give no location.
        Location expected;
    };
    const Case cases[] = {
        {"a cancelled folder", directory, "directory", "directory", "Choose your personal hand-history folder",
         "Select Folder", std::nullopt, std::nullopt},
        {"a chosen file", file, "file", "file", "Choose a hand-history file", "Import File",
         QUrl::fromLocalFile("/home/player/hands/HH20240101.txt"), "/home/player/hands/HH20240101.txt"},
        {"a chosen folder or file, with empty texts kept as they are", either, "folderOrFile", "folder_or_file", "",
         "", QUrl::fromLocalFile("/home/player/hands"), "/home/player/hands"},
        {"an accepted dialog without a location chooses nothing", file, "file", "file", "m", "p", QUrl(),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new log and picker per case, so the breadcrumbs compared below belong to this request
        // alone.
        AppEventLog log;
        QuickDialogFileSystemLocationPicker picker(&log);
        RunningRequest running(picker, c.request, c.message, c.prompt);

        EXPECT_EQ(picker.requestKind(), c.kind);
        EXPECT_EQ(picker.message().toStdString(), c.message);
        EXPECT_EQ(picker.prompt().toStdString(), c.prompt);
        // The depth is static, shared by the whole process. A request that failed to bring it back
        // to 0 would disturb the cases after it.
        EXPECT_EQ(CrashReportingAppHangTracking::depth(), 1) << "hang tracking is paused while the dialog is up";
        // Lets posted events run before checking that the request is still open; otherwise an
        // answer already on its way would go unnoticed.
        testing::settlePostedEvents();
        EXPECT_FALSE(running.done);

        if (c.accepted)
            picker.choose(*c.accepted);
        else
            picker.cancel();
        ASSERT_TRUE(testing::runUntil([&] { return running.done; }));
        testing::settlePostedEvents();

        EXPECT_EQ(running.answer, c.expected);
        EXPECT_EQ(picker.requestKind(), "");
        EXPECT_EQ(CrashReportingAppHangTracking::depth(), 0);
        // Follows the host's action and not the answer. For the accepted empty URL the log ends
        // with \"file_picker_selected\" although the request yields nothing.
        const std::string outcome = c.accepted ? "_picker_selected" : "_picker_cancelled";
        EXPECT_EQ(breadcrumbs(log), (std::vector<std::string>{std::string(c.word) + "_picker_opened",
                                                              std::string(c.word) + outcome}));
    }
}

TEST(QuickDialogFileSystemLocationPicker, ARequestMadeWhileOneIsOpenChoosesNothingAndLeavesTheFirstOpen) {
    AppEventLog log;
    QuickDialogFileSystemLocationPicker picker(&log);
    QSignalSpy changes(&picker, &QuickDialogFileSystemLocationPicker::requestChanged);
    RunningRequest first(picker, [](auto& p, std::string m, std::string pr) { return p.chooseDirectory(m, pr); },
                         "first", "Select Folder");
    RunningRequest second(picker, [](auto& p, std::string m, std::string pr) { return p.chooseFile(m, pr); }, "second",
                          "Import File");
    // The second request ends by itself, with no call from the host, because the first still
    // occupies the picker.
    ASSERT_TRUE(testing::runUntil([&] { return second.done; }));
    EXPECT_EQ(second.answer, std::nullopt);
    EXPECT_FALSE(first.done);
    EXPECT_EQ(picker.requestKind(), "directory");
    EXPECT_EQ(picker.message(), "first");
    // One change for the first request's opening; the refused one must not signal, or the host
    // would rebuild a dialog that is already up.
    EXPECT_EQ(changes.count(), 1);

    picker.choose(QUrl::fromLocalFile("/tmp/hands"));
    ASSERT_TRUE(testing::runUntil([&] { return first.done; }));
    testing::settlePostedEvents();
    EXPECT_EQ(first.answer, Location("/tmp/hands"));
    // The refused request still leaves its pair of breadcrumbs, and they fall between the opening
    // and the selection of the first.
    EXPECT_EQ(breadcrumbs(log), (std::vector<std::string>{"directory_picker_opened", "file_picker_opened",
                                                          "file_picker_cancelled", "directory_picker_selected"}));
    // A late answer of the host finds nothing to answer.
    picker.cancel();
    testing::settlePostedEvents();
    // Still the four entries from above: cancelling with nothing open adds no breadcrumb.
    EXPECT_EQ(log.entries().size(), 4u);
}

TEST(QuickDialogFileSystemLocationPicker, APickerThatGoesAwayAnswersItsOpenRequestWithNothing) {
    AppEventLog log;
    auto picker = std::make_unique<QuickDialogFileSystemLocationPicker>(&log);
    RunningRequest running(*picker, [](auto& p, std::string m, std::string pr) { return p.chooseFile(m, pr); }, "m",
                           "p");
    // Destroying the picker with a request open must resume the waiting coroutine, which would
    // otherwise stay suspended for good, and must also end the pause of the hang tracking.
    picker.reset();
    ASSERT_TRUE(testing::runUntil([&] { return running.done; }));
    EXPECT_EQ(running.answer, std::nullopt);
    EXPECT_EQ(CrashReportingAppHangTracking::depth(), 0);
}

} // namespace
} // namespace oxa

namespace oxa {
namespace {

// Every dialog starts in the home folder of whoever runs the application, never in the folder
// the process happens to run in.
TEST(QuickDialogFileSystemLocationPicker, TheDialogsStartInTheHomeFolder) {
    // HOME and the working folder belong to the whole process, so both are kept here and put back
    // after the loop.
    const QByteArray home = qgetenv("HOME");
    const QString working = QDir::currentPath();
    QTemporaryDir elsewhere;
    const struct {
        const char* label;
        QString home;
    } rows[] = {
        {"a home folder", elsewhere.filePath("pat")},
        {"a home folder with a space in its name", elsewhere.filePath("Pat Lee")},
    };
    for (const auto& row : rows) {
        QDir().mkpath(row.home);
        qputenv("HOME", row.home.toUtf8());
        // The working folder is set to the parent of the home folder, so a picker that started in
        // the working folder would give a different URL and fail.
        QDir::setCurrent(elsewhere.path());
        EXPECT_EQ(QuickDialogFileSystemLocationPicker(nullptr, false).startFolder(), QUrl::fromLocalFile(row.home))
            << row.label;
    }
    qputenv("HOME", home);
    // Moves the process out of the temporary folder before that folder is deleted at the end of
    // the test.
    QDir::setCurrent(working);
    // The second constructor argument decides this: false makes the picker use its own dialogs,
    // true does not.
    EXPECT_TRUE(QuickDialogFileSystemLocationPicker(nullptr, false).usesOwnDialogs());
    EXPECT_FALSE(QuickDialogFileSystemLocationPicker(nullptr, true).usesOwnDialogs());
}

// The next dialog opens where the last choice was made: a chosen folder, or a chosen file's
// folder; once that folder is gone, the home folder again. A cancelled request changes nothing.
TEST(QuickDialogFileSystemLocationPicker, TheNextDialogOpensAtTheLastChoice) {
    QTemporaryDir disk;
    QDir(disk.path()).mkpath("hands/2024");
    QFile file(disk.filePath("hands/one.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // One picker serves all the rows, since what is tested is what it remembers from one request
    // to the next.
    QuickDialogFileSystemLocationPicker picker(nullptr, false);
    const Request directory = [](QuickDialogFileSystemLocationPicker& p, std::string m, std::string pr) {
        return p.chooseDirectory(std::move(m), std::move(pr));
    };
    const Request either = [](QuickDialogFileSystemLocationPicker& p, std::string m, std::string pr) {
        return p.chooseFolderOrFile(std::move(m), std::move(pr));
    };
    // The order of the rows counts: the cancelled request expects \"hands\" because the file
    // chosen in the row before it, hands/one.txt, left the picker there.
    const struct {
        const char* label;
        const Request& request;
        QString chosen; // empty: cancelled
        QString start;
    } rows[] = {
        {"a folder chosen", directory, disk.filePath("hands/2024"),
         disk.filePath("hands/2024")},
        {"a file chosen: its folder", either,
         disk.filePath("hands/one.txt"), disk.filePath("hands")},
        {"a cancelled request keeps it", directory, QString(),
         disk.filePath("hands")},
    };
    // Before a first choice there is nothing to remember and the home folder is used.
    EXPECT_EQ(picker.startFolder(), QuickDialogFileSystemLocationPicker::homeFolder());
    for (const auto& row : rows) {
        RunningRequest running(picker, row.request, "Choose", "Choose");
        if (row.chosen.isEmpty()) picker.cancel();
        else picker.choose(QUrl::fromLocalFile(row.chosen));
        ASSERT_TRUE(testing::runUntil([&] { return running.done; }));
        EXPECT_EQ(picker.startFolder(), QUrl::fromLocalFile(row.start)) << row.label;
    }
    // The folder is removed after it was remembered, so startFolder has to check that it still
    // exists when asked and not just when it was chosen.
    QDir(disk.filePath("hands")).removeRecursively();
    EXPECT_EQ(picker.startFolder(), QuickDialogFileSystemLocationPicker::homeFolder()) << "the folder is gone";
}

// The own browser makes a folder, as the desktop's folder dialog can, only while a folder is
// asked for, only by a plain name, never over one that is there.
TEST(QuickDialogFileSystemLocationPicker, MakesAFolderWhileAFolderIsAskedFor) {
    QTemporaryDir disk;
    QDir(disk.path()).mkpath("taken");
    QuickDialogFileSystemLocationPicker picker(nullptr, false);
    const QUrl parent = QUrl::fromLocalFile(disk.path());
    // The parent exists and the name is free, so the refusal comes from there being no open
    // request. An empty QUrl is the answer for each refusal in this test.
    EXPECT_EQ(picker.createFolder(parent, "Hands"), QUrl()) << "nothing is asked";
    const Request directory = [](QuickDialogFileSystemLocationPicker& p, std::string m, std::string pr) {
        return p.chooseDirectory(std::move(m), std::move(pr));
    };
    const Request either = [](QuickDialogFileSystemLocationPicker& p, std::string m, std::string pr) {
        return p.chooseFolderOrFile(std::move(m), std::move(pr));
    };
    RunningRequest folder(picker, directory, "Choose", "Choose");
    EXPECT_TRUE(picker.canCreateFolders());
    EXPECT_FALSE(picker.listsFiles());
    // The rows share one folder on disk and run in order: \"Hands\" is refused the second time
    // because the first row made it. \"  Poker 2024 \" is trimmed before use, and by the same
    // trimming \"   \" becomes empty and is refused.
    const struct {
        const char* label;
        QString name;
        QString made; // empty: none
    } rows[] = {
        {"a plain name", "Hands", "Hands"},
        {"blanks around it are dropped", "  Poker 2024 ", "Poker 2024"},
        {"a name that is taken", "taken", ""},
        {"the same name again", "Hands", ""},
        {"empty", "   ", ""},
        {"the folder itself", ".", ""},
        {"the folder above", "..", ""},
        {"a path, not a name", "a/b", ""},
        {"a path out of the folder", "../outside", ""},
    };
    for (const auto& row : rows) {
        const QUrl made = picker.createFolder(parent, row.name);
        if (row.made.isEmpty()) {
            EXPECT_EQ(made, QUrl()) << row.label;
        } else {
            EXPECT_EQ(made, QUrl::fromLocalFile(disk.filePath(row.made))) << row.label;
            EXPECT_TRUE(QFileInfo(disk.filePath(row.made)).isDir()) << row.label;
        }
    }
    // Checks the disk as well as the returned URL: a refused name must leave nothing behind
    // outside the parent folder.
    EXPECT_FALSE(QFileInfo(disk.filePath("../outside")).exists());
    // \"Hands2\" is a free, plain name and a folder is being asked for, so in these two calls just
    // the parent can be the reason for the refusal.
    EXPECT_EQ(picker.createFolder(QUrl("https://example.com/"), "Hands2"), QUrl()) << "not a local folder";
    EXPECT_EQ(picker.createFolder(QUrl::fromLocalFile(disk.filePath("missing")), "Hands2"), QUrl()) << "no such parent";
    // Ends the folder request first; a request made while it was open would be answered with
    // nothing at once.
    picker.cancel();
    ASSERT_TRUE(testing::runUntil([&] { return folder.done; }));

    RunningRequest folderOrFile(picker, either, "Choose", "Choose");
    EXPECT_FALSE(picker.canCreateFolders()) << "either a folder or a file: no new folder, as the desktop's panel";
    EXPECT_TRUE(picker.listsFiles());
    // The same parent with a free name is refused here because this request also accepts files.
    EXPECT_EQ(picker.createFolder(parent, "Hands3"), QUrl());
    picker.cancel();
    ASSERT_TRUE(testing::runUntil([&] { return folderOrFile.done; }));
}

} // namespace
} // namespace oxa
