#include "app/design/UXSpokenElement.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>

#include <algorithm>
#include <utility>

namespace oxa {
namespace {

// The roles of elements a player acts on: such an element inside a spoken one stays its own.
constexpr QAccessible::Role controlRoles[] = {
    QAccessible::Button,    QAccessible::CheckBox,     QAccessible::RadioButton,    QAccessible::Link,
    QAccessible::Slider,    QAccessible::SpinBox,      QAccessible::EditableText,   QAccessible::ComboBox,
    QAccessible::PageTab,   QAccessible::MenuItem,     QAccessible::ButtonMenu,     QAccessible::ButtonDropDown,
    QAccessible::ScrollBar, QAccessible::HotkeyField,  QAccessible::Dial};

// The item's Accessible attached object, when the item has one (an item gets one when QML
// sets one of its properties, or when a reader asks for it); never made here.
QObject* accessibleOf(const QQuickItem* item) {
    for (QObject* child : item->children())
        if (child->inherits("QQuickAccessibleAttached")) return child;
    return nullptr;
}

bool isText(const QQuickItem* item) { return item->inherits("QQuickText") || item->inherits("QQuickTextEdit"); }

bool isControl(const QQuickItem* item) {
    if (item->activeFocusOnTab() || item->inherits("QQuickAbstractButton")) return true;
    const QObject* accessible = accessibleOf(item);
    if (!accessible) return false;
    const int role = accessible->property("role").toInt();
    return std::any_of(std::begin(controlRoles), std::end(controlRoles), [role](QAccessible::Role r) { return r == role; });
}

bool isShown(const QQuickItem* item) { return item->isVisible() && item->opacity() > 0; }

// Children in the order they are drawn: by z, in child order within one z.
QList<QQuickItem*> drawingOrder(const QQuickItem* item) {
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    return children;
}

} // namespace

UXSpokenElement::UXSpokenElement(QObject* parent) : QObject(parent), role_(QAccessible::StaticText) {}

UXSpokenElement::~UXSpokenElement() { delete watcher_; }

void UXSpokenElement::setTarget(QQuickItem* target) {
    if (target_ == target) return;
    disconnect(windowConnection_);
    stopWatching();
    target_ = target;
    if (target_)
        windowConnection_ = connect(target_, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
            if (window) {
                rescan();
                return;
            }
            stopWatching();
        });
    Q_EMIT targetChanged();
    rescan();
}

void UXSpokenElement::setName(const QString& name) {
    if (name_ == name) return;
    name_ = name;
    Q_EMIT nameChanged();
    refresh();
}

void UXSpokenElement::setRole(int role) {
    if (role_ == role) return;
    role_ = role;
    Q_EMIT roleChanged();
    if (complete_ && target_) write(target_, "role", role_);
}

void UXSpokenElement::componentComplete() {
    complete_ = true;
    if (!target_) {
        setTarget(qobject_cast<QQuickItem*>(parent()));
        return;
    }
    rescan();
}

void UXSpokenElement::stopWatching() {
    if (watcher_) watcher_->stop();
    watcher_ = nullptr;
}

void UXSpokenElement::schedule(bool parts) {
    partsChanged_ = partsChanged_ || parts;
    if (scheduled_) return;
    scheduled_ = true;
    // Queued on this object, so it is dropped with it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            scheduled_ = false;
            // Out of a window the parts may be half torn down; a window's arrival scans again.
            if (!target_ || !target_->window()) return;
            if (std::exchange(partsChanged_, false)) rescan();
            else refresh();
        },
        Qt::QueuedConnection);
}

void UXSpokenElement::rescan() {
    partsChanged_ = false;
    stopWatching();
    if (!complete_ || !target_) return;
    write(target_, "role", role_);
    // Out of a window nothing is watched: the target is on its way in (the window's arrival
    // scans again) or on its way out.
    if (target_->window()) {
        watcher_ = new UXSpokenElementWatcher([this] { schedule(false); }, [this] { schedule(true); });
        connect(target_, &QQuickItem::childrenChanged, watcher_, &UXSpokenElementWatcher::partsChanged);
    }
    watch(target_);
    refresh();
}

// Hides every part of `item` below it from the reader but the controls, and follows what
// changes the name: a part's text, visibility, opacity or stacking, a labelled picture's label,
// and a part gaining or losing children.
void UXSpokenElement::watch(QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
        if (watcher_) {
            connect(child, &QQuickItem::visibleChanged, watcher_, &UXSpokenElementWatcher::changed);
            connect(child, &QQuickItem::opacityChanged, watcher_, &UXSpokenElementWatcher::changed);
            connect(child, &QQuickItem::zChanged, watcher_, &UXSpokenElementWatcher::changed);
        }
        if (isControl(child)) continue;
        QObject* accessible = accessibleOf(child);
        if (isText(child) || accessible) {
            if (!accessible || !accessible->property("ignored").toBool()) write(child, "ignored", true);
            accessible = accessibleOf(child);
        }
        if (watcher_) {
            connect(child, &QQuickItem::childrenChanged, watcher_, &UXSpokenElementWatcher::partsChanged);
            if (isText(child)) {
                // QQuickText says textChanged(QString), QQuickTextEdit textChanged().
                const QMetaObject* meta = child->metaObject();
                int signal = meta->indexOfSignal("textChanged(QString)");
                if (signal < 0) signal = meta->indexOfSignal("textChanged()");
                if (signal >= 0)
                    connect(child, meta->method(signal), watcher_,
                            watcher_->metaObject()->method(watcher_->metaObject()->indexOfSlot("changed()")));
            }
            if (accessible && accessible->metaObject()->indexOfSignal("nameChanged()") >= 0)
                connect(accessible, SIGNAL(nameChanged()), watcher_, SLOT(changed()));
        }
        watch(child);
    }
}

void UXSpokenElement::collect(QQuickItem* item, QStringList& texts) const {
    for (QQuickItem* child : drawingOrder(item)) {
        if (!isShown(child) || isControl(child)) continue;
        if (isText(child)) {
            const QString text = child->property("text").toString();
            if (!text.trimmed().isEmpty()) texts.append(text);
        } else if (const QObject* accessible = accessibleOf(child);
                   accessible && accessible->property("role").toInt() == QAccessible::Graphic) {
            const QString label = accessible->property("name").toString();
            if (!label.isEmpty()) texts.append(label);
        }
        collect(child, texts);
    }
}

void UXSpokenElement::refresh() {
    if (!complete_ || !target_) return;
    QStringList texts;
    collect(target_, texts);
    const QString spoken = name_.isEmpty() ? texts.join(QStringLiteral(", ")) : name_;
    const bool changed = texts != texts_ || spoken != spokenName_;
    texts_ = texts;
    spokenName_ = spoken;
    write(target_, "name", spoken);
    if (changed) Q_EMIT spokenChanged();
}

void UXSpokenElement::write(QObject* object, const char* attached, const QVariant& value) const {
    // The attached type is named as the file that declares this element imports it.
    QQmlContext* context = qmlContext(this) ? qmlContext(this) : qmlContext(object);
    QQmlProperty property(object, QStringLiteral("Accessible.") + QLatin1String(attached), context);
    if (property.isValid()) property.write(value);
}

} // namespace oxa
