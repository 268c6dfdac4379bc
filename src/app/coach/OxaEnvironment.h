#pragma once

#include "app/coach/OxaElementBinding.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace oxa {

class OxaElementRegistry;
class OxaLayerModel;

// What the signed-in window gives every view of the coach: the account's layer, a dispatcher
// over its command center and the layer's element registry. Set by the signed-in root view
// and cleared when it goes or the account's coach is torn down; outside a signed-in window all
// three are absent, and described elements register nowhere. One per process. Main thread.
class OxaEnvironment final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject* layer READ layerObject NOTIFY changed)
    Q_PROPERTY(QObject* registry READ registryObject NOTIFY changed)
    Q_PROPERTY(bool hasDispatcher READ hasDispatcher NOTIFY changed)
    // The account's coach as its views read it (the conversation, the pill, the highlight).
    Q_PROPERTY(QObject* coach READ coachObject NOTIFY changed)

public:
    static OxaEnvironment& shared();
    static OxaEnvironment* create(QQmlEngine*, QJSEngine*);

    OxaLayerModel* layer() const;
    OxaElementRegistry* registry() const;
    const std::optional<OxaCommandDispatcher>& dispatcher() const { return dispatcher_; }
    QObject* layerObject() const;
    QObject* registryObject() const;
    QObject* coachObject() const { return coach_.data(); }
    bool hasDispatcher() const { return dispatcher_.has_value(); }

    void set(OxaLayerModel* layer, OxaElementRegistry* registry, std::optional<OxaCommandDispatcher> dispatcher,
             QObject* coach = nullptr);
    void clear();
    // Clears only while the environment holds this layer: a newer account's is kept.
    void clearIfLayer(const OxaLayerModel* layer);

Q_SIGNALS:
    void changed();

private:
    // Private, so that QML takes the one instance from `create` rather than making its own.
    OxaEnvironment() = default;

    QPointer<QObject> layer_;
    QPointer<QObject> registry_;
    QPointer<QObject> coach_;
    std::optional<OxaCommandDispatcher> dispatcher_;
};

} // namespace oxa
