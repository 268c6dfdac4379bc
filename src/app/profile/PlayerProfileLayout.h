#pragma once

#include "application/settings/AppTextSize.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// The profile statistics' sizes that follow the player's text size.
struct PlayerProfileStatisticMeasures {
    double minimumTileWidth = 320;
    double ringSize = 96;
    double sparklineHeight = 40;

    friend bool operator==(const PlayerProfileStatisticMeasures&, const PlayerProfileStatisticMeasures&) = default;
};

// 304 / 320 / 384 wide tiles, 91.2 / 96 / 115.2 rings, 38 / 40 / 48 sparklines.
PlayerProfileStatisticMeasures playerProfileStatisticMeasures(AppTextSize size);

// What the profile cards derive from their models for their QML: the measures by text size,
// the theme token of a tone, and the traits board's two columns. One singleton.
class PlayerProfileLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static PlayerProfileLayout* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // {minimumTileWidth, ringSize, sparklineHeight} for "small", "standard" or "large"
    // (anything else reads as standard).
    Q_INVOKABLE QVariantMap statisticMeasures(const QString& textSize) const;
    // The theme token of a profile tone ("positive" accent, "warning" warning, "neutral"
    // textMuted) or of a growth stage tone ("past" danger, "current" warning, "future" accent).
    Q_INVOKABLE QString toneToken(const QString& tone) const;
    // The board's rows, rated then unrated, each {kind: "rated" or "unrated", row}, split into
    // two columns: the first takes (n + 1) / 2 rows.
    Q_INVOKABLE QVariantList traitColumns(const QVariant& board) const;
};

} // namespace oxa
