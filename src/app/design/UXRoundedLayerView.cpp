/*
 * Draws another item's layer texture with rounded corners by cutting the rectangle into pieces
 * along device pixels. Fully covered areas become plain images, and pixels the curve crosses
 * become images under an opacity equal to their coverage. Property and size changes ask for an
 * update, where updatePaintNode rebuilds the pieces if their inputs differ. Between rebuilds the
 * node's preprocess step refreshes the texture before each frame.
 */
#include "app/design/UXRoundedLayerView.h"

#include <QPointer>
#include <QQuickWindow>
#include <QSGDynamicTexture>
#include <QSGImageNode>
#include <QSGNode>
#include <QSGTextureProvider>

#include <algorithm>
#include <cmath>

namespace oxa {

// Size and radius are in device pixels, so that one step of the loops is one pixel on screen.
std::vector<RoundedRowPiece> roundedRowPieces(QSizeF size, double radius) {
    std::vector<RoundedRowPiece> pieces;
    const double width = size.width();
    const double height = size.height();
    // Written as negated comparisons so that a size that is not a number also gives no pieces.
    if (!(width > 0) || !(height > 0)) return pieces;
    const double r = std::clamp(std::isnan(radius) ? 0.0 : radius, 0.0, std::min(width, height) / 2);
    if (r == 0) return {{QRectF(0, 0, width, height), 1}};

    // Measures from the nearest point of the rectangle inset by r; beside a straight edge one
    // difference is 0. In a 10 by 10 square with r 4, the point (1, 1) clamps to (4, 4), and 9 + 9
    // exceeds 16, so it is outside; (2, 2) gives 8 and is inside.
    const auto inside = [&](double x, double y) {
        const double dx = x - std::clamp(x, r, width - r);
        const double dy = y - std::clamp(y, r, height - r);
        return dx * dx + dy * dy <= r * r;
    };
    constexpr int samples = 4;
    const auto coverage = [&](const QRectF& pixel) {
        int in = 0;
        for (int row = 0; row < samples; ++row)
            for (int column = 0; column < samples; ++column)
                if (inside(pixel.left() + (column + 0.5) * pixel.width() / samples,
                           pixel.top() + (row + 0.5) * pixel.height() / samples))
                    ++in;
        // One of 17 exact steps, 0/16 to 16/16, so comparing the share with 0 and 1 needs no
        // tolerance.
        return static_cast<double>(in) / (samples * samples);
    };
    // One row through a corner: its runs of fully covered pixels, each as one piece.
    const auto addRow = [&](double top, double bottom) {
        // Negative while no run is open. Joining full pixels into runs keeps the number of scene
        // graph nodes low.
        double runStart = -1;
        for (double left = 0; left < width; left += 1) {
            const QRectF pixel(left, top, std::min(1.0, width - left), bottom - top);
            const double share = coverage(pixel);
            if (share == 1) {
                if (runStart < 0) runStart = left;
                continue;
            }
            if (runStart >= 0) pieces.push_back({QRectF(runStart, top, left - runStart, bottom - top), 1});
            runStart = -1;
            if (share > 0) pieces.push_back({pixel, share});
        }
        if (runStart >= 0) pieces.push_back({QRectF(runStart, top, width - runStart, bottom - top), 1});
    };

    // The rows through the top corners, the straight middle, the rows through the bottom corners.
    const double topBand = std::min(std::ceil(r), height);
    // Kept from starting above the end of the top band, or rows would be drawn twice: height 5
    // with r 2.5 gives a top band to 3, no middle, and bottom rows from 3 to 5.
    const double bottomBand = std::max(height - std::ceil(r), topBand);
    for (double top = 0; top < topBand; top += 1) addRow(top, std::min(top + 1, topBand));
    if (bottomBand > topBand) pieces.push_back({QRectF(0, topBand, width, bottomBand - topBand), 1});
    for (double top = bottomBand; top < height; top += 1) addRow(top, std::min(top + 1, height));
    return pieces;
}

namespace {

// The pieces under one root. Before each frame it brings a layer's texture up to date (the
// layer's own item is hidden, so nothing else does) and has its pieces drawn again when the
// layer drew anew or changed size.
class PiecesNode : public QSGNode {
public:
    // Without this flag the renderer would not call preprocess.
    PiecesNode() { setFlag(UsePreprocess, true); }

    void preprocess() override {
        auto* layer = qobject_cast<QSGDynamicTexture*>(texture.data());
        // A false result means the layer has nothing new, so the pieces already drawn stay valid.
        if (!layer || !layer->updateTexture()) return;
        if (layer->textureSize() != placedTextureSize) placeSources();
        for (QSGImageNode* image : images) image->markDirty(QSGNode::DirtyMaterial);
    }

