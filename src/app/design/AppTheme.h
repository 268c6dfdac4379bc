#pragma once

#include <QColor>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// The colour tokens and the type, spacing, icon and radius scales as one QML singleton:
// `AppTheme.accent` reads the colour of that name, `AppTheme.typeBody` a base text size,
// `AppTheme.spacingCompact` a gap, `AppTheme.iconStandard` an icon's side, `AppTheme.radiusCard`
// a corner. The properties come from the C++ tables, so QML and C++ can never disagree on a value.
class AppTheme : public QQmlPropertyMap {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AppTheme(QObject* parent = nullptr);
    static AppTheme* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // {fill, hoverFill, border, foreground, secondaryForeground, shadow} of a poker action
    // button; arguments are raw values ("raise", "standard", "semantic"). An unknown action
    // is drawn as `unknown`, an unknown state as `standard`, an unknown treatment as `semantic`.
    Q_INVOKABLE QVariantMap pokerActionColors(const QString& action, const QString& state,
                                              const QString& treatment) const;
    // The same record for a seat status chip ("blind", "fold", "check", "call", "aggressive", "allIn").
    Q_INVOKABLE QVariantMap seatStatusColors(const QString& tone) const;
    // Every colour token's name in declaration order.
    Q_INVOKABLE QStringList tokenNames() const;
    // A colour at an opacity, multiplying its own: `AppTheme.alpha(AppTheme.accent, 0.12)`.
    Q_INVOKABLE QColor alpha(const QColor& color, double opacity) const;
};

} // namespace oxa
