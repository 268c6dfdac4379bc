#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/settings/AppTextSize.h"
#endif

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// The narrowest width at which a content-action row keeps its content and actions side by
// side: 589 at `small`, 620 at `standard`, 744 at `large`.
double contentActionRowThreshold(AppTextSize size);

// The player's text-size setting as QML sees it. Every themed text reads `factor` through
// `PresentationFont`, so a change of the setting re-sets all of them at once. The value is
// kept in the user settings under "appearance.textSize"; a change stored from C++ (`store`,
// which the Settings command uses) reaches every live instance too. Main thread.
class TextSize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(double factor READ factor NOTIFY sizeChanged)
    Q_PROPERTY(double contentActionRowThreshold READ contentActionRowThreshold NOTIFY sizeChanged)
    // Qt sets text in points of the screen's logical resolution; the design's sizes are
    // logical pixels. A base size times `factor` times this is the point size to ask for.
    Q_PROPERTY(double pointsPerPixel READ pointsPerPixel CONSTANT)

public:
    explicit TextSize(QObject* parent = nullptr);
    ~TextSize() override;
    static TextSize* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // The stored setting; anything but the three texts reads as `standard`.
    static AppTextSize stored();
    // Writes the size's text and shows it in every live instance.
    static void store(AppTextSize size);

    QString size() const;
    // An unknown text is taken as `standard`.
    void setSize(const QString& size);
    double factor() const { return textSizeScale(size_); }
    double contentActionRowThreshold() const { return oxa::contentActionRowThreshold(size_); }
    double pointsPerPixel() const { return pointsPerPixel_; }

Q_SIGNALS:
    void sizeChanged();

private:
    void show(AppTextSize size);

    AppTextSize size_ = AppTextSize::standard;
    double pointsPerPixel_ = 0.75;
};

} // namespace oxa
