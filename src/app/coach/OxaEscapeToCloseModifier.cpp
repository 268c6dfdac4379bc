#include "app/coach/OxaEscapeToCloseModifier.h"

#include "app/design/UXEscapeStack.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>

namespace oxa {

OxaEscapeToCloseModifier::OxaEscapeToCloseModifier(QObject* parent) : QObject(parent) {}

OxaEscapeToCloseModifier::~OxaEscapeToCloseModifier() { UXEscapeStack::setShown(this, panel_, false, installed_); }

void OxaEscapeToCloseModifier::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    update();
    Q_EMIT activeChanged();
}

void OxaEscapeToCloseModifier::setPanel(QQuickItem* panel) {
    if (panel_ == panel) return;
    if (panel_) disconnect(panel_, nullptr, this, nullptr);
    panel_ = panel;
    UXEscapeStack::follow(panel, this, &OxaEscapeToCloseModifier::update);
    update();
    Q_EMIT panelChanged();
}

// Armed exactly while the panel is on screen; a second arming adds no second filter. The panel
// takes its place among what is shown over the window, so a sheet opened after it closes first.
void OxaEscapeToCloseModifier::update() {
    installed_ =
        UXEscapeStack::setShown(this, panel_, active_ && panel_ && panel_->isVisible() && panel_->window(), installed_);
}

bool OxaEscapeToCloseModifier::isClosingKey(const QEvent* event) const {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) return true;
    return key->key() == Qt::Key_Period && key->modifiers().testFlag(Qt::ControlModifier);
}

// A sheet or dialog shown after the panel, a modal window or popup, or a menu holding the focus.
bool OxaEscapeToCloseModifier::somethingLiesAbove() const {
    const QQuickWindow* window = panel_ ? panel_->window() : nullptr;
    return !UXEscapeStack::isTop(this, window) || UXEscapeStack::somethingElseTakesEscape(window, panel_);
}

bool OxaEscapeToCloseModifier::eventFilter(QObject* watched, QEvent* event) {
    if (!isClosingKey(event) || somethingLiesAbove()) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key so no shortcut takes it; the key press that follows runs the action.
        event->accept();
        return true;
    }
    // A key press reaches its window before any item: acting there keeps it from the field.
    if (!qobject_cast<QWindow*>(watched)) return QObject::eventFilter(watched, event);
    Q_EMIT triggered();
    return true;
}

} // namespace oxa
