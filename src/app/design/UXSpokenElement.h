#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace oxa {

// The receiver of a spoken element's connections to its target's parts, so that they are all
// dropped at once: `changed` follows a part that changes the name, `partsChanged` a part that
// gains or loses children. Once stopped it runs nothing and goes.
class UXSpokenElementWatcher : public QObject {
    Q_OBJECT

public:
    UXSpokenElementWatcher(std::function<void()> onChange, std::function<void()> onParts)
        : onChange_(std::move(onChange)), onParts_(std::move(onParts)) {}
    void stop() {
        onChange_ = nullptr;
        onParts_ = nullptr;
        deleteLater();
    }

public Q_SLOTS:
    // Each runs a copy: what it runs may stop this watcher.
    void changed() {
        if (const auto run = onChange_) run();
    }
    void partsChanged() {
        if (const auto run = onParts_) run();
    }

private:
    std::function<void()> onChange_;
    std::function<void()> onParts_;
};

// Makes an item one element for a screen reader, heard once. Declared inside the item (its
// target is then that item), it gives the item its accessible role and name and hides every
// part of the item from the reader, so that nothing the name holds is read a second time.
//
// The name is `name` when one is given, otherwise the item's drawn texts in drawing order
// (child order, by z), joined by ", ": each shown text (Text, TextEdit) and the label of each
// labelled picture (an icon that is read by its label); a part that is hidden, at opacity 0 or
// empty is left out. A control inside the item (anything the keyboard reaches by Tab, a
// button, or an element whose role is a control's) stays an element of its own after it, and
// its texts stay out of the name.
//
// The name and the silence follow the item while it is in a window: a text that changes, a
// part shown or hidden, a child added (a repeater's, a loader's) take effect once the event
// loop turns, all of one turn's changes together, so a list that builds a thousand rows reads
// its parts once, not once a row. Main thread.
class UXSpokenElement : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    // A QAccessible::Role (Accessible.StaticText unless given: QML writes Accessible.Button, …).
    Q_PROPERTY(int role READ role WRITE setRole NOTIFY roleChanged)
    // The drawn texts, in drawing order, and what the reader hears of the item.
    Q_PROPERTY(QStringList texts READ texts NOTIFY spokenChanged)
    Q_PROPERTY(QString spokenName READ spokenName NOTIFY spokenChanged)

public:
    explicit UXSpokenElement(QObject* parent = nullptr);
    ~UXSpokenElement() override;

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);
    QString name() const { return name_; }
    void setName(const QString& name);
    int role() const { return role_; }
    void setRole(int role);
    QStringList texts() const { return texts_; }
    QString spokenName() const { return spokenName_; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void targetChanged();
    void nameChanged();
    void roleChanged();
    void spokenChanged();

private:
    void rescan();
    // Reads the parts again (`parts`: walks and watches them again too) when the event loop
    // turns, once however many changes ask for it before then.
    void schedule(bool parts);
    void stopWatching();
    void watch(QQuickItem* item);
    void refresh();
    void collect(QQuickItem* item, QStringList& texts) const;
    void write(QObject* object, const char* attached, const QVariant& value) const;

    QPointer<QQuickItem> target_;
    QString name_;
    int role_;
    QStringList texts_;
    QString spokenName_;
    bool complete_ = false;
    bool scheduled_ = false;
    bool partsChanged_ = false;
    // The receiver of every connection to the target's parts: dropped and made again whenever
    // the parts change, and dropped while the target is out of a window (it is then going or
    // gone, and its parts may be half torn down).
    UXSpokenElementWatcher* watcher_ = nullptr;
    QMetaObject::Connection windowConnection_;
};

} // namespace oxa
