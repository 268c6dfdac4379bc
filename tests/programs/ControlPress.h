#pragma once

// Pressing a control of the application's window as a person does, for the end-to-end probes:
// the mouse goes down and up at the control's centre, delivered through the window, so the press
// reaches whatever a person's would. A control that is hidden, transparent, disabled, off the
// window, clipped out of view or covered by something that takes the mouse, or one on a page the
// window is still making, fails the press instead of being pressed; `unpressable` says which of
// these holds now, for a probe that waits until a person could press it.
//
//     if (const auto problem = pressControl(window, "signInButton")) fail(*problem);
//
// A button took the press when it emitted `clicked`; a control without that signal (a text
// field) when it has the keyboard focus afterwards.
//
// Controls are found by objectName in the window's visual tree (items a Repeater makes
// included), the first shown one in tree order.

#include "ShownItem.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QString>
#include <QTest>

#include <algorithm>
#include <optional>

namespace oxa {

// The first shown item named `objectName` under `under` (the window's content when none).
inline QQuickItem* shownControl(QQuickWindow& window, const QString& objectName, QQuickItem* under = nullptr) {
    QQuickItem* root = under ? under : window.contentItem();
    return root ? findShownItem(root, objectName) : nullptr;
}

// Whether the popups' overlay takes presses outside its popups: only while a modal popup is open.
inline bool overlayBlocks(QQuickItem* overlay) {
    for (QQuickItem* child : overlay->childItems()) {
        const QObject* popup = child->parent();
        if (popup && popup != overlay && popup->property("modal").toBool() && popup->property("visible").toBool())
            return true;
    }
    return false;
}

// The item a press at `scene` would reach under `item`: the topmost shown, enabled item there that
// takes the left mouse button, children over their parent and in the order they are drawn.
inline QQuickItem* pressTakerAt(QQuickItem* item, const QPointF& scene) {
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0) return nullptr;
    const QPointF local = item->mapFromScene(scene);
    if (item->clip() && !item->contains(local)) return nullptr;
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (QQuickItem* taker = pressTakerAt(*child, scene)) return taker;
    if (item->inherits("QQuickOverlay") && !overlayBlocks(item)) return nullptr;
    return item->contains(local) && (item->acceptedMouseButtons() & Qt::LeftButton) ? item : nullptr;
}

// What covers the control at its centre (something else would take the press there), or none.
inline QQuickItem* coverOf(QQuickWindow& window, QQuickItem* control) {
    const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
    QQuickItem* taker = pressTakerAt(window.contentItem(), centre);
    for (QQuickItem* item = taker; item; item = item->parentItem())
        if (item == control) return nullptr;
    // Nothing takes the press there: the control itself does not, which the press tells.
    return taker;
}

// Scrolls every view the control sits in so that its centre shows, as a person scrolls to a
// control below the fold before pressing it.
inline void scrollIntoView(QQuickItem* control) {
    for (QQuickItem* item = control->parentItem(); item; item = item->parentItem()) {
        if (!item->inherits("QQuickFlickable")) continue;
        const qreal contentHeight = item->property("contentHeight").toReal();
        const qreal centre = control->mapToItem(item, QPointF(0, control->height() / 2)).y();
        if (centre >= 0 && centre < item->height()) continue;
        const qreal contentY = item->property("contentY").toReal();
        const qreal top = item->property("originY").toReal();
        const qreal wanted = std::clamp(contentY + centre - item->height() / 2, top,
                                        std::max(top, top + contentHeight - item->height()));
        item->setProperty("contentY", wanted);
    }
}

// Whether the control's centre lies outside the window (or it has no size), where no press
// reaches it: below the fold of a page still being made, which cannot scroll that far yet.
inline bool isOffWindow(QQuickWindow& window, QQuickItem* control) {
    const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
    return control->width() <= 0 || control->height() <= 0 || centre.x() < 0 || centre.y() < 0 ||
           centre.x() >= window.width() || centre.y() >= window.height();
}

// Whether the control's centre lies outside an item that clips it (a card, a scrolled list),
// where it is not drawn and no press reaches it: a column laid out anew at the next frame leaves
// it below its card's edge until then.
inline bool isClippedAway(QQuickItem* control) {
    const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
    for (QQuickItem* item = control->parentItem(); item; item = item->parentItem())
        if (item->clip() && !item->contains(item->mapFromScene(centre))) return true;
    return false;
}

