/*
 * Serves tinted icons to QML: the request id is split into name and colour, the SVG text is
 * recoloured, and the result is rendered into an image of the requested size. Opacity travels
 * separately from the tint and is applied in a second pass.
 */
#include "app/design/IconImageProvider.h"

#include "app/design/ThemeColors.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace oxa {

QString iconResourcePath(const QString& iconName) { return QStringLiteral(":/icons/Lucide-%1.svg").arg(iconName); }

QByteArray tintedIconSvg(const QString& iconName, const QColor& color) {
    // Icon names are plain words and hyphens; anything else would be a path of our own choosing.
    for (const QChar c : iconName)
        if (!(c.isLower() || c.isDigit() || c == u'-')) return {};
    QFile file(iconResourcePath(iconName));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray svg = file.readAll();
    // HexRgb leaves the alpha out; requestImage applies it afterwards.
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    return svg;
}

IconImageProvider::IconImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage IconImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    // "spade/87E9A9" splits into the name "spade" and the colour 87E9A9; without a slash the whole
    // id is the name and the tint is black.
    const qsizetype slash = id.lastIndexOf(u'/');
    const QString name = slash < 0 ? id : id.left(slash);
    const QColor color = slash < 0 ? QColor(Qt::black) : colorFromHex(id.mid(slash + 1).toStdString());

    // Each side falls back on its own: a request of 32 by 0 gives 32 by 24.
    const QSize target(requestedSize.width() > 0 ? requestedSize.width() : 24,
                       requestedSize.height() > 0 ? requestedSize.height() : 24);
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (size) *size = target;

    QSvgRenderer renderer(tintedIconSvg(name, color));
    if (!renderer.isValid()) return image;
    {
        // The scope ends the painter before the image is returned or drawn into another.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    }
    if (color.alphaF() >= 1) return image;
    // The colour's opacity applies to the finished icon, so strokes do not darken where they cross.
    QImage faded(target, QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(color.alphaF());
    painter.drawImage(0, 0, image);
    return faded;
}

} // namespace oxa
