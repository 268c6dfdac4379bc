#include "app/table/TableElementOrder.h"

#include "app/coach/OxaEnvironment.h"
#include "application/coach/contract/OxaElementRegistry.h"

namespace oxa {

TableElementOrder::TableElementOrder(QObject* parent) : QObject(parent) {
    connect(&OxaEnvironment::shared(), &OxaEnvironment::changed, this, &TableElementOrder::connectRegistry);
    connectRegistry();
}

void TableElementOrder::setIDs(const QStringList& ids) {
    if (ids == idList_) return;
    idList_ = ids;
    ids_.clear();
    ids_.reserve(static_cast<size_t>(ids.size()));
    for (const QString& id : ids) ids_.push_back(id.toStdString());
    Q_EMIT idsChanged();
    arrange();
}

void TableElementOrder::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    Q_EMIT activeChanged();
    arrange();
}

void TableElementOrder::connectRegistry() {
    OxaElementRegistry* registry = OxaEnvironment::shared().registry();
    if (registry == registry_ && registryConnection_) return;
    disconnect(registryConnection_);
    registryConnection_ = {};
    registry_ = registry;
    // A new element is the only change that can put the table out of order; it always raises
    // the version, and arranging right then keeps the next snapshot in order.
    if (registry_) registryConnection_ = connect(registry_, &OxaElementRegistry::versionChanged, this, &TableElementOrder::arrange);
    arrange();
}

void TableElementOrder::arrange() {
    if (active_ && registry_) registry_->arrange(ids_);
}

} // namespace oxa
