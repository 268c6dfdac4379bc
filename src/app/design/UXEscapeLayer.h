#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace oxa {

// Escape for something shown over the screen (a sheet, a confirmation, a browser): while `item`
// is on screen and `active`, Escape reaches `escaped`, once, and no other shortcut or item, but
// only while this is the latest thing shown over its window (see UXEscapeStack): with a
// composer over the help centre the composer closes first, then the help centre. The owner
// closes itself in `escaped`.
class UXEscapeLayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    explicit UXEscapeLayer(QObject* parent = nullptr);
    ~UXEscapeLayer() override;

    QQuickItem* item() const { return item_; }
    void setItem(QQuickItem* item);
    bool isActive() const { return active_; }
    void setActive(bool active);

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void escaped();
    void itemChanged();
    void activeChanged();

private:
    void update();

    bool active_ = true;
    bool shown_ = false;
    QPointer<QQuickItem> item_;
};

} // namespace oxa
