#pragma once

#include "app/coach/OxaHighlightOverlay.h"
#include "application/coach/contract/OxaElementRegistry.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace oxa {

// The coach's highlight as the window-wide overlay reads it: the rings for the element frames
// the host hands over (window coordinates, by element id) and the narration callout.
class OxaHighlightOverlayViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with the account's coach")
    Q_PROPERTY(bool isShowing READ isShowing NOTIFY changed)
    Q_PROPERTY(QString narration READ narration NOTIFY changed)
    // The registry's window frames of the highlighted elements, {id: {x, y, width, height}}.
    Q_PROPERTY(QVariantMap frames READ frames NOTIFY framesChanged)

public:
    // Without a registry there are no frames of its own: the host hands them to `rings`.
    OxaHighlightOverlayViewModel(OxaHighlightController* highlights, OxaElementRegistry* registry,
                                 QObject* parent = nullptr);

    bool isShowing() const;
    QString narration() const;
    QVariantMap frames() const;

    // {id: {x, y, width, height}} (or QRectF values) to the rings, in highlight order:
    // [{id, x, y, width, height, isLead, accessibilityLabel}].
    Q_INVOKABLE QVariantList rings(const QVariantMap& frames) const;
    // {visible, x, y}: the callout's centre for those rings.
    Q_INVOKABLE QVariantMap callout(const QVariantList& rings) const;
    // The lead ring's angle now, or at `secondsSinceReferenceDate` when it is not negative.
    Q_INVOKABLE double leadRotation(double secondsSinceReferenceDate = -1) const;

    static std::map<std::string, QRectF> frameMap(const QVariantMap& frames);

Q_SIGNALS:
    void changed();
    void framesChanged();

private:
    // Elements move many at a time (a scroll, a resize): one notification per event-loop turn.
    void scheduleFramesChanged();

    QPointer<OxaHighlightController> highlights_;
    QPointer<OxaElementRegistry> registry_;
    bool framesChangePending_ = false;
};

} // namespace oxa
