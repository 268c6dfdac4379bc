/*
 * Checks how the reduce-motion flag follows from two desktop settings, the portal's reduced-motion
 * key and GNOME's enable-animations key, at start and after changes. The first two tests drive
 * ReduceMotionSetting through FakeDesktopSettings, without D-Bus. The others start a bus of their
 * own, with FakePortal on one connection and PortalDesktopSettingsSource on another, so that real
 * messages pass between them. The connections are known by name across the process and are dropped
 * at the end of each run.
 */
#include "app/design/ReduceMotionSetting.h"

#include "app/EventLoopWait.h"
#include "app/design/FakeDesktopSettings.h"
#include "app/platform/PortalDesktopSettingsSource.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace oxa {
namespace {

using testing::FakeDesktopSettings;

const QString motionAppearance = QString::fromLatin1(ReduceMotionSetting::appearanceGroup);
const QString motionReducedKey = QString::fromLatin1(ReduceMotionSetting::reducedMotionKey);
const QString motionGnome = QString::fromLatin1(ReduceMotionSetting::gnomeInterfaceGroup);
const QString motionAnimationsKey = QString::fromLatin1(ReduceMotionSetting::enableAnimationsKey);

// Stands for a key the desktop does not have, which is not the same as a key with a value that
// means no preference.
std::optional<QVariant> noSetting() { return std::nullopt; }

// What the desktop says at start, and whether the application's animations are then off.
TEST(ReduceMotionSetting, ReadAtStart) {
    // The portal's value is expected as an unsigned number and GNOME's as a bool. A value of
    // another type is treated as missing, which lets the other key decide, while an unsigned value
    // without a meaning, such as 2, still counts as the portal's answer.
    struct Case {
        const char* why;
        std::optional<QVariant> reducedMotionValue;
        std::optional<QVariant> enableAnimationsValue;
        bool reduces;
    };
    const Case cases[] = {
        {"neither setting: animations stay on", noSetting(), noSetting(), false},
        {"the portal asks to reduce", QVariant(1u), noSetting(), true},
        {"the portal has no preference", QVariant(0u), noSetting(), false},
        {"the portal's answer wins over GNOME's", QVariant(0u), QVariant(false), false},
        {"the portal's reduce wins over GNOME's animations", QVariant(1u), QVariant(true), true},
        {"no portal key: GNOME's animations off", noSetting(), QVariant(false), true},
        {"no portal key: GNOME's animations on", noSetting(), QVariant(true), false},
        {"a value the portal does not define is no preference", QVariant(2u), QVariant(false), false},
        {"a value of another type counts as not there", QVariant(QStringLiteral("1")), QVariant(false), true},
        {"GNOME's key of another type counts as not there", noSetting(), QVariant(0u), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The rule is checked by itself first and then through the object, so a failure shows
        // whether the rule or the reading is at fault.
        EXPECT_EQ(ReduceMotionSetting::reducesMotion(c.reducedMotionValue, c.enableAnimationsValue), c.reduces);

        FakeDesktopSettings desktop;
        // A missing value is not inserted, and the fake then answers that key with none.
        if (c.reducedMotionValue) desktop.values.insert({motionAppearance, motionReducedKey}, *c.reducedMotionValue);
        if (c.enableAnimationsValue) desktop.values.insert({motionGnome, motionAnimationsKey}, *c.enableAnimationsValue);
        ReduceMotionSetting setting(&desktop);
        // Both keys are asked for in the constructor, whatever the portal's answer turns out to
        // be.
        EXPECT_EQ(desktop.reads, 2);
        EXPECT_TRUE(oxa::testing::waitFor([&] { return setting.reduceMotion() == c.reduces; }, 2000));
        // Where false is expected, the wait above can end before any answer has arrived. This turn
        // delivers the queued answers, so the next check sees the settled value.
        QCoreApplication::processEvents();
        EXPECT_EQ(setting.reduceMotion(), c.reduces);
    }
}

// Each change the desktop reports is followed at once; other settings change nothing.
TEST(ReduceMotionSetting, FollowsChanges) {
    // The signals field is the total since the spy was attached, not the number for the one step,
    // so a step that changes nothing repeats the number before it.
    struct Step {
        const char* why;
        QString group;
        QString key;
        QVariant value;
        bool reduces;
        int signals;
    };
    FakeDesktopSettings desktop;
    // Holding the answers lets the test finish the start reads by hand before the spy is attached.
    // The spy then counts changes only, and no late answer can overwrite a step.
    desktop.holdsAnswers = true;
    ReduceMotionSetting setting(&desktop);
    desktop.answerHeld(); // neither is there
    EXPECT_FALSE(setting.reduceMotion());
    QSignalSpy changes(&setting, &ReduceMotionSetting::reduceMotionChanged);
    // The steps build on each other and their order matters. GNOME's false has put the flag on;
    // when the portal's key then arrives with 0 it takes over, the flag goes off and the total
    // rises to 2. From there GNOME's key has no effect.
    const Step steps[] = {
        {"GNOME turns animations off", motionGnome, motionAnimationsKey, QVariant(false), true, 1},
        {"another setting of the group", motionGnome, QStringLiteral("color-scheme"), QVariant(QStringLiteral("prefer-dark")),
         true, 1},
        {"the same answer again tells nobody", motionGnome, motionAnimationsKey, QVariant(false), true, 1},
        {"the portal now has the key, no preference: it wins", motionAppearance, motionReducedKey, QVariant(0u), false, 2},
        {"GNOME's change no longer counts", motionGnome, motionAnimationsKey, QVariant(false), false, 2},
        {"the portal asks to reduce", motionAppearance, motionReducedKey, QVariant(1u), true, 3},
        {"the portal's key in another group is another setting", motionGnome, motionReducedKey, QVariant(0u), true, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        // The fake emits directly, so the flag must be right as soon as this returns, without a
        // turn of the event loop.
        desktop.change(step.group, step.key, step.value);
        EXPECT_EQ(setting.reduceMotion(), step.reduces);
        EXPECT_EQ(changes.count(), step.signals);
    }
}

// A settings portal on a bus of the test's own: the values come out of the variants `Read` wraps
// them in, an unknown key and a missing portal answer none, and SettingChanged reaches the
// listeners.
class FakePortal final : public QDBusVirtualObject {
public:
    // Plain values by group and key; the wrapping is done when a reply is made. A test may alter
    // them while the portal is registered, but that sends no signal by itself.
    QMap<QPair<QString, QString>, QVariant> values;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false tells Qt that the message was not handled here. Only a Read call with
        // two arguments, group and key, is answered.
        if (message.interface() != QLatin1String(PortalDesktopSettingsSource::interface) ||
            message.member() != QLatin1String("Read") || message.arguments().size() != 2)
            return false;
        const auto found = values.constFind({message.arguments().at(0).toString(), message.arguments().at(1).toString()});
        if (found == values.constEnd()) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                     QStringLiteral("Requested setting not found")));
            // An error reply is an answer too, so the message counts as handled.
            return true;
        }
        // The portal's `Read` wraps the value in a second variant.
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(*found))))));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }
};

