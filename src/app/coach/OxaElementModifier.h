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
#include <set>
#include <string>
#include <vector>

namespace oxa {

class OxaElementRegistry;

// Makes a described item a coach element while it is on screen. The item describes itself the
// dashboard's way: `objectName` is the element id, and `oxaLabel`, `oxaRole` (an element role),
// `oxaCommand` ({name, arguments}, or nothing for an element that only shows), `oxaPolicy`
// (`OxaElementPolicies`; the coach may press it when none is given), `oxaAvailable` and
// `oxaFacts` what the coach sees of it. An item without an id of the element form is no element;
// neither is one without a label, and when its id is one of a screen's that is a fault.
//
// A description the screen got wrong is never dropped without a word: an element id of a screen
// without a label, no role or an unknown one, a command that is a bare name or decodes to none,
// an unknown policy. Each is logged once (category "OxaElement", with the element's id and why),
// when the item's description has settled, so the screens' tests fail on it. What registers
// then is only what was right: no element without its label or role, no command for one whose
// command is at fault, and an unknown policy is taken as highlight only.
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

    // What an item says of itself as a coach element: the element (none when it describes none,
    // or its label or role is at fault) and each fault of the description, as a clause saying
    // what is wrong ("its command open_leak is a bare name; a command is {name, arguments}").
    struct Reading {
        std::optional<OxaElementBinding> binding;
        std::vector<std::string> faults;
    };
    static Reading read(QQuickItem* item);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void targetChanged();
    void registeredChanged();

private:
    Q_INVOKABLE void update();
    Q_INVOKABLE void logFaults();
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
    // Faults are logged once the bindings of one change have all run, so an id that changes a
    // moment before its label is not taken for an element without one; each fault once.
    bool faultCheckPending_ = false;
    std::set<std::string> loggedFaults_;
    std::vector<QMetaObject::Connection> targetConnections_;
    QMetaObject::Connection windowConnection_;
};

} // namespace oxa
