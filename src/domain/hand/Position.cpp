#include "domain/hand/Position.h"

#include "support/LabelFolding.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

namespace oxa {
namespace {

constexpr std::array<std::string_view, 10> positionNames{
    "BTN", "SB", "BB", "UTG", "UTG+1", "MP", "MP+1", "HJ", "CO", "unknown"};

bool isAnyOf(const std::string& label, std::initializer_list<std::string_view> accepted) {
    return std::find(accepted.begin(), accepted.end(), label) != accepted.end();
}

Position readPosition(std::string_view text) {
    const std::string label = text::uppercasedTrimmingSpacesTabs(text);
    if (isAnyOf(label, {"BTN", "BU", "BUTTON", "D"})) return Position::btn;
    if (isAnyOf(label, {"SB", "SMALL BLIND"})) return Position::sb;
    if (isAnyOf(label, {"BB", "BIG BLIND"})) return Position::bb;
    if (isAnyOf(label, {"UTG", "UNDER THE GUN"})) return Position::utg;
    if (isAnyOf(label, {"UTG+1", "UTG1", "UTG+2", "UTG2", "UTG+3", "UTG3"})) return Position::utg1;
    if (isAnyOf(label, {"MP", "MIDDLE", "MP+2", "MP2"})) return Position::mp;
    if (isAnyOf(label, {"MP+1", "MP1"})) return Position::mp1;
    if (isAnyOf(label, {"HJ", "HIJACK", "LJ", "LOJACK"})) return Position::hj;
    if (isAnyOf(label, {"CO", "CUTOFF", "CUT OFF"})) return Position::co;
    return Position::unknown;
}

} // namespace

std::string_view rawValue(Position position) { return positionNames[static_cast<size_t>(position)]; }

std::optional<Position> positionFromRaw(std::string_view raw) {
    for (size_t i = 0; i < positionNames.size(); ++i)
        if (positionNames[i] == raw) return static_cast<Position>(i);
    return std::nullopt;
}

std::string_view displayName(Position position) {
    return position == Position::unknown ? std::string_view("?") : rawValue(position);
}

// Positions are read leniently, so their coders are written by hand.
void to_json(Json& json, Position position) { json = rawValue(position); }

void from_json(const Json& json, Position& position) { position = readPosition(json::asString(json)); }

namespace TablePositions {

std::map<int, Position> positionsBySeat(const std::vector<int>& seats, int buttonSeat) {
    std::map<int, Position> result;
    if (seats.empty()) return result;

    std::vector<int> sorted(seats);
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();

    // Rotate so the list runs from the seat after the button to the button. Without the
    // button among the seats the sorted order stands.
    std::vector<int> ordered(n);
    const auto button = std::find(sorted.begin(), sorted.end(), buttonSeat);
    const size_t start = button == sorted.end() ? 0 : static_cast<size_t>(button - sorted.begin()) + 1;
    for (size_t j = 0; j < n; ++j) ordered[j] = sorted[(start + j) % n];

    // A seat number given twice (against the contract) keeps the last label assigned to it.
    if (n == 1) {
        result[ordered[0]] = Position::btn;
    } else if (n == 2) {
        // Heads-up the button posts the small blind but is named the button.
        result[ordered[0]] = Position::bb;
        result[ordered[1]] = Position::btn;
    } else {
        result[ordered[0]] = Position::sb;
        result[ordered[1]] = Position::bb;
        // The rest are named backwards from the button; far from it everything is UTG+1.
        static constexpr std::array<Position, 7> fromButton{
            Position::btn, Position::co, Position::hj, Position::mp1, Position::mp, Position::utg1, Position::utg1};
        for (size_t back = 0; back < n - 2; ++back) {
            const Position label = back < fromButton.size() ? fromButton[back] : Position::utg1;
            result[ordered[n - 1 - back]] = label;
        }
        if (n - 2 >= 4) result[ordered[2]] = Position::utg;
    }
    return result;
}

int orderIndex(Position position) {
    switch (position) {
    case Position::sb: return 0;
    case Position::bb: return 1;
    case Position::utg: return 2;
    case Position::utg1: return 3;
    case Position::mp: return 4;
    case Position::mp1: return 5;
    case Position::hj: return 6;
    case Position::co: return 7;
    case Position::btn: return 8;
    case Position::unknown: return -1;
    }
    return -1;
}

} // namespace TablePositions
} // namespace oxa
