#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

namespace oxa {

class OxaElementRegistry;

// Keeps a table's coach elements in the registry of `OxaEnvironment` in the order of the
// table's element list (`ids`). The table's items register as each becomes visible, so the pot
// and the board come before the seats and a seat that sits down later comes last; after every
// version change of the registry and every new list, the registered ones of the list are placed
// together in its order (`OxaElementRegistry::arrange`, which keeps the version). Only while
// `active`: a table that is not shown leaves the shown one's elements alone. Main thread.
class TableElementOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList ids READ ids WRITE setIDs NOTIFY idsChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    explicit TableElementOrder(QObject* parent = nullptr);

    QStringList ids() const { return idList_; }
    void setIDs(const QStringList& ids);
    bool isActive() const { return active_; }
    void setActive(bool active);

Q_SIGNALS:
    void idsChanged();
    void activeChanged();

private:
    void connectRegistry();
    void arrange();

    QStringList idList_;
    std::vector<std::string> ids_;
    bool active_ = true;
    QPointer<OxaElementRegistry> registry_;
    QMetaObject::Connection registryConnection_;
};

} // namespace oxa
