/*
 * Keeps the text size as a stored setting and mirrors it into the live QML instances. A change
 * from QML or from C++ ends in store, which writes the setting and then calls show on each
 * registered instance; show emits when the value differs. Instances register in the constructor
 * and leave the list in the destructor.
 */
#include "app/design/TextSize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <vector>

namespace oxa {

// The outer values are 0.95 and 1.2 times the standard 620.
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

// Every QML engine has its own instance; all of them follow the one stored setting.
std::vector<TextSize*>& liveInstances() {
    static std::vector<TextSize*> instances;
    return instances;
}
} // namespace

TextSize::TextSize(QObject* parent) : QObject(parent) {
    liveInstances().push_back(this);
    size_ = stored();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchY();
        // A point is 1/72 inch, so 96 dots per inch give 0.75, the value kept when there is no
        // usable screen.
        if (dpi > 0) pointsPerPixel_ = 72.0 / dpi;
    }
}

TextSize::~TextSize() { std::erase(liveInstances(), this); }

TextSize* TextSize::create(QQmlEngine*, QJSEngine*) { return new TextSize; }

AppTextSize TextSize::stored() {
    return appTextSizeFromStored(QSettings().value(settingsKey).toString().toStdString());
}

void TextSize::store(AppTextSize size) {
    const std::string_view raw = rawValue(size);
    QSettings().setValue(settingsKey, QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())));
    for (TextSize* instance : liveInstances()) instance->show(size);
}

void TextSize::show(AppTextSize size) {
    if (size == size_) return;
    size_ = size;
    Q_EMIT sizeChanged();
}

QString TextSize::size() const {
    const std::string_view raw = rawValue(size_);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

void TextSize::setSize(const QString& size) {
    const AppTextSize next = appTextSizeFromStored(size.toStdString());
    // Compared after parsing, so an unknown text while the size is standard writes nothing.
    if (next == size_) return;
    store(next);
}

} // namespace oxa