// Whether the window is still making part of its page: an asynchronous loader makes its items a
// slice per frame, and until the last slice what it has made is neither complete nor laid out
// (a list made anew meanwhile gets its items one by one), as a person sees it fill in.
inline bool isMakingPage(QQuickWindow& window) {
    const QQmlEngine* engine = qmlEngine(&window);
    const QQmlIncubationController* making = engine ? engine->incubationController() : nullptr;
    return making && making->incubatingObjectCount() > 0;
}

inline QString itemName(const QObject* item) {
    return item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : item->objectName();
}

// Why a person could not press the shown control now (" is disabled", " is covered by …"), or
// nothing. Scrolls the views it sits in to it first, as a person would.
inline std::optional<QString> unpressable(QQuickWindow& window, QQuickItem* control) {
    qreal opacity = 1;
    for (QQuickItem* item = control; item; item = item->parentItem()) opacity *= item->opacity();
    // A control still fading in is waited for, as a person waits to see it.
    if (opacity < 0.01) return QStringLiteral(" is transparent");
    if (!control->isEnabled()) return QStringLiteral(" is disabled");
    if (isMakingPage(window)) return QStringLiteral(" is on a page still being made");
    scrollIntoView(control);
    if (isOffWindow(window, control)) return QStringLiteral(" is off the window");
    if (isClippedAway(control)) return QStringLiteral(" is clipped out of view");
    if (QQuickItem* cover = coverOf(window, control)) return QStringLiteral(" is covered by ") + itemName(cover);
    return std::nullopt;
}

// The items a click's press and release reached, as the application delivered them, named for
// a failed press's message.
class ClickTrace : public QObject {
public:
    ClickTrace() { QCoreApplication::instance()->installEventFilter(this); }
    ~ClickTrace() override { QCoreApplication::instance()->removeEventFilter(this); }
    QStringList reached;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (qobject_cast<QQuickItem*>(receiver) &&
            (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::UngrabMouse)) {
            reached.append((type == QEvent::MouseButtonPress ? QStringLiteral("press: ")
                            : type == QEvent::MouseButtonRelease ? QStringLiteral("release: ")
                                                                  : QStringLiteral("ungrab: ")) + itemName(receiver));
        }
        return false;
    }
};

// Why a person could not press the control now, or nothing when the press reached it.
inline std::optional<QString> pressControl(QQuickWindow& window, const QString& objectName, QQuickItem* under = nullptr) {
    QQuickItem* control = shownControl(window, objectName, under);
    if (!control) return objectName + QStringLiteral(" is not shown");
    if (const auto why = unpressable(window, control)) return objectName + *why;
    const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));

    // A button says it was pressed by its `clicked` signal, whatever its arguments; a field by
    // taking the keyboard focus.
    QMetaMethod clicked;
    const QMetaObject* meta = control->metaObject();
    for (int i = 0; i < meta->methodCount() && !clicked.isValid(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Signal && meta->method(i).name() == "clicked")
            clicked = meta->method(i);
    std::optional<QSignalSpy> spy;
    if (clicked.isValid()) spy.emplace(control, clicked);
    const QPointer<QQuickItem> pressed(control);
    ClickTrace trace;
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    const bool taken = spy ? !spy->isEmpty() : pressed && pressed->hasActiveFocus();
    if (taken) return std::nullopt;
    // What the press reached, and what became of the control, say what took it instead.
    const QString after = !pressed                ? QStringLiteral("gone")
                          : !pressed->isVisible() ? QStringLiteral("hidden")
                          : !pressed->isEnabled() ? QStringLiteral("disabled")
                          : pressed->mapToScene(QPointF(pressed->width() / 2, pressed->height() / 2)) != centre
                              ? QStringLiteral("moved")
                              : QStringLiteral("in place");
    return objectName + QStringLiteral(" did not take the press (") +
           (trace.reached.isEmpty() ? QStringLiteral("no item took it") : trace.reached.join(QStringLiteral(", "))) +
           QStringLiteral("; afterwards ") + after + QLatin1Char(')');
}

} // namespace oxa
