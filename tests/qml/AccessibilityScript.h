#pragma once

// "accessibility": what a screen reader is told of an item, and what it and a keyboard can do.
//
// `spoken(item)` is what a reader hears, by Qt Quick's rules: every shown item that is not
// `Accessible.ignored` is read by its `Accessible.name`, and a text (Text, TextEdit) without one
// by its text; an element's children are read after it, those of an ignored item too, except
// under the controls whose role speaks for them (a button, a check box, a field, a slider, a
// progress bar; a template button is a button, as Qt makes it once a reader runs). (This
// platform has no screen reader to ask.)
//
// `press(item)` presses the item as a screen reader does: through the press action its
// accessible interface lists, false (and nothing pressed) where it lists none or the reader
// cannot reach it (hidden, or ignored).
//
// `faults(item)` walks the shown items under `item` and names, one line each, what a reader or a
// keyboard would miss: an element read as one (a text's, a picture's, a chart's role: anything
// but a group's) whose parts are read again after it, a control (a button, a link, a check box,
// …) that a reader's press does not run, and a MouseArea or TapHandler that runs an action where
// no control around it is reached by Tab and pressed by a reader. A pointer area
// that a screen states is no control (`Accessible.ignored`, as a modal backdrop whose keyboard
// way is Escape) is left alone.

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QObject>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <initializer_list>

class AccessibilityScript : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE bool press(QQuickItem* item) const {
        settle();
        if (!item || !item->isVisible() || item->opacity() <= 0) return false;
        if (attached(item, "ignored").toBool()) return false;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
        QAccessibleActionInterface* actions = accessible ? accessible->actionInterface() : nullptr;
        if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) return false;
        actions->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }

    Q_INVOKABLE QStringList spoken(QQuickItem* item) const {
        settle();
        return heard(item, false);
    }

    Q_INVOKABLE QStringList faults(QQuickItem* item) const {
        settle();
        QStringList found;
        walk(item, found);
        return found;
    }

