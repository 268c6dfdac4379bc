#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QSGTextureProvider;

namespace oxa {

// One piece of a rounded rectangle cut into device-pixel rows: a rectangle (device pixels, from
// the top-left corner) covered to `coverage` (0...1).
struct RoundedRowPiece {
    QRectF rect;
    double coverage = 1;
    friend bool operator==(const RoundedRowPiece&, const RoundedRowPiece&) = default;
};

// A rectangle of `size` device pixels with circular corners of `radius` (clamped to half the
// shorter side), as pieces that tile it without overlap: one piece for the straight middle rows,
// then for each row through the corners its fully covered run and each partly covered pixel of
// the curve with the share of it inside (4 × 4 samples). Pixels outside the curve are left out.
std::vector<RoundedRowPiece> roundedRowPieces(QSizeF size, double radius);

// Shows a layer (`source`, a texture provider such as a ShaderEffectSource over the content) cut
// to a rectangle with rounded corners of `radius`. Qt Quick clips to rectangles only, and its
// software backend draws no clip but a rectangle, so the layer is drawn in the pieces above, each
// a plain textured rectangle (a partly covered pixel at its coverage): every scene-graph backend
// draws those alike. The item is as large as the source; its pieces follow the layer's content
// as the layer redraws.
class UXRoundedLayerView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit UXRoundedLayerView(QQuickItem* parent = nullptr);

    QQuickItem* source() const { return source_; }
    void setSource(QQuickItem* source);
    double radius() const { return radius_; }
    void setRadius(double radius);

Q_SIGNALS:
    void sourceChanged();
    void radiusChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QPointer<QQuickItem> source_;
    // The provider whose texture changes call for new pieces (render thread only).
    QPointer<QSGTextureProvider> provider_;
    double radius_ = 0;
};

} // namespace oxa
