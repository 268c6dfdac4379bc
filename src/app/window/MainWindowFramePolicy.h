#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace oxa {

// The numbers and placement rules of the main window's frame: a first-launch size that suits
// the screen, a restored frame pulled back onto the screens that exist now, never below the
// content's minimum. Frames are in screen coordinates, in logical pixels (points).
struct MainWindowFramePolicy {
    QSizeF minimumContentSize{1000, 700};
    QSizeF maximumDefaultContentSize{1680, 1100};
    double defaultScreenFraction = 0.85;
    double minimumSizeTolerance = 1.0;

    // At least the minimum size (less the tolerance) and overlapping a visible frame with a
    // positive area.
    bool isUsableFrame(const QRectF& frame, const QSizeF& minimumFrameSize,
                       const std::vector<QRectF>& visibleFrames) const;
    // The screen area that the saved frame is put back onto: the visible frame it overlaps most
    // (the earlier screen on a tie), else the preferred one; either raised to the minimum size.
    QRectF placementArea(const std::vector<QRectF>& visibleFrames, const QRectF& savedFrame,
                         const QRectF& preferredVisibleFrame) const;
    // The content size of a first launch on a screen with this visible frame.
    QSizeF defaultContentSize(const QRectF& preferredVisibleFrame) const;
    // Where a saved frame goes: its size kept within the minimum and the area, its origin moved
    // inside the area, or centred there when it lies outside.
    QRectF restoredFrame(const QRectF& savedFrame, const QSizeF& minimumFrameSize,
                         const std::vector<QRectF>& visibleFrames, const QRectF& preferredVisibleFrame) const;
    // Whether a window without a saved frame already has a size of its own to keep: its frame
    // larger than the minimum and usable, or its content larger than the minimum content.
    bool keepsUnsavedFrame(const QRectF& frame, const QSizeF& contentSize, const QSizeF& minimumFrameSize,
                           const std::vector<QRectF>& visibleFrames) const;
};

// `size` (each side at least the minimum) centred in `area`, never larger than the area or the
// minimum, whichever is larger.
QRectF centeredFrame(const QSizeF& size, const QRectF& area, const QSizeF& minimumFrameSize);

// The area two rectangles share; zero when they do not overlap.
double intersectionArea(const QRectF& a, const QRectF& b);

// A frame written as space-separated numbers, the first four x, y, width and height; pieces that
// are not numbers are skipped. None unless four numbers remain with positive width and height.
std::optional<QRectF> parseLegacyAutosaveFrame(const QString& text);

} // namespace oxa
