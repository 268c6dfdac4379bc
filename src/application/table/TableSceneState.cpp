/*
 * Brings replay steps, game states and tracked live tables into one scene state whose players are
 * keyed by seat, and supplies the presentations that go with it. The replay and drill
 * presentations are computed from such a state, since their emphasised seats come from the active
 * seat, the bets and the hole cards, so they have to be made again when the state changes. Lesson
 * and practice take their seats from the caller.
 */
#include "application/table/TableSceneState.h"

#include "support/Log.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<TablePotDisplay, 2> potDisplayTable{{
    {TablePotDisplay::asReported, "asReported"},
    {TablePotDisplay::collectedOnly, "collectedOnly"},
}};

// The map would keep the first player by itself; the explicit check is there so that a repeated
// seat leaves a warning in the log.
void insertSceneSeat(std::map<int64_t, TableSceneState::Seat>& seats, Player player, bool isStale) {
    const int64_t seat = player.seat;
    if (seats.contains(seat)) {
        log::category("TableScene")->warn("Seat {} is listed twice; the first player is kept", seat);
        return;
    }
    seats.emplace(seat, TableSceneState::Seat{std::move(player), isStale});
}
} // namespace

std::string_view rawValue(TablePotDisplay display) { return raw::valueOf(potDisplayTable, display); }
std::optional<TablePotDisplay> tablePotDisplayFromRaw(std::string_view raw) {
    return raw::caseOf(potDisplayTable, raw);
}

std::optional<int64_t> TableSceneState::activeSeat() const {
    // A reported seat where nobody sits is ignored, so a result is always a key of seats. With 4
    // reported and only 1 and 2 seated, the active flags decide.
    if (reportedActiveSeat && seats.contains(*reportedActiveSeat)) return reportedActiveSeat;
    for (const auto& [number, seat] : seats)
        if (seat.player.isActive) return number;
    return std::nullopt;
}

std::vector<int64_t> TableSceneState::seatNumbers() const {
    std::vector<int64_t> numbers;
    numbers.reserve(seats.size());
    // The map is ordered, so the numbers come out ascending and without repeats.
    for (const auto& entry : seats) numbers.push_back(entry.first);
    return numbers;
}

TableSceneState TableSceneState::from(const ReplayTableState& state) {
    TableSceneState scene;
    scene.tableSize = state.tableSize;
    scene.heroSeat = state.heroSeat;
    scene.dealerSeat = state.dealerPosition;
    scene.isTournament = state.isTournament;
    scene.street = state.street;
    scene.pot = state.pot;
    scene.board = state.board;
    scene.currencyCode = state.currencyCode;
    // With no reported active seat, activeSeat depends here entirely on the players' own flags.
    for (const ReplayPlayer& source : state.players) {
        insertSceneSeat(scene.seats, asPlayer(source), false);
    }
    return scene;
}

// The table size comes from the caller, and currencyCode stays unset on this path.
TableSceneState TableSceneState::from(const GameState& state, int64_t tableSize) {
    TableSceneState scene;
    scene.tableSize = tableSize;
    scene.heroSeat = state.heroSeat;
    scene.dealerSeat = state.dealerPosition;
    scene.reportedActiveSeat = state.activePlayerSeat;
    scene.isTournament = state.isTournament;
    scene.street = state.street;
    scene.pot = state.pot;
    scene.board = state.board;
    for (const Player& player : state.players) insertSceneSeat(scene.seats, player, false);
    return scene;
}

TableSceneState tableSceneState(const StableGameState& state) {
    TableSceneState scene;
    scene.tableSize = state.tableConfiguration.tableSize;
    scene.heroSeat = state.tableConfiguration.heroSeat;
    scene.isTournament = state.tableConfiguration.isTournament;
    scene.currencyCode = state.tableConfiguration.currencyCode;
    scene.dealerSeat = state.handContext.dealerPosition;
    scene.reportedActiveSeat = state.handContext.activePlayerSeat;
    scene.street = state.handContext.street;
    scene.pot = state.handContext.pot;
    scene.board = state.handContext.board;
    // The key is the tracking map's seat, not player.seat. A single miss already marks the player
    // stale; a count of 0 clears it.
    for (const auto& [seat, tracked] : state.trackedPlayers)
        scene.seats.emplace(seat, TableSceneState::Seat{tracked.player, tracked.consecutiveMisses > 0});
    return scene;
}

namespace TableStageEmphasis {

// Collects player.seat rather than the map key, while buildTableScene looks the emphasis up by
// key, so the two numbers have to agree for a seat to stand out.
std::set<int64_t> stageSeats(const TableSceneState& state) {
    std::set<int64_t> seats;
    // Added separately because a reported active seat may belong to a player whose own flag is not
    // set.
    if (const auto active = state.activeSeat()) seats.insert(*active);
    for (const auto& [number, seat] : state.seats) {
        const Player& player = seat.player;
        if ((player.currentBet && *player.currentBet > 0) || player.holeCards || player.isActive)
            seats.insert(player.seat);
    }
    return seats;
}

// The defaults emphasise no seat and leave the profile to the seat count.
TablePresentation neutral() { return {}; }

// The values are matched to the fields of TablePresentation by position, here and below, so
// reordering that struct changes what these lines mean. The first nullopt leaves the profile open,
// the second the board card size.
TablePresentation replay(const TableSceneState& state) {
    return {TableDensity::balanced,  std::nullopt, TableSeatDetailLevel::full, TableSeatDetailLevel::compact,
            stageSeats(state),       std::nullopt, TablePotDisplay::asReported};
}

// Compact density alone would shrink the board to seat-sized cards; the explicit card size
// overrides that.
TablePresentation drill(const TableSceneState& state) {
    return {TableDensity::compact, std::nullopt, TableSeatDetailLevel::full, TableSeatDetailLevel::compact,
            stageSeats(state),     PlayingCardSize::tableBoard, TablePotDisplay::asReported};
}

// A lesson's words count a bet in the pot as soon as it is made, as a drill's do, so its table
// draws the pot the same way.
TablePresentation lesson(std::set<int64_t> seats) {
    return {TableDensity::balanced, std::nullopt, TableSeatDetailLevel::full, TableSeatDetailLevel::compact,
            std::move(seats),       std::nullopt, TablePotDisplay::asReported};
}

// Practice counts the bets in front of the seats in the pot too: one pot on every table.
TablePresentation practice(int64_t seatA, int64_t seatB) {
    // The profile is fixed, so seat numbers cannot switch it. Both detail levels are full, so the
    // two seats differ from the rest by emphasis rather than by requested detail. Equal arguments
    // simply give one emphasised seat.
    return {TableDensity::balanced, TableLayoutProfile::roomy, TableSeatDetailLevel::full, TableSeatDetailLevel::full,
            {seatA, seatB},         std::nullopt,              TablePotDisplay::asReported};
}

} // namespace TableStageEmphasis

} // namespace oxa
