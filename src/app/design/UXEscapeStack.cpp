/*
 * Keeps a process-wide list of takers, oldest first, and answers whether one of them may act on
 * Escape. A taker calls setShown when its visibility changes, which edits the list and its
 * application event filter together. Its filter then asks isEscape, isTop and
 * somethingElseTakesEscape before acting.
 */
#include "app/design/UXEscapeStack.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>
#include <cstring>
#include <vector>

namespace oxa::UXEscapeStack {

namespace {

struct Entry {
    QPointer<QObject> taker;
    QPointer<QQuickItem> item;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> shown;
    return shown;
}

// Both pointers clear themselves when their object is destroyed, so entries left by a destroyed
// taker or item are dropped here.
void prune() {
    auto& shown = entries();
    shown.erase(std::remove_if(shown.begin(), shown.end(), [](const Entry& entry) { return !entry.taker || !entry.item; }),
                shown.end());
}

// A popup's item is owned by the popup, which says whether it is modal and how it closes.
const QObject* popupOf(const QQuickItem* item) {
    // Matched by name because the class is private to Qt Quick.
    if (std::strcmp(item->metaObject()->className(), "QQuickPopupItem") != 0) return nullptr;
    const QObject* owner = item->parent();
    return owner && owner != item->parentItem() ? owner : nullptr;
}

bool holdsFocus(const QQuickItem* popupItem) {
    for (auto* item = qobject_cast<QQuickItem*>(QGuiApplication::focusObject()); item; item = item->parentItem())
        if (item == popupItem) return true;
    return false;
}

bool contains(const QQuickItem* ancestor, const QQuickItem* item) {
    for (const QQuickItem* node = item; node; node = node->parentItem())
        if (node == ancestor) return true;
    return false;
}

} // namespace

void push(QObject* taker, QQuickItem* item) {
    // Removing first keeps a taker from being listed twice and lets a repeated push move it to the
    // top.
    remove(taker);
    if (taker && item) entries().push_back({taker, item});
}

void remove(QObject* taker) {
    auto& shown = entries();
    shown.erase(std::remove_if(shown.begin(), shown.end(), [taker](const Entry& entry) { return entry.taker == taker; }),
                shown.end());
    prune();
}

bool setShown(QObject* taker, QQuickItem* item, bool shown, bool wasShown) {
    // Without an application there is no filter to change, so the old state is returned and the
    // list stays as it was.
    if (shown == wasShown || !QCoreApplication::instance()) return wasShown;
    if (shown) {
        push(taker, item);
        QCoreApplication::instance()->installEventFilter(taker);
    } else {
        remove(taker);
        QCoreApplication::instance()->removeEventFilter(taker);
    }
    return shown;
}

bool isTop(const QObject* taker, const QQuickWindow* window) {
    // The loop dereferences each item, so entries whose item is gone must be dropped first.
    prune();
    const auto& shown = entries();
    // Takers of other windows are passed over: with A and C in one window and B, shown between
    // them, in another, C and B are both top.
    for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry)
        if (entry->item->window() == window) return entry->taker == taker;
    return false;
}

bool somethingElseTakesEscape(const QQuickWindow* window, const QQuickItem* item) {
    if (!window) return true;
    if (QWindow* modal = QGuiApplication::modalWindow(); modal && modal != window) return true;
    // Open popups are the children of the window's overlay.
    const QQuickItem* overlay = nullptr;
    for (const QQuickItem* child : window->contentItem()->childItems())
        if (std::strcmp(child->metaObject()->className(), "QQuickOverlay") == 0) overlay = child;
    if (!overlay) return false;
    for (const QQuickItem* popupItem : overlay->childItems()) {
        const QObject* popup = popupOf(popupItem);
        // A taker shown inside a popup would otherwise be blocked by the very popup that holds it.
        if (!popup || !popupItem->isVisible() || contains(popupItem, item)) continue;
        if (popup->property("modal").toBool()) return true;
        const bool closesOnEscape = (popup->property("closePolicy").toInt() & 0x10) != 0; // Popup.CloseOnEscape
        if (closesOnEscape && holdsFocus(popupItem)) return true;
    }
    return false;
}

bool isEscape(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

} // namespace oxa::UXEscapeStack
