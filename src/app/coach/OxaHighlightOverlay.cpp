/*
 * Turns the current highlight and a table of element frames into drawing geometry, keeping no
 * state between calls. `calloutCenter` is fed the result of `rings`, so the callout follows the
 * first element that got a ring, which need not be the lead.
 */
#include "app/coach/OxaHighlightOverlay.h"

#include <algorithm>
#include <cmath>

namespace oxa {

std::vector<OxaHighlightOverlay::Ring> OxaHighlightOverlay::rings(const std::optional<OxaHighlight>& current,
                                                                  const std::map<std::string, QRectF>& frames) {
    if (!current) return {};
    std::optional<std::string> lead = current->activatingElementID;
    if (!lead && !current->elementIDs.empty()) lead = current->elementIDs.front();
    std::vector<Ring> rings;
    rings.reserve(current->elementIDs.size());
    for (const std::string& id : current->elementIDs) {
        const auto frame = frames.find(id);
        // Written as negated comparisons so that a NaN size is rejected too.
        if (frame == frames.end() || !(frame->second.width() > 0) || !(frame->second.height() > 0)) continue;
        // A 100 by 40 frame at (10, 10) becomes a 112 by 52 ring at (4, 4).
        rings.push_back(Ring{id, frame->second.adjusted(-ringOutset, -ringOutset, ringOutset, ringOutset), id == lead});
    }
    return rings;
}

std::optional<QPointF> OxaHighlightOverlay::calloutCenter(const std::optional<OxaHighlight>& current,
                                                          const std::vector<Ring>& rings) {
    if (!current || !current->narration || rings.empty()) return std::nullopt;
    const QRectF& first = rings.front().rect;
    // A ring top at 100 puts the centre at 74; a top at 30 would give 4, which is raised to 20.
    return QPointF(first.center().x(), std::max(20.0, first.top() - 26));
}

double OxaHighlightOverlay::leadRotationDegrees(double secondsSinceReferenceDate) {
    return std::fmod(secondsSinceReferenceDate, leadTurnSeconds) / leadTurnSeconds * 360.0;
}

std::string_view OxaHighlightOverlay::accessibilityLabel(bool isLead) {
    return isLead ? "OXA is pointing here" : "OXA highlight";
}

} // namespace oxa
