#pragma once

#include "application/coach/contract/OxaHighlightController.h"

#include <QPointF>
#include <QRectF>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Where the coach's highlight is drawn over the window: a ring around each highlighted element
// that has a usable frame, the lead ring turning, and the narration callout above the first ring.
struct OxaHighlightOverlay {
    struct Ring {
        std::string id;
        QRectF rect;
        bool isLead = false;

        friend bool operator==(const Ring&, const Ring&) = default;
    };

    static constexpr double ringOutset = 6;
    static constexpr double ringCornerRadius = 9;
    static constexpr double calloutMaximumWidth = 320;
    static constexpr double leadTurnSeconds = 3.4;

    // In `elementIDs` order; an id without a frame, or whose frame has no width or height, gets
    // no ring. The lead is the activating element when set, else the first id; it leads only
    // when it has a ring.
    static std::vector<Ring> rings(const std::optional<OxaHighlight>& current,
                                   const std::map<std::string, QRectF>& frames);
    // The callout's centre: over the first ring's middle, 26 points above its top but never
    // closer than 20 to the window's top. None without a narration or without rings.
    static std::optional<QPointF> calloutCenter(const std::optional<OxaHighlight>& current,
                                                const std::vector<Ring>& rings);
    // The lead ring's angle: one full turn every 3.4 s, a pure function of the clock.
    static double leadRotationDegrees(double secondsSinceReferenceDate);
    // "OXA is pointing here" for the lead ring, "OXA highlight" for the others.
    static std::string_view accessibilityLabel(bool isLead);
};

} // namespace oxa
