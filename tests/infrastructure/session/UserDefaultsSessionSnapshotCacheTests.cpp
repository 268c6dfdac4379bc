/*
 * Checks the session snapshot cache against a settings file in a temporary folder. The tests go
 * through the cache's save, load and clear, and also read or write the raw entry under the same
 * key, which shows the exact stored form and lets them plant data the cache would not write.
 */
#include "infrastructure/session/UserDefaultsSessionSnapshotCache.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace oxa {
namespace {

struct SnapshotCacheTest : ::testing::Test {
    // Members are initialized in this order: the file path needs the folder, and the cache needs
    // the path.
    QTemporaryDir folder;
    QString file = folder.filePath("settings.ini");
    UserDefaultsSessionSnapshotCache cache{file};

    QVariant stored() const { return QSettings(file, QSettings::IniFormat).value(UserDefaultsSessionSnapshotCache::key); }
    void store(const QVariant& value) const {
        // The settings object writes its pending change when it is destroyed at the end of this
        // call.
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(UserDefaultsSessionSnapshotCache::key, value);
    }
};

// Dates count seconds from 2001 in UTC: 757382400.125 is 2025-01-01T00:00:00.125Z, and the second
// date is a day and 0.375 seconds later. The fractions make lost milliseconds visible.
const SessionUser pat{"u-1", "pat@example.com", "Pat", "https://img.example/pat.png", "admin", "active",
                      Date{757382400.125}, Date{757468800.5}};

TEST_F(SnapshotCacheTest, RoundTripsToTheMillisecond) {
    EXPECT_EQ(cache.load(), std::nullopt);
    const SessionSnapshot snapshot{pat, Date{757470000.987}};
    cache.save(snapshot);
    EXPECT_EQ(cache.load(), snapshot);
    EXPECT_EQ(UserDefaultsSessionSnapshotCache(file).load(), snapshot) << "another instance reads the same entry";

    const SessionSnapshot neverSynced{pat, std::nullopt};
    cache.save(neverSynced);
    EXPECT_EQ(cache.load(), neverSynced);
    // A missing sync date leaves its key out instead of writing null.
    EXPECT_EQ(stored().toByteArray().toStdString().find("lastSyncAt"), std::string::npos);
}

TEST_F(SnapshotCacheTest, WritesTheServiceJSONForm) {
    cache.save(SessionSnapshot{pat, Date{757470000.987}});
    // An exact text match: it fixes the key order, the escaped slashes, and the mix of
    // "lastSyncAt" with snake case inside the user.
    EXPECT_EQ(stored().toByteArray().toStdString(),
              R"({"lastSyncAt":"2025-01-02T00:20:00.987Z","user":{"created_at":"2025-01-01T00:00:00.125Z",)"
              R"("display_name":"Pat","email":"pat@example.com","id":"u-1","last_login_at":"2025-01-02T00:00:00.500Z",)"
              R"("profile_image_url":"https:\/\/img.example\/pat.png","role":"admin","status":"active"}})");
}

TEST_F(SnapshotCacheTest, ReadsDatesByTheServiceRule) {
    store(QByteArray(R"({"user":{"id":"u","email":"e","role":"user","status":"active",)"
                     R"("created_at":"2025-01-01"},"lastSyncAt":"2025-01-02T00:20:00"})"));
    const auto snapshot = cache.load();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->user.createdAt, parseISO8601("2025-01-01T00:00:00Z"));
    EXPECT_EQ(snapshot->lastSyncAt, parseISO8601("2025-01-02T00:20:00Z")) << "no zone: UTC";

    // A number is refused as a date, and one bad field makes the whole snapshot load as none.
    store(QByteArray(R"({"user":{"id":"u","email":"e","role":"user","status":"active","created_at":12.5}})"));
    EXPECT_EQ(cache.load(), std::nullopt) << "a date is text";
}

TEST_F(SnapshotCacheTest, UnreadableDataLoadsAsNoneAndStaysUntilReplacedOrCleared) {
    // Three kinds of bad entry: JSON cut short, valid JSON without a user, and a string that is
    // not JSON.
    for (const QVariant& bad : {QVariant(QByteArray("{\"user\":")), QVariant(QByteArray(R"({"lastSyncAt":"x"})")),
                                QVariant(QStringLiteral("not data"))}) {
        store(bad);
        EXPECT_EQ(cache.load(), std::nullopt) << bad.toString().toStdString();
        EXPECT_EQ(stored(), bad) << "left in place";
    }
    cache.save(SessionSnapshot{pat, std::nullopt});
    EXPECT_EQ(cache.load(), (SessionSnapshot{pat, std::nullopt}));
    cache.clear();
    EXPECT_EQ(cache.load(), std::nullopt);
    // An invalid variant means the key itself is gone, not merely emptied.
    EXPECT_FALSE(stored().isValid());
}

} // namespace
} // namespace oxa
