#pragma once

#include "application/table/TableSeatPresentation.h"
#include "domain/hand/ActionType.h"

#include <QColor>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace oxa {

// The colour of a hex string: blanks, a number sign and any other character that is not a
// letter or digit are trimmed from both ends; the leading hex digits are read; the length of
// the trimmed text picks the layout (8: AARRGGBB, 6: RRGGBB, 3: RGB with each digit doubled).
// Any other length is opaque black; text without a leading hex digit reads as 0. Never fails.
QColor colorFromHex(std::string_view text);

// Every colour token of the one dark scheme, by name, in declaration order. Built once.
const std::vector<std::pair<std::string_view, QColor>>& themeColors();
// The token of that name; none for a name the scheme does not have.
std::optional<QColor> themeColor(std::string_view name);
// The token of a name the code spells out; a misspelt name is a programming error.
QColor themeToken(std::string_view name);

enum class PokerActionTreatment { semantic, neutral };
enum class UXPokerActionState { standard, correct, incorrect, inactive };

std::string_view rawValue(PokerActionTreatment treatment);
std::optional<PokerActionTreatment> pokerActionTreatmentFromRaw(std::string_view raw);
std::string_view rawValue(UXPokerActionState state);
std::optional<UXPokerActionState> uxPokerActionStateFromRaw(std::string_view raw);

// The six colours of a poker action button or a seat status chip.
struct ActionColors {
    QColor fill;
    QColor hoverFill;
    QColor border;
    QColor foreground;
    QColor secondaryForeground;
    QColor shadow;

    friend bool operator==(const ActionColors&, const ActionColors&) = default;
};

// The state decides first; only `standard` looks at the treatment, and only `semantic` at
// the action. The secondary foreground is the foreground at 0.72.
ActionColors pokerActionColors(ActionType action, UXPokerActionState state, PokerActionTreatment treatment);
// Fill and hover fill are one colour, and so are both foregrounds; no shadow.
ActionColors seatStatusColors(TableSeatStatusTone tone);

} // namespace oxa
