#pragma once

#include <optional>

namespace oxa {

// The conversation panel's size: the player's preferred width fitted to the screen, a fixed
// height cap fitted to the same screen, or the content's height while compact.
struct OxaConversationPanelSize {
    // The panel's default for the preference the rail shares ("oxaConversationPreferredWidth",
    // whose rail default is 320).
    static constexpr double defaultPreferredWidth = 480;
    static constexpr double heightCap = 620;

    double width = 0;
    std::optional<double> height; // none: the content's own height
    double handleMaximumWidth = 0; // what the resize handle may reach, before its own 720 cap

    // `visibleWidth` × `visibleHeight` is the usable area of the window's screen; none when
    // there is no screen (944 × 608 is then assumed).
    static OxaConversationPanelSize fitted(double preferredWidth, std::optional<double> visibleWidth,
                                           std::optional<double> visibleHeight, bool isCompact);

    friend bool operator==(const OxaConversationPanelSize&, const OxaConversationPanelSize&) = default;
};

} // namespace oxa
