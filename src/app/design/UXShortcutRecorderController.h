#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/coach/voice/OxaQuickVoiceShortcut.h"
#include "application/presentation/UXFeedback.h"
#endif

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace oxa {

// The shortcut a key press names: the key's character (Shift already applied by the keyboard
// layout) as a shortcut key, with Ctrl, Alt, Super and Shift as the Control, Option, Command
// and Shift switches. None when the key is not a usable one.
std::optional<OxaQuickVoiceShortcut> makeShortcut(int qtKey, Qt::KeyboardModifiers modifiers);

// Records the quick-voice shortcut from the next key press. While recording, it filters every
// key press of the application, so typing anywhere goes to the recorder; Escape, with any
// modifiers, cancels. The view binds `shortcut` to the owner's value and writes a captured
// shortcut through `shortcutChosen`; the value read back afterwards tells whether the owner
// kept it.
class UXShortcutRecorderController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    // "info", "success", "warning" or "error".
    Q_PROPERTY(QString tone READ tone NOTIFY messageChanged)
    // The owner's shortcut, {isEnabled, usesControl, usesOption, usesCommand, usesShift, key}.
    Q_PROPERTY(QVariantMap shortcut READ shortcut WRITE setShortcut NOTIFY shortcutChanged)
    // "Type Shortcut" while recording, otherwise the owner's shortcut as text.
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    // "Recording" while recording, otherwise "Change".
    Q_PROPERTY(QString statusText READ statusText NOTIFY isRecordingChanged)

public:
    explicit UXShortcutRecorderController(QObject* parent = nullptr);
    ~UXShortcutRecorderController() override;

    bool isRecording() const { return isRecording_; }
    QString message() const { return message_; }
    QString tone() const;
    QVariantMap shortcut() const;
    void setShortcut(const QVariantMap& shortcut);
    QString title() const;
    QString statusText() const;

    // Stops recording when recording, starts it otherwise.
    Q_INVOKABLE void toggleRecording();
    Q_INVOKABLE void startRecording();
    // Removes the key filter; with `resetMessage` the idle hint comes back in the info tone.
    Q_INVOKABLE void stopRecording(bool resetMessage);

    // One key press while recording: a usable key is written, anything else warns and keeps
    // recording. Modifier keys pressed alone do nothing.
    void record(int qtKey, Qt::KeyboardModifiers modifiers);

Q_SIGNALS:
    void isRecordingChanged();
    void messageChanged();
    void shortcutChanged();
    void titleChanged();
    // The view writes this to the owner's value.
    void shortcutChosen(const QVariantMap& shortcut);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMessage(std::string_view message, UXFeedbackTone tone);

    bool isRecording_ = false;
    bool filterInstalled_ = false;
    QString message_;
    UXFeedbackTone tone_ = UXFeedbackTone::info;
    OxaQuickVoiceShortcut shortcut_;
};

} // namespace oxa
