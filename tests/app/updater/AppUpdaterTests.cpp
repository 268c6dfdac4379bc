// The update check on the player's request: the feed read from the real local service, the
// dialog's state and texts, and the download page opened only when it is safe to.

#include "app/updater/AppUpdater.h"
#include "infrastructure/service/DevServiceProcess.h"
#include "support/Json.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::DevServiceProcess;

TEST(AppUpdateFeed, ReadsTheFeedAndComparesReleases) {
    // A null release_notes decodes to nullopt, and the build stays text, not a number.
    const AppUpdateFeed feed = decodeAppUpdateFeed(
        R"({"version":"1.4.2","build":"318","download_url":"https://oxapoker.com/download","release_notes":null})");
    EXPECT_EQ(feed, (AppUpdateFeed{"1.4.2", "318", "https://oxapoker.com/download", std::nullopt}));

    struct Case {
        const char* release;
        std::optional<std::string> build;
        const char* current;
        const char* currentBuild;
        bool newer;
    };
    // Version parts compare as numbers, so 1.10 is newer than 1.9.9, and a missing part counts as
    // 0, so 1.4 equals 1.4.0. The build decides only between equal versions: 1.3.9 with build 999
    // is still older than 1.4.0 with build 1, while 42 beats 41. When the current build is empty,
    // the same version is not newer.
    const Case cases[] = {
        {"1.4.2", std::nullopt, "1.4.1", "", true},
        {"1.10", std::nullopt, "1.9.9", "", true},
        {"1.4", std::nullopt, "1.4.0", "", false},
        {"1.4.0", std::nullopt, "1.4", "", false},
        {"1.3.9", "999", "1.4.0", "1", false},
        {"1.4.0", "42", "1.4.0", "41", true},
        {"1.4.0", "41", "1.4.0", "41", false},
        {"1.4.0", "42", "1.4.0", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNewerRelease({c.release, c.build, "https://x.test", std::nullopt}, c.current, c.currentBuild), c.newer)
            << c.release << " vs " << c.current;

    // The bad feeds are a version part that is not a number, a missing download_url, an empty
    // version, an array at the top and text that is not JSON. They share one exception type, so a
    // caller needs a single catch.
    for (const char* bad : {R"({"version":"1.4.x","download_url":"https://x.test"})", R"({"version":"1.4"})",
                            R"({"version":"","download_url":"https://x.test"})", R"(["1.4"])", "not json"})
        EXPECT_THROW(decodeAppUpdateFeed(bad), JsonDecodingError) << bad;
}

TEST(AppUpdater, OpensOnlyHttpsOrThisComputersDownloadPages) {
    EXPECT_TRUE(AppUpdater::isOpenableDownloadURL(QUrl("https://oxapoker.com/download")));
    EXPECT_TRUE(AppUpdater::isOpenableDownloadURL(QUrl("http://127.0.0.1:8765/download")));
    EXPECT_TRUE(AppUpdater::isOpenableDownloadURL(QUrl("http://localhost/download")));
    EXPECT_FALSE(AppUpdater::isOpenableDownloadURL(QUrl("http://oxapoker.com/download")));
    EXPECT_FALSE(AppUpdater::isOpenableDownloadURL(QUrl("file:///usr/bin/sh")));
    EXPECT_FALSE(AppUpdater::isOpenableDownloadURL(QUrl("javascript:alert(1)")));
}

// GoogleTest makes a new fixture for each test, so breadcrumbs and opened pages start empty every
// time, but they add up across the rows of a loop inside one test.
class AppUpdaterTest : public ::testing::Test {
protected:
    DevServiceProcess service;
    std::vector<std::string> breadcrumbs;
    std::vector<QUrl> opened;

    // The default 0.1.0 is older than the 0.2.0 most feeds here offer. With starting left false
    // the constructor reads no feed, so the only request is the one a test asks for.
    std::unique_ptr<AppUpdater> makeUpdater(std::string version = "0.1.0", std::string build = "",
                                            bool starting = false) {
        AppUpdater::Options options;
        options.startingUpdater = starting;
        options.currentVersion = std::move(version);
        options.currentBuild = std::move(build);
        // Both callbacks capture the fixture, so an updater must not outlive it. The tests hold
        // theirs in a local pointer, which is destroyed first.
        options.addBreadcrumb = [this](const std::string& category, const std::string& message, const auto&) {
            breadcrumbs.push_back(category + "/" + message);
        };
        options.openURL = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        return std::make_unique<AppUpdater>(std::move(options));
    }

    // Call it before the check begins, or the request meets the service's own feed.
    void scriptFeed(const QJsonObject& feed, int status = 200) {
        service.script({{"path", "/v1/app/update-feed"}, {"status", status}, {"json", feed}});
    }

    // The spy exists before the request, so the end of the check cannot be missed. The dialog and
    // the checking state must be there as soon as checkForUpdates returns, before the event loop
    // has run. A failed ASSERT leaves only this helper, so after a timeout the calling test still
    // goes on to its own checks.
    static void check(AppUpdater& updater) {
        QSignalSpy finished(&updater, &AppUpdater::checkFinished);
        updater.checkForUpdates();
        EXPECT_TRUE(updater.isDialogVisible());
        EXPECT_TRUE(updater.isChecking());
        ASSERT_TRUE(finished.wait(10000));
    }
};

TEST_F(AppUpdaterTest, NewerReleaseOffersItsDownloadPage) {
    scriptFeed({{"version", "0.2.0"}, {"download_url", "https://oxapoker.com/download/0.2.0"}});
    const auto updater = makeUpdater();
    check(*updater);
    EXPECT_EQ(updater->state(), AppUpdater::State::available);
    EXPECT_EQ(updater->dialogTitle(), "OXAPoker 0.2.0 is available");
    EXPECT_EQ(updater->dialogMessage(),
              "You have 0.1.0. Download the new version from its page, or update it with your package manager.");
    // The whole list is compared, so finishing the check must not add a second entry.
    EXPECT_EQ(breadcrumbs, (std::vector<std::string>{"app.update/manual_update_check_started"}));
    updater->openDownloadPage();
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl("https://oxapoker.com/download/0.2.0")}));
    EXPECT_FALSE(updater->isDialogVisible());
}

TEST_F(AppUpdaterTest, TheServicesOwnFeedNamesThisBuild) {
    // Taking the version from the build's own macro keeps the two equal when the version changes.
    const auto updater = makeUpdater(OXA_APP_VERSION);
    check(*updater);
    EXPECT_EQ(updater->state(), AppUpdater::State::upToDate);
    EXPECT_EQ(updater->dialogTitle(), "You’re up to date");
    EXPECT_EQ(updater->dialogMessage().toStdString(), std::string("OXAPoker ") + OXA_APP_VERSION + " is the newest version.");
    updater->openDownloadPage();
    EXPECT_TRUE(opened.empty()) << "nothing to download";
}

TEST_F(AppUpdaterTest, UnreadableFeedOrUnsafePageIsAFailedCheck) {
    // The first feed is readable and names a newer version, but its page is plain http on a remote
    // host; the second has no version. Both must end without a download, so the player is not
    // offered a page that would be refused.
    const QJsonObject cases[] = {
        {{"version", "0.2.0"}, {"download_url", "http://oxapoker.com/download"}},
        {{"download_url", "https://oxapoker.com/download"}},
    };
    for (const QJsonObject& feed : cases) {
        scriptFeed(feed);
        const auto updater = makeUpdater();
        check(*updater);
        EXPECT_EQ(updater->state(), AppUpdater::State::failed);
        EXPECT_EQ(updater->dialogTitle(), "Couldn’t check for updates");
        EXPECT_FALSE(updater->canDownload());
    }
    scriptFeed({{"detail", "down"}}, 503);
    const auto updater = makeUpdater();
    check(*updater);
    EXPECT_EQ(updater->state(), AppUpdater::State::failed);
}

// A started updater reads the feed once as it is made and says nothing when this build is the
// newest or the feed cannot be read; a newer release gets the offer the player's own check makes.
TEST_F(AppUpdaterTest, TheStartUpCheckIsSilentUnlessANewerReleaseIsOut) {
    struct Case {
        const char* name;
        std::optional<QJsonObject> feed; // the service's own feed, naming this build, when none
        int status;
        bool offered;
    };
    const QJsonObject newer{{"version", "99.0.0"}, {"download_url", "https://oxapoker.com/download/99.0.0"}};
    const Case cases[] = {
        {"this build is the newest", std::nullopt, 200, false},
        {"the feed is down", QJsonObject{{"detail", "down"}}, 503, false},
        {"the feed is unreadable", QJsonObject{{"download_url", "https://oxapoker.com/download"}}, 200, false},
        {"a newer release", newer, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is scripted for one use, so it does not stay behind for the next row's
        // updater.
        if (c.feed) service.script({{"path", "/v1/app/update-feed"}, {"times", 1}, {"status", c.status}, {"json", *c.feed}});
        const auto updater = makeUpdater(OXA_APP_VERSION, "", true);
        // The check starts in the constructor, yet a spy attached afterwards still catches its
        // end, because the reply is handled only once wait runs the event loop.
        QSignalSpy ended(updater.get(), &AppUpdater::backgroundCheckFinished);
        EXPECT_FALSE(updater->isDialogVisible()) << "nothing shows while it reads";
        ASSERT_TRUE(ended.wait(10000));
        EXPECT_EQ(updater->isDialogVisible(), c.offered);
        EXPECT_TRUE(breadcrumbs.empty()) << "not the player's check";
        if (!c.offered) continue;
        EXPECT_EQ(updater->state(), AppUpdater::State::available);
        EXPECT_EQ(updater->dialogTitle(), "OXAPoker 99.0.0 is available");
        EXPECT_EQ(updater->dialogMessage().toStdString(),
                  std::string("You have ") + OXA_APP_VERSION +
                      ". Download the new version from its page, or update it with your package manager.");
        updater->openDownloadPage();
        // The list is not cleared between rows. It holds exactly one page because only the last
        // row gets as far as opening one.
        EXPECT_EQ(opened, (std::vector<QUrl>{QUrl("https://oxapoker.com/download/99.0.0")}));
    }
    EXPECT_EQ(service.requestsTo("/v1/app/update-feed").size(), 4) << "one read each";

    // The player's own check while the start-up one runs takes its place: one offer, its own.
    service.script({{"path", "/v1/app/update-feed"}, {"times", 2}, {"delay_ms", 300}, {"json", newer}});
    const auto updater = makeUpdater(OXA_APP_VERSION, "", true);
    QSignalSpy ended(updater.get(), &AppUpdater::backgroundCheckFinished);
    QSignalSpy finished(updater.get(), &AppUpdater::checkFinished);
    updater->checkForUpdates();
    // The two signals may come in either order, so one condition waits for both; a separate wait
    // for each could miss a signal that came during the other. The replaced start-up check still
    // has to report its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() == 1 && finished.size() == 1; }, 10000));
    EXPECT_EQ(updater->state(), AppUpdater::State::available);
    EXPECT_EQ(breadcrumbs, (std::vector<std::string>{"app.update/manual_update_check_started"}));
}

TEST_F(AppUpdaterTest, ClosingTheDialogDropsTheCheckStillRunning) {
    service.script({{"path", "/v1/app/update-feed"},
                    {"delay_ms", 500},
                    {"json", QJsonObject{{"version", "0.2.0"}, {"download_url", "https://oxapoker.com/d"}}}});
    const auto updater = makeUpdater();
    QSignalSpy finished(updater.get(), &AppUpdater::checkFinished);
    updater->checkForUpdates();
    updater->checkForUpdates();
    EXPECT_EQ(breadcrumbs.size(), 1u) << "a second request while checking only shows the dialog";
    updater->dismiss();
    // 1500 ms is well past the scripted delay of 500 ms, so a check that had not been dropped
    // would have finished by now.
    EXPECT_FALSE(finished.wait(1500));
    // Closing goes back to idle, not to failed: a dropped check leaves no result behind.
    EXPECT_EQ(updater->state(), AppUpdater::State::idle);
}

} // namespace
} // namespace oxa
