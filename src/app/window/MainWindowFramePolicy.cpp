/*
 * Works out window frames by arithmetic alone, without touching a window or the settings. To
 * restore a frame, it first picks the screen area that the frame overlaps most, then limits the
 * size, then either shifts the origin into that area or centres the frame there. Wherever a
 * minimum and a screen disagree, the minimum wins, so a result can be larger than a small screen.
 * The same overlap measure decides whether a frame counts as visible at all.
 */
#include "app/window/MainWindowFramePolicy.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace oxa {
namespace {

// Each side is raised on its own: 800 x 900 with a minimum of 1000 x 700 becomes 1000 x 900.
QSizeF raisedTo(const QSizeF& size, const QSizeF& minimum) {
    return {std::max(size.width(), minimum.width()), std::max(size.height(), minimum.height())};
}

// The top-left corner stays, so a raised area grows to the right and downwards.
QRectF raisedTo(const QRectF& frame, const QSizeF& minimum) { return {frame.topLeft(), raisedTo(frame.size(), minimum)}; }

} // namespace

double intersectionArea(const QRectF& a, const QRectF& b) {
    const double width = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double height = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    // Both sides are cut off at zero before multiplying; otherwise rectangles apart in both
    // directions, say by 10 and 20, would give -10 * -20 = 200 instead of no overlap.
    return std::max(width, 0.0) * std::max(height, 0.0);
}

bool MainWindowFramePolicy::isUsableFrame(const QRectF& frame, const QSizeF& minimumFrameSize,
                                          const std::vector<QRectF>& visibleFrames) const {
    // With a minimum width of 1000 and a tolerance of 1, a width of 999 passes and 998 does not.
    if (frame.width() < minimumFrameSize.width() - minimumSizeTolerance) return false;
    if (frame.height() < minimumFrameSize.height() - minimumSizeTolerance) return false;
    // Frames that only touch a screen's edge share no area and do not count; an empty list gives
    // false.
    return std::any_of(visibleFrames.begin(), visibleFrames.end(),
                       [&](const QRectF& visible) { return intersectionArea(frame, visible) > 0; });
}

QRectF MainWindowFramePolicy::placementArea(const std::vector<QRectF>& visibleFrames, const QRectF& savedFrame,
                                            const QRectF& preferredVisibleFrame) const {
    const QRectF fallback = raisedTo(preferredVisibleFrame, minimumContentSize);
    if (visibleFrames.empty()) return fallback;
    QRectF best = raisedTo(visibleFrames.front(), minimumContentSize);
    for (std::size_t i = 1; i < visibleFrames.size(); ++i) {
        const QRectF candidate = raisedTo(visibleFrames[i], minimumContentSize);
        // The strict comparison keeps the earlier screen on a tie. Areas are compared after
        // raising, so a screen smaller than the minimum counts with its raised size.
        if (intersectionArea(candidate, savedFrame) > intersectionArea(best, savedFrame)) best = candidate;
    }
    // `best` starts as the first screen even without any overlap, so the overlap is tested once
    // more before it is used.
    return intersectionArea(best, savedFrame) > 0 ? best : fallback;
}

// With the default numbers, a 1920 x 1080 area gives 1632 x 918, a 2560 x 1440 one is capped at
// 1680 x 1100, and 1280 x 720 gives 1088 x 700 because the height of 612 is raised. The cap is
// raised to the minimum too, so the result never falls below it.
QSizeF MainWindowFramePolicy::defaultContentSize(const QRectF& preferredVisibleFrame) const {
    const double fraction = std::max(defaultScreenFraction, 0.0);
    const QSizeF largest = raisedTo(maximumDefaultContentSize, minimumContentSize);
    const QSizeF fitted = raisedTo(preferredVisibleFrame.size() * fraction, minimumContentSize);
    return {std::min(largest.width(), fitted.width()), std::min(largest.height(), fitted.height())};
}