// Runs a dbus-daemon for as long as the object lives, so the tests do not depend on the user's
// session bus or on a real portal.
class PrivateSessionBus {
public:
    PrivateSessionBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) return;
        // Without forking, the daemon stays the direct child of this process and the destructor's
        // kill reaches it. Its address is printed to standard output, from where the first line is
        // read below.
        process_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        // Any early return leaves the address empty, which is what isRunning reports as a failure.
        if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(5000)) return;
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~PrivateSessionBus() {
        process_.kill();
        // Gives the killed daemon time to end before QProcess is destroyed.
        process_.waitForFinished(5000);
    }
    // Qt keeps connections by name and gives back the existing one for a name still in use. A name
    // must therefore be disconnected before it can serve for another bus.
    QDBusConnection connect(const QString& name) const { return QDBusConnection::connectToBus(address_, name); }
    bool isRunning() const { return !address_.isEmpty(); }

private:
    QProcess process_;
    QString address_;
};

// Makes a plain call out of the callback read by turning the event loop until the answer is there.
// The flag is needed because none is a valid result and could not be told from an answer that
// never came.
std::optional<QVariant> readFrom(PortalDesktopSettingsSource& source, const QString& group, const QString& key) {
    bool answered = false;
    std::optional<QVariant> result;
    source.read(group, key, [&](std::optional<QVariant> value) {
        answered = true;
        result = std::move(value);
    });
    EXPECT_FALSE(answered) << "answered later, never inside read";
    EXPECT_TRUE(oxa::testing::waitFor([&] { return answered; }, 5000));
    return result;
}

