#include "app/design/TextSize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace oxa {

double contentActionRowThreshold(AppTextSize size) {
    switch (size) {
    case AppTextSize::small: return 589;
    case AppTextSize::standard: return 620;
    case AppTextSize::large: return 744;
    }
    return 620;
}

namespace {
const QString settingsKey = QString::fromUtf8(appTextSizeKey.data(), static_cast<qsizetype>(appTextSizeKey.size()));
} // namespace

TextSize::TextSize(QObject* parent) : QObject(parent) {
    size_ = appTextSizeFromStored(QSettings().value(settingsKey).toString().toStdString());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchY();
        if (dpi > 0) pointsPerPixel_ = 72.0 / dpi;
    }
}

TextSize* TextSize::create(QQmlEngine*, QJSEngine*) { return new TextSize; }

QString TextSize::size() const {
    const std::string_view raw = rawValue(size_);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

void TextSize::setSize(const QString& size) {
    const AppTextSize next = appTextSizeFromStored(size.toStdString());
    if (next == size_) return;
    size_ = next;
    QSettings().setValue(settingsKey, this->size());
    Q_EMIT sizeChanged();
}

} // namespace oxa
