/*
 * Captures one shortcut through an event filter that sits on the application only while recording.
 * Each key press the filter takes is turned into a candidate; a usable one ends the recording and
 * is offered to the owner by signal. The owner's answer comes back through the shortcut setter,
 * and comparing the held value with the candidate picks the success or the rejection message.
 * State is stored before the matching signal goes out, so handlers read the new values.
 */
#include "app/design/UXShortcutRecorderController.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "application/copy/ShortcutRecorderCopy.h"
#include "app/screenmodel/QtText.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace oxa {

namespace {

// Pressing Ctrl+K first delivers Control as a key press of its own. Without this test that press
// would count as an unusable key and warn before K arrives.
bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return true;
    default: return false;
    }
}

} // namespace

std::optional<OxaQuickVoiceShortcut> makeShortcut(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Printable keys carry their (upper-case) character as their code; the layout has already
    // applied Shift, so Shift+/ arrives as "?".
    if (qtKey < 0x20 || qtKey > 0x7E) return std::nullopt;
    // Qt's key codes from 0x20 to 0x7E equal the ASCII codes, so after the range check the cast
    // loses nothing: Qt::Key_K is 0x4B, which is 'K'.
    const char character = static_cast<char>(qtKey);
    const auto key = shortcutKeyFromCharacters(std::string_view(&character, 1));
    if (!key || !OxaQuickVoiceShortcutRule::supports(*key, currentOxaPlatform)) return std::nullopt;
    return OxaQuickVoiceShortcut{true,
                                 modifiers.testFlag(Qt::ControlModifier),
                                 modifiers.testFlag(Qt::AltModifier),
                                 modifiers.testFlag(Qt::MetaModifier),
                                 modifiers.testFlag(Qt::ShiftModifier),
                                 *key};
}

UXShortcutRecorderController::UXShortcutRecorderController(QObject* parent)
    : QObject(parent), message_(qString(ShortcutRecorderCopy::idleHint)) {}

UXShortcutRecorderController::~UXShortcutRecorderController() {
    // The application object may be gone before this one; instance() is then null and there is no
    // filter left to remove.
    if (filterInstalled_ && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

QString UXShortcutRecorderController::tone() const { return qString(rawValue(tone_)); }

QVariantMap UXShortcutRecorderController::shortcut() const { return screenModelVariant(shortcut_).toMap(); }

void UXShortcutRecorderController::setShortcut(const QVariantMap& shortcut) {
    OxaQuickVoiceShortcut value;
    try {
        value = jsonFromVariant(shortcut).get<OxaQuickVoiceShortcut>();
    } catch (const std::exception&) {
        value = OxaQuickVoiceShortcut{}; // shown as "Off"
    }
    // An equal value ends here without a signal, so a binding that writes the same shortcut back
    // causes no further round.
    if (value == shortcut_) return;
    shortcut_ = value;
    Q_EMIT shortcutChanged();
    Q_EMIT titleChanged();
}

QString UXShortcutRecorderController::title() const {
    return isRecording_ ? qString(ShortcutRecorderCopy::recordingLabel) : QString::fromStdString(shortcut_.displayText());
}

QString UXShortcutRecorderController::statusText() const {
    return qString(isRecording_ ? ShortcutRecorderCopy::recordingStatus : ShortcutRecorderCopy::changeAction);
}

void UXShortcutRecorderController::toggleRecording() {
    if (isRecording_)
        stopRecording(true);
    else
        startRecording();
}

// Called during a recording, this restarts it: listeners see isRecording turn false, then true.
void UXShortcutRecorderController::startRecording() {
    stopRecording(false); // at most one filter is ever installed
    isRecording_ = true;
    setMessage(ShortcutRecorderCopy::recordingHint, UXFeedbackTone::info);
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
        filterInstalled_ = true;
    }
    Q_EMIT isRecordingChanged();
    Q_EMIT titleChanged();
}

void UXShortcutRecorderController::stopRecording(bool resetMessage) {
    if (filterInstalled_) {
        if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
        filterInstalled_ = false;
    }
    // Remembered so that stopping while idle emits neither signal, which lets startRecording call
    // this unconditionally.
    const bool wasRecording = isRecording_;
    isRecording_ = false;
    if (resetMessage) setMessage(ShortcutRecorderCopy::idleHint, UXFeedbackTone::info);
    if (wasRecording) {
        Q_EMIT isRecordingChanged();
        Q_EMIT titleChanged();
    }
}

void UXShortcutRecorderController::record(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (isModifierKey(qtKey)) return;
    const auto candidate = makeShortcut(qtKey, modifiers);
    if (!candidate) {
        setMessage(OxaQuickVoiceShortcutRule::unsupportedKeyMessage(currentOxaPlatform), UXFeedbackTone::warning);
        return;
    }
    // Recording ends before the offer goes out, so the filter is already off while the owner's
    // handlers run.
    stopRecording(false);
    // The owner writes it, or keeps its own value; its answer arrives back through `shortcut`
    // before the signal returns.
    Q_EMIT shortcutChosen(screenModelVariant(*candidate).toMap());
    // This relies on the handlers having run synchronously. A candidate equal to the shortcut
    // already held also counts as captured, though the setter then emits nothing.
    if (shortcut_ == *candidate)
        setMessage(ShortcutRecorderCopy::captured(candidate->displayText()), UXFeedbackTone::success);
    else
        setMessage(ShortcutRecorderCopy::rejected, UXFeedbackTone::warning);
}

bool UXShortcutRecorderController::eventFilter(QObject* watched, QEvent* event) {
    // Both event types let through here are QKeyEvents, which the cast below depends on.
    if (!isRecording_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QObject::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Accepting the override keeps the application's shortcuts from firing; the key press that
    // follows is the one recorded.
    keyEvent->accept();
    // Returning before record keeps one press from being handled twice, as override and as key
    // press.
    if (event->type() == QEvent::ShortcutOverride) return true;
    if (keyEvent->key() == Qt::Key_Escape) {
        stopRecording(false);
        // The current tone is kept: info from the start, or warning if an unusable key came before
        // Escape.
        setMessage(ShortcutRecorderCopy::cancelled, tone_);
        return true;
    }
    record(keyEvent->key(), keyEvent->modifiers());
    // The press is consumed even when it was a lone modifier or unusable, so the focused item
    // never receives it.
    return true;
}

void UXShortcutRecorderController::setMessage(std::string_view message, UXFeedbackTone tone) {
    const QString text = qString(message);
    // One signal serves both message and tone, so a change in either must emit it.
    if (text == message_ && tone == tone_) return;
    message_ = text;
    tone_ = tone;
    Q_EMIT messageChanged();
}

} // namespace oxa
