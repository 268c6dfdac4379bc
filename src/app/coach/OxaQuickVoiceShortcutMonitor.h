#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/coach/voice/OxaQuickVoiceShortcut.h"
#endif

#include <QObject>

#include <functional>
#include <optional>

class QKeyEvent;

namespace oxa {

// The shortcut being watched; the key is matched by Qt's key code, never by the event's text
// (Ctrl with a letter types a control character, Shift turns "/" into "?").
struct OxaQuickVoiceShortcutMatcher {
    OxaQuickVoiceShortcut shortcut;

    // Whether a key code is the shortcut's key. Letters match in either case; a punctuation or
    // digit key also matches the symbol Shift gives it on a US layout.
    bool matchesKey(int qtKey) const;
    // Ctrl, Alt, Super and Shift each as the shortcut wants them; other modifiers are ignored.
    bool modifiersMatch(Qt::KeyboardModifiers modifiers) const;

    friend bool operator==(const OxaQuickVoiceShortcutMatcher&, const OxaQuickVoiceShortcutMatcher&) = default;
};

// Holding the quick-voice shortcut while the application is active talks to the coach: an
// application-wide event filter calls `onPress` once when the shortcut goes down and `onRelease`
// once when its key comes up or a modifier stops matching, and swallows the shortcut's key
// events, auto-repeats included. A modifier's own press or release is the change of flags that
// can end a press. Stopping never calls `onRelease`. Main thread.
class OxaQuickVoiceShortcutMonitor final : public QObject {
    Q_OBJECT

public:
    explicit OxaQuickVoiceShortcutMonitor(QObject* parent = nullptr);
    ~OxaQuickVoiceShortcutMonitor() override;

    // Stops, then watches the shortcut unless it is disabled or uses no modifier.
    void start(const OxaQuickVoiceShortcut& shortcut, std::function<void()> onPress, std::function<void()> onRelease);
    void stop();

    bool isWatching() const { return isWatching_; }
    bool isPressed() const { return isPressed_; }
    const std::optional<OxaQuickVoiceShortcutMatcher>& matcher() const { return matcher_; }

    // The decision for one key event: true when it belongs to the shortcut and is swallowed.
    bool handle(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isWatching_ = false;
    bool isPressed_ = false;
    std::optional<OxaQuickVoiceShortcutMatcher> matcher_;
    std::function<void()> onPress_;
    std::function<void()> onRelease_;
};

} // namespace oxa
