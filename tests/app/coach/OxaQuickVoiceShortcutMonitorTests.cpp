// The quick-voice hotkey watched over an offscreen window: key events are sent to the window as
// the platform would, and what the window still receives is what the monitor let through.

#include "app/coach/OxaQuickVoiceShortcutMonitor.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace oxa::quick_voice_tests {
namespace {

using Lines = std::vector<std::string>;

// Records the key events that reach it as "press 32" / "release 32".
class KeyWindow final : public QWindow {
public:
    Lines received;

protected:
    // The event is only recorded and not passed to the base class. Auto-repeat is not told apart,
    // so a repeated press that got through would show as a second "press 32".
    void keyPressEvent(QKeyEvent* event) override { received.push_back("press " + std::to_string(event->key())); }
    void keyReleaseEvent(QKeyEvent* event) override {
        received.push_back("release " + std::to_string(event->key()));
    }
};

// One key event to send. modifiers is the state reported with the event, which on a release may or
// may not still include the released key.
struct Key {
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat = false;
    QString text = {};
};

Key down(int key, Qt::KeyboardModifiers modifiers, QString text = {}) {
    return {QEvent::KeyPress, key, modifiers, false, std::move(text)};
}
Key up(int key, Qt::KeyboardModifiers modifiers) { return {QEvent::KeyRelease, key, modifiers}; }
// A held key sends auto-repeat releases as well as presses; the flag tells both from the real
// ones.
Key repeatDown(int key, Qt::KeyboardModifiers modifiers) { return {QEvent::KeyPress, key, modifiers, true}; }
Key repeatUp(int key, Qt::KeyboardModifiers modifiers) { return {QEvent::KeyRelease, key, modifiers, true}; }

// Writes an event just as KeyWindow records it, so that the expected lists can name Qt's keys
// instead of numbers.
std::string received(QEvent::Type type, int key) {
    return (type == QEvent::KeyPress ? "press " : "release ") + std::to_string(key);
}

// The tests count on the default being enabled and made of Control, Option (Qt's Alt) and Space.
OxaQuickVoiceShortcut ctrlAltSpace() { return OxaQuickVoiceShortcut::defaultShortcut(); }

OxaQuickVoiceShortcut ctrlShift(OxaShortcutKey key) {
    return {.isEnabled = true, .usesControl = true, .usesOption = false, .usesCommand = false, .usesShift = true,
            .key = key};
}

// A press counts only when the held modifiers are exactly the shortcut's; one too many or too few
// leaves the event to the window. While pressed, auto-repeat events are swallowed without a new
// action. Letting go of the key or of one of its modifiers ends the press, and that release is
// swallowed too, which is why the Alt and Control releases are absent from passed. After that the
// space's release is ordinary input again.
TEST(OxaQuickVoiceShortcutMonitor, PressesAndReleasesOnceAndSwallowsOnlyTheShortcutsKeys) {
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const Qt::KeyboardModifiers ctrlShiftHeld = Qt::ControlModifier | Qt::ShiftModifier;
    OxaQuickVoiceShortcut disabled = ctrlAltSpace();
    disabled.isEnabled = false;
    OxaQuickVoiceShortcut bare = ctrlAltSpace();
    // Control and Option are the default's only modifiers, so this leaves the bare space key.
    bare.usesControl = bare.usesOption = false;

    // actions lists the callbacks in the order they ran. Two rows need care in the monitor: when a
    // Control release still reports ControlModifier, the key's own flag has to be taken off before
    // comparing, and with Shift held the slash arrives as Key_Question, which must match the slash
    // as well.
    const struct {
        const char* name;
        OxaQuickVoiceShortcut shortcut;
        std::vector<Key> keys;
        Lines actions;
        Lines passed; // what the window still received
    } rows[] = {
        {"held with auto-repeat: one press, one release, nothing reaches the window",
         ctrlAltSpace(),
         {down(Qt::Key_Space, ctrlAlt), repeatUp(Qt::Key_Space, ctrlAlt), repeatDown(Qt::Key_Space, ctrlAlt),
          repeatDown(Qt::Key_Space, ctrlAlt), up(Qt::Key_Space, ctrlAlt)},
         {"press", "release"},
         {}},
        {"Alt let go first: that ends the press; the space's own release passes on",
         ctrlAltSpace(),
         {down(Qt::Key_Space, ctrlAlt), up(Qt::Key_Alt, Qt::ControlModifier), up(Qt::Key_Space, Qt::ControlModifier)},
         {"press", "release"},
         {received(QEvent::KeyRelease, Qt::Key_Space)}},
        {"a modifier release reported with its own flag still set counts as let go",
         ctrlAltSpace(),
         {down(Qt::Key_Space, ctrlAlt), up(Qt::Key_Control, ctrlAlt)},
         {"press", "release"},
         {}},
        {"an extra modifier is not the shortcut",
         ctrlAltSpace(),
         {down(Qt::Key_Space, ctrlAlt | Qt::MetaModifier), up(Qt::Key_Space, ctrlAlt | Qt::MetaModifier)},
         {},
         {received(QEvent::KeyPress, Qt::Key_Space), received(QEvent::KeyRelease, Qt::Key_Space)}},
        {"a missing modifier is not the shortcut either",
         ctrlShift(OxaShortcutKey::k),
         {down(Qt::Key_K, Qt::ControlModifier, QStringLiteral("\x0b"))},
         {},
         {received(QEvent::KeyPress, Qt::Key_K)}},
        {"a letter typed upper case with Shift, its text a control character, is matched by its key",
         ctrlShift(OxaShortcutKey::k),
         {down(Qt::Key_K, ctrlShiftHeld, QStringLiteral("\x0b")), up(Qt::Key_K, ctrlShiftHeld)},
         {"press", "release"},
         {}},
        {"Shift turns the slash into a question mark: still the slash key",
         ctrlShift(OxaShortcutKey::slash),
         {down(Qt::Key_Question, ctrlShiftHeld, QStringLiteral("?")), up(Qt::Key_Question, ctrlShiftHeld)},
         {"press", "release"},
         {}},
        {"a disabled shortcut watches nothing",
         disabled,
         {down(Qt::Key_Space, ctrlAlt), up(Qt::Key_Space, ctrlAlt)},
         {},
         {received(QEvent::KeyPress, Qt::Key_Space), received(QEvent::KeyRelease, Qt::Key_Space)}},
        {"a shortcut without a modifier would swallow typing: never watched",
         bare,
         {down(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "))},
         {},
         {received(QEvent::KeyPress, Qt::Key_Space)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Window, monitor and list are new for each row, so no held press carries over into the
        // next.
        KeyWindow window;
        OxaQuickVoiceShortcutMonitor monitor;
        Lines actions;
        // The monitor is not handed the window, so it has to see the events on their way through
        // the application.
        monitor.start(row.shortcut, [&] { actions.push_back("press"); }, [&] { actions.push_back("release"); });
        for (const Key& key : row.keys) {
            QKeyEvent event(key.type, key.key, key.modifiers, key.text, key.autoRepeat);
            // sendEvent delivers before it returns, so both lists are complete after the loop
            // without running the event loop.
            QCoreApplication::sendEvent(&window, &event);
        }
        EXPECT_EQ(actions, row.actions);
        EXPECT_EQ(window.received, row.passed);
    }
}

// Restarting and stopping forget the held press and call neither callback, so actions holds the
// one press to the end.
TEST(OxaQuickVoiceShortcutMonitor, StoppingOrRestartingDropsAPressWithoutARelease) {
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    KeyWindow window;
    OxaQuickVoiceShortcutMonitor monitor;
    Lines actions;
    const auto start = [&] {
        monitor.start(ctrlAltSpace(), [&] { actions.push_back("press"); }, [&] { actions.push_back("release"); });
    };
    start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, ctrlAlt);
    QCoreApplication::sendEvent(&window, &press);
    ASSERT_TRUE(monitor.isPressed());
    start(); // the setting changed while the keys were held
    EXPECT_FALSE(monitor.isPressed());
    // With nothing watched any more, the release that follows reaches the window although its
    // press was swallowed.
    monitor.stop();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, ctrlAlt);
    QCoreApplication::sendEvent(&window, &release);
    EXPECT_EQ(actions, Lines{"press"});
    EXPECT_EQ(window.received, Lines{received(QEvent::KeyRelease, Qt::Key_Space)}) << "a stopped monitor lets all pass";
}

// The keyboard going elsewhere while the keys are held ends the press once; the key's late
// release is not the shortcut's any more, and the next press is a press, not an auto-repeat.
TEST(OxaQuickVoiceShortcutMonitor, LosingTheKeyboardEndsAHeldPressOnce) {
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    struct Case {
        const char* name;
        std::function<void(QWindow&)> loseKeyboard;
    };
    // The first two events go to the window and the last two to the application object, so the
    // monitor has to notice both.
    const std::vector<Case> cases = {
        {"the window loses focus",
         [](QWindow& window) {
             QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QCoreApplication::sendEvent(&window, &focusOut);
         }},
        {"the window is deactivated",
         [](QWindow& window) {
             QEvent deactivate(QEvent::WindowDeactivate);
             QCoreApplication::sendEvent(&window, &deactivate);
         }},
        {"the application is deactivated",
         [](QWindow&) {
             QEvent deactivate(QEvent::ApplicationDeactivate);
             QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivate);
         }},
        {"the application goes inactive",
         [](QWindow&) {
             QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
             QCoreApplication::sendEvent(QCoreApplication::instance(), &inactive);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyWindow window;
        OxaQuickVoiceShortcutMonitor monitor;
        Lines actions;
        monitor.start(ctrlAltSpace(), [&] { actions.push_back("press"); }, [&] { actions.push_back("release"); });
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, ctrlAlt);
        QCoreApplication::sendEvent(&window, &press);
        c.loseKeyboard(window);
        // The second loss finds no press held and must not call release again.
        c.loseKeyboard(window);
        EXPECT_FALSE(monitor.isPressed());
        EXPECT_EQ(actions, (Lines{"press", "release"}));
        // It carries Control and Alt as the shortcut's own release would; only the press being
        // over tells the two apart.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, ctrlAlt);
        QCoreApplication::sendEvent(&window, &release);
        EXPECT_EQ(actions, (Lines{"press", "release"})) << "the late release ends nothing";
        // Sent without the auto-repeat flag. A press still remembered as held would make the
        // monitor ignore this one, and the third action would be missing.
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Space, ctrlAlt);
        QCoreApplication::sendEvent(&window, &again);
        EXPECT_EQ(actions, (Lines{"press", "release", "press"}));
    }
}

} // namespace
} // namespace oxa::quick_voice_tests
