#pragma once

#include "support/Json.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace oxa {

// A table position. `unknown` is an ordinary value: what a seat gets when no position can be
// derived and what any unrecognised label reads as.
enum class Position { btn, sb, bb, utg, utg1, mp, mp1, hj, co, unknown };

// "BTN", "SB", "BB", "UTG", "UTG+1", "MP", "MP+1", "HJ", "CO", "unknown": the stored form.
std::string_view rawValue(Position position);
// Exact, case-sensitive match of a raw value; callers that need a value fall back to unknown.
std::optional<Position> positionFromRaw(std::string_view raw);
// The raw value, except "?" for unknown.
std::string_view displayName(Position position);

// Decoding reads labels leniently ("button", "Cut Off", "lojack", ...); only a JSON value that
// is not a string fails.
void to_json(Json& json, Position position);
void from_json(const Json& json, Position& position);

namespace TablePositions {

// One position per occupied seat, counted from the seat after the button. A button outside
// the seats leaves the lowest seat first and the highest as the button.
std::map<int, Position> positionsBySeat(const std::vector<int>& seats, int buttonSeat);
// Table order clockwise from the small blind (SB 0 … BTN 8); -1 for unknown.
int orderIndex(Position position);

} // namespace TablePositions
} // namespace oxa
