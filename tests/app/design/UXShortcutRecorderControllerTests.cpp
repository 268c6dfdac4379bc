/*
 * Checks how key presses become shortcuts, and how a recorder captures, refuses or cancels them
 * while keeping them from the rest of the application. press sends synthetic keys to a KeyReceiver
 * that has no link to the recorder, so a key missing from its count was stopped before delivery.
 * Owner plays the view that holds the value: the recorder emits a choice, the owner hands back
 * what it kept, and the message reports the outcome.
 */
#include "app/design/UXShortcutRecorderController.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Sends a key press the way the platform does: a shortcut override first, then the press,
// to an ordinary receiver that counts what reaches it.
class KeyReceiver : public QObject {
public:
    int presses = 0;
    // Only KeyPress is counted, so the override that comes before it never inflates the number.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress) ++presses;
        return QObject::event(event);
    }
};

// sendEvent delivers at once and does not take ownership, so the events can live on the stack and
// the recorder's state can be checked as soon as this returns.
void press(KeyReceiver& receiver, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent override(QEvent::ShortcutOverride, key, modifiers);
    QCoreApplication::sendEvent(&receiver, &override);
    QKeyEvent keyPress(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&receiver, &keyPress);
}

// An owner that keeps what the recorder chooses, or refuses everything.
struct Owner {
    bool refuses = false;
    QVariantMap value;
    // The lambda answers inside the emission, so the recorder has the owner's value back before
    // the key press is finished. It captures this, so the Owner must stay in place while keys are
    // sent.
    void connect(UXShortcutRecorderController& recorder) {
        QObject::connect(&recorder, &UXShortcutRecorderController::shortcutChosen, &recorder,
                         [this, &recorder](const QVariantMap& chosen) {
                             if (!refuses) value = chosen;
                             recorder.setShortcut(value); // the view's binding
                         });
    }
};

TEST(MakeShortcut, UsableKeysWithTheirModifiers) {
    const auto ctrlAltSpace = makeShortcut(Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier);
    // Stops the test here on an empty result, since dereferencing an empty optional is undefined.
    ASSERT_TRUE(ctrlAltSpace);
    // The flags run enabled, control, option, command, shift. Alt fills the option flag, and Meta
    // fills the command flag, shown as Super.
    EXPECT_EQ(*ctrlAltSpace, (OxaQuickVoiceShortcut{true, true, true, false, false, OxaShortcutKey::space}));
    EXPECT_EQ(ctrlAltSpace->displayText(), "Ctrl + Alt + Space");

    const auto shiftA = makeShortcut(Qt::Key_A, Qt::ShiftModifier);
    ASSERT_TRUE(shiftA);
    EXPECT_EQ(*shiftA, (OxaQuickVoiceShortcut{true, false, false, false, true, OxaShortcutKey::a}));

    const auto superSlash = makeShortcut(Qt::Key_Slash, Qt::MetaModifier);
    ASSERT_TRUE(superSlash);
    EXPECT_TRUE(superSlash->usesCommand);
    EXPECT_EQ(superSlash->displayText(), "Super + /");
    EXPECT_EQ(makeShortcut(Qt::Key_Semicolon, Qt::NoModifier)->key, OxaShortcutKey::semicolon);

    // Refused: Shift+/ arrives as "?", digits, function keys, Escape, Return.
    for (const int key : {int(Qt::Key_Question), int(Qt::Key_5), int(Qt::Key_F5), int(Qt::Key_Escape),
                          int(Qt::Key_Return), int(Qt::Key_Minus)})
        EXPECT_FALSE(makeShortcut(key, Qt::NoModifier)) << key;
}

