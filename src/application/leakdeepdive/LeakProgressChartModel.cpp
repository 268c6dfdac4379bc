/*
 * Writes the progress section's display structs as JSON. The chart and the then-and-now box are
 * nested in the section's model, so their encoders serve its own. A field added to a struct must
 * also be listed here to be written.
 */
#include "application/leakdeepdive/LeakProgressChartModel.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(LeakProgressChartPoint, x, y, bandLow, bandHigh, isSinceStart)
OXA_JSON_ENCODER(LeakProgressChartMarker, x, label, tone)
OXA_JSON_ENCODER(LeakProgressChartTick, position, label)
OXA_JSON_ENCODER(LeakProgressChartLabel, pointIndex, text)
OXA_JSON_ENCODER(LeakProgressChartFigure, x, y, text, isSinceStart)
OXA_JSON_ENCODER(LeakProgressChartModel, beforeLegend, sinceLegend, targetLegend, certaintyLegend, footnote, points,
                 markers, yTicks, xTicks, targetLow, targetHigh, targetLine, targetLabel, labels, figures, tone)
OXA_JSON_ENCODER(LeakProgressThenNowModel, title, thenText, nowText, note, tone)
OXA_JSON_ENCODER(LeakDeepDiveProgressModel, title, subtitle, badgeText, tone, chart, thenNow)

} // namespace oxa
