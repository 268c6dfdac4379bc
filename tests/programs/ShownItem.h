#pragma once

#include <QQuickItem>
#include <QString>

namespace oxa {

// The first shown item named `name` under `under`, in tree order, in the visual tree: the items a
// Repeater makes (toasts, stages) are children of their parent item only.
inline QQuickItem* findShownItem(QQuickItem* under, const QString& name) {
    for (QQuickItem* child : under->childItems()) {
        if (!child->isVisible()) continue;
        if (child->objectName() == name) return child;
        if (QQuickItem* found = findShownItem(child, name)) return found;
    }
    return nullptr;
}

} // namespace oxa
