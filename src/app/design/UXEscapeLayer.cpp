#include "app/design/UXEscapeLayer.h"

#include "app/design/UXEscapeStack.h"

#include <QCoreApplication>
#include <QQuickWindow>

namespace oxa {

UXEscapeLayer::UXEscapeLayer(QObject* parent) : QObject(parent) {}

UXEscapeLayer::~UXEscapeLayer() {
    if (!shown_) return;
    UXEscapeStack::remove(this);
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void UXEscapeLayer::setItem(QQuickItem* item) {
    if (item_ == item) return;
    if (item_) disconnect(item_, nullptr, this, nullptr);
    item_ = item;
    if (item) {
        connect(item, &QQuickItem::visibleChanged, this, &UXEscapeLayer::update);
        connect(item, &QQuickItem::windowChanged, this, &UXEscapeLayer::update);
        connect(item, &QObject::destroyed, this, &UXEscapeLayer::update);
    }
    update();
    Q_EMIT itemChanged();
}

void UXEscapeLayer::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    update();
    Q_EMIT activeChanged();
}

// On the stack, and listening, exactly while the item is on screen; coming on screen again puts
// it on top.
void UXEscapeLayer::update() {
    const bool shown = active_ && item_ && item_->isVisible() && item_->window();
    if (shown == shown_ || !QCoreApplication::instance()) return;
    shown_ = shown;
    if (shown) {
        UXEscapeStack::push(this, item_);
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        UXEscapeStack::remove(this);
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool UXEscapeLayer::eventFilter(QObject* watched, QEvent* event) {
    if (!UXEscapeStack::isEscape(event) || !item_) return QObject::eventFilter(watched, event);
    const QQuickWindow* window = item_->window();
    if (QGuiApplication::focusWindow() != window || !UXEscapeStack::isTop(this, window) ||
        UXEscapeStack::somethingElseTakesEscape(window, item_))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed, so that no shortcut takes it; the key press that follows closes the layer.
        event->accept();
        return true;
    }
    // A key press reaches its window before any item: acting there keeps it from the field.
    if (watched != window) return QObject::eventFilter(watched, event);
    Q_EMIT escaped();
    return true;
}

} // namespace oxa
