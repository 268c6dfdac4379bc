#pragma once

#include "application/presentation/PresentationIcon.h"
#include "domain/hand/GameFormat.h"
#include "support/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// One row of the two-way cash/tournament control of the dashboard header. An option is
// identified in its list by its format's stored value.
struct GameFormatScopeOption {
    GameFormat format = GameFormat::cash;
    std::string title;
    PresentationIcon icon = PresentationIcon::circleDollarSign;
    bool hasImportedHands = false;
    bool isSelected = false;

    // Both formats in declaration order (cash, then tournament), whatever is available: a
    // format without hands is still offered.
    static std::vector<GameFormatScopeOption> options(const std::vector<GameFormat>& availableGameFormats,
                                                      GameFormat selectedGameFormat);

    std::string_view id() const { return rawValue(format); }
    // "Cash analysis", "Tournaments analysis".
    std::string accessibilityLabel() const;
    // "Selects the cash analysis track.", "Selects the tournament analysis track.".
    std::string accessibilityHint() const;
    // "Imported hands available" or "No imported hands".
    std::string accessibilityValue() const;
    // The value, then the hint, as one sentence pair: a Qt Quick button has no accessible value,
    // so its description carries both ("No imported hands. Selects the cash analysis track.").
    std::string accessibilityDescription() const;

    friend bool operator==(const GameFormatScopeOption&, const GameFormatScopeOption&) = default;
};

// The five fields plus "id" and the four accessibility texts, which the view reads as they are.
void to_json(Json& json, const GameFormatScopeOption& option);

} // namespace oxa
