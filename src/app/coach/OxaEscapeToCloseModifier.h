#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace oxa {

// Escape (with any modifier) and Ctrl+period reach `triggered` wherever the keyboard focus is in
// the application, and are swallowed, while `active` and the panel are shown: an application
// event filter installed only for that time. What lies above the panel keeps its keys: a sheet or
// dialog shown after it, a modal window or popup, a menu holding the focus; so a question asked
// over the panel, or the help centre opened from it, can still be dismissed with Escape.
class OxaEscapeToCloseModifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QQuickItem* panel READ panel WRITE setPanel NOTIFY panelChanged)

public:
    explicit OxaEscapeToCloseModifier(QObject* parent = nullptr);
    ~OxaEscapeToCloseModifier() override;

    bool isActive() const { return active_; }
    void setActive(bool active);
    QQuickItem* panel() const { return panel_; }
    void setPanel(QQuickItem* panel);
    bool isInstalled() const { return installed_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void triggered();
    void activeChanged();
    void panelChanged();

private:
    void update();
    bool isClosingKey(const QEvent* event) const;
    bool somethingLiesAbove() const;

    bool active_ = true;
    bool installed_ = false;
    QPointer<QQuickItem> panel_;
};

} // namespace oxa
