/*
 * Answers sizing, colour-token and column questions for the profile cards from its arguments
 * alone, keeping no state, so the calls need no order. Sizes pass from a text-size string through
 * the enum to a measures struct and leave as a map.
 */
#include "app/profile/PlayerProfileLayout.h"

#include <QJSEngine>

namespace oxa {

// Small is 0.95 and large 1.2 times the standard row: 320 * 0.95 = 304 and 96 * 1.2 = 115.2.
PlayerProfileStatisticMeasures playerProfileStatisticMeasures(AppTextSize size) {
    switch (size) {
    case AppTextSize::small: return {304, 91.2, 38};
    case AppTextSize::standard: return {320, 96, 40};
    case AppTextSize::large: return {384, 115.2, 48};
    }
    // A value outside the cases gets the struct's defaults, which equal the standard row.
    return {};
}

// The QML engine takes ownership of the returned singleton, hence no parent.
PlayerProfileLayout* PlayerProfileLayout::create(QQmlEngine*, QJSEngine*) { return new PlayerProfileLayout; }

QVariantMap PlayerProfileLayout::statisticMeasures(const QString& textSize) const {
    AppTextSize size = AppTextSize::standard;
    if (textSize == QLatin1String("small")) size = AppTextSize::small;
    if (textSize == QLatin1String("large")) size = AppTextSize::large;
    const PlayerProfileStatisticMeasures measures = playerProfileStatisticMeasures(size);
    return {{QStringLiteral("minimumTileWidth"), measures.minimumTileWidth},
            {QStringLiteral("ringSize"), measures.ringSize},
            {QStringLiteral("sparklineHeight"), measures.sparklineHeight}};
}

QString PlayerProfileLayout::toneToken(const QString& tone) const {
    if (tone == QLatin1String("positive") || tone == QLatin1String("future")) return QStringLiteral("accent");
    if (tone == QLatin1String("warning") || tone == QLatin1String("current")) return QStringLiteral("warning");
    if (tone == QLatin1String("past")) return QStringLiteral("danger");
    return QStringLiteral("textMuted");
}

QVariantList PlayerProfileLayout::traitColumns(const QVariant& board) const {
    const QVariantMap map = board.toMap();
    QVariantList rows;
    for (const QVariant& row : map.value(QStringLiteral("traits")).toList())
        rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("rated")}, {QStringLiteral("row"), row}});
    for (const QVariant& row : map.value(QStringLiteral("unratedTraits")).toList())
        rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("unrated")}, {QStringLiteral("row"), row}});
    // Rounding up gives the first column the odd row: 5 rows split into 3 and 2, and no rows leave
    // two empty columns.
    const qsizetype firstCount = (rows.size() + 1) / 2;
    return {QVariant(rows.mid(0, firstCount)), QVariant(rows.mid(firstCount))};
}

} // namespace oxa
