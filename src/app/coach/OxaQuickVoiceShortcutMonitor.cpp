#include "app/coach/OxaQuickVoiceShortcutMonitor.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace oxa {
namespace {

struct KeyCodes {
    int key;
    int shifted; // what the key gives with Shift on a US layout; the key itself when the same
};

KeyCodes keyCodes(OxaShortcutKey key) {
    using K = OxaShortcutKey;
    const int index = static_cast<int>(key);
    if (key >= K::a && key <= K::z) {
        const int code = Qt::Key_A + (index - static_cast<int>(K::a));
        return {code, code};
    }
    if (key >= K::f1 && key <= K::f12) {
        const int code = Qt::Key_F1 + (index - static_cast<int>(K::f1));
        return {code, code};
    }
    if (key >= K::digit0 && key <= K::digit9) {
        static constexpr int shiftedDigits[] = {Qt::Key_ParenRight, Qt::Key_Exclam,     Qt::Key_At,
                                                Qt::Key_NumberSign, Qt::Key_Dollar,     Qt::Key_Percent,
                                                Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,
                                                Qt::Key_ParenLeft};
        const int digit = index - static_cast<int>(K::digit0);
        return {Qt::Key_0 + digit, shiftedDigits[digit]};
    }
    switch (key) {
    case K::slash: return {Qt::Key_Slash, Qt::Key_Question};
    case K::period: return {Qt::Key_Period, Qt::Key_Greater};
    case K::comma: return {Qt::Key_Comma, Qt::Key_Less};
    case K::semicolon: return {Qt::Key_Semicolon, Qt::Key_Colon};
    default: return {Qt::Key_Space, Qt::Key_Space};
    }
}

// The modifier a modifier key is, none for other keys.
Qt::KeyboardModifiers modifierOfKey(int key) {
    switch (key) {
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return Qt::AltModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return Qt::MetaModifier;
    case Qt::Key_Shift: return Qt::ShiftModifier;
    default: return Qt::NoModifier;
    }
}

} // namespace

bool OxaQuickVoiceShortcutMatcher::matchesKey(int qtKey) const {
    const KeyCodes codes = keyCodes(shortcut.key);
    return qtKey == codes.key || qtKey == codes.shifted;
}

bool OxaQuickVoiceShortcutMatcher::modifiersMatch(Qt::KeyboardModifiers modifiers) const {
    return modifiers.testFlag(Qt::ControlModifier) == shortcut.usesControl &&
           modifiers.testFlag(Qt::AltModifier) == shortcut.usesOption &&
           modifiers.testFlag(Qt::MetaModifier) == shortcut.usesCommand &&
           modifiers.testFlag(Qt::ShiftModifier) == shortcut.usesShift;
}

OxaQuickVoiceShortcutMonitor::OxaQuickVoiceShortcutMonitor(QObject* parent) : QObject(parent) {}

namespace {

// Ends a held press as its key's release would, exactly once: a press already ended is left.
void endHeldPress(OxaQuickVoiceShortcutMonitor& monitor) {
    if (!monitor.isPressed() || !monitor.matcher()) return;
    const QKeyEvent release(QEvent::KeyRelease, keyCodes(monitor.matcher()->shortcut.key).key, Qt::NoModifier);
    monitor.handle(release);
}

} // namespace

OxaQuickVoiceShortcutMonitor::~OxaQuickVoiceShortcutMonitor() { stop(); }

void OxaQuickVoiceShortcutMonitor::start(const OxaQuickVoiceShortcut& shortcut, std::function<void()> onPress,
                                         std::function<void()> onRelease) {
    stop();
    if (!shortcut.isEnabled ||
        !(shortcut.usesControl || shortcut.usesOption || shortcut.usesCommand || shortcut.usesShift))
        return; // a shortcut without a modifier would swallow plain typing
    matcher_ = OxaQuickVoiceShortcutMatcher{shortcut};
    onPress_ = std::move(onPress);
    onRelease_ = std::move(onRelease);
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
        isWatching_ = true;
    }
}

void OxaQuickVoiceShortcutMonitor::stop() {
    isPressed_ = false;
    matcher_.reset();
    onPress_ = nullptr;
    onRelease_ = nullptr;
    if (isWatching_) {
        if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
        isWatching_ = false;
    }
}

bool OxaQuickVoiceShortcutMonitor::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key event reaches the window first and its items after: deciding at the window
        // alone sees each key once, and swallowing it there keeps it from every item.
        if (watched->isWindowType()) return handle(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        // The key's release goes to whatever has the keyboard now: the press ends here.
        if (watched->isWindowType()) endHeldPress(*this);
        break;
    case QEvent::ApplicationDeactivate: endHeldPress(*this); break;
    case QEvent::ApplicationStateChange:
        if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
            endHeldPress(*this);
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

bool OxaQuickVoiceShortcutMonitor::handle(const QKeyEvent& event) {
    if (!matcher_) return false;
    const bool isPress = event.type() == QEvent::KeyPress;
    const Qt::KeyboardModifiers ownModifier = modifierOfKey(event.key());
    if (ownModifier != Qt::NoModifier) {
        // The flags as they are after this key: a modifier's own event may or may not count it.
        if (!isPressed_) return false;
        const Qt::KeyboardModifiers after = isPress ? (event.modifiers() | ownModifier) : (event.modifiers() & ~ownModifier);
        if (matcher_->modifiersMatch(after)) return false;
        isPressed_ = false;
        if (onRelease_) onRelease_();
        return true;
    }
    if (!matcher_->matchesKey(event.key())) return false;
    if (isPress) {
        if (isPressed_) return true; // auto-repeat
        if (!matcher_->modifiersMatch(event.modifiers())) return false;
        isPressed_ = true;
        if (onPress_) onPress_();
        return true;
    }
    if (!isPressed_) return false;
    if (event.isAutoRepeat()) return true; // the release half of an auto-repeat
    isPressed_ = false;
    if (onRelease_) onRelease_();
    return true;
}

} // namespace oxa