TEST(UXShortcutRecorderController, CapturesCtrlAltSpaceAndSwallowsTheKey) {
    UXShortcutRecorderController recorder;
    Owner owner;
    owner.connect(recorder);
    KeyReceiver receiver;

    EXPECT_EQ(recorder.message(), "Click and press a new shortcut.");
    EXPECT_EQ(recorder.statusText(), "Change");
    recorder.toggleRecording();
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_EQ(recorder.title(), "Type Shortcut");
    EXPECT_EQ(recorder.statusText(), "Recording");
    EXPECT_EQ(recorder.message(), "Type the shortcut now. Press Escape to cancel.");

    press(receiver, Qt::Key_Control, Qt::ControlModifier); // a modifier alone does nothing
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_EQ(recorder.tone(), "info");

    press(receiver, Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier);
    // The press helper sent an override and then a press. Whichever of them ends the recording,
    // the press that completes the shortcut must still be swallowed, or it would also act on the
    // focused control.
    EXPECT_EQ(receiver.presses, 0);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(recorder.message(), "Captured Ctrl + Alt + Space.");
    EXPECT_EQ(recorder.tone(), "success");
    EXPECT_EQ(recorder.title(), "Ctrl + Alt + Space");
    EXPECT_EQ(recorder.statusText(), "Change");
    // The owner receives a map with the key as a name, not a Qt key code.
    EXPECT_EQ(owner.value.value("key").toString(), "space");
    EXPECT_TRUE(owner.value.value("isEnabled").toBool());

    // Not recording any more: keys reach the application again.
    press(receiver, Qt::Key_A);
    EXPECT_EQ(receiver.presses, 1);
}

TEST(UXShortcutRecorderController, RefusedKeysWarnAndKeepRecording) {
    UXShortcutRecorderController recorder;
    Owner owner;
    owner.connect(recorder);
    KeyReceiver receiver;
    recorder.startRecording();
    for (const int key : {int(Qt::Key_Question), int(Qt::Key_7), int(Qt::Key_F2)}) {
        // A question mark is typed with Shift held, so the event carries that modifier as a real
        // one would.
        press(receiver, key, key == Qt::Key_Question ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_TRUE(recorder.isRecording()) << key;
        EXPECT_EQ(recorder.message(), "Use letters, Space, or / . , ; with any modifiers you want.");
        EXPECT_EQ(recorder.tone(), "warning");
    }
    // Refused keys are swallowed as well: while recording, no press gets through, usable or not.
    EXPECT_EQ(receiver.presses, 0);
    // A refused key emits no choice, so the owner's map was never written.
    EXPECT_TRUE(owner.value.isEmpty());

    // Escape with a modifier still cancels, keeping the warning tone.
    press(receiver, Qt::Key_Escape, Qt::MetaModifier);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(recorder.message(), "Shortcut capture cancelled.");
    EXPECT_EQ(recorder.tone(), "warning");
    EXPECT_EQ(receiver.presses, 0);
}

TEST(UXShortcutRecorderController, AnOwnerThatKeepsItsValueIsReported) {
    UXShortcutRecorderController recorder;
    Owner owner;
    owner.refuses = true;
    // The owner starts with a disabled shortcut, which the recorder titles "Off" whatever key it
    // names.
    owner.value = QVariantMap{{"isEnabled", false}, {"usesControl", false}, {"usesOption", false},
                              {"usesCommand", false}, {"usesShift", false}, {"key", "space"}};
    recorder.setShortcut(owner.value);
    owner.connect(recorder);
    KeyReceiver receiver;
    EXPECT_EQ(recorder.title(), "Off");
    recorder.startRecording();
    press(receiver, Qt::Key_K, Qt::ControlModifier);
    // Ctrl+K is a usable shortcut, but the owner hands back its old value, so the recorder must
    // report a refusal instead of a capture and keep the old title.
    EXPECT_EQ(recorder.message(), "Shortcut wasn’t accepted.");
    EXPECT_EQ(recorder.tone(), "warning");
    EXPECT_EQ(recorder.title(), "Off");
}

TEST(UXShortcutRecorderController, ASecondClickStopsWithTheIdleHint) {
    UXShortcutRecorderController recorder;
    KeyReceiver receiver;
    recorder.toggleRecording();
    // A digit is refused, which leaves the warning tone for the second click to clear.
    press(receiver, Qt::Key_1);
    recorder.toggleRecording();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(recorder.message(), "Click and press a new shortcut.");
    // Stopping by click resets the tone to info, unlike Escape, which leaves the warning in place.
    EXPECT_EQ(recorder.tone(), "info");
    press(receiver, Qt::Key_B);
    // A count of one covers both keys: the 1 was swallowed during recording and the B arrived
    // after it.
    EXPECT_EQ(receiver.presses, 1);
}

} // namespace
} // namespace oxa
