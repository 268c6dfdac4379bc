#pragma once

#ifndef Q_MOC_RUN
#include "app/coach/OxaElementBinding.h"
#endif

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>
#include <vector>

namespace oxa {

class OxaElementRegistry;

// Makes a described item a coach element while it is on screen. The item describes itself the
// dashboard's way: `objectName` is the element id, and `oxaLabel`, `oxaRole`, `oxaCommand` (a
// command name, or {name, arguments}), `oxaPolicy`, `oxaAvailable` and `oxaFacts` what the coach
// sees of it. An item without an id of the element form or without a label is no element.
//
// Declared inside the item (its target is then that item), it registers the element in the
// environment's registry when the item becomes visible in a window, registers it again only
// when its identity (id, role, label, command, policy, availability) changes, never for its
// facts alone, unregisters it at once when the item is hidden or destroyed, and keeps the
// registry's frame of it (window coordinates) current. Without a registry nothing registers.
// Main thread.
class OxaElementModifier : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool registered READ isRegistered NOTIFY registeredChanged)
    // The registered element's id and label; empty while nothing is registered.
    Q_PROPERTY(QString elementID READ elementID NOTIFY registeredChanged)
    Q_PROPERTY(QString label READ label NOTIFY registeredChanged)

public:
    explicit OxaElementModifier(QObject* parent = nullptr);
    ~OxaElementModifier() override;

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);
    bool isRegistered() const { return registeredIn_ != nullptr; }
    QString elementID() const;
    QString label() const;

    // The element as the item describes it now; none when the item describes none.
    static std::optional<OxaElementBinding> bindingOf(QQuickItem* item);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void targetChanged();
    void registeredChanged();

private:
    Q_INVOKABLE void update();
    void updateFrame();
    void unregister();
    void connectTarget();

    QPointer<QQuickItem> target_;
    bool targetSet_ = false;
    bool completed_ = false;
    QPointer<OxaElementRegistry> registeredIn_;
    std::string registeredID_;
    std::optional<OxaElementIdentity> registeredIdentity_;
    std::optional<QRectF> lastFrame_;
    std::vector<QMetaObject::Connection> targetConnections_;
    QMetaObject::Connection windowConnection_;
};

} // namespace oxa
