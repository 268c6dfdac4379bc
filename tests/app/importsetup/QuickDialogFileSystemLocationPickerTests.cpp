#include "app/importsetup/QuickDialogFileSystemLocationPicker.h"

#include "application/errorreporting/CrashReportingAppHangTracking.h"
#include "application/telemetry/TelemetryTestSupport.h"

#include <QDir>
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
    bool done = false;
    Location answer;
    QCoro::Task<void> task;

    RunningRequest(QuickDialogFileSystemLocationPicker& picker, const Request& request, std::string message,
                   std::string prompt) {
        task = [](RunningRequest& self, QCoro::Task<Location> inner) -> QCoro::Task<void> {
            self.answer = co_await std::move(inner);
            self.done = true;
        }(*this, request(picker, std::move(message), std::move(prompt)));
    }
};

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
    struct Case {
        const char* name;
        Request request;
        const char* kind;
        const char* word;
        std::string message;
        std::string prompt;
        // The host's answer: a URL for an accepted dialog, none for a closed one.
        std::optional<QUrl> accepted;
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
        AppEventLog log;
        QuickDialogFileSystemLocationPicker picker(&log);
        RunningRequest running(picker, c.request, c.message, c.prompt);

        EXPECT_EQ(picker.requestKind(), c.kind);
        EXPECT_EQ(picker.message().toStdString(), c.message);
        EXPECT_EQ(picker.prompt().toStdString(), c.prompt);
        EXPECT_EQ(CrashReportingAppHangTracking::depth(), 1) << "hang tracking is paused while the dialog is up";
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
    ASSERT_TRUE(testing::runUntil([&] { return second.done; }));
    EXPECT_EQ(second.answer, std::nullopt);
    EXPECT_FALSE(first.done);
    EXPECT_EQ(picker.requestKind(), "directory");
    EXPECT_EQ(picker.message(), "first");
    EXPECT_EQ(changes.count(), 1);

    picker.choose(QUrl::fromLocalFile("/tmp/hands"));
    ASSERT_TRUE(testing::runUntil([&] { return first.done; }));
    testing::settlePostedEvents();
    EXPECT_EQ(first.answer, Location("/tmp/hands"));
    EXPECT_EQ(breadcrumbs(log), (std::vector<std::string>{"directory_picker_opened", "file_picker_opened",
                                                          "file_picker_cancelled", "directory_picker_selected"}));
    // A late answer of the host finds nothing to answer.
    picker.cancel();
    testing::settlePostedEvents();
    EXPECT_EQ(log.entries().size(), 4u);
}

TEST(QuickDialogFileSystemLocationPicker, APickerThatGoesAwayAnswersItsOpenRequestWithNothing) {
    AppEventLog log;
    auto picker = std::make_unique<QuickDialogFileSystemLocationPicker>(&log);
    RunningRequest running(*picker, [](auto& p, std::string m, std::string pr) { return p.chooseFile(m, pr); }, "m",
                           "p");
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
        QDir::setCurrent(elsewhere.path());
        EXPECT_EQ(QuickDialogFileSystemLocationPicker::startFolder(), QUrl::fromLocalFile(row.home)) << row.label;
    }
    qputenv("HOME", home);
    QDir::setCurrent(working);
    EXPECT_TRUE(QuickDialogFileSystemLocationPicker(nullptr, false).usesOwnDialogs());
    EXPECT_FALSE(QuickDialogFileSystemLocationPicker(nullptr, true).usesOwnDialogs());
}

} // namespace
} // namespace oxa