TEST(PortalDesktopSettingsSource, ReadsAndFollowsThePortal) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon (package dbus-daemon) could not be started";
    // Two connections on one bus make the messages travel through the daemon, as they do between
    // two programs.
    QDBusConnection portalSide = bus.connect(QStringLiteral("portal"));
    QDBusConnection appSide = bus.connect(QStringLiteral("app"));
    ASSERT_TRUE(portalSide.isConnected() && appSide.isConnected());

    {
        // Made and dropped before the portal is registered, so this read meets a bus on which
        // nobody owns the service name.
        PortalDesktopSettingsSource source(appSide);
        EXPECT_EQ(readFrom(source, motionAppearance, motionReducedKey), std::nullopt) << "no portal on the bus";
    }

    FakePortal portal;
    portal.values.insert({motionAppearance, motionReducedKey}, QVariant(1u));
    portal.values.insert({motionGnome, motionAnimationsKey}, QVariant(false));
    // The object goes up before the service name is taken, so whoever finds the name also finds
    // the object behind it.
    ASSERT_TRUE(portalSide.registerVirtualObject(QString::fromLatin1(PortalDesktopSettingsSource::path), &portal));
    ASSERT_TRUE(portalSide.registerService(QString::fromLatin1(PortalDesktopSettingsSource::service)));

    PortalDesktopSettingsSource source(appSide);
    // The expected value is the bare number: both variants around the reply must have been taken
    // off.
    EXPECT_EQ(readFrom(source, motionAppearance, motionReducedKey), std::optional<QVariant>(QVariant(1u)));
    EXPECT_EQ(readFrom(source, motionGnome, motionAnimationsKey), std::optional<QVariant>(QVariant(false)));
    EXPECT_EQ(readFrom(source, motionAppearance, QStringLiteral("contrast")), std::nullopt) << "a key the portal lacks";

    QSignalSpy changed(&source, &DesktopSettingsSource::settingChanged);
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(PortalDesktopSettingsSource::path),
                                                     QString::fromLatin1(PortalDesktopSettingsSource::interface),
                                                     QStringLiteral("SettingChanged"));
    // A signal wraps the value in one variant where Read uses two, and listeners must still get
    // the plain 0.
    signal << motionAppearance << motionReducedKey << QVariant::fromValue(QDBusVariant(QVariant(0u)));
    ASSERT_TRUE(portalSide.send(signal));
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(changed.at(0).at(0).toString(), motionAppearance);
    EXPECT_EQ(changed.at(0).at(1).toString(), motionReducedKey);
    EXPECT_EQ(changed.at(0).at(2), QVariant(0u));

    // And the application's setting over it, start and change.
    ReduceMotionSetting setting(&source);
    // The signal above did not touch the portal's map, which still holds 1, so the start read
    // turns the flag on.
    EXPECT_TRUE(oxa::testing::waitFor([&] { return setting.reduceMotion(); }, 5000));
    portal.values.insert({motionAppearance, motionReducedKey}, QVariant(0u));
    // The same message, carrying 0, is sent a second time. Changing the map alone would reach
    // nobody.
    ASSERT_TRUE(portalSide.send(signal));
    EXPECT_TRUE(oxa::testing::waitFor([&] { return !setting.reduceMotion(); }, 5000));

    // Frees both names in Qt's process-wide list, so a later connect under them opens a new
    // connection.
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    QDBusConnection::disconnectFromBus(QStringLiteral("app"));
}

// Whether a source made before anything else of D-Bus ran in the process hears the portal's
// change: 0 yes, 1 no, 2 without a bus. Its bus is gone when it returns.
int followsAChangeFromTheStart() {
    PrivateSessionBus bus;
    if (!bus.isRunning()) return 2;
    // Declared outside the block so that the result outlives it: the source, the spy and the
    // portal are gone before the connections are dropped.
    bool followed = false;
    {
        QDBusConnection appSide = bus.connect(QStringLiteral("app"));
        // The source has to come before the portal's connection and before the signal is built,
        // since these would already use D-Bus and spoil the condition being tested.
        PortalDesktopSettingsSource source(appSide);
        QDBusConnection portalSide = bus.connect(QStringLiteral("portal"));
        FakePortal portal;
        portalSide.registerVirtualObject(QString::fromLatin1(PortalDesktopSettingsSource::path), &portal);
        portalSide.registerService(QString::fromLatin1(PortalDesktopSettingsSource::service));
        QSignalSpy changed(&source, &DesktopSettingsSource::settingChanged);
        QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(PortalDesktopSettingsSource::path),
                                                         QString::fromLatin1(PortalDesktopSettingsSource::interface),
                                                         QStringLiteral("SettingChanged"));
        signal << motionAppearance << motionReducedKey << QVariant::fromValue(QDBusVariant(QVariant(1u)));
        portalSide.send(signal);
        // If the wait times out, the second half is not evaluated, so an empty spy is never
        // indexed.
        followed = changed.wait(5000) && changed.at(0).at(2) == QVariant(1u);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    QDBusConnection::disconnectFromBus(QStringLiteral("app"));
    return followed ? 0 : 1;
}

// The first thing the application does with D-Bus may be to listen for the portal's changes,
// before any message has been read or written. Run in a fresh process (the threadsafe style runs
// the body in a new run of this program, where no other test has used D-Bus), a change still
// reaches the listener.
TEST(PortalDesktopSettingsSourceDeathTest, FollowsThePortalInAProcessThatHasDoneNothingElse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only exit code 0 passes, so a missing bus (2) fails like an unheard change (1). _Exit ends
    // the child without running static destructors or exit handlers, which leaves the function's
    // result as the code.
    EXPECT_EXIT(std::_Exit(followsAChangeFromTheStart()), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace oxa

