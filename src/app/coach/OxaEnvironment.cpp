/*
 * Holds the one set of coach objects that the process's views share. set() replaces all of them
 * before it emits a single changed(), so a listener never sees one account's layer beside
 * another's registry.
 */
#include "app/coach/OxaEnvironment.h"

#include "application/coach/layer/OxaLayerModel.h"

#include <QJSEngine>

namespace oxa {

OxaEnvironment& OxaEnvironment::shared() {
    // Never deleted, so objects destroyed late at exit can still reach it.
    static OxaEnvironment* environment = new OxaEnvironment;
    return *environment;
}

OxaEnvironment* OxaEnvironment::create(QQmlEngine*, QJSEngine*) {
    OxaEnvironment* environment = &shared();
    QJSEngine::setObjectOwnership(environment, QJSEngine::CppOwnership); // never the engine's to delete
    return environment;
}

OxaLayerModel* OxaEnvironment::layer() const { return qobject_cast<OxaLayerModel*>(layer_.data()); }
OxaElementRegistry* OxaEnvironment::registry() const { return qobject_cast<OxaElementRegistry*>(registry_.data()); }
QObject* OxaEnvironment::layerObject() const { return layer_.data(); }
QObject* OxaEnvironment::registryObject() const { return registry_.data(); }

void OxaEnvironment::set(OxaLayerModel* layer, OxaElementRegistry* registry,
                         std::optional<OxaCommandDispatcher> dispatcher, QObject* coach) {
    layer_ = layer;
    registry_ = registry;
    coach_ = coach;
    dispatcher_ = std::move(dispatcher);
    Q_EMIT changed();
}

void OxaEnvironment::clear() { set(nullptr, nullptr, std::nullopt); }

void OxaEnvironment::clearIfLayer(const OxaLayerModel* layer) {
    // Without the null test, a null layer would match an environment that is already empty and
    // emit changed() for nothing.
    if (layer && layer_.data() == layer) clear();
}

} // namespace oxa
