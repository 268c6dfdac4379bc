/*
 * Connects the highlight controller and the element registry to the overlay's views. A controller
 * change is forwarded as `changed`, and with a registry it also queues one `framesChanged`. The
 * view then reads `frames`, passes them to `rings` and passes that result to `callout`. Because
 * the data makes this trip as variant maps, the keys written at one step must match those read at
 * the next.
 */
#include "app/coach/OxaHighlightOverlayViewModel.h"

#include "app/screenmodel/QtText.h"
#include "support/Date.h"

#include <QDateTime>

namespace oxa {

OxaHighlightOverlayViewModel::OxaHighlightOverlayViewModel(OxaHighlightController* highlights,
                                                           OxaElementRegistry* registry, QObject* parent)
    : QObject(parent), highlights_(highlights), registry_(registry) {
    connect(highlights, &OxaHighlightController::changed, this, &OxaHighlightOverlayViewModel::changed);
    if (!registry) return;
    // Not guarded by `isShowing`, unlike geometry changes: when a highlight ends, views must still
    // be told to read `frames` again and find it empty.
    connect(highlights, &OxaHighlightController::changed, this, &OxaHighlightOverlayViewModel::scheduleFramesChanged);
    // Frames matter only while a highlight is shown.
    connect(registry, &OxaElementRegistry::geometryChanged, this, [this] {
        if (isShowing()) scheduleFramesChanged();
    });
}

void OxaHighlightOverlayViewModel::scheduleFramesChanged() {
    // Further calls before the queued one runs are absorbed by it. The frames are read only when
    // the views ask, so they see the latest positions, not those at the first call.
    if (framesChangePending_) return;
    framesChangePending_ = true;
    // With `this` as the context object, the queued call is dropped if the view model is destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the signal goes out, so a move caused by a handler of `framesChanged`
            // queues another notification instead of being lost.
            framesChangePending_ = false;
            Q_EMIT framesChanged();
        },
        Qt::QueuedConnection);
}

QVariantMap OxaHighlightOverlayViewModel::frames() const {
    QVariantMap frames;
    // Both pointers are QPointers and read as null once their object is destroyed, which gives an
    // empty map here.
    if (!registry_ || !highlights_ || !highlights_->current()) return frames;
    const OxaHighlight& highlight = *highlights_->current();
    auto add = [&](const std::string& id) {
        if (const std::optional<QRectF> frame = registry_->frame(id))
            frames.insert(qString(id), QVariantMap{{QStringLiteral("x"), frame->x()},
                                                   {QStringLiteral("y"), frame->y()},
                                                   {QStringLiteral("width"), frame->width()},
                                                   {QStringLiteral("height"), frame->height()}});
    };
    for (const std::string& id : highlight.elementIDs) add(id);
    // The activating element may be missing from `elementIDs`, so its frame is added separately.
    // If it was listed, `insert` replaces the entry under the same key.
    if (highlight.activatingElementID) add(*highlight.activatingElementID);
    return frames;
}

bool OxaHighlightOverlayViewModel::isShowing() const { return highlights_ && highlights_->isShowing(); }

QString OxaHighlightOverlayViewModel::narration() const {
    if (!highlights_ || !highlights_->current() || !highlights_->current()->narration) return {};
    return qString(*highlights_->current()->narration);
}

std::map<std::string, QRectF> OxaHighlightOverlayViewModel::frameMap(const QVariantMap& frames) {
    std::map<std::string, QRectF> map;
    for (auto frame = frames.constBegin(); frame != frames.constEnd(); ++frame) {
        QRectF rect = frame.value().toRectF();
        // A variant map does not convert to a rectangle, so `toRectF` gave an empty one and the
        // fields are read by hand. A missing key reads as 0; without a width or height the element
        // then gets no ring.
        if (frame.value().typeId() == QMetaType::QVariantMap) {
            const QVariantMap values = frame.value().toMap();
            rect = QRectF(values.value(QStringLiteral("x")).toDouble(), values.value(QStringLiteral("y")).toDouble(),
                          values.value(QStringLiteral("width")).toDouble(),
                          values.value(QStringLiteral("height")).toDouble());
        }
        map.emplace(frame.key().toStdString(), rect);
    }
    return map;
}

QVariantList OxaHighlightOverlayViewModel::rings(const QVariantMap& frames) const {
    if (!highlights_) return {};
    QVariantList rings;
    for (const OxaHighlightOverlay::Ring& ring : OxaHighlightOverlay::rings(highlights_->current(), frameMap(frames)))
        rings.append(QVariantMap{{QStringLiteral("id"), qString(ring.id)},
                                 {QStringLiteral("x"), ring.rect.x()},
                                 {QStringLiteral("y"), ring.rect.y()},
                                 {QStringLiteral("width"), ring.rect.width()},
                                 {QStringLiteral("height"), ring.rect.height()},
                                 {QStringLiteral("isLead"), ring.isLead},
                                 {QStringLiteral("accessibilityLabel"),
                                  qString(OxaHighlightOverlay::accessibilityLabel(ring.isLead))}});
    return rings;
}

// Rebuilds the ring structs from the maps that `rings` produced. The position depends on the first
// entry alone, so the caller must keep the list's order. The narration is checked on the
// controller's current highlight, not on the one the rings were made from.
QVariantMap OxaHighlightOverlayViewModel::callout(const QVariantList& rings) const {
    std::vector<OxaHighlightOverlay::Ring> parsed;
    for (const QVariant& ring : rings) {
        const QVariantMap values = ring.toMap();
        parsed.push_back({values.value(QStringLiteral("id")).toString().toStdString(),
                          QRectF(values.value(QStringLiteral("x")).toDouble(), values.value(QStringLiteral("y")).toDouble(),
                                 values.value(QStringLiteral("width")).toDouble(),
                                 values.value(QStringLiteral("height")).toDouble()),
                          values.value(QStringLiteral("isLead")).toBool()});
    }
    const auto centre = highlights_ ? OxaHighlightOverlay::calloutCenter(highlights_->current(), parsed) : std::nullopt;
    // The coordinates are present even when hidden, so bindings on `x` and `y` read numbers and
    // not undefined.
    if (!centre) return {{QStringLiteral("visible"), false}, {QStringLiteral("x"), 0.0}, {QStringLiteral("y"), 0.0}};
    return {{QStringLiteral("visible"), true}, {QStringLiteral("x"), centre->x()}, {QStringLiteral("y"), centre->y()}};
}

double OxaHighlightOverlayViewModel::leadRotation(double secondsSinceReferenceDate) const {
    // A negative argument stands for the present moment. Dividing by 1000.0 keeps the fraction,
    // 1500 ms being 1.5 s; whole seconds would make the ring jump once a second.
    if (secondsSinceReferenceDate < 0)
        secondsSinceReferenceDate =
            Date::fromUnixSeconds(static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0).secondsSinceReferenceDate;
    return OxaHighlightOverlay::leadRotationDegrees(secondsSinceReferenceDate);
}

} // namespace oxa
