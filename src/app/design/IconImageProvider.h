#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QQuickImageProvider>
#include <QString>

namespace oxa {

// The icon file of a name: ":/icons/Lucide-<name>.svg".
QString iconResourcePath(const QString& iconName);

// The icon's drawing with every "currentColor" replaced by the colour, so one single-colour
// file draws in any tint. Empty when the icon has no file.
QByteArray tintedIconSvg(const QString& iconName, const QColor& color);

// Draws an icon in a colour at a size: "image://icon/<name>/<colour>", the colour as hex
// digits without the number sign (RRGGBB or AARRGGBB, as QML writes colours). An unknown
// icon is a transparent square of the requested size, so layouts keep their frame.
class IconImageProvider : public QQuickImageProvider {
public:
    IconImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace oxa