private:
    // A reader asks across processes, so the event loop has turned since the screen changed:
    // the calls the screen's elements queued for that turn (their names follow their parts
    // there) run first.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

    static QVariant attached(QQuickItem* item, const char* name) {
        return QQmlProperty(item, QStringLiteral("Accessible.") + QLatin1String(name), qmlContext(item)).read();
    }
    static bool shown(const QQuickItem* item) { return item && item->isVisible() && item->opacity() > 0; }
    static int roleOf(QQuickItem* item) {
        const int role = attached(item, "role").toInt();
        if (role == QAccessible::NoRole && item->inherits("QQuickAbstractButton")) return QAccessible::Button;
        return role;
    }
    static bool isOneOf(int role, std::initializer_list<QAccessible::Role> roles) {
        return std::any_of(roles.begin(), roles.end(), [role](QAccessible::Role r) { return r == role; });
    }
    static bool speaksForItsChildren(QQuickItem* item) {
        return isOneOf(roleOf(item), {QAccessible::Button, QAccessible::CheckBox, QAccessible::RadioButton,
                                      QAccessible::SpinBox, QAccessible::EditableText, QAccessible::Slider,
                                      QAccessible::PageTab, QAccessible::ProgressBar});
    }
    static QString nameOf(QQuickItem* item) {
        QString name = attached(item, "name").toString();
        if (name.isEmpty() && (item->inherits("QQuickText") || item->inherits("QQuickTextEdit")))
            name = item->property("text").toString();
        return name;
    }
    // What a player acts on: reached by Tab, with a control's role.
    static bool isControl(QQuickItem* item) {
        return item->activeFocusOnTab() &&
               isOneOf(roleOf(item), {QAccessible::Button, QAccessible::CheckBox, QAccessible::RadioButton,
                                      QAccessible::Link, QAccessible::Slider, QAccessible::SpinBox,
                                      QAccessible::EditableText, QAccessible::ComboBox, QAccessible::PageTab,
                                      QAccessible::ListItem, QAccessible::MenuItem});
    }
    // A reader's press runs it: through its Accessible.onPressAction (Qt 6.4's template buttons
    // list the press without running it); fields, sliders and pickers answer with their own.
    static bool readerPresses(QQuickItem* item) {
        if (isOneOf(roleOf(item), {QAccessible::Slider, QAccessible::SpinBox, QAccessible::EditableText,
                                   QAccessible::ComboBox}))
            return true;
        for (QObject* child : item->children())
            if (child->inherits("QQuickAccessibleAttached")) return connected(child, {"pressAction"});
        return false;
    }
    static bool actsAsControl(QQuickItem* item) {
        return isOneOf(roleOf(item), {QAccessible::Button, QAccessible::CheckBox, QAccessible::RadioButton,
                                      QAccessible::Link, QAccessible::PageTab, QAccessible::MenuItem,
                                      QAccessible::ButtonMenu});
    }

    // The roles of groups, which name what they hold and are read before it.
    static bool isGroup(int role) {
        return isOneOf(role, {QAccessible::NoRole, QAccessible::Client, QAccessible::Pane, QAccessible::Grouping,
                              QAccessible::Window, QAccessible::Dialog, QAccessible::List, QAccessible::Tree,
                              QAccessible::Table, QAccessible::PageTabList, QAccessible::ToolBar,
                              QAccessible::MenuBar, QAccessible::StatusBar, QAccessible::Document,
                              QAccessible::Application, QAccessible::Section, QAccessible::Form,
                              QAccessible::LayeredPane, QAccessible::ScrollBar});
    }

    // QObject says whether a signal has receivers only to the object itself.
    struct Receivers : QObject {
        using QObject::isSignalConnected;
    };
    static bool connected(const QObject* object, std::initializer_list<const char*> signals) {
        const QMetaObject* meta = object->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal) continue;
            for (const char* signal : signals)
                if (method.name() == signal && (object->*(&Receivers::isSignalConnected))(method)) return true;
        }
        return false;
    }

    static QString describe(QQuickItem* item) {
        QString type = QString::fromLatin1(item->metaObject()->className());
        type = type.left(type.indexOf(QLatin1String("_QML")));
        const QQmlContext* context = qmlContext(item);
        const QString file = context ? context->baseUrl().fileName() : QString();
        QString text = type;
        if (!item->objectName().isEmpty()) text += QLatin1Char(' ') + item->objectName();
        if (!file.isEmpty()) text += QStringLiteral(" in ") + file;
        return text;
    }

    void walk(QQuickItem* item, QStringList& found) const {
        if (!shown(item)) return;
        if (!attached(item, "ignored").toBool()) {
            const QString name = nameOf(item);
            const int role = roleOf(item);
            if (!name.isEmpty() && !isGroup(role) && !speaksForItsChildren(item) &&
                !item->inherits("QQuickText") && !item->inherits("QQuickTextEdit")) {
                QStringList again;
                for (QQuickItem* child : item->childItems()) again.append(heard(child, true));
                if (!again.isEmpty())
                    found.append(describe(item) + QStringLiteral(" “") + name + QStringLiteral("” is read again as: ") +
                                 again.join(QStringLiteral(" | ")));
            }
        }
        const bool pointerAction =
            (item->inherits("QQuickMouseArea") && item->isEnabled() &&
             connected(item, {"clicked", "pressed", "doubleClicked", "pressAndHold"})) ||
            std::any_of(item->children().begin(), item->children().end(), [](const QObject* child) {
                return child->inherits("QQuickTapHandler") && child->property("enabled").toBool() &&
                       connected(child, {"tapped", "doubleTapped", "singleTapped"});
            });
        if (shown(item) && item->isEnabled() && !attached(item, "ignored").toBool() && actsAsControl(item) &&
            !readerPresses(item))
            found.append(describe(item) + QStringLiteral(" “") + nameOf(item) +
                         QStringLiteral("” is a control a screen reader cannot press"));
        if (pointerAction && !attached(item, "ignored").toBool()) {
            QQuickItem* control = item;
            while (control && !isControl(control)) control = control->parentItem();
            if (!control || !readerPresses(control))
                found.append(describe(item) + QStringLiteral(" runs an action no key and no screen reader reaches"));
        }
        for (QQuickItem* child : item->childItems()) walk(child, found);
    }
    // What is read of an item and below it; of a part (`asPart`) the controls it holds are left
    // out, being elements of their own.
    static QStringList heard(QQuickItem* item, bool asPart) {
        QStringList names;
        if (!shown(item) || (asPart && (isControl(item) || actsAsControl(item)))) return names;
        if (!attached(item, "ignored").toBool()) {
            const QString name = nameOf(item);
            if (!name.isEmpty()) names.append(name);
            if (speaksForItsChildren(item)) return names;
        }
        for (QQuickItem* child : item->childItems()) names.append(heard(child, asPart));
        return names;
    }
};