QRectF MainWindowFramePolicy::restoredFrame(const QRectF& savedFrame, const QSizeF& minimumFrameSize,
                                            const std::vector<QRectF>& visibleFrames,
                                            const QRectF& preferredVisibleFrame) const {
    const QRectF area = placementArea(visibleFrames, savedFrame, preferredVisibleFrame);
    // Each side is at least the minimum and at most the area, unless the area is smaller than the
    // minimum: 2500 x 1400 on a 1920 x 1080 area becomes 1920 x 1080.
    const QSizeF size{
        std::min(std::max(savedFrame.width(), minimumFrameSize.width()), std::max(area.width(), minimumFrameSize.width())),
        std::min(std::max(savedFrame.height(), minimumFrameSize.height()),
                 std::max(area.height(), minimumFrameSize.height()))};
    // Tested before clamping, which would otherwise push a frame from a vanished screen against
    // the nearest edge.
    if (intersectionArea(savedFrame, area) <= 0) return centeredFrame(size, area, minimumFrameSize);
    // In an area from 0 to 1920, a frame 1000 wide saved at x = 1200 moves to 920. The inner
    // maximum keeps the upper bound from falling below the lower one, which std::clamp requires; a
    // frame wider than the area starts at its left edge.
    const double x = std::clamp(savedFrame.x(), area.left(), std::max(area.left(), area.right() - size.width()));
    const double y = std::clamp(savedFrame.y(), area.top(), std::max(area.top(), area.bottom() - size.height()));
    return {QPointF(x, y), size};
}

bool MainWindowFramePolicy::keepsUnsavedFrame(const QRectF& frame, const QSizeF& contentSize,
                                              const QSizeF& minimumFrameSize,
                                              const std::vector<QRectF>& visibleFrames) const {
    // A window at just the minimum size does not count as having a size of its own: with a minimum
    // width of 1000, the width must exceed 1001.
    if (frame.width() > minimumFrameSize.width() + minimumSizeTolerance &&
        frame.height() > minimumFrameSize.height() + minimumSizeTolerance &&
        isUsableFrame(frame, minimumFrameSize, visibleFrames))
        return true;
    // This second test looks at the size only, not at the screens. A size with an empty side is
    // treated as 0 x 0.
    const QSizeF content = contentSize.width() > 0 && contentSize.height() > 0 ? contentSize : QSizeF(0, 0);
    return content.width() > minimumContentSize.width() + minimumSizeTolerance &&
           content.height() > minimumContentSize.height() + minimumSizeTolerance;
}

// Example: 1632 x 918 in a 1920 x 1080 area at the origin lands at (144, 81). In an 800 x 600
// area, the 1000 x 700 minimum lands at (-100, -50), overhanging equally on opposite sides.
QRectF centeredFrame(const QSizeF& size, const QRectF& area, const QSizeF& minimumFrameSize) {
    const QSizeF fitted{std::min(std::max(size.width(), minimumFrameSize.width()),
                                 std::max(area.width(), minimumFrameSize.width())),
                        std::min(std::max(size.height(), minimumFrameSize.height()),
                                 std::max(area.height(), minimumFrameSize.height()))};
    const QPointF centre = area.center();
    return {QPointF(centre.x() - fitted.width() / 2, centre.y() - fitted.height() / 2), fitted};
}

std::optional<QRectF> parseLegacyAutosaveFrame(const QString& text) {
    std::vector<double> numbers;
    for (const QString& piece : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double value = piece.toDouble(&ok);
        if (ok && std::isfinite(value)) numbers.push_back(value);
    }
    // The count is tested first, so the indexing stays in range. "10 20 1200 800 0 0" gives a 1200
    // x 800 frame at (10, 20); later numbers are ignored.
    if (numbers.size() < 4 || numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
    return QRectF(numbers[0], numbers[1], numbers[2], numbers[3]);
}

} // namespace oxa
