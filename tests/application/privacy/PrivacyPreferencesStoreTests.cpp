/*
 * Checks how PrivacyPreferencesStore loads, changes, announces and saves its two switches. The
 * constructor reads the file, setters change only memory, and persist writes. Without a usable
 * file, crash reporting is on and usage analytics is off.
 */
#include "application/privacy/PrivacyPreferencesStore.h"
#include "support/Files.h"
#include "support/Uuid.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace oxa {
namespace {

namespace fs = std::filesystem;

class PrivacyPreferencesStoreTest : public ::testing::Test {
protected:
    // The error_code form does not throw for file system errors, so a failed clean-up cannot fail
    // a test.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // root must be declared before file, because members are initialised in that order and file is
    // built from root. The random part keeps tests from sharing a folder.
    fs::path root = fs::temp_directory_path() / ("oxa-privacy-" + Uuid::random().string());
    fs::path file = root / "OXAPoker" / "Observability" / "privacy-preferences.json";
};

TEST_F(PrivacyPreferencesStoreTest, ReadsBothSwitchesOrNeither) {
    // A file counts only if both keys are present and boolean. In the row with one key, crash
    // reporting is false in the file but still loads as true.
    const struct {
        const char* why;
        std::optional<std::string> text;
        bool crash;
        bool usage;
    } cases[] = {
        {"no file", std::nullopt, true, false},
        {"both set away from their defaults", R"({"crashReportingEnabled":false,"usageAnalyticsEnabled":true})", false, true},
        {"one key only", R"({"crashReportingEnabled":false})", true, false},
        {"not JSON", "crash=off", true, false},
        {"a key of the wrong kind", R"({"crashReportingEnabled":0,"usageAnalyticsEnabled":true})", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Removes the previous row's file, so that the first row and any reordering start without
        // one.
        fs::remove_all(root);
        if (c.text) writeFileAtomically(file, *c.text);
        PrivacyPreferencesStore store(file);
        EXPECT_EQ(store.crashReportingEnabled(), c.crash);
        EXPECT_EQ(store.usageAnalyticsEnabled(), c.usage);
        EXPECT_EQ(fs::exists(file), c.text.has_value()) << "loading writes nothing";
    }
}

TEST_F(PrivacyPreferencesStoreTest, PersistWritesBothCurrentSwitches) {
    PrivacyPreferencesStore store(file);
    store.setUsageAnalyticsEnabled(true);
    EXPECT_FALSE(fs::exists(file)) << "setting a switch does not write";
    store.persist();
    // The exact text is compared, including key order and the lack of spaces.
    EXPECT_EQ(readWholeFile(file), R"({"crashReportingEnabled":true,"usageAnalyticsEnabled":true})");
    PrivacyPreferencesStore reread(file);
    EXPECT_TRUE(reread.usageAnalyticsEnabled());
}

TEST_F(PrivacyPreferencesStoreTest, ObserversHearTheCurrentValueThenEachNewOneBeforeTheStoreHoldsIt) {
    PrivacyPreferencesStore store(file);
    std::vector<std::pair<bool, bool>> heard; // (told, read back)
    // Subscribing reports the current value at once, which gives {true, true}. Switching off then
    // tells the observer false while the store still reads true, giving {false, true}. The change
    // after cancel adds no entry.
    auto observation =
        store.observeCrashReportingEnabled([&](bool value) { heard.emplace_back(value, store.crashReportingEnabled()); });
    store.setCrashReportingEnabled(false);
    observation.cancel();
    store.setCrashReportingEnabled(true);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}}));
}

TEST_F(PrivacyPreferencesStoreTest, AFailedWriteKeepsTheSwitches) {
    fs::create_directories(root);
    // A plain file where a folder is needed makes the write impossible. persist must then return
    // without throwing and leave the switch as set.
    writeFileAtomically(root / "OXAPoker", "a file where the folder should be");
    PrivacyPreferencesStore store(file);
    store.setCrashReportingEnabled(false);
    store.persist();
    EXPECT_FALSE(store.crashReportingEnabled());
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
} // namespace oxa
