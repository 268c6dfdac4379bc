#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace oxa {

// Who takes Escape in a window: what is shown over the screen (sheets, confirmations, the
// coach's panel) in the order it came on screen, the latest first. Each taker registers while it
// is on screen and acts on Escape only while it is the latest of its window, so two of them never
// both answer one press and closing one hands the next press to the one below. A modal window or
// a modal popup, or a popup holding the focus that closes on Escape (a menu), keeps the key.
// Main thread only.
namespace UXEscapeStack {

// Puts `taker`, shown by `item`, on top; a taker already registered moves to the top.
void push(QObject* taker, QQuickItem* item);
void remove(QObject* taker);
// `taker`, an application event filter, on the stack and filtering exactly while `shown`
// (`wasShown` what it was); coming on screen again puts it on top. Returns `shown`.
bool setShown(QObject* taker, QQuickItem* item, bool shown, bool wasShown);
// Runs `changed` on `taker` whenever `item`'s visibility or window changes or the item goes.
template <class Taker>
void follow(QQuickItem* item, Taker* taker, void (Taker::*changed)()) {
    if (!item) return;
    QObject::connect(item, &QQuickItem::visibleChanged, taker, changed);
    QObject::connect(item, &QQuickItem::windowChanged, taker, changed);
    QObject::connect(item, &QObject::destroyed, taker, changed);
}
// Whether `taker` is the latest registered taker whose item is in `window`.
bool isTop(const QObject* taker, const QQuickWindow* window);
// Whether a modal window other than `window`, a modal popup of `window`, or a popup of it that
// holds the focus and closes on Escape is open; a popup holding `item` does not count.
bool somethingElseTakesEscape(const QQuickWindow* window, const QQuickItem* item);
// Escape, with any modifier, as a key press or as the shortcut check that comes before it.
bool isEscape(const QEvent* event);

} // namespace UXEscapeStack

} // namespace oxa
