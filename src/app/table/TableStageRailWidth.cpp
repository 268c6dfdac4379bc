/*
 * Keeps the preferred rail width in QSettings and works out, in static functions without state,
 * what a given stage allows of it.
 */
#include "app/table/TableStageRailWidth.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace oxa {

TableStageRailWidth::TableStageRailWidth(QObject* parent)
    : QObject(parent), preferredWidth_(QSettings().value(settingsKey, defaultWidth).toDouble()) {}

TableStageRailWidth* TableStageRailWidth::create(QQmlEngine*, QJSEngine*) { return new TableStageRailWidth; }

void TableStageRailWidth::setPreferredWidth(double width) {
    if (width == preferredWidth_) return;
    preferredWidth_ = width;
    QSettings().setValue(settingsKey, width);
    Q_EMIT preferredWidthChanged();
}

double TableStageRailWidth::room(double stageWidth) {
    return std::max(0.0, stageWidth - mainColumnMinimum - gripWidth);
}

double TableStageRailWidth::railWidth(double stageWidth, double preferredWidth) {
    // A stage of 900 has room for 900 − 480 − 24 = 396, so a preference of 500 gives 396. At 700
    // the room is 196, and the rail goes below its minimum.
    return std::min({room(stageWidth), maximumWidth, std::max(preferredWidth, minimumWidth)});
}

double TableStageRailWidth::draggedWidth(double startWidth, double leftwardDrag, double room) {
    const double upper = std::min(maximumWidth, room);
    // Must come before std::clamp, whose lower bound may not exceed its upper one.
    if (upper < minimumWidth) return upper;
    return std::clamp(startWidth + leftwardDrag, minimumWidth, upper);
}

QString TableStageRailWidth::widthDescription(double width) {
    return QStringLiteral("%1 points").arg(static_cast<long long>(std::trunc(width)));
}

} // namespace oxa