    // Each piece's part of the texture, which covers the item's whole rectangle.
    void placeSources() {
        placedTextureSize = texture ? texture->textureSize() : QSize();
        // Texture pixels per device pixel. A texture 100 wide on an item 200 device pixels wide
        // gives 0.5, so a piece at 50 and 10 wide reads from 25, 5 wide.
        const double scaleX = deviceSize.width() > 0 ? placedTextureSize.width() / deviceSize.width() : 0;
        const double scaleY = deviceSize.height() > 0 ? placedTextureSize.height() / deviceSize.height() : 0;
        for (std::size_t index = 0; index < images.size(); ++index) {
            const QRectF& piece = deviceRects[index];
            images[index]->setSourceRect(QRectF(piece.x() * scaleX, piece.y() * scaleY, piece.width() * scaleX,
                                                piece.height() * scaleY));
        }
    }

    // The layer owns the texture and may drop it before this node goes, so the pointer has to
    // clear itself.
    QPointer<QSGTexture> texture;
    QSizeF deviceSize;
    double devicePixelRatio = 1;
    double radius = 0;
    QSize placedTextureSize;
    // Parallel to deviceRects: the same index is one piece's image and its rectangle. The nodes
    // belong to the tree.
    std::vector<QSGImageNode*> images;
    std::vector<QRectF> deviceRects;
};

} // namespace

UXRoundedLayerView::UXRoundedLayerView(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

void UXRoundedLayerView::setSource(QQuickItem* source) {
    if (source == source_) return;
    source_ = source;
    update();
    Q_EMIT sourceChanged();
}

void UXRoundedLayerView::setRadius(double radius) {
    if (radius == radius_) return;
    radius_ = radius;
    update();
    Q_EMIT radiusChanged();
}

void UXRoundedLayerView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move needs no new pieces, as they are laid out in the item's own coordinates.
    if (newGeometry.size() != oldGeometry.size()) update();
}

QSGNode* UXRoundedLayerView::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    // The provider is fetched here because Qt allows that only on the rendering thread. That is
    // also why the connection below is queued: update must run on the item's own thread.
    QSGTextureProvider* provider = source_ && source_->isTextureProvider() ? source_->textureProvider() : nullptr;
    if (provider != provider_) {
        if (provider_) disconnect(provider_, nullptr, this, nullptr);
        provider_ = provider;
        // A new texture (the layer made again) calls for new pieces.
        if (provider)
            connect(provider, &QSGTextureProvider::textureChanged, this, &QQuickItem::update, Qt::QueuedConnection);
    }
    QSGTexture* texture = provider ? provider->texture() : nullptr;
    if (!texture || width() <= 0 || height() <= 0 || !window()) {
        // The old node has to be deleted here, as returning null only tells the scene graph that
        // there is nothing to draw.
        delete oldNode;
        return nullptr;
    }

    auto* node = static_cast<PiecesNode*>(oldNode);
    if (!node) node = new PiecesNode;
    const double ratio = window()->effectiveDevicePixelRatio();
    const QSizeF deviceSize = size() * ratio;
    // With the same inputs the pieces still fit, and new layer content is picked up by preprocess.
    if (node->texture == texture && node->deviceSize == deviceSize && node->radius == radius_
        && node->devicePixelRatio == ratio)
        return node;

    while (QSGNode* child = node->firstChild()) {
        node->removeChildNode(child);
        delete child; // with its image, when it is a partly covered pixel's shade
    }
    // These still point at the nodes just deleted, so they must be emptied before anything reads
    // them.
    node->images.clear();
    node->deviceRects.clear();
    node->texture = texture;
    node->deviceSize = deviceSize;
    node->devicePixelRatio = ratio;
    node->radius = radius_;
    for (const RoundedRowPiece& piece : roundedRowPieces(deviceSize, radius_ * ratio)) {
        QSGImageNode* image = window()->createImageNode();
        image->setTexture(texture);
        // Nearest sampling keeps neighbouring texture pixels from blending in at the seams between
        // pieces.
        image->setFiltering(QSGTexture::Nearest);
        // Back to item coordinates: at a ratio of 2, a piece 10 device pixels in lies at 5.
        image->setRect(QRectF(piece.rect.topLeft() / ratio, piece.rect.size() / ratio));
        if (piece.coverage < 1) {
            auto* shade = new QSGOpacityNode;
            shade->setOpacity(piece.coverage);
            shade->appendChildNode(image);
            node->appendChildNode(shade);
        } else {
            node->appendChildNode(image);
        }
        node->images.push_back(image);
        node->deviceRects.push_back(piece.rect);
    }
    // Needs the images, their rectangles and the device size, so it comes after all of them are
    // set.
    node->placeSources();
    return node;
}

} // namespace oxa
