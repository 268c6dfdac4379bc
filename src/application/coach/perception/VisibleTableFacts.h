#pragma once

#include "application/table/TableSceneState.h"
#include "domain/table/GameState.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// A poker table exactly as the player sees it, for the coach: amounts in the hand state's own
// units, cards in display form. Absent members are left out of the JSON, never null.
struct VisibleTableFacts {
    struct Seat {
        int64_t seat = 0;
        std::optional<std::string> name;
        std::optional<std::string> position; // "BTN" … "CO", "?" for an unknown position
        std::optional<double> stack;
        std::optional<double> bet;
        std::optional<std::string> lastAction; // the action type's raw value
        std::vector<std::string> cards;        // empty when the hand does not show them
        bool folded = false;
        bool allIn = false;
        bool acting = false;

        Seat() = default;
        // `acting` comes from the player's active flag.
        explicit Seat(const Player& player);

        friend bool operator==(const Seat&, const Seat&) = default;
    };

    std::string street;
    std::string format; // "tournament" or "cash"
    double displayedPot = 0;
    double collectedPot = 0; // the pot without the current street's bets, never below 0
    double totalPot = 0;
    std::optional<double> toCall;
    std::vector<std::string> board;
    std::optional<int64_t> heroSeat;
    std::optional<int64_t> dealerSeat;
    std::optional<int64_t> actingSeat;
    std::optional<double> smallBlind;
    std::optional<double> bigBlind;
    std::vector<Seat> seats; // in the state's order

    VisibleTableFacts() = default;
    VisibleTableFacts(const GameState& state, TablePotDisplay potDisplay);

    friend bool operator==(const VisibleTableFacts&, const VisibleTableFacts&) = default;
};

void to_json(Json& json, const VisibleTableFacts::Seat& seat);
void to_json(Json& json, const VisibleTableFacts& facts);

} // namespace oxa
