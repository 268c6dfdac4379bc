// The process's command environment over a real privacy file in a temporary folder and the
// test's own settings.

#include "app/shell/ProcessCommandEnvironment.h"

#include "app/design/TextSize.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace oxa {
namespace {

namespace fs = std::filesystem;

// Calls the callbacks of an AppCommandEnvironment and checks what they leave behind: the privacy
// file, the text size setting and the list of folder URLs passed to the opener. The fixture builds
// a new environment for each test, so the file starts absent and the list empty. QSettings
// outlives the temporary folder, so the fixture's destructor removes the text size key.
const QString textSizeKey = QString::fromUtf8(appTextSizeKey.data(), qsizetype(appTextSizeKey.size()));

class ProcessCommandEnvironmentTest : public ::testing::Test {
public:
    // Members initialise in declaration order: the path needs the folder, the store needs the path
    // and the environment needs the store, so keep this order.
    QTemporaryDir folder;
    fs::path privacyFile = fs::path(folder.path().toStdString()) / "privacy-preferences.json";
    std::shared_ptr<PrivacyPreferencesStore> privacy = std::make_shared<PrivacyPreferencesStore>(privacyFile);
    std::vector<QUrl> shownFolders;
    AppCommandEnvironment environment = processCommandEnvironment(
        {privacy, nullptr, nullptr, nullptr, [this](const QUrl& url) { shownFolders.push_back(url); }});

    ~ProcessCommandEnvironmentTest() override { QSettings().remove(textSizeKey); }
};

TEST_F(ProcessCommandEnvironmentTest, ThePrivacySwitchesAreSavedOnlyWhenTheyChange) {
    environment.setCrashReportingEnabled(true); // already on
    environment.setUsageAnalyticsEnabled(false); // already off
    EXPECT_FALSE(fs::exists(privacyFile)) << "an unchanged switch writes nothing";

    environment.setCrashReportingEnabled(false);
    environment.setUsageAnalyticsEnabled(true);
    EXPECT_FALSE(environment.crashReportingEnabled());
    EXPECT_TRUE(environment.usageAnalyticsEnabled());
    const PrivacyPreferencesStore reread(privacyFile);
    EXPECT_FALSE(reread.crashReportingEnabled());
    EXPECT_TRUE(reread.usageAnalyticsEnabled());

    // Once the store is gone both read off and setting them does nothing.
    privacy.reset();
    EXPECT_FALSE(environment.crashReportingEnabled());
    // The file still holds true for this switch, so false here comes from the store being gone.
    EXPECT_FALSE(environment.usageAnalyticsEnabled());
    environment.setCrashReportingEnabled(true);
    EXPECT_FALSE(PrivacyPreferencesStore(privacyFile).crashReportingEnabled());
}

TEST_F(ProcessCommandEnvironmentTest, TheTextSizeIsTheStoredSettingThatOpenWindowsFollow) {
    // Built before the size is set, so it must pick up the change while alive, like an open
    // window.
    TextSize shown;
    QSettings().setValue(textSizeKey, "huge");
    EXPECT_EQ(environment.textSize(), AppTextSize::standard) << "an unknown text reads as standard";
    // The size already reads as standard, yet setting it must still replace the stored "huge";
    // skipping the write because the parsed values match would fail here.
    environment.setTextSize(AppTextSize::standard);
    EXPECT_EQ(QSettings().value(textSizeKey).toString(), "standard");

    environment.setTextSize(AppTextSize::small);
    EXPECT_EQ(environment.textSize(), AppTextSize::small);
    EXPECT_EQ(shown.size(), "small");
    EXPECT_EQ(TextSize().size(), "small") << "a window opened later starts with it";
}

TEST_F(ProcessCommandEnvironmentTest, OnlyAFolderIsShownInTheFileManager) {
    const fs::path root(folder.path().toStdString());
    std::ofstream(root / "notes.txt") << "a file";
    environment.revealInFinder(root / "notes.txt");
    environment.revealInFinder(root / "missing");
    EXPECT_TRUE(shownFolders.empty());
    environment.revealInFinder(root);
    EXPECT_EQ(shownFolders, (std::vector<QUrl>{QUrl::fromLocalFile(folder.path())}));
}

} // namespace
} // namespace oxa
