#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace oxa {

// The width an owner keeps after its content reports a laid-out width: the report itself when
// it is positive and differs from the kept width by more than half a point; otherwise the
// kept width. So sub-point jitter never lays the owner out again, and a content that
// collapses to 0 (or reports nothing usable) leaves the last positive width in place.
double measuredWidth(double current, double reported);

// Follows the laid-out width of `target` under the rule above. `width` starts at 0, so an
// owner's first layout, before its content is laid out, is its narrow form.
class UXWidthMeasurement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(double width READ width NOTIFY widthChanged)

public:
    using QObject::QObject;

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);
    double width() const { return width_; }

Q_SIGNALS:
    void targetChanged();
    void widthChanged();

private:
    void report();

    QPointer<QQuickItem> target_;
    QMetaObject::Connection connection_;
    double width_ = 0;
};

} // namespace oxa
