#pragma once

#include "domain/grading/GradingContextClasses.h"
#include "domain/hand/GameFormat.h"
#include "domain/hand/Position.h"
#include "support/Json.h"

#include <functional>
#include <optional>

namespace oxa {

// The game context one observation is counted under; the tally keys its counts by it.
struct GradingContext {
    GameFormat format = GameFormat::cash;
    GradingPlayers players = GradingPlayers::headsUp;
    std::optional<GradingStakes> stakes; // cash contexts only
    std::optional<GradingStack> stack;   // tournament contexts only
    std::optional<bool> ante;            // tournament contexts only
    std::optional<Position> position;    // the hero's seat at the decision
    std::optional<Position> opener;      // the seat that opened the pot before the decision

    GradingContext withoutPosition() const;
    // Sets the position and drops the opener.
    GradingContext withPosition(std::optional<Position> newPosition) const;
    // Sets the opener; the stack is replaced in tournament contexts and stays absent in cash.
    GradingContext withOpener(std::optional<Position> newOpener, std::optional<GradingStack> newStack) const;

    friend bool operator==(const GradingContext&, const GradingContext&) = default;
};

// "format" and "players" always; the rest only when present. Positions read leniently.
void to_json(Json& json, const GradingContext& context);
void from_json(const Json& json, GradingContext& context);

} // namespace oxa

template <>
struct std::hash<oxa::GradingContext> {
    size_t operator()(const oxa::GradingContext& context) const noexcept;
};
