#pragma once

#include <span>
#include <string_view>

namespace oxa {

// One named size of the design, in logical pixels.
struct ThemeMeasure {
    std::string_view name;
    double value;
};

// The type scale: every base text size a screen names, at the standard text size (the
// player's text-size factor multiplies it in `PresentationFont`). Smallest first.
std::span<const ThemeMeasure> typeScale();
// The spacing scale: the gaps, paddings and margins between and around items. Never scaled
// with the text. Smallest first.
std::span<const ThemeMeasure> spacingScale();
// The icon scale: the side of a drawn icon's square. Smallest first.
std::span<const ThemeMeasure> iconScale();
// The corner radii: badges and chips, controls and fields, cards, dialogs and sheets. Smallest first.
std::span<const ThemeMeasure> radiusScale();

} // namespace oxa
