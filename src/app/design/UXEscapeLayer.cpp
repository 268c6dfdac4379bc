#include "app/design/UXEscapeLayer.h"

#include "app/design/UXEscapeStack.h"

#include <QGuiApplication>
#include <QQuickWindow>

namespace oxa {

UXEscapeLayer::UXEscapeLayer(QObject* parent) : QObject(parent) {}

UXEscapeLayer::~UXEscapeLayer() { UXEscapeStack::setShown(this, item_, false, shown_); }

void UXEscapeLayer::setItem(QQuickItem* item) {
    if (item_ == item) return;
    if (item_) disconnect(item_, nullptr, this, nullptr);
    item_ = item;
    UXEscapeStack::follow(item, this, &UXEscapeLayer::update);
    update();
    Q_EMIT itemChanged();
}

void UXEscapeLayer::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    update();
    Q_EMIT activeChanged();
}

void UXEscapeLayer::update() {
    shown_ = UXEscapeStack::setShown(this, item_, active_ && item_ && item_->isVisible() && item_->window(), shown_);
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
